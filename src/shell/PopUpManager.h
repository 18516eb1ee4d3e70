#pragma once
// The main menu's message pop-up ("Canvas/PopUp"): the update notice, the
// finish-previous warning and the promotion panel, each with its buttons.
// The pop-up opens through the "Canvas" menu manager like any panel.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ids.h"

namespace game {

class MenuManager;

class PopUpManager : public engine::ComponentOf<PopUpManager> {
 public:
  engine::ObjectId panel = 0, panelPromotion = 0;
  engine::ObjectId textMessage = 0, textMessagePromotion = 0;
  engine::ObjectId btnUpdate = 0, btnUpdateClose = 0, btnPrevious = 0, btnClosePrevious = 0;
  engine::ObjectId btnPromotion = 0, btnPromotionClose = 0, btnPlay = 0;

  void Describe(engine::FieldVisitor& f) override;
  void Awake() override;

  void ShowPopUpMenu();
  void DisableAll();
  void ShowUpdate();
  void ShowFinishPrevious();
  // Opens the pop-up only for "bramble"; for any name the promotion panel is prepared.
  void ShowPromotion(const std::string& appName);
  // As if the main menu's play button were pressed.
  void ConfirmFinishPrevios();

 private:
  void Show(engine::ObjectId id, bool on) const;
  void SetText(engine::ObjectId id, const std::string& text) const;
  MenuManager* menu_ = nullptr;  // on "Canvas", found once
};

}  // namespace game
