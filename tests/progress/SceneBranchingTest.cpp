// Branch records and the rule tables that turn them into scene positions.
#include <map>

#include "../story/StoryTestSupport.h"

namespace game::testing {
namespace {

using engine::LogLevel;
using Records = std::map<std::string, std::string>;

// The GlobalVariables functions under test read their records from the preferences and the cursor
// from the installed book. A case therefore calls Store first and then, where the chapter or
// position matters, OnScene.
class SceneBranchingTest : public StoryTest {
 protected:
  void Store(const Records& records) {
    // Store replaces rather than adds: without the wipe, a scene_40 record of one case would still
    // be there for a later case that expects none.
    prefs_->DeleteAll();
    for (const auto& [scene, value] : records) prefs_->SetString("NextScene_" + scene, value);
  }
  // One chapter named chapterName holding scenes; the cursor on scene position current.
  StoryBook& OnScene(std::vector<std::string> scenes, std::int32_t current, std::string chapterName = "1") {
    StoryBook& book = InstallBook({{std::move(scenes), ChapterStatus::Unlock, std::move(chapterName)}});
    // Set without a range check. Some tests also move the cursor past the last scene through the
    // returned reference.
    book.currentScene = current;
    return book;
  }
};

struct SummaryCase {
  Records records;
  std::int32_t expected;
};

TEST_F(SceneBranchingTest, ChapterSevenSummary) {
  // The letter stored for scene_40 picks the branch and also names the second record to read: 40a
  // leads to scene_46a, 40c to scene_46c. So 40c alone gives 2, but with 47b stored for scene_46c
  // it gives 1. No record for scene_40, or the letter d, gives 0.
  const SummaryCase cases[] = {
      {{}, 0},
      {{{"scene_40", "40a"}}, 0},
      {{{"scene_40", "40a"}, {"scene_46a", "47b"}}, 1},
      {{{"scene_40", "40a"}, {"scene_46a", "47a"}}, 0},
      {{{"scene_40", "40b"}}, 1},
      {{{"scene_40", "40c"}}, 2},
      {{{"scene_40", "40c"}, {"scene_46c", "47b"}}, 1},
      {{{"scene_40", "40d"}}, 0},
  };
  for (const SummaryCase& c : cases) {
    Store(c.records);
    EXPECT_EQ(GlobalVariables::CheckStartForChapter7(), c.expected) << ::testing::PrintToString(c.records);
  }
}

TEST_F(SceneBranchingTest, ChapterFourteenSummaryFollowsTwelveThenThirteen) {
  // The letter of scene_62 selects which scene_90 record counts. With 63c that is scene_90c, so
  // 91b stored for scene_90a is ignored and the result is 0. A missing or unknown letter, such as
  // 63x, falls back to scene_90a. The last letter has no fixed number: 91c means 2 for scene_90a
  // but 1 for scene_90b.
  const SummaryCase cases[] = {
      {{}, 0},
      {{{"scene_90a", "91c"}}, 2},
      {{{"scene_62", "63b"}, {"scene_90b", "91c"}}, 1},
      {{{"scene_62", "63b"}, {"scene_90b", "91a"}}, 0},
      {{{"scene_62", "63c"}, {"scene_90c", "91b"}}, 2},
      {{{"scene_62", "63c"}, {"scene_90a", "91b"}}, 0},
      {{{"scene_62", "63x"}, {"scene_90a", "91b"}}, 1},
  };
  for (const SummaryCase& c : cases) {
    Store(c.records);
    EXPECT_EQ(GlobalVariables::CheckStartForChapter14(), c.expected) << ::testing::PrintToString(c.records);
  }
}

TEST_F(SceneBranchingTest, SimpleSummariesCountUnexpectedRecordsAsTheFirstBranch) {
  Store({{"scene_62", "63c"}, {"scene_91", "91b"}, {"scene_140", "140d"}});
  EXPECT_EQ(GlobalVariables::CheckStartForChapter12(), 2);
  EXPECT_EQ(GlobalVariables::CheckStartForChapter13("scene_91"), 1);
  // The argument names the record to read; scene_92 has none, which counts as 0.
  EXPECT_EQ(GlobalVariables::CheckStartForChapter13("scene_92"), 0);
  EXPECT_EQ(GlobalVariables::CheckStartForChapter19(), 3);
  // Letters are compared with their case, so 63C is not 63c and chapter 12 drops from 2 to 0. For
  // scene_140, d gives 3 while e matches no branch and gives 0.
  Store({{"scene_62", "63C"}, {"scene_140", "140e"}});
  EXPECT_EQ(GlobalVariables::CheckStartForChapter12(), 0);
  EXPECT_EQ(GlobalVariables::CheckStartForChapter19(), 0);
}

TEST_F(SceneBranchingTest, EveryCheckRuleAddsItsOffsetToItsSummary) {
  // Records that make every summary non-zero: chapter 7 -> 2, 12 -> 2, 14 -> 2, 19 -> 3.
  const Records branches = {{"scene_40", "40c"}, {"scene_62", "63c"}, {"scene_90c", "91b"}, {"scene_140", "140d"}};
  // A rule's number is its offset plus the summary: scene_44 gives 8 here with chapter 7 at 2, and
  // 7 in NextScenePosition with it at 1, so its offset is 6. scene_104 gives 10 here with chapter
  // 14 at 2, and also 10 in NextScenePosition with it at 1; without branches it gives 9.
  const std::pair<std::string, std::int32_t> rules[] = {
      {"scene_44", 8},   {"scene_53", 10},  {"scene_56", 3},   {"scene_60", 11},  {"scene_89", 8},
      {"scene_91d", 6},  {"scene_94", 13},  {"scene_101", 6},  {"scene_104", 10}, {"scene_111", 5},
      {"scene_116", 4},  {"scene_118", 8},  {"scene_121", 4},  {"scene_125", 12}, {"scene_127", 3},
      {"scene_131", 13}, {"scene_134", 3},  {"scene_136", 7},  {"scene_141", 4},  {"scene_146", 21},
  };
  for (const auto& [scene, expected] : rules) {
    // A fresh copy for each rule leaves Check on the tested scene alone. No branch scene is also a
    // rule scene, so the write below replaces no branch.
    Records records = branches;
    records[scene] = "Check";
    Store(records);
    // One scene is enough because a rule's result is not limited to the list: scene_44 gives
    // position 8 although the list ends at 0.
    OnScene({scene}, 0);
    EXPECT_EQ(GlobalVariables::GetNextScene(), expected) << scene;
  }
  EXPECT_EQ(ErrorCount(), 0);
}

struct NextCase {
  std::string name;
  Records records;
  std::vector<std::string> scenes;
  std::int32_t current;
  std::int32_t expected;
  // The exact error the case must log; empty means it must log none.
  std::string error;
};

TEST_F(SceneBranchingTest, NextScenePosition) {
  // scene_57c sits at index 12 because 57x and 57y come before 57a. Counting letters on from
  // scene_57 at index 7 would give 10, so the suffix has to be looked up by name.
  const std::vector<std::string> variants = {"scene_50", "scene_51", "scene_52", "scene_53", "scene_54",
                                             "scene_55", "scene_56", "scene_57", "scene_57x", "scene_57y",
                                             "scene_57a", "scene_57b", "scene_57c"};
  // Without a usable rule the result is the current position plus one. A suffix that names no
  // scene gives the list's size instead, here 13, which is one past the last scene.
  const NextCase cases[] = {
      {"no record", {}, {"scene_1", "scene_2"}, 0, 1, ""},
      {"suffix", {{"scene_56", "57c"}}, variants, 6, 12, ""},
      {"suffix naming no scene ends the chapter", {{"scene_56", "58a"}}, variants, 6, 13, ""},
      {"scene_44 after 40b", {{"scene_44", "Check"}, {"scene_40", "40b"}}, {"scene_44"}, 0, 7, ""},
      {"scene_44 without a branch of scene_40", {{"scene_44", "Check"}}, {"scene_43", "scene_44"}, 1, 2,
       "Nije namestena Next_CHECK scena!!!"},
      {"Check without a rule", {{"scene_45", "Check"}}, {"scene_45"}, 0, 1, "Nije namestena Next_CHECK scena!!!"},
      {"chapter 7 summary 1 at scene_53", {{"scene_53", "Check"}, {"scene_40", "40c"}, {"scene_46c", "47b"}},
       {"scene_53"}, 0, 9, ""},
      {"scene_104 first branch", {{"scene_104", "Check"}}, {"scene_104"}, 0, 9, ""},
      {"scene_104 second branch", {{"scene_104", "Check"}, {"scene_62", "63b"}, {"scene_90b", "91c"}},
       {"scene_104"}, 0, 10, ""},
      {"Check2 on scene_118", {{"scene_118", "Check2"}, {"scene_62", "63b"}, {"scene_90b", "91c"}}, {"scene_118"}, 0,
       10, ""},
      {"Check2 elsewhere", {{"scene_117", "Check2"}}, {"scene_116", "scene_117"}, 1, 2,
       "Nije namesten Check2 scena!!!"},
  };
  for (const NextCase& c : cases) {
    sink_->Clear();
    Store(c.records);
    OnScene(c.scenes, c.current);
    EXPECT_EQ(GlobalVariables::GetNextScene(), c.expected) << c.name;
    // The position alone can't tell a fallback from a plain step: scene_44 without a branch moves
    // from 1 to 2 as any scene would, so the log is checked as well.
    if (c.error.empty()) EXPECT_EQ(ErrorCount(), 0) << c.name;
    else EXPECT_EQ(OnlyError(), c.error) << c.name;
  }
}

TEST_F(SceneBranchingTest, RecordThatIsNoTextIsLoggedAndCountsAsNone) {
  StoryBook& book = OnScene({"scene_1", "scene_2", "scene_3"}, 0);
  // Written directly because Store writes texts only. The number 2 must not be taken as a
  // position: the result stays 0 + 1.
  prefs_->SetInt("NextScene_scene_1", 2);
  EXPECT_EQ(GlobalVariables::GetNextScene(), 1);
  EXPECT_EQ(OnlyError(), "GlobalVariables: the stored \"NextScene_scene_1\" is not a text; no branch is taken");
  // Past the end of three scenes there is no name to look a record up by, yet the step is still
  // made, from 5 to 6, with the errors logged.
  book.currentScene = 5;
  sink_->Clear();
  EXPECT_EQ(GlobalVariables::GetNextScene(), 6);
  EXPECT_TRUE(Logged(LogLevel::Error, "currentScene >= listStoryScene.Count"));
  EXPECT_TRUE(Logged(LogLevel::Error, "GetNextScene: there is no current scene"));
}

struct StartCase {
  std::string chapter;
  Records records;
  std::int32_t expected;
};

TEST_F(SceneBranchingTest, StartSceneOfChaptersThatDependOnEarlierChoices) {
  // No record does not mean 0 everywhere: chapter 12 starts at 2 without one, at 0 after 63b and
  // at 1 after 63c. Chapter 4 chains two records as the summaries do: 21b leads to scene_22b,
  // where 23b gives 1 and 23a gives 2. Chapter 5 has no rule, so the scene_40 record leaves it at
  // 0.
  const StartCase cases[] = {
      {"4", {}, 0},
      {"4", {{"scene_20", "21a"}}, 0},
      {"4", {{"scene_20", "21a"}, {"scene_22a", "23a"}}, 0},
      {"4", {{"scene_20", "21a"}, {"scene_22a", "23b"}}, 2},
      {"4", {{"scene_20", "21b"}}, 0},
      {"4", {{"scene_20", "21b"}, {"scene_22b", "23b"}}, 1},
      {"4", {{"scene_20", "21b"}, {"scene_22b", "23a"}}, 2},
      {"4", {{"scene_20", "21c"}, {"scene_22b", "23a"}}, 0},
      {"6", {{"scene_40", "40c"}}, 2},
      {"6", {{"scene_40", "41a"}}, 0},
      {"7", {{"scene_40", "40b"}}, 1},
      {"12", {}, 2},
      {"12", {{"scene_62", "63b"}}, 0},
      {"12", {{"scene_62", "63c"}}, 1},
      {"13", {{"scene_90a", "91c"}}, 2},
      {"13", {{"scene_62", "63b"}, {"scene_90b", "91b"}}, 1},
      {"13", {{"scene_62", "63b"}, {"scene_90b", "91c"}}, 3},
      {"13", {{"scene_62", "63c"}, {"scene_90c", "91c"}}, 3},
      {"14", {{"scene_62", "63b"}, {"scene_90b", "91c"}}, 1},
      {"21", {{"scene_140", "140c"}}, 2},
      {"5", {{"scene_40", "40c"}}, 0},
  };
  for (const StartCase& c : cases) {
    Store(c.records);
    // The book's single chapter is always at index 0, so it is the chapter's name that selects the
    // rule.
    OnScene({"scene_x"}, 0, c.chapter);
    EXPECT_EQ(GlobalVariables::GetStartScene(), c.expected)
        << "chapter " << c.chapter << " " << ::testing::PrintToString(c.records);
  }
}

TEST_F(SceneBranchingTest, LastReachableChapter) {
  using S = ChapterStatus;
  // The search ends at the first Lock or End, so an Unlock behind a Lock does not count, while
  // Promotion is passed over. The result 0 is ambiguous: it stands for the first chapter, but also
  // for a locked first chapter and for an empty book.
  const std::pair<std::vector<S>, std::int32_t> cases[] = {
      {{S::Unlock, S::Unlock, S::FreeToUnlock, S::Lock}, 2},
      {{S::Unlock, S::Lock}, 0},
      {{S::Lock, S::Unlock}, 0},
      {{S::Unlock, S::Unlock, S::End}, 1},
      {{S::Unlock, S::Promotion, S::Unlock}, 2},
      {{}, 0},
  };
  for (const auto& [states, expected] : cases) {
    std::vector<ChapterPlan> chapters;
    for (const S state : states) chapters.push_back({{"s"}, state});
    InstallBook(chapters);
    EXPECT_EQ(GlobalVariables::GetLastUnlockSceneIndex(), expected) << ::testing::PrintToString(states);
  }
}

TEST_F(SceneBranchingTest, RecordsAreWrittenUnderTheCurrentScenesName) {
  StoryBook& book = OnScene({"scene_39", "scene_40"}, 1);
  GlobalVariables::SetNextScene("40a");
  GlobalVariables::SetNextSceneChose("x");
  EXPECT_EQ(prefs_->GetString("NextScene_scene_40"), "40a");
  EXPECT_EQ(prefs_->GetString("NextSceneChose_scene_40"), "x");
  // One past the last scene, a position GetNextScene itself can return at the end of a chapter.
  book.currentScene = 2;
  GlobalVariables::SetNextScene("41a");
  // Still the two entries written above: a refused write must not leave a record under a partial
  // key.
  EXPECT_EQ(prefs_->Entries().size(), 2U);
  EXPECT_TRUE(Logged(LogLevel::Error, "SetNextScene: there is no current scene"));
}

}  // namespace
}  // namespace game::testing
