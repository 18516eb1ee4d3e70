// Sections: links (one table) · registration and start · start-up pop-ups ·
// pause · ads, analytics and sounds · the like-us panel.

#include "shell/Aplikacija.h"

#include <array>

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/settings/Settings.h"
#include "native/HostText.h"
#include "native/MoxalineCMS.h"
#include "playback/sound/SoundManager.h"
#include "progress/GlobalVariables.h"
#include "shell/MenuManager.h"
#include "shell/PopUpManager.h"
#include "story/StoryBook.h"

namespace game {

namespace {

// Not an owning pointer: the first object to awake takes it, and OnDestroy or the destructor must
// clear it before that object is gone.
Aplikacija* registered = nullptr;

// ---------------------------------------------------------------- links

// Which address each link operation opens: the scene object's field when
// the scene sets it, else the setting.
struct LinkRow {
  std::string_view operation;
  // A pointer to member needs no object, which lets the table be constexpr; AddressOf applies it
  // to its own instance.
  std::string Aplikacija::*field;  // nullptr: the setting only
  std::string_view setting;
};

// The size must equal the number of rows. With fewer rows the rest would be filled with empty
// operations, and an empty name would then match one. The operation texts must also equal those
// the handlers below pass, since a mismatch shows only at run time as a logged error.
constexpr std::array<LinkRow, 16> kLinks{{
    {"Rate", &Aplikacija::rateUrlGooglePlay, "rateUrlGooglePlay"},
    {"MoreGames", &Aplikacija::moreGamesUrlGooglePlay, "moreGamesUrlGooglePlay"},
    {"BramblePromotion", nullptr, "storePageBramble"},
    {"OrchidPromotion", nullptr, "storePageOrchid"},
    {"OrchidHarbor", nullptr, "storePageHarbor"},
    {"PromotionDriftwood", nullptr, "storePageDriftwood"},
    {"PromotionParley", nullptr, "promotionParley"},
    {"CrosspromotionMarquee", nullptr, "promotionMarquee"},
    {"LikeUsOnFacebook", nullptr, "facebookPage"},
    {"LikeUsOnVKontakt", nullptr, "vkontaktePage"},
    {"LikeUsOnTwitter", nullptr, "twitterPage"},
    {"LikeUsOnInstagram", nullptr, "instagramPage"},
    {"LikeUsOnWeb", nullptr, "webSite"},
    {"LikeUsOnYouTube", nullptr, "youtubeChannel"},
    {"ReportProblem", nullptr, "problemReportAddress"},
    {"GoToPrivacyPolicy", nullptr, "privacyPolicyPage"},
}};

constexpr std::string_view kProductNameSetting = "productName";
constexpr std::string_view kMailto = "mailto:";

// Exact, case-sensitive match; the returned row lies in the static table, so the pointer stays
// valid.
const LinkRow* LinkFor(std::string_view operation) {
  for (const LinkRow& row : kLinks)
    if (row.operation == operation) return &row;
  return nullptr;
}

}  // namespace

// Works byte by byte, so a character of several UTF-8 bytes becomes several %HH groups. "Tom & Co"
// becomes "Tom%20%26%20Co".
std::string EncodeMailQueryValue(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : text) {
    // Plain char may be signed; without the cast a byte above 0x7F could give a negative index
    // into kHex.
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                       byte == '-' || byte == '.' || byte == '_' || byte == '~';
    if (plain) {
      encoded += c;
    } else {
      encoded += '%';
      // High half first: '&' is 0x26, so kHex[2] and kHex[6] give "%26".
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0x0F];
    }
  }
  return encoded;
}

std::optional<std::string> ProblemReportLink(std::string_view supportAddress, std::string_view productName) {
  // A bare "mailto:" with no recipient is refused too, and the prefix must be in lower case.
  if (!supportAddress.starts_with(kMailto) || supportAddress.size() == kMailto.size()) return std::nullopt;
  std::string link(supportAddress);
  if (productName.empty()) return link;
  // A query starts with one '?' and goes on with '&'. An address that already carries "?cc=..."
  // gets "&subject=", one without a query gets "?subject=".
  link += link.find('?') == std::string::npos ? "?subject=" : "&subject=";
  return link + EncodeMailQueryValue(productName);
}

