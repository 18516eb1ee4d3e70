/*
 * Prepares one pop-up for three messages by switching shared child objects on and off and filling
 * a text label. Each message first asks the "Canvas" menu manager to open the pop-up's animator,
 * then clears the earlier message's objects and switches on its own. The update and
 * finish-previous messages share one panel and label, while the promotion has its own pair. Awake
 * has to find the menu manager first, or the contents change without the pop-up opening.
 */
#include "shell/PopUpManager.h"

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "localisation/LanguageManager.h"
#include "shell/MenuManager.h"

namespace game {

void PopUpManager::Describe(engine::FieldVisitor& f) {
  f.Object("panel", panel);
  f.Object("panelPromotion", panelPromotion);
  f.Object("textMessage", textMessage);
  f.Object("textMessagePromotion", textMessagePromotion);
  f.Object("btnUpdate", btnUpdate);
  f.Object("btnUpdateClose", btnUpdateClose);
  f.Object("btnPrevious", btnPrevious);
  f.Object("btnClosePrevious", btnClosePrevious);
  f.Object("btnPromotion", btnPromotion);
  f.Object("btnPromotionClose", btnPromotionClose);
  f.Object("btnPlay", btnPlay);
}

void PopUpManager::Awake() {
  engine::SceneObject* canvas = Tree().Find("Canvas");
  menu_ = canvas ? canvas->GetComponent<MenuManager>() : nullptr;
  if (!menu_)
    Tree().GetLog().Error("PopUpManager on \"" + Object().Path() +
                          "\": no MenuManager on \"Canvas\"; the pop-up does not open");
}

void PopUpManager::Show(engine::ObjectId id, bool on) const {
  // An id of 0 or of an object no longer in the scene is passed over, so a scene may leave out
  // some of the buttons.
  if (engine::SceneObject* object = id ? Tree().FindById(id) : nullptr) object->SetActive(on);
}

void PopUpManager::SetText(engine::ObjectId id, const std::string& text) const {
  engine::SceneObject* object = id ? Tree().FindById(id) : nullptr;
  if (auto* label = object ? object->GetComponent<engine::Text>() : nullptr) label->text = text;
}

void PopUpManager::ShowPopUpMenu() {
  // This goes through the manager's toggle: called while the pop-up is the open panel, it closes
  // it.
  if (menu_) menu_->PlayOpenAnimation(Object().GetComponent<engine::Animator>());
}

void PopUpManager::DisableAll() {
  // Both panels and all their buttons go off before a message shows its own; otherwise the
  // finish-previous buttons would stay beside the update ones on the shared panel. The play button
  // is left out, as it belongs to the main menu.
  for (engine::ObjectId id :
       {btnUpdate, btnUpdateClose, btnPrevious, btnClosePrevious, btnPromotion, btnPromotionClose, panel, panelPromotion})
    Show(id, false);
}

void PopUpManager::ShowUpdate() {
  ShowPopUpMenu();
  DisableAll();
  for (engine::ObjectId id : {btnUpdate, btnUpdateClose, panel}) Show(id, true);
  SetText(textMessage, LanguageManager::texts.updatePopUp);
}

void PopUpManager::ShowFinishPrevious() {
  ShowPopUpMenu();
  DisableAll();
  for (engine::ObjectId id : {btnPrevious, btnClosePrevious, panel}) Show(id, true);
  SetText(textMessage, LanguageManager::texts.completPrevious);
}

void PopUpManager::ShowPromotion(const std::string& appName) {
  // For another name the promotion label keeps the text it had.
  if (appName == "bramble") {
    ShowPopUpMenu();
    SetText(textMessagePromotion, LanguageManager::texts.bramble);
  }
  DisableAll();
  for (engine::ObjectId id : {btnPromotion, btnPromotionClose, panelPromotion}) Show(id, true);
}

void PopUpManager::ConfirmFinishPrevios() {
  engine::SceneObject* play = btnPlay ? Tree().FindById(btnPlay) : nullptr;
  if (auto* button = play ? play->GetComponent<engine::Button>() : nullptr) button->Press();
}

}  // namespace game
