#pragma once
// The start-ad panel's texts from the interface language: each of the four
// text objects, when placed, shows the language text of its field's name.
// They are filled whenever the panel is shown, and on RefreshTexts.

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ids.h"

namespace game {

// The interface text of a start-ad key ("startAdLine1", ...) in the current
// language (LanguageManager::texts); an unknown key comes back as itself.
std::string StartAdText(std::string_view key);

class StartAdLanguageManager : public engine::ComponentOf<StartAdLanguageManager> {
 public:
  engine::ObjectId startAdLine1 = 0;
  engine::ObjectId startAdLine2 = 0;
  engine::ObjectId startAdChoice1 = 0;
  engine::ObjectId startAdChoice2 = 0;

  void Describe(engine::FieldVisitor& f) override;
  void OnEnable() override { RefreshTexts(); }
  void RefreshTexts();
};

}  // namespace game
