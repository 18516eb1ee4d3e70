/*
 * Fills the start-ad labels by turning each field's name into a text key and reading that key's
 * text from the current language. RefreshTexts runs at each enabling; after a language change
 * while the panel is shown, it has to be called again.
 */
#include "shell/StartAdLanguageManager.h"

#include <array>
#include <utility>

#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Text.h"
#include "localisation/InterfaceTexts.h"
#include "localisation/LanguageManager.h"

namespace game {

std::string StartAdText(std::string_view key) {
  const TextKey* row = FindTextKey(key);
  // The row holds a pointer to a member of the texts, so the current language is read at the
  // moment of the call. A key without a row, or a row without a field, shows as the key itself.
  return row && row->field ? LanguageManager::texts.*(row->field) : std::string(key);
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