// Tries the object's own field, then the setting; an empty text in either counts as not set.
std::optional<std::string> Aplikacija::AddressOf(std::string_view operation) const {
  const LinkRow* row = LinkFor(operation);
  if (!row) {
    // This name matched no row and can be any text a caller passed, hence LogSafe. The message
    // further down prints the name directly because by then it equals a table entry.
    Tree().GetLog().Error("APP: \"" + LogSafe(operation) + "\" is not a link of the application object");
    return std::nullopt;
  }
  // The null test has to come first: applying a null member pointer is undefined behaviour.
  if (row->field && !(this->*(row->field)).empty()) return this->*(row->field);
  const engine::Settings& settings = engine::Settings::Current();
  if (auto address = settings.Text(row->setting); address && !address->empty()) return address;
  // The value itself is never logged: only which setting is missing.
  Tree().GetLog().Error("APP: " + std::string(operation) + " opens nothing: the setting \"" +
                        std::string(row->setting) + "\" is not set");
  return std::nullopt;
}

bool Aplikacija::OpenLink(std::string_view operation) {
  std::optional<std::string> address = AddressOf(operation);
  if (!address) return false;
  if (operation == "ReportProblem") {
    const std::string product = engine::Settings::Current().TextOr(kProductNameSetting, "");
    // The link is built as a new string before address is overwritten, so passing the old value in
    // is fine. An empty product name leaves the address without an added subject.
    address = ProblemReportLink(*address, product);
    if (!address) {
      Tree().GetLog().Error("APP: ReportProblem opens nothing: \"problemReportAddress\" is not a mailto: address");
      return false;
    }
  }
  // The true that follows means the address was handed to the opener, not that a page was seen to
  // open.
  Tree().App().OpenURL(*address);
  return true;
}

// These handlers drop OpenLink's result, so a link that cannot be opened leaves only a log entry.
void Aplikacija::Rate() { OpenLink("Rate"); }
void Aplikacija::MoreGames() { OpenLink("MoreGames"); }
void Aplikacija::BramblePromotion() { OpenLink("BramblePromotion"); }
void Aplikacija::OrchidPromotion() { OpenLink("OrchidPromotion"); }
void Aplikacija::OrchidHarbor() { OpenLink("OrchidHarbor"); }
void Aplikacija::PromotionDriftwood() { OpenLink("PromotionDriftwood"); }
void Aplikacija::PromotionParley() { OpenLink("PromotionParley"); }
void Aplikacija::CrosspromotionMarquee() { OpenLink("CrosspromotionMarquee"); }
void Aplikacija::LikeUsOnFacebook() { OpenLink("LikeUsOnFacebook"); }
void Aplikacija::LikeUsOnVKontakt() { OpenLink("LikeUsOnVKontakt"); }
void Aplikacija::LikeUsOnTwitter() { OpenLink("LikeUsOnTwitter"); }
void Aplikacija::LikeUsOnInstagram() { OpenLink("LikeUsOnInstagram"); }
void Aplikacija::LikeUsOnWeb() { OpenLink("LikeUsOnWeb"); }
void Aplikacija::LikeUsOnYouTube() { OpenLink("LikeUsOnYouTube"); }
void Aplikacija::ReportProblem() { OpenLink("ReportProblem"); }
void Aplikacija::GoToPrivacyPolicy() { OpenLink("GoToPrivacyPolicy"); }

// ---------------------------------------------------------------- registration and start

Aplikacija* Aplikacija::Instance() { return registered; }

void Aplikacija::Describe(engine::FieldVisitor& f) {
  f.Field("rateUrlGooglePlay", rateUrlGooglePlay);
  f.Field("rateUrlAppStore", rateUrlAppStore);
  f.Field("moreGamesUrlGooglePlay", moreGamesUrlGooglePlay);
  f.Field("moreGamesUrlAppStore", moreGamesUrlAppStore);
}

