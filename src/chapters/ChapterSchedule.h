#pragma once
// The release schedule of waiting chapters, as rules over the preference
// store and the book, with no scene: which chapters count as finished (with
// the inference for stores of older builds), the moments "Chapter_" + n
// written once, the local-clock markers and their rewrite, and the reading
// flags the chapter row tints by.
//
// Sections: keys · legacy inference · last finished · schedule · local moments · read flags.
//
// Stored moment form: platform::FormatStoredMoment ("MM/dd/yyyy HH:mm:ss",
// 24-hour, read back exactly; docs/menus.md).

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/dates/DateTime.h"

namespace engine {
class Log;
class PreferenceStore;
}  // namespace engine

namespace game {

class StoryBook;

namespace schedule {

// ---- keys ----
std::string MomentKey(int chapter);         // "Chapter_" + n
std::string LocalMarkerKey(int chapter);    // "Chapter_" + n + "_local": written from this machine's clock
std::string FinishedKey(int chapter);       // "Finished_" + n
std::string AdsWatchedKey(int chapter);     // "AdsWatched_" + n

inline constexpr std::chrono::days kWaitStep{3};
inline constexpr int kFirstWaitingChapter = 3;  // chapters numbered below never wait

// ---- legacy inference ----
// The chapter reached by a store of an older build, from the branch records
// it holds (1 when none); stores "Finished_" = 1 for chapters 1 to it.
int InferLegacyFinished(engine::PreferenceStore& prefs);

// ---- last finished ----
// The highest chapter from chapters down to legacy + 1 with a "Finished_"
// key; legacy when there is none.
int LastFinishedChapter(const engine::PreferenceStore& prefs, int chapters, int legacy);

// ---- schedule ----
struct Written {
  int chapter = 0;
  platform::Moment moment;
};
// For chapters lastFinished + 2 to chapters without a moment: server time
// plus 3, 6, 9 ... days in that order. Existing moments are never rewritten.
// fromLocalClock marks each written one.
std::vector<Written> WriteMissingMoments(engine::PreferenceStore& prefs, int lastFinished, int chapters,
                                         platform::Moment serverTime, bool fromLocalClock);

// The stored moment of a chapter; none when absent. A value that is not a
// moment (another kind, or a text that does not read) is logged, kept as
// stored, and none.
std::optional<platform::Moment> StoredMoment(const engine::PreferenceStore& prefs, engine::Log& log, int chapter);

// ---- local moments ----
// Moments marked as written from a local clock are moved by the clock's
// error (trusted server time minus the local clock at the same instant), so
// each keeps its distance to now and any reduction already granted; the
// markers go. Returns the chapters rewritten.
std::vector<int> RewriteLocalMoments(engine::PreferenceStore& prefs, engine::Log& log, int chapters,
                                     platform::Moment trustedServerTime, platform::Moment localClockNow);

// ---- read flags ----
// Position j (chapter j + 1) is read when j <= lastFinished + 1, for j from 0
// to chapters; positions beyond the list are skipped.
void SetReadFlags(StoryBook& book, int lastFinished);

}  // namespace schedule
}  // namespace game
