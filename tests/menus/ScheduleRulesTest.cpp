// The release schedule's rules over a store, with no scene: the legacy
// inference, the last finished chapter, the moments written once, the
// local-clock markers and the countdown texts.

#include <gtest/gtest.h>

#include "chapters/ChapterSchedule.h"
#include "chapters/Countdown.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "localisation/LanguageManager.h"

namespace {

using namespace std::chrono_literals;
namespace schedule = game::schedule;

// Month first, so adding three days gives 08/08/2019. The tests below derive their expected
// moments from this one.
const platform::Moment kServer = *platform::ParseStoredMoment("08/05/2019 14:03:00");

class ScheduleRules : public ::testing::Test {
 protected:
  engine::Log log;
  std::unique_ptr<engine::PreferenceStore> prefs = engine::PreferenceStore::InMemory(log);
};

// With chapter 1 finished, chapter 2 needs no moment and the 19 written ones belong to chapters 3
// to 21. Each lies three days after the one before: chapter 3 at three days from the server time,
// chapter 4 at six, chapter 5 at nine.
TEST_F(ScheduleRules, AFreshInstallFinishesChapterOneAndSchedulesFromChapterThree) {
  const int legacy = schedule::InferLegacyFinished(*prefs);
  // Even an empty store counts chapter 1 as finished, and the inference also writes that down as
  // Finished_1.
  EXPECT_EQ(legacy, 1);
  EXPECT_EQ(prefs->GetInt("Finished_1"), 1);
  const int last = schedule::LastFinishedChapter(*prefs, 21, legacy);
  EXPECT_EQ(last, 1);
  const auto written = schedule::WriteMissingMoments(*prefs, last, 21, kServer, false);
  ASSERT_EQ(written.size(), 19U);
  EXPECT_FALSE(prefs->HasKey("Chapter_2"));
  EXPECT_EQ(prefs->GetString("Chapter_3"), "08/08/2019 14:03:00");
  EXPECT_EQ(prefs->GetString("Chapter_4"), "08/11/2019 14:03:00");
  EXPECT_EQ(prefs->GetString("Chapter_5"), "08/14/2019 14:03:00");
  // Written once: a later computation keeps every moment.
  EXPECT_TRUE(schedule::WriteMissingMoments(*prefs, last, 21, kServer + 24h, false).empty());
  EXPECT_EQ(prefs->GetString("Chapter_3"), "08/08/2019 14:03:00");
}

// The furthest record decides, whatever the order: scene_85c together with scene_20 gives 12, not
// 3.
TEST_F(ScheduleRules, BranchRecordsOfOlderBuildsSayHowFarThePlayerGot) {
  struct Case {
    std::vector<std::string> records;
    int reached;
  };
  for (const Case& c : std::vector<Case>{{{}, 1},
                                         {{"NextScene_scene_20"}, 3},
                                         {{"NextScene_scene_57b"}, 8},
                                         {{"NextScene_scene_85c", "NextScene_scene_20"}, 12}}) {
    // The inference writes Finished_ keys, so those of the case before must go or they would count
    // in this one.
    prefs->DeleteAll();
    for (const std::string& key : c.records) prefs->SetString(key, "x");
    EXPECT_EQ(schedule::InferLegacyFinished(*prefs), c.reached) << c.records.size();
    // Every chapter up to the reached one gets its key, not just the last.
    for (int k = 1; k <= c.reached; ++k) EXPECT_TRUE(prefs->HasKey("Finished_" + std::to_string(k))) << k;
    EXPECT_EQ(schedule::LastFinishedChapter(*prefs, 21, c.reached), c.reached);
  }
  prefs->DeleteAll();
  prefs->SetString("Finished_11", "End");
  // The stored key for chapter 11 wins over the legacy value 8, and its text stays as it was.
  EXPECT_EQ(schedule::LastFinishedChapter(*prefs, 21, 8), 11);
  EXPECT_EQ(prefs->GetString("Finished_11"), "End");
}

TEST_F(ScheduleRules, AMomentThatDoesNotReadIsLoggedKeptAndCountsAsNone) {
  engine::MemoryLogSink* sink = nullptr;
  auto memory = std::make_shared<engine::MemoryLogSink>();
  sink = memory.get();
  log.AddSink(memory);
  prefs->SetString("Chapter_4", "soon");
  // A value of the wrong type under the key, where chapter 4 has text that is no date. Both must
  // read as no moment.
  prefs->SetInt("Chapter_5", 7);
  EXPECT_FALSE(schedule::StoredMoment(*prefs, log, 4));
  EXPECT_FALSE(schedule::StoredMoment(*prefs, log, 5));
  EXPECT_EQ(prefs->GetString("Chapter_4"), "soon");
  EXPECT_TRUE(sink->Contains("the stored \"Chapter_4\" is not a release moment"));
}

TEST_F(ScheduleRules, LocalMomentsMoveByTheClocksErrorAtTheFirstTrustedTime) {
  const platform::Moment local = kServer - 2h;  // this machine runs two hours behind
  // The last argument marks the moments as taken from the local clock, which adds a
  // Chapter_N_local key beside each.
  schedule::WriteMissingMoments(*prefs, 1, 4, local, true);
  EXPECT_EQ(prefs->GetInt("Chapter_3_local"), 1);
  // The shift is server time minus local time, here two hours: chapter 3 moves from 12:03 to 14:03
  // on 8 August. The marker is then removed, so the moment no longer counts as local.
  const auto moved = schedule::RewriteLocalMoments(*prefs, log, 4, kServer, local);
  EXPECT_EQ(moved, (std::vector<int>{3, 4}));
  EXPECT_EQ(prefs->GetString("Chapter_3"), "08/08/2019 14:03:00");
  EXPECT_FALSE(prefs->HasKey("Chapter_3_local"));
}

TEST(Countdown, TextsPerLanguage) {
  game::LanguageManager::chosenLanguage = "_usa";
  EXPECT_EQ(game::countdown::Text(26h, "day(s)"), "1 day(s) 2h");
  // The expected value fits the part of a three-day wait that has passed: 1 - 26/72 is about 0.64.
  EXPECT_NEAR(game::countdown::SliderValue(26h), 0.64F, 0.01F);
  EXPECT_EQ(game::countdown::Text(5h + 7min, "day(s)"), "5h 07m");
  // Below one hour the text changes to minutes and seconds, both with two digits.
  EXPECT_EQ(game::countdown::Text(7min + 9s, "day(s)"), "07:09");
  game::LanguageManager::chosenLanguage = "_de";
  EXPECT_EQ(game::countdown::Text(2 * 24h + 5h, "Tag(e)"), "2 Tag(e) 5h");
  // Right to left: the parts read from the right.
  game::LanguageManager::chosenLanguage = "_ar";
  EXPECT_EQ(game::countdown::Text(2 * 24h + 5h, "WORD"), "5h WORD 2");
  // The chosen language is static, so the right-to-left order must not stay set for tests that run
  // later.
  game::LanguageManager::chosenLanguage = "_eng";
}

}  // namespace
