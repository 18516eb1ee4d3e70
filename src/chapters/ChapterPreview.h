#pragma once
// The chapter preview and the release schedule it keeps. In the main menu a
// panel that shows up when a locked chapter is tapped; in the end menu it
// sits on the end menu's single chapter entry. It keeps a clock from the
// connectivity manager's server time (advanced one second every second),
// writes every waiting chapter's release moment once, works out the last
// finished chapter, counts down the selected chapter's wait, offers the
// rewarded video that shortens it, and unlocks a chapter whose wait is over.
//
// The clock is trusted only from a year above 2018: with an untrusted clock
// nothing is scheduled or unlocked by the schedule, and the preview says it
// waits for the connection. When a trusted time arrives while the preview is
// enabled (InternetManager::OnServerTime) the schedule runs then, once, and
// moments written from this machine's clock (desktop offline play, marked
// "Chapter_" + n + "_local") move to the server time.
//
// Sections: registration · enabling · the schedule · showing a chapter ·
// routines · drawing.

#include <chrono>
#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/Ids.h"
#include "engine/scene/Routine.h"
#include "native/MoxalineCMS.h"
#include "platform/dates/DateTime.h"

namespace game {

class ScrolItemChapter;
class NotificationLogic;

class ChapterPreview : public engine::ComponentOf<ChapterPreview>, public RewardTarget {
 public:
  static constexpr float kTick = 1;
  static constexpr float kEndMenuDelay = 0.5F;
  static constexpr const char* kClockRoutine = "RefreshServerTime";
  static constexpr const char* kCountdownRoutine = "CoolDown";

  static ChapterPreview* Instance();

  // ---- scene-set fields ----
  engine::ObjectId slider = 0, sliderText = 0, title = 0, watchAdBtn = 0, group = 0, adsText = 0;

  void Describe(engine::FieldVisitor& f) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // A tree freed without OnDestroy (the program's end, a test) leaves no registration behind.
  ~ChapterPreview() override;

  // ---- what the game calls ----
  void SetData(ScrolItemChapter* entry);
  void Refresh();
  void CanvasShower(bool show);
  void TimeSetting();
  void ReduceTime();
  // The panel's close button: the countdown stops and the panel hides.
  void Hide();

  // ---- the reward flow (MoxalineCMS::rewardTarget) ----
  std::optional<int> SelectedChapterNumber() const override;
  void ShowSelectedAgain() override;

  // ---- state, read by tests and tools ----
  platform::Moment ServerTime() const { return servertime_; }
  std::chrono::seconds TimeTillUnlock() const { return timeTillUnlock_; }
  int LastPlayableChapter() const { return lastPlayableChapter_; }
  ScrolItemChapter* Selected() const;
  bool CountingDown() const;

 private:
  bool InEndMenu() const;
  bool ClockTrusted() const { return platform::IsTrustedTime(servertime_); }
  // Takes the connectivity manager's time when it has a connection; whether it did.
  bool TakeServerTime();
  void OnTrustedTimeArrived();
  void ShowInMainMenu(ScrolItemChapter& entry, int n);
  void ShowInEndMenu(ScrolItemChapter& entry, int n);
  // The wait from the stored moment; a missing or unreadable one is over (-1 s).
  std::chrono::seconds WaitFor(int n) const;
  void Unlock(int n, bool redrawEntry);
  void ShowWaitingForConnection();
  void ShowVideoOffer(int n);
  void StartCountdown(int n);
  void ScheduleNotice(int n, std::chrono::seconds wait);
  engine::Routine RefreshServerTime();
  engine::Routine CoolDown(int n);
  void SetText(engine::ObjectId id, const std::string& text);
  void Show(engine::ObjectId id, bool on);

  platform::Moment servertime_ = platform::kNoTime;
  bool clockIsLocal_ = false;
  std::chrono::seconds timeTillUnlock_{0};
  engine::ComponentId selected_ = 0;
  int lastPlayableChapter_ = 0;
  bool scheduled_ = false;
  bool duplicate_ = false;
  std::optional<int> serverTimeToken_;
  NotificationLogic* notifications_ = nullptr;  // optional: the scene may have none
};

}  // namespace game
