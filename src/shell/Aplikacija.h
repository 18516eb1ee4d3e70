#pragma once
// The application object, on the root object "Aplikacija" of the menu
// scenes: the book rebuilt whenever the main menu opens (saved chapter
// states, reading position and profile restored), the start-up pop-ups the
// store asks for, progress saved when the application goes to the
// background, and the handlers the menu buttons are bound to: outside links,
// the "Video" placement, analytics events, click sounds, the like-us panel.
//
// Every outside address is a setting (docs/settings.md), opened through the
// application's URL opener, which lets only https, http, mailto and market
// addresses leave the game. The four address fields of the scene object win
// over the settings of the same name when the scene sets them.
//
// Start-up pop-ups ("ShowPopUpUpdate", then "ShowPopUpPromotion"): each opens
// once no other panel of the main menu is open, the promotion after the
// update notice has been closed, so that one never closes the other; a key is
// deleted (and the store saved) only when its pop-up was shown.

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {
class Animator;
}

namespace game {

class MenuManager;
class PopUpManager;

class Aplikacija : public engine::ComponentOf<Aplikacija> {
 public:
  static constexpr const char* kUpdateKey = "ShowPopUpUpdate";
  static constexpr const char* kPromotionKey = "ShowPopUpPromotion";
  static constexpr const char* kPopUpPath = "Canvas/PopUp";

  // The live application object, or nullptr.
  static Aplikacija* Instance();

  // ---- scene-set: store pages (only the first of each pair is opened) ----
  std::string rateUrlGooglePlay, rateUrlAppStore;
  std::string moreGamesUrlGooglePlay, moreGamesUrlAppStore;

  // The like-us panel is open.
  bool isShowLikeUs = false;

  void Describe(engine::FieldVisitor& f) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  ~Aplikacija() override;
  void OnApplicationPause(bool paused) override;

  // ---- links ----
  void Rate();
  void MoreGames();
  void BramblePromotion();
  void OrchidPromotion();
  void OrchidHarbor();
  void PromotionDriftwood();
  void PromotionParley();
  void CrosspromotionMarquee();
  void LikeUsOnFacebook();
  void LikeUsOnVKontakt();
  void LikeUsOnTwitter();
  void LikeUsOnInstagram();
  void LikeUsOnWeb();
  void LikeUsOnYouTube();
  // A "mailto:" link to the support address with the product name as subject.
  void ReportProblem();
  void GoToPrivacyPolicy();
  // Opens the link of an operation above by its name; false (logged) when
  // the name is not one of them or its address is not set.
  bool OpenLink(std::string_view operation);

  // Logs "...Save progress.." and saves the reading position. Static at
  // heart: callable when no application object is in the scene.
  static void SaveProgress();
  void SaveProgressByName() { SaveProgress(); }  // for buttons and events

  // ---- ads, analytics, sounds ----
  void PlayVideo();
  void FlurryEvent(const std::string& logEvent);
  // logEvent followed by the current chapter position in decimal.
  void FlurryEventFromEndMenu(const std::string& logEvent);
  void SoundClick();
  void SoundChoiceser();
  void SoundNext();

  // Opens the like-us panel driven by anim, or closes it when open.
  void ShowHideLikeUs(engine::Animator* anim);

 private:
  // The address an operation opens, or nothing (logged) when it is not set.
  std::optional<std::string> AddressOf(std::string_view operation) const;
  engine::Routine StartUpPopUps(engine::ComponentId popUpId);
  bool NoPanelOpen() const;
  bool PopUpClosed() const;

  MenuManager* menuManager_ = nullptr;  // on "Canvas", found once
  engine::ComponentId popUpAnimator_ = 0;
};

// Percent-encodes text for a mailto query value: everything but letters,
// digits and "-._~" becomes %HH, so a setting cannot add fields of its own.
std::string EncodeMailQueryValue(std::string_view text);

// The problem-report address: the support address with the product name as
// its subject; none when the address is not a "mailto:" one.
std::optional<std::string> ProblemReportLink(std::string_view supportAddress, std::string_view productName);

}  // namespace game