void Aplikacija::Awake() {
  // With two scenes loaded, a later object does not replace the first; it can take over in
  // OnDestroy.
  if (!registered) registered = this;
  // Stays null without a "Canvas" or a MenuManager on it, so users of menuManager_ have to test it
  // or run only after a test.
  if (engine::SceneObject* canvas = Tree().Find("Canvas")) menuManager_ = canvas->GetComponent<MenuManager>();
  if (Tree().ActiveScene().name == "MainMenu") GlobalVariables::SetStoryBook();
}

// Covers an object deleted without OnDestroy, so that Instance does not return a dangling pointer.
// No successor is looked for here.
Aplikacija::~Aplikacija() {
  if (registered == this) registered = nullptr;
}

void Aplikacija::OnDestroy() {
  if (registered != this) return;
  // Cleared before the search, so Instance returns nullptr when no other live object is found.
  registered = nullptr;
  // Another scene's object (a scene loaded beside this one) takes over.
  for (Aplikacija* other : Tree().FindAll<Aplikacija>())
    if (other != this && !other->Object().IsDestroying()) {
      registered = other;
      break;
    }
}

void Aplikacija::Start() {
  if (Tree().ActiveScene().name != "MainMenu") return;
  engine::PreferenceStore& prefs = GlobalVariables::Prefs();
  // For starting the routine only the presence of a key counts; its value is not looked at.
  if (!prefs.HasKey(kUpdateKey) && !prefs.HasKey(kPromotionKey)) return;
  engine::SceneObject* popUpObject = Tree().Find(kPopUpPath);
  auto* popUp = popUpObject ? popUpObject->GetComponent<PopUpManager>() : nullptr;
  // The menuManager_ test also serves the routine: NoPanelOpen uses the pointer without testing
  // it.
  if (!popUp || !menuManager_) {
    // The requests stay stored for a main menu that can show them.
    Tree().GetLog().Error("APP: the start-up pop-ups wait: no PopUpManager on \"" + std::string(kPopUpPath) +
                          "\" or no MenuManager on \"Canvas\"");
    return;
  }
  if (auto* animator = popUpObject->GetComponent<engine::Animator>()) popUpAnimator_ = animator->Id();
  // The routine gets an id instead of a pointer because the component can disappear while it
  // waits; it looks the pop-up up again after each wait.
  StartRoutine("StartUpPopUps", StartUpPopUps(popUp->Id()));
}

// ---------------------------------------------------------------- start-up pop-ups

bool Aplikacija::NoPanelOpen() const { return menuManager_->OpenPanel() == nullptr; }

// IsOpen can already be false while the "Closing" state still plays, so both are tested. A missing
// animator counts as closed, otherwise the promotion would wait forever.
bool Aplikacija::PopUpClosed() const {
  auto* animator = Tree().FindComponent<engine::Animator>(popUpAnimator_);
  return !animator || (!animator->GetBool("IsOpen") && !animator->IsInState("Closing"));
}

