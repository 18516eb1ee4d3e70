#pragma once
// The menu manager of a scene's "Canvas": switches menus (ShowMenu, one
// current and the one before), opens panels one at a time through their
// animators' "IsOpen" (PlayOpenAnimation toggles, the last closed panel can
// be reopened), and drives one animator without touching the others (the
// single operations, which story scenes use for the bubble, the answer
// panel, its buttons and the cover).
//
// Panels and menus are remembered by identity: a panel destroyed in between
// is simply no longer open.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ids.h"

namespace engine {
class Animator;
}

namespace game {

class Menu;

class MenuManager : public engine::ComponentOf<MenuManager> {
 public:
  static constexpr const char* kEditMenu = "BuildMode2";

  // Scene-set: the menu shown first and the objects switched off at creation.
  engine::ObjectId CurrentMenu = 0;
  std::vector<engine::ObjectId> disabledObjects;

  void Describe(engine::FieldVisitor& f) override;
  void Awake() override;
  void Start() override;

  // ---- menus ----
  void ShowMenu(Menu* menu);
  void ShowLastMenu();
  bool IsCurrentMenuEdit() const;
  Menu* Current() const;
  Menu* Last() const;

  // ---- panels, one open at a time ----
  // Opens the panel, closing the one open; the open panel itself closes (a toggle).
  void PlayOpenAnimation(engine::Animator* animator);
  void PlayStopAnimation(engine::Animator* animator);
  // Opens again the panel that was open before the last switch or close.
  void ShowLastAnimation();
  engine::Animator* OpenPanel() const;

  // ---- one animator ----
  // True when "IsOpen" went from false to true (an opening animation starts),
  // false when it already was true or there is no animator.
  bool PlayOpenSingleAnimaton(engine::Animator* animator);
  void PlayStopSingleAnimaton(engine::Animator* animator);
  void PlayOpenSingleAnimatonTrigger(engine::Animator* animator);
  // Opens a closed panel; an open one closes and opens again after the shared
  // refresh delay. A reopen still waiting is dropped first.
  void PlayReOpenAnimation(engine::Animator* animator);

  // For buttons and events, which cannot use the answer.
  void OpenSingle(engine::Animator* animator) { (void)PlayOpenSingleAnimaton(animator); }

 private:
  engine::Animator* AnimatorById(engine::ComponentId id) const;

  engine::ObjectId lastMenu_ = 0;
  engine::ComponentId openObject_ = 0;
  engine::ComponentId lastOpenObject_ = 0;
};

}  // namespace game
