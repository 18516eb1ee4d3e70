// The bridge object's installation, registration and operations. The message
// table is in MoxalineMessages.cpp, the reward flow in MoxalineReward.cpp.

#include "native/MoxalineCMS.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "native/AndroidExtension.h"
#include "native/AnalyticsPrivacy.h"
#include "native/DesktopHost.h"
#include "progress/GlobalVariables.h"

namespace game {

namespace {

// Built on first use, so a host exists however early the first call comes. The default one has no
// options and therefore only logs and records.
std::unique_ptr<NativeHost>& Installed() {
  static std::unique_ptr<NativeHost> host = std::make_unique<DesktopHost>();
  return host;
}

// The registered bridge: its tree and identity. Cleared when it goes, also
// when its tree is torn down without telling components (the destructor).
struct Registration {
  engine::SceneTree* tree = nullptr;
  engine::ComponentId id = 0;
  // Used only to compare addresses, so that an object on its way out can tell whether it is the
  // registered one; it is never dereferenced.
  const MoxalineCMS* object = nullptr;
};
Registration registration;

}  // namespace

// ---------------------------------------------------------------- host installation

void MoxalineCMS::SetHost(std::unique_ptr<NativeHost> host) {
  // The previous host is destroyed here, so a reference obtained from Host() must not be kept
  // across this call.
  Installed() = host ? std::move(host) : std::make_unique<DesktopHost>();
}

NativeHost& MoxalineCMS::Host() { return *Installed(); }

// Gives nullptr for any other kind of host, so callers have to check the result.
DesktopHost* MoxalineCMS::Desktop() { return dynamic_cast<DesktopHost*>(Installed().get()); }

// ---------------------------------------------------------------- the registered object

MoxalineCMS::~MoxalineCMS() {
  // The comparison matters because duplicates and the detached object in Target are destroyed too,
  // and they must not clear another object's registration.
  if (registration.object == this) registration = {};
}

MoxalineCMS* MoxalineCMS::Instance() {
  if (!registration.tree) return nullptr;
  // Looks the component up by its id on every call instead of keeping a pointer to it. An object
  // already being destroyed counts as gone, which lets a new bridge register in Awake before the
  // old one has disappeared.
  auto* found = registration.tree->FindComponent<MoxalineCMS>(registration.id);
  return found && !found->Object().IsDestroying() ? found : nullptr;
}

MoxalineCMS& MoxalineCMS::Target() {
  // Lives until the program ends and is never registered. A status or id written to it stays there
  // and is not carried over to a bridge that registers later.
  static MoxalineCMS detached;
  MoxalineCMS* registered = Instance();
  return registered ? *registered : detached;
}

void MoxalineCMS::Configure(engine::Fields& fields) {
  fields.Read("transferObjectsBetweenScenes", transferObjectsBetweenScenes);
}

void MoxalineCMS::Awake() {
  // The host addresses its messages to this name.
  Object().SetName(kObjectName);
  MoxalineCMS* registered = Instance();
  // While the first bridge lives, a copy never takes over the registration. With
  // transferObjectsBetweenScenes off the copy stays in its scene, but Instance still returns the
  // first one.
  if (registered && registered != this) {
    // A later scene's copy: the first bridge keeps receiving.
    if (transferObjectsBetweenScenes) Tree().Destroy(Object());
    return;
  }
  registration = {&Tree(), Id(), this};
  if (transferObjectsBetweenScenes) Tree().DontDestroyOnLoad(Object());
}

void MoxalineCMS::OnDestroy() {
  // Clears the registration as soon as the component is told to go, so Instance stops finding it
  // before the destructor runs. Repeating the test there does no harm.
  if (registration.object == this) registration = {};
}

// Resets only the flags, the placement id and the status. The registration, the installed host,
// the event subscribers and the stored option and field ids stay as they are.
void MoxalineCMS::ResetState() {
  cmsReady = false;
  bannerReady = false;
  nativePlacmentID = "null";
  rewardPending_ = false;
  Target().statusText.clear();
}

// ---------------------------------------------------------------- calling the host

void MoxalineCMS::SetStatus(const std::string& text, bool logged) {
  // Written even when `logged` is false; that flag only silences the log line.
  Target().statusText = text;
  if (logged) GlobalVariables::Log().Info(text);
}

bool MoxalineCMS::Call(HostCall call) {
  if (Host().CallMethod(call)) return true;
  GlobalVariables::Log().Error("Error Contacting Android!");
  return false;
}

// ---------------------------------------------------------------- operations the game calls

void MoxalineCMS::StartCMSAction(const std::string& actionName) {
  SetStatus("Kliknut je StartCMSAction za " + actionName);
  // Only a video the game asked for can earn a reward (MoxalineReward.cpp).
  if (actionName == "Reward") rewardPending_ = true;
  // The pending flag is already set when the host hears of the request, so no reply can arrive
  // ahead of it.
  Call({"startAction", {actionName}});
}

void MoxalineCMS::EnableAds(const std::string& enable) {
  SetStatus("Poslata pruka za ukljucivanje reklama " + enable);
  Call({"enableAds", {enable}});
}

void MoxalineCMS::CheckConsent() { Call({"CheckConsent", {}}); }

// Nothing is stored here. The desktop host reports the choice back as "SetGDPR" with "True" or
// "False".
bool MoxalineCMS::ToggledGDPR(bool value) { return Call({"SetGDPRConsent", {HostArgument::Boolean(value)}}); }

bool MoxalineCMS::ToggledCCPA(bool value) {
  // The host's CCPA switch means "do not sell", the toggle "allow": opposite senses.
  if (!Call({"SetCCPAConsent", {HostArgument::Boolean(!value)}})) return false;
  engine::PreferenceStore& prefs = GlobalVariables::Prefs();
  // The preference keeps the toggle's own sense: allowing sends false to the host and stores
  // "True". It is written only after the host has accepted the choice, so a failed call leaves the
  // old preference standing.
  prefs.SetString("CCPA", value ? "True" : "False");
  prefs.Save();
  return true;
}

void MoxalineCMS::FlurryEvent(const std::string& logEvent) {
  // Filtered before the log line as well as the call, so both get the same text.
  const std::string event = WithoutPlayerName(logEvent, GlobalVariables::strMyName);
  GlobalVariables::Log().Info("Saljemo FLURRY EVENT: " + event);
  if (!AndroidExtension::CallMethod("flurryAnalytics", event)) GlobalVariables::Log().Error("Error Contacting Android!");
}

void MoxalineCMS::LoadFbVideo(const std::string& logEvent) {
  GlobalVariables::Log().Info("Saljemo Zahtev da se ucita FB VIDEO iz scene: " + logEvent);
  if (!AndroidExtension::CallMethod("LoadFbVideo")) GlobalVariables::Log().Error("Error Contacting Android!");
}

void MoxalineCMS::StartAdFinishedEvent() {
  if (OnStartAdFinished.HasSubscribers()) OnStartAdFinished.Raise();
}

void MoxalineCMS::StartAdReadyEvent() {
  if (OnStartAdReady.HasSubscribers()) OnStartAdReady.Raise();
}

// ---------------------------------------------------------------- operations with no caller in the game

void MoxalineCMS::StartAd(const std::string& actionName) {
  // Logs the same words as StartCMSAction, but sends "startAd" and never marks a reward as
  // pending.
  SetStatus("Kliknut je StartCMSAction za " + actionName);
  Call({"startAd", {actionName}});
}

void MoxalineCMS::ShowBanner(const std::string& actionName) {
  SetStatus("Kliknut je ShowBanner");
  Call({"showBanner", {actionName}});
}

// The id is dropped: unlike the text overload, this one sends an empty argument list, which the
// desktop host also accepts for "showBanner".
void MoxalineCMS::ShowBanner(int /*id*/) {
  SetStatus("Kliknut je ShowBanner", false);
  Call({"showBanner", {}});
}

void MoxalineCMS::HideBanner() {
  SetStatus("Kliknut je HideBanner");
  Call({"hideBanner", {}});
}

void MoxalineCMS::IsActionLoaded(const std::string& actionName) {
  SetStatus("Kliknut je isActionLoaded za ID " + actionName);
  Call({"isActionLoaded", {actionName}});
}

void MoxalineCMS::GetCurrentTimeFromServer() {
  SetStatus("Kliknuto je GetCurrentTimeFromServer");
  Call({"getCurrentTimeFromServer", {}});
}

void MoxalineCMS::CheckIfConsent() { Call({"CheckIfConsent", {}}); }

// Sends "getValue" with the two names given here, while the overload without parameters sends
// "getValueFromServer" with the ids stored on the target.
void MoxalineCMS::GetValueFromServer(const std::string& optionName, const std::string& valueName) {
  SetStatus("Kliknut je GetValueFromServer sa optionName-om: : " + optionName + " valueName-om: " + valueName);
  Call({"getValue", {optionName, valueName}});
}

void MoxalineCMS::SetOptionID(int optionId) { Target().optionID = std::to_string(optionId); }
void MoxalineCMS::SetFieldID(int fieldId) { Target().fieldID = std::to_string(fieldId); }

// Both ids must be stored before the request, because the overload called last reads them back
// from the target; otherwise it would send the previous ones.
void MoxalineCMS::GetValueFromServerWithValues(int optionId, int fieldId) {
  SetOptionID(optionId);
  SetFieldID(fieldId);
  GetValueFromServer();
}

void MoxalineCMS::GetValueFromServer() {
  const MoxalineCMS& target = Target();
  const std::string option = target.optionID, field = target.fieldID;
  SetStatus("Kliknut je GetValueFromServer sa optionID-jem: " + option + " , i fieldID-jem: " + field, false);
  Call({"getValueFromServer", {option, field}});
}

void MoxalineCMS::IsVideoReady(int id) {
  SetStatus("Kliknut je isVideoReady za ID " + std::to_string(id), false);
  Call({"isVideoReady", {std::to_string(id)}});
}

void MoxalineCMS::IsInterstitialReady(int id) {
  SetStatus("Kliknut je IsInterstitialReady za ID " + std::to_string(id), false);
  // The id travels as text because the desktop host refuses this call unless its one argument is a
  // text. For id 7 it replies "NotReady#7".
  Call({"IsInterstitialReady", {std::to_string(id)}});
}

void MoxalineCMS::ShowMoxalineCMSInterstial(int id) {
  SetStatus("Kliknut je ShowInterstial/VideoAd sa ID-jem: " + std::to_string(id), false);
  Call({"ShowMoxalineCMSInterstitial", {std::to_string(id)}});
}

void MoxalineCMS::ShowVideoAd(int /*id*/) {}

void MoxalineCMS::GetNativeAdID() {
  GlobalVariables::Log().Info("Kliknut je GetNativeAdID");
  Call({"getNativeId", {}});
}

void MoxalineCMS::TestReward() {
  // Marked as pending first, since "RewardFinished" counts only while a rewarded video is
  // unanswered. The message then goes straight to ReceiveMessage, past the host and its outbox.
  rewardPending_ = true;
  ReceiveMessage("RewardFinished", "100");
}

}  // namespace game