engine::Routine Aplikacija::StartUpPopUps(engine::ComponentId popUpId) {
  engine::PreferenceStore& prefs = GlobalVariables::Prefs();
  engine::Log& log = Tree().GetLog();
  // Panels that open before the first frame (the start-language screen) come first.
  co_await engine::NextFrame{};
  if (prefs.HasKey(kUpdateKey)) {
    co_await engine::WaitUntil{[this] { return NoPanelOpen(); }};
    auto* popUp = Tree().FindComponent<PopUpManager>(popUpId);
    if (!popUp) co_return;  // gone with its object: the requests stay for the next main menu
    popUp->ShowUpdate();
    // ShowUpdate's effect is judged by whether a panel is now open. If none is, the routine ends
    // here and a stored promotion waits for the next main menu as well.
    if (!menuManager_->OpenPanel()) {
      log.Error(std::string("APP: the update pop-up did not open; \"") + kUpdateKey + "\" stays for the next main menu");
      co_return;
    }
    // Saved at once and not together with the promotion, because the wait below lasts until the
    // player closes the notice and may not finish in this scene.
    prefs.DeleteKey(kUpdateKey);
    prefs.Save();
  }
  if (!prefs.HasKey(kPromotionKey)) co_return;
  // Opening the pop-up while it is open would close it: the promotion waits for the notice to go.
  co_await engine::WaitUntil{[this] { return NoPanelOpen() && PopUpClosed(); }};
  auto* popUp = Tree().FindComponent<PopUpManager>(popUpId);
  if (!popUp) co_return;
  const auto stored = prefs.Get(kPromotionKey);
  // Points at the text inside the stored value, not at a copy, and is null for a value of another
  // type. It is last used before the key is deleted.
  const std::string* title = stored ? std::get_if<std::string>(&*stored) : nullptr;
  if (!title) {
    log.Error(std::string("APP: \"") + kPromotionKey + "\" holds no text; the request is dropped");
  } else {
    if (*title != "bramble")
      log.Warning("APP: no promotion pop-up opens for \"" + LogSafe(*title) + "\": only \"bramble\" has one");
    popUp->ShowPromotion(*title);
  }
  // Reached for an unknown title and for a value that is not text as well, so an unusable request
  // is not repeated at each main menu.
  prefs.DeleteKey(kPromotionKey);
  prefs.Save();
}

// ---------------------------------------------------------------- pause

void Aplikacija::OnApplicationPause(bool paused) {
  // Only leaving the game saves; coming back just logs.
  if (!paused) {
    Tree().GetLog().Info("Back to game");
    return;
  }
  Tree().GetLog().Info("Out of game");
  SaveProgress();
}

void Aplikacija::SaveProgress() {
  // Uses the shared log because a static method has no Tree() to ask.
  GlobalVariables::Log().Info("...Save progress..");
  GlobalVariables::SaveCurrentProgress();
}

// ---------------------------------------------------------------- ads, analytics and sounds

void Aplikacija::PlayVideo() { MoxalineCMS::StartCMSAction("Video"); }

void Aplikacija::FlurryEvent(const std::string& logEvent) { MoxalineCMS::FlurryEvent(logEvent); }

// The number follows without a separator: "End" with currentChapter 3 is sent as "End3".
void Aplikacija::FlurryEventFromEndMenu(const std::string& logEvent) {
  const StoryBook* book = GlobalVariables::storyBook.get();
  if (!book) {
    Tree().GetLog().Error("APP: \"" + LogSafe(logEvent) + "\" is not sent: there is no story book");
    return;
  }
  // The field, not GetCurrentNumOfChapter: that one resets a cursor past the
  // book's end, and the next save would store the reset position.
  MoxalineCMS::FlurryEvent(logEvent + std::to_string(book->currentChapter));
}

void Aplikacija::SoundClick() { SoundManager::PlayClickInterface(); }
void Aplikacija::SoundChoiceser() { SoundManager::PlayClickChoiceser(); }
void Aplikacija::SoundNext() { SoundManager::PlayClickNext(); }

// ---------------------------------------------------------------- the like-us panel

void Aplikacija::ShowHideLikeUs(engine::Animator* anim) {
  // Both are needed. When both are missing, the message names the animator.
  if (!menuManager_ || !anim) {
    Tree().GetLog().Error(std::string("APP: ShowHideLikeUs: ") +
                          (anim ? "no MenuManager on \"Canvas\"" : "no animator to open or close"));
    return;
  }
  // The flag records what was last asked of the animator, not the state it reached, so closing the
  // panel by another way would leave the two out of step.
  if (isShowLikeUs) {
    menuManager_->PlayStopSingleAnimaton(anim);
    isShowLikeUs = false;
  } else {
    menuManager_->PlayOpenSingleAnimaton(anim);
    isShowLikeUs = true;
  }
}

}  // namespace game
