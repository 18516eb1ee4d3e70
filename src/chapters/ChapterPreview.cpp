/*
 * Drives the wait of a locked chapter from two values: servertime_, the running clock, and
 * timeTillUnlock_, what is left for the selected chapter. Enabling takes the time and, outside the
 * end menu, runs the schedule that stores release moments. SetData then selects an entry, derives
 * its wait from the stored moment and either unlocks it or starts the countdown. The clock and the
 * countdown tick as separate routines, so the wait is worked out anew only when a chapter is shown
 * again, as happens when a better time arrives.
 */
#include "chapters/ChapterPreview.h"

#include <algorithm>
#include <limits>

#include "chapters/ChapterSchedule.h"
#include "chapters/Countdown.h"
#include "chapters/NotificationLogic.h"
#include "chapters/ScenaControler.h"
#include "chapters/ScrolItemChapter.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VisibilityGroup.h"
#include "localisation/DisplayText.h"
#include "localisation/LanguageManager.h"
#include "progress/GlobalVariables.h"
#include "shell/InternetManager.h"
#include "story/StoryBook.h"

namespace game {

namespace {

using std::chrono::seconds;

// Not an owner. Awake sets it, and OnDestroy or the destructor clears it, in both cases only if it
// still points to the object going away.
ChapterPreview* registered = nullptr;
constexpr const char* kEndMenuCall = "EndMenuChapterSetting";

}  // namespace

// ---------------------------------------------------------------- registration

ChapterPreview* ChapterPreview::Instance() { return registered; }

void ChapterPreview::Describe(engine::FieldVisitor& f) {
  f.Object("slider", slider);
  f.Object("sliderText", sliderText);
  f.Object("title", title);
  f.Object("watchAdBtn", watchAdBtn);
  f.Object("group", group);
  f.Object("adsText", adsText);
}

// The first preview to wake keeps the registration. A later one is marked before it asks for its
// removal, so OnEnable and SetData do nothing on it if they are still called.
void ChapterPreview::Awake() {
  if (registered && registered != this) {
    duplicate_ = true;
    Tree().GetLog().Warning("ChapterPreview on \"" + Object().Path() + "\": a preview is already registered; this one removes itself");
    Tree().Destroy(*this);
    return;
  }
  registered = this;
  MoxalineCMS::rewardTarget = this;
  // Looked up once and possibly null, so each use checks it first.
  notifications_ = Tree().FindFirst<NotificationLogic>();
  engine::PreferenceStore& prefs = GlobalVariables::Prefs();
  if (!prefs.HasKey("Fixed")) {
    prefs.SetInt("Fixed", 1);
    prefs.Save();
  }
}

// Each registration is compared with this object, so the end of a duplicate leaves the registered
// preview in place. The token check also covers an object freed without OnDisable.
ChapterPreview::~ChapterPreview() {
  if (registered == this) registered = nullptr;
  if (MoxalineCMS::rewardTarget == this) MoxalineCMS::rewardTarget = nullptr;
  if (serverTimeToken_) InternetManager::OnServerTime.Unsubscribe(*serverTimeToken_);
}

void ChapterPreview::OnDestroy() {
  if (registered != this) return;
  registered = nullptr;
  if (MoxalineCMS::rewardTarget == this) MoxalineCMS::rewardTarget = nullptr;
}

bool ChapterPreview::InEndMenu() const { return Tree().ActiveScene().name == ScenaControler::kEndMenu; }

// ---------------------------------------------------------------- enabling

bool ChapterPreview::TakeServerTime() {
  // True means only that a time was taken, not that it can be trusted; callers ask ClockTrusted
  // separately. The time and the flag for its origin are copied together, since the schedule marks
  // moments by that flag.
  const InternetManager* internet = InternetManager::Instance();
  if (!internet || !internet->hasInternet) return false;
  servertime_ = internet->serverTime;
  clockIsLocal_ = internet->serverTimeIsLocal;
  return true;
}

void ChapterPreview::OnEnable() {
  if (duplicate_) return;
  if (TakeServerTime()) StartRoutine(kClockRoutine, RefreshServerTime());
  // TimeSetting runs here even with an untrusted clock: it then skips the moments but still sets
  // the last finished chapter and the read flags. The panel stays hidden until SetData shows it.
  if (!InEndMenu()) {
    TimeSetting();
    CanvasShower(false);
  } else {
    // The end menu has no tap to select a chapter, so the entry on this same object is selected
    // after half a second.
    CallAfter(
        kEndMenuDelay,
        [this] {
          if (auto* entry = Object().GetComponent<ScrolItemChapter>()) SetData(entry);
        },
        kEndMenuCall);
  }
  // The first opening of a fresh install comes before the first check has
  // answered: the schedule runs when a trusted time arrives.
  if (!ClockTrusted() || clockIsLocal_)
    serverTimeToken_ = InternetManager::OnServerTime.Subscribe([this] { OnTrustedTimeArrived(); });
}

// The clock stands still while the preview is disabled; OnEnable takes a new time when there is a
// connection.
void ChapterPreview::OnDisable() {
  StopRoutine(kClockRoutine);
  if (serverTimeToken_) InternetManager::OnServerTime.Unsubscribe(*serverTimeToken_);
  serverTimeToken_.reset();
}

void ChapterPreview::OnTrustedTimeArrived() {
  if (!TakeServerTime() || !ClockTrusted()) return;
  // Restarting the routine gives the new time a full second before its first tick.
  StopRoutine(kClockRoutine);
  StartRoutine(kClockRoutine, RefreshServerTime());
  if (!InEndMenu()) {
    // A first trusted time runs the schedule. After that, another local time does not, but a
    // server time does, because moments written from the local clock must then be moved.
    if (!scheduled_ || !clockIsLocal_) TimeSetting();
  }
  // A local time keeps the subscription, so that a server time can still replace it later.
  if (!clockIsLocal_ && serverTimeToken_) {
    InternetManager::OnServerTime.Unsubscribe(*serverTimeToken_);
    serverTimeToken_.reset();
  }
  // A chapter shown as waiting for the connection is shown again with its wait.
  if (ScrolItemChapter* entry = Selected()) SetData(entry);
}

// ---------------------------------------------------------------- the schedule

void ChapterPreview::TimeSetting() {
  StoryBook* book = GlobalVariables::storyBook.get();
  if (!book) return;
  engine::PreferenceStore& prefs = GlobalVariables::Prefs();
  const int chapters = book->numberOfStoryChapter;
  const int legacy = schedule::InferLegacyFinished(prefs);
  // The legacy result is the floor for this search, so the old records have to be read first.
  const int last = schedule::LastFinishedChapter(prefs, chapters, legacy);
  GlobalVariables::lastPlayed = last;
  lastPlayableChapter_ = last;
  if (ClockTrusted()) {
    if (!clockIsLocal_)
      schedule::RewriteLocalMoments(prefs, Tree().GetLog(), chapters, servertime_, NotificationLogic::LocalNow());
    const auto written = schedule::WriteMissingMoments(prefs, last, chapters, servertime_, clockIsLocal_);
    scheduled_ = true;
    // Only moments written in this call get a notice here. A chapter with an older moment gets its
    // notice when it is shown.
    for (const schedule::Written& moment : written) ScheduleNotice(moment.chapter, moment.moment - servertime_);
  }
  schedule::SetReadFlags(*book, last);
}

// ---------------------------------------------------------------- showing a chapter

ScrolItemChapter* ChapterPreview::Selected() const {
  // The selection is kept as an id and looked up at each use, so no pointer to an entry is held
  // between calls. Zero means nothing is selected.
  return selected_ ? Tree().FindComponent<ScrolItemChapter>(selected_) : nullptr;
}

bool ChapterPreview::CountingDown() const { return IsRoutineRunning(kCountdownRoutine); }

std::optional<int> ChapterPreview::SelectedChapterNumber() const {
  const ScrolItemChapter* entry = Selected();
  return entry ? entry->Number() : std::nullopt;
}

void ChapterPreview::ShowSelectedAgain() {
  if (ScrolItemChapter* entry = Selected()) SetData(entry);
}

// Also the way to redraw: the reward flow and a newly arrived time call it again with the entry
// already selected, which recomputes the wait and restarts the countdown.
void ChapterPreview::SetData(ScrolItemChapter* entry) {
  if (!entry || duplicate_) return;
  // A countdown counts only the chapter whose wait it was started for.
  StopRoutine(kCountdownRoutine);
  selected_ = entry->Id();
  const auto n = entry->Number();
  if (!n || !entry->Chapter()) return;
  if (InEndMenu())
    ShowInEndMenu(*entry, *n);
  else
    ShowInMainMenu(*entry, *n);
}

void ChapterPreview::ShowInMainMenu(ScrolItemChapter& entry, int n) {
  CanvasShower(true);
  const StoryChapter& chapter = *entry.Chapter();
  if (chapter.state != ChapterStatus::Lock) {
    if (chapter.state == ChapterStatus::Unlock) CanvasShower(false);
    return;
  }
  if (n < schedule::kFirstWaitingChapter) {
    CanvasShower(false);
    return;
  }
  SetText(title, JoinForDisplay({LanguageManager::texts.chapter, std::to_string(n)}));
  Tree().GetLog().Info("TimeTillUnlock za ovaj chapter je: " +
                       GlobalVariables::Prefs().GetString(schedule::MomentKey(n)));
  // Must come before WaitFor, which subtracts servertime_ whatever its value; an untrusted clock
  // would give a meaningless wait.
  if (!ClockTrusted()) {
    ShowWaitingForConnection();
    return;
  }
  timeTillUnlock_ = WaitFor(n);
  Refresh();
  // A missing moment counts as -1 s and also ends here. With chapter 3 last finished, the schedule
  // writes from chapter 5 on, so chapter 4 opens at once unless a moment was stored for it
  // earlier.
  if (timeTillUnlock_ <= seconds{0}) {
    Unlock(n, true);
    return;
  }
  Show(slider, true);
  ShowVideoOffer(n);
  ScheduleNotice(n, timeTillUnlock_);
  StartCountdown(n);
}

void ChapterPreview::ShowInEndMenu(ScrolItemChapter& entry, int n) {
  const StoryChapter& chapter = *entry.Chapter();
  if (chapter.state == ChapterStatus::Unlock) {
    Show(slider, false);
    Show(watchAdBtn, false);
    return;
  }
  if (chapter.state != ChapterStatus::Lock) return;
  // Here a chapter without a wait is unlocked directly, whereas the main menu only hides the panel
  // for it.
  if (n < schedule::kFirstWaitingChapter) {
    Unlock(n, true);
    return;
  }
  if (!ClockTrusted()) {
    ShowWaitingForConnection();
    return;
  }
  timeTillUnlock_ = WaitFor(n);
  Refresh();
  if (timeTillUnlock_ <= seconds{0}) {
    if (n >= 4) Unlock(n, false);
    return;
  }
  Show(slider, true);
  ShowVideoOffer(n);
  // Has to follow ShowVideoOffer, which can hide the button; in the end menu it is shown whatever
  // the state of the previous chapter.
  Show(watchAdBtn, true);
  ScheduleNotice(n, timeTillUnlock_);
  StartCountdown(n);
}

seconds ChapterPreview::WaitFor(int n) const {
  const auto moment = schedule::StoredMoment(GlobalVariables::Prefs(), Tree().GetLog(), n);
  // A moment of 10:00:00 with the clock at 09:59:30 gives 30 s; a moment already past gives a
  // negative wait, which callers treat as over.
  return moment ? *moment - servertime_ : seconds{-1};
}

void ChapterPreview::Unlock(int n, bool redrawEntry) {
  StoryBook* book = GlobalVariables::storyBook.get();
  if (!book) return;
  // Chapters count from 1 and the book's positions from 0, so chapter 5 is position 4.
  book->SetChaoterUnlockAtIndex(n - 1);
  if (notifications_ && n <= NotificationLogic::kLastChapterWithOwnId)
    notifications_->CloseNotification(NotificationLogic::ChapterKey(n));
  if (redrawEntry)
    if (ScrolItemChapter* entry = Selected()) entry->OnStatusChange();
}

void ChapterPreview::ShowWaitingForConnection() {
  // With zero left, Refresh does not write the text, so a later call cannot replace the waiting
  // message with a countdown.
  timeTillUnlock_ = seconds{0};
  if (engine::SceneObject* holder = slider ? Tree().FindById(slider) : nullptr)
    if (auto* bar = holder->GetComponent<engine::Slider>()) bar->SetValue(0);
  Show(slider, true);
  Show(watchAdBtn, false);
  SetText(sliderText, ShapeForDisplay(WaitingForConnectionText(LanguageManager::chosenLanguage)));
}

void ChapterPreview::ShowVideoOffer(int n) {
  const StoryBook* book = GlobalVariables::storyBook.get();
  // For chapter 5 this is position 3, which holds chapter 4. Chapter 1 gives -1 and the range test
  // below turns the offer down.
  const int previous = n - 2;  // the position of chapter n - 1
  const bool offer = book && previous >= 0 && previous < static_cast<int>(book->listChapter.size()) &&
                     book->listChapter[static_cast<std::size_t>(previous)].state == ChapterStatus::Unlock;
  Show(watchAdBtn, offer);
  if (!offer) return;
  int watched = GlobalVariables::Prefs().GetInt(schedule::AdsWatchedKey(n), 0);
  // A stored -1 is shown as the full count, "3/3"; a missing key is shown as "0/3".
  if (watched == -1) watched = 3;
  SetText(adsText, std::to_string(watched) + "/3");
}

void ChapterPreview::ScheduleNotice(int n, seconds wait) {
  if (!notifications_ || n > NotificationLogic::kLastChapterWithOwnId || wait <= seconds{0}) return;
  // The notice takes a 32-bit count of seconds, so a longer wait is capped at 2147483647 before
  // the cast.
  const auto delay = std::min<std::int64_t>(wait.count(), std::numeric_limits<std::int32_t>::max());
  notifications_->SendNotification(NotificationLogic::ChapterKey(n), static_cast<std::int32_t>(delay));
}

void ChapterPreview::Hide() {
  StopRoutine(kCountdownRoutine);
  CanvasShower(false);
}

void ChapterPreview::ReduceTime() { MoxalineCMS::StartCMSAction("Reward"); }

// ---------------------------------------------------------------- routines

void ChapterPreview::StartCountdown(int n) {
  StopRoutine(kCountdownRoutine);
  StartRoutine(kCountdownRoutine, CoolDown(n));
}

engine::Routine ChapterPreview::RefreshServerTime() {
  // Endless by design of the loop; it ends when the routine is stopped by name. The clock moves by
  // counted ticks, not by reading a time source.
  for (;;) {
    co_await engine::WaitSeconds{kTick};
    servertime_ += seconds{1};
  }
}

engine::Routine ChapterPreview::CoolDown(int n) {
  // In the main menu only the chapter after the last finished one counts down.
  if (n != lastPlayableChapter_ + 1 && !InEndMenu()) {
    // Clears the text Refresh drew just before. With chapter 3 last finished, only chapter 4
    // counts down in the main menu.
    SetText(sliderText, "");
    co_return;
  }
  for (;;) {
    co_await engine::WaitSeconds{kTick};
    // Zero is drawn for one tick before the unlock: a wait of 2 s shows 1, then 0, and the third
    // tick unlocks the chapter.
    if (timeTillUnlock_ > seconds{0}) {
      timeTillUnlock_ -= seconds{1};
      Refresh();
    } else {
      Unlock(n, false);
      co_return;
    }
  }
}

// ---------------------------------------------------------------- drawing

void ChapterPreview::Refresh() {
  // The bar is set for every wait, but the text only while time is left, so at zero the previous
  // text stays.
  if (engine::SceneObject* holder = slider ? Tree().FindById(slider) : nullptr)
    if (auto* bar = holder->GetComponent<engine::Slider>()) bar->SetValue(countdown::SliderValue(timeTillUnlock_));
  if (timeTillUnlock_ > seconds{0})
    SetText(sliderText, countdown::Text(timeTillUnlock_, LanguageManager::texts.days));
}

// The panel is hidden by transparency while its object stays active. Raycasts are switched off
// along with it, or the invisible panel would still catch taps.
void ChapterPreview::CanvasShower(bool show) {
  engine::SceneObject* holder = group ? Tree().FindById(group) : nullptr;
  auto* visibility = holder ? holder->GetComponent<engine::VisibilityGroup>() : nullptr;
  if (!visibility) return;
  visibility->interactable = show;
  visibility->blocksRaycasts = show;
  visibility->alpha = show ? 1.0F : 0.0F;
}

// A zero id, a missing object or an object without a text is passed over silently, so a scene may
// leave these fields unset.
void ChapterPreview::SetText(engine::ObjectId id, const std::string& text) {
  engine::SceneObject* holder = id ? Tree().FindById(id) : nullptr;
  if (auto* label = holder ? holder->GetComponent<engine::Text>() : nullptr) label->text = text;
}

void ChapterPreview::Show(engine::ObjectId id, bool on) {
  if (engine::SceneObject* holder = id ? Tree().FindById(id) : nullptr) holder->SetActive(on);
}

}  // namespace game
