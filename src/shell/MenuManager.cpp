/*
 * Opens and closes menus and panels by flipping "IsOpen" and remembers them in two separate pairs
 * of ids: current and last menu, open and last closed panel. Each use looks the id up in the scene
 * tree again, so an object that is gone comes back as null and is skipped. ShowMenu leaves the
 * panel ids alone and PlayOpenAnimation the menu ids. The single-animator calls touch neither
 * pair, so a panel opened through them is unknown to OpenPanel.
 */
#include "shell/MenuManager.h"

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "progress/GlobalVariables.h"
#include "shell/Menu.h"

namespace game {

namespace {
constexpr const char* kIsOpen = "IsOpen";
constexpr const char* kReopenCall = "PlayReOpenAnimation";

Menu* MenuOn(const engine::SceneTree& tree, engine::ObjectId id) {
  engine::SceneObject* object = id ? tree.FindById(id) : nullptr;
  return object ? object->GetComponent<Menu>() : nullptr;
}
}  // namespace

void MenuManager::Describe(engine::FieldVisitor& f) {
  f.Object("CurrentMenu", CurrentMenu);
  f.Objects("disabledObjects", disabledObjects);
}

void MenuManager::Awake() {
  engine::SceneObject* current = CurrentMenu ? Tree().FindById(CurrentMenu) : nullptr;
  // The first menu is spared by name, not by id: a listed object that shares its name is left as
  // it was too.
  const std::string keep = current ? current->Name() : std::string();
  for (engine::ObjectId id : disabledObjects)
    if (engine::SceneObject* object = Tree().FindById(id); object && object->Name() != keep) object->SetActive(false);
}

void MenuManager::Start() {
  // Opens only a first menu named "MainMenu" (closed and opened again); any
  // other is already the current one.
  ShowMenu(Current());
}

Menu* MenuManager::Current() const { return MenuOn(Tree(), CurrentMenu); }
Menu* MenuManager::Last() const { return MenuOn(Tree(), lastMenu_); }

void MenuManager::ShowMenu(Menu* menu) {
  if (!menu) return;
  Menu* current = Current();
  if (menu == current && menu->Object().Name() != "MainMenu") return;
  // Closing comes before opening because both are the same object when "MainMenu" is shown again;
  // the reverse order would leave it closed. With A current, showing B makes A the last menu, and
  // ShowLastMenu then returns to A with B as the last.
  if (current) current->SetIsOpen(false);
  lastMenu_ = current ? current->Object().Id() : 0;
  CurrentMenu = menu->Object().Id();
  menu->Object().SetActive(true);
  menu->SetIsOpen(true);
}

void MenuManager::ShowLastMenu() {
  if (Menu* last = Last()) ShowMenu(last);
}

bool MenuManager::IsCurrentMenuEdit() const {
  const Menu* current = Current();
  return current && current->Object().Name() == kEditMenu;
}

engine::Animator* MenuManager::AnimatorById(engine::ComponentId id) const {
  return id ? Tree().FindComponent<engine::Animator>(id) : nullptr;
}

engine::Animator* MenuManager::OpenPanel() const { return AnimatorById(openObject_); }

void MenuManager::PlayOpenAnimation(engine::Animator* animator) {
  engine::Animator* open = OpenPanel();
  if (open) Tree().GetLog().Info("Animator " + open->Object().Name());
  if (!animator) return;
  if (!animator->Object().ActiveSelf()) animator->Object().SetActive(true);
  if (animator == open) {
    PlayStopAnimation(animator);
    return;
  }
  if (open) PlayStopAnimation(open);
  animator->SetBool(kIsOpen, true);
  openObject_ = animator->Id();
}

void MenuManager::PlayStopAnimation(engine::Animator* animator) {
  // Moves the tracked open panel to last, whichever animator was passed. With 5 open, opening 7
  // leaves last 5 and open 7; a stop with nothing open sets last to 0, and ShowLastAnimation then
  // does nothing.
  lastOpenObject_ = openObject_;
  openObject_ = 0;
  if (animator && animator->GetBool(kIsOpen)) animator->SetBool(kIsOpen, false);
}

void MenuManager::ShowLastAnimation() {
  if (engine::Animator* last = AnimatorById(lastOpenObject_)) PlayOpenAnimation(last);
}

bool MenuManager::PlayOpenSingleAnimaton(engine::Animator* animator) {
  if (!animator || animator->GetBool(kIsOpen)) return false;
  animator->SetBool(kIsOpen, true);
  return true;
}

void MenuManager::PlayStopSingleAnimaton(engine::Animator* animator) {
  if (animator) animator->SetBool(kIsOpen, false);
}

void MenuManager::PlayOpenSingleAnimatonTrigger(engine::Animator* animator) {
  if (animator) animator->SetTrigger("IsOpenTrigger");
}

void MenuManager::PlayReOpenAnimation(engine::Animator* animator) {
  if (!animator) return;
  // Needed for a closed animator too: it opens at once, and a timer still waiting would open it
  // again even after a close in between.
  CancelCalls(kReopenCall);
  if (!animator->GetBool(kIsOpen)) {
    animator->SetBool(kIsOpen, true);
    return;
  }
  animator->SetBool(kIsOpen, false);
  // The animator may be gone by then: look it up again by identity.
  const engine::ComponentId id = animator->Id();
  engine::SceneTree& tree = Tree();
  CallAfter(
      GlobalVariables::timeForScrollRefresh,
      [&tree, id] {
        if (auto* again = tree.FindComponent<engine::Animator>(id)) again->SetBool(kIsOpen, true);
      },
      kReopenCall);
}

}  // namespace game
