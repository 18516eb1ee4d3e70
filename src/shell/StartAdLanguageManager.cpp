#include "shell/StartAdLanguageManager.h"

#include <array>
#include <utility>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kDefaults{{
    {"startAdLine1", "Everything is blurry, I can't see a thing."},
    {"startAdLine2", "Let me help you..."},
    {"startAdChoice1", "Give in to his touch..."},
    {"startAdChoice2", "What are you doing?!"},
}};

}  // namespace

std::string StartAdText(std::string_view key) {
  for (const auto& [name, text] : kDefaults)
    if (name == key) return std::string(text);
  return std::string(key);
}

void StartAdLanguageManager::Describe(engine::FieldVisitor& f) {
  f.Object("startAdLine1", startAdLine1);
  f.Object("startAdLine2", startAdLine2);
  f.Object("startAdChoice1", startAdChoice1);
  f.Object("startAdChoice2", startAdChoice2);
}

void StartAdLanguageManager::RefreshTexts() {
  const std::array<std::pair<std::string_view, engine::ObjectId>, 4> fields{{
      {"startAdLine1", startAdLine1},
      {"startAdLine2", startAdLine2},
      {"startAdChoice1", startAdChoice1},
      {"startAdChoice2", startAdChoice2},
  }};
  for (const auto& [key, id] : fields) {
    engine::SceneObject* object = Tree().FindById(id);
    if (auto* text = object ? object->GetComponent<engine::Text>() : nullptr) text->text = StartAdText(key);
  }
}

}  // namespace game
