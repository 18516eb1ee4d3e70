/*
 * Keeps the chapter progress and release moments in the preference store. The finished marks,
 * including those inferred from old branch records, give the last finished chapter; the missing
 * moments are then laid out after it, and the read flags follow from it. Moments taken from a
 * local clock carry a marker until they are shifted to the server time. The functions hold no
 * state of their own.
 */
#include "chapters/ChapterSchedule.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "story/StoryBook.h"

namespace game::schedule {

namespace {

// Branch records of older builds and the chapter each proves was reached;
// later rows win (the table is walked in order).
constexpr std::array<std::pair<std::string_view, int>, 10> kLegacyRecords{{
    {"NextScene_scene_20", 3},
    {"NextScene_scene_26", 4},
    {"NextScene_scene_41", 5},
    {"NextScene_scene_42", 6},
    {"NextScene_scene_49", 7},
    {"NextScene_scene_57a", 8},
    {"NextScene_scene_57b", 8},
    {"NextScene_scene_57c", 8},
    {"NextScene_scene_85b", 12},
    {"NextScene_scene_85c", 12},
}};

}  // namespace

// Chapter 5 uses "Chapter_5", "Chapter_5_local", "Finished_5" and "AdsWatched_5". These are saved
// keys: a changed spelling would lose what players have stored.
std::string MomentKey(int chapter) { return "Chapter_" + std::to_string(chapter); }
std::string LocalMarkerKey(int chapter) { return MomentKey(chapter) + "_local"; }
std::string FinishedKey(int chapter) { return "Finished_" + std::to_string(chapter); }
std::string AdsWatchedKey(int chapter) { return "AdsWatched_" + std::to_string(chapter); }

// Starts from 1, so chapter 1 gets a finished mark even without old records. If
// "NextScene_scene_41" is the last row found, chapters 1 to 5 are marked where no mark exists.
int InferLegacyFinished(engine::PreferenceStore& prefs) {
  int reached = 1;
  for (const auto& [key, chapter] : kLegacyRecords)
    if (prefs.HasKey(key)) reached = chapter;
  bool wrote = false;
  for (int k = 1; k <= reached; ++k) {
    // A chapter the player finished keeps its own "End" mark.
    if (prefs.HasKey(FinishedKey(k))) continue;
    prefs.SetInt(FinishedKey(k), 1);
    wrote = true;
  }
  if (wrote) prefs.Save();
  return reached;
}

int LastFinishedChapter(const engine::PreferenceStore& prefs, int chapters, int legacy) {
  // Searching downwards makes gaps harmless: with a mark on 7 but none on 6, the answer is 7.
  for (int k = chapters; k > legacy; --k)
    if (prefs.HasKey(FinishedKey(k))) return k;
  return legacy;
}

std::vector<Written> WriteMissingMoments(engine::PreferenceStore& prefs, int lastFinished, int chapters,
                                         platform::Moment serverTime, bool fromLocalClock) {
  std::vector<Written> written;
  // Counts moments written, not chapters passed. With chapter 3 last finished, 8 chapters and a
  // moment stored for 6, chapter 5 waits one step, 7 two and 8 three.
  int step = 1;
  for (int k = lastFinished + 2; k <= chapters; ++k) {
    // A stored moment is never replaced here, so running the schedule again does not prolong a
    // wait.
    if (prefs.HasKey(MomentKey(k))) continue;
    const platform::Moment moment = serverTime + kWaitStep * step;
    prefs.SetString(MomentKey(k), platform::FormatStoredMoment(moment));
    if (fromLocalClock) prefs.SetInt(LocalMarkerKey(k), 1);
    written.push_back({k, moment});
    ++step;
  }
  if (!written.empty()) prefs.Save();
  return written;
}

std::optional<platform::Moment> StoredMoment(const engine::PreferenceStore& prefs, engine::Log& log, int chapter) {
  const std::string key = MomentKey(chapter);
  const auto value = prefs.Get(key);
  if (!value) return std::nullopt;
  const auto* text = std::get_if<std::string>(&*value);
  // Both a missing and an unreadable value return nothing, but only the unreadable one is logged.
  if (auto moment = text ? platform::ParseStoredMoment(*text) : std::nullopt) return moment;
  log.Error("ChapterPreview: the stored \"" + key + "\" is not a release moment (" +
            (text ? "\"" + *text + "\"" : std::string("not a text")) +
            "); it counts as a wait that is over and is kept as stored");
  return std::nullopt;
}

std::vector<int> RewriteLocalMoments(engine::PreferenceStore& prefs, engine::Log& log, int chapters,
                                     platform::Moment trustedServerTime, platform::Moment localClockNow) {
  std::vector<int> rewritten;
  // With a server time of 12:00 and a local clock at 12:10 the error is -10 minutes, so a moment
  // of 15:00 becomes 14:50.
  const auto clockError = trustedServerTime - localClockNow;
  bool changed = false;
  for (int k = 1; k <= chapters; ++k) {
    if (!prefs.HasKey(LocalMarkerKey(k))) continue;
    // Removing the marker ensures that a moment is shifted only once. It goes even if the moment
    // cannot be read, which is why saving depends on changed and not on rewritten.
    prefs.DeleteKey(LocalMarkerKey(k));
    changed = true;
    if (const auto moment = StoredMoment(prefs, log, k)) {
      prefs.SetString(MomentKey(k), platform::FormatStoredMoment(*moment + clockError));
      rewritten.push_back(k);
    }
  }
  if (!rewritten.empty()) {
    log.Info("ChapterPreview: " + std::to_string(rewritten.size()) +
             " release moments written from this machine's clock were moved to the server time");
  }
  if (changed) prefs.Save();
  return rewritten;
}

void SetReadFlags(StoryBook& book, int lastFinished) {
  const int chapters = book.numberOfStoryChapter;
  // Here j is a position from 0, not a chapter number: with chapter 3 last finished, positions 0
  // to 4 get true. The break covers a list shorter than the book's chapter count.
  for (int j = 0; j <= chapters; ++j) {
    if (j >= static_cast<int>(book.listChapter.size())) break;
    book.listChapter[static_cast<std::size_t>(j)].EnableShade(j <= lastFinished + 1);
  }
}

}  // namespace game::schedule
