/*
 * Turns a finished video into progress towards a shorter wait. Handle checks the text, uses up the
 * bridge's pending flag and asks the reward target which chapter is selected; Count then updates
 * that chapter's tally and unlock moment in the preference store. The flag keeps one video from
 * counting twice, and the stored tally keeps one chapter from being moved twice.
 */
#include "native/RewardFlow.h"

#include <chrono>

#include "engine/prefs/PreferenceStore.h"
#include "native/MoxalineCMS.h"
#include "platform/dates/DateTime.h"
#include "platform/text/Numbers.h"
#include "progress/GlobalVariables.h"

namespace game {

namespace {
constexpr int kFirstWaitingChapter = 3;
// Lies below the counts 0 to 2, so a chapter that has had its reduction cannot be confused with
// one still counting.
constexpr int kGranted = -1;
constexpr int kVideosForReduction = 3;
}  // namespace

std::optional<std::string> RewardFlow::Handle(const std::string& text) {
  // The text is judged before the flag is touched, so a refused amount leaves the reward pending
  // for a later message.
  if (!text.empty()) {
    const auto amount = platform::ParseInt32(text);
    if (!amount) return "the reward amount is not a whole number";
    if (*amount <= 0) return "the reward amount is not above 0";
  }
  engine::Log& log = GlobalVariables::Log();
  if (!MoxalineCMS::rewardPending_) {
    log.Warning("HOST: \"RewardFinished\" with no rewarded video running (a repeated delivery?); not counted");
    return std::nullopt;
  }
  // Cleared ahead of the remaining exits: an empty text or a missing chapter uses up the pending
  // reward as well.
  MoxalineCMS::rewardPending_ = false;
  if (text.empty()) {
    MoxalineCMS::SetStatus("Reward finnished ");
    return std::nullopt;
  }
  // The amount is only shown. An amount of 50 counts as one video, just as 1 does.
  MoxalineCMS::SetStatus("Reward finnished Nagrade : " + text);

  const std::optional<int> chapter =
      MoxalineCMS::rewardTarget ? MoxalineCMS::rewardTarget->SelectedChapterNumber() : std::nullopt;
  if (!chapter) {
    log.Warning("REWARD: no chapter is selected in the preview; nothing counted");
    return std::nullopt;
  }
  Count(*chapter);
  return std::nullopt;
}

void RewardFlow::Count(int chapter) {
  engine::Log& log = GlobalVariables::Log();
  engine::PreferenceStore& prefs = GlobalVariables::Prefs();
  const std::string n = std::to_string(chapter);
  if (chapter < kFirstWaitingChapter) {
    log.Warning("REWARD: chapter " + n + " never waits; nothing counted");
    return;
  }
  const std::string unlockKey = "Chapter_" + n;
  const std::string counterKey = "AdsWatched_" + n;
  const auto unlock = platform::ParseStoredMoment(prefs.GetString(unlockKey));
  if (!unlock) {
    log.Warning("REWARD: \"" + unlockKey + "\" holds no readable unlock moment; nothing counted");
    return;
  }
  int count = 0;
  // A missing counter means no videos yet. Valid values run from -1 to 2; a 3 is not written,
  // because the third video stores -1 instead.
  if (auto stored = prefs.Get(counterKey)) {
    const auto* value = std::get_if<std::int32_t>(&*stored);
    if (!value || *value < kGranted || *value > kVideosForReduction - 1) {
      log.Error("REWARD: \"" + counterKey + "\" holds a value the reward flow never writes; left as it is");
      return;
    }
    count = *value;
  }
  if (count == kGranted) {
    log.Info("REWARD: chapter " + n + " was already moved one day earlier");
    return;
  }
  // The first two videos take the counter from 0 to 1 and from 1 to 2. The third finds 2, moves
  // the unlock moment back 24 hours and stores -1. The event carries the number after the
  // chapter's: chapter 3 reports "RecivedReward4".
  if (count == kVideosForReduction - 1) {
    prefs.SetString(unlockKey, platform::FormatStoredMoment(*unlock - std::chrono::hours{24}));
    MoxalineCMS::FlurryEvent("RecivedReward" + std::to_string(chapter + 1));
    count = kGranted;
  } else {
    ++count;
  }
  prefs.SetInt(counterKey, count);
  // One save covers both the counter and a moved unlock moment, and it comes before the preview is
  // shown again.
  prefs.Save();
  if (MoxalineCMS::rewardTarget) MoxalineCMS::rewardTarget->ShowSelectedAgain();
}

}  // namespace game
