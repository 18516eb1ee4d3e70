// The scene file reader, compared with an expected transcript of the model,
// and what it does with broken scene files.
#include <fstream>
#include <sstream>

#include "StoryTestSupport.h"
#include "story/SceneReader.h"
#include "story/WordCount.h"

namespace game::testing {
namespace {

using engine::LogLevel;

// Runs the scene reader over fixture scenes and checks the items it leaves in the scene, the lines
// it logs and the counters in its read state. Calls and Describe turn parsed data into plain text,
// and Transcript joins them for a whole scene so that one comparison covers the full model. The
// fixture class passes one state_ to its reads and takes the log sink, the context and the record
// of reported fallbacks from StoryTest. Tests that read more than once therefore either clear the
// sink or count across the reads.
std::string Calls(const std::vector<ActionStory>& actions) {
  std::string text;
  for (const ActionStory& action : actions) {
    text += " " + action.function.value_or("<none>") + "(";
    // The comma goes in front of every parameter but the first: 70 and 0 give (70,0), and an empty
    // list gives ().
    for (std::size_t i = 0; i < action.listParameter.size(); ++i)
      text += (i ? "," : "") + action.listParameter[i];
    text += ")";
  }
  return text;
}

std::string Describe(const std::string& indent, const std::string& kind, const Line& line) {
  std::string emotion(GlobalEnum::NameOf(line.emotion));
  // An emotion for which NameOf gives an empty name prints as # and its number, so a mismatch
  // still shows which value was read.
  if (emotion.empty()) emotion = "#" + std::to_string(static_cast<int>(line.emotion));
  return indent + kind + " " + line.actor + " " + emotion + " \"" + line.textLine + "\"" + Calls(line.actions) + "\n";
}

// The scene's items, one record per line, in the form of the expected files.
std::string Transcript(const StoryScene& scene) {
  std::string text;
  for (const auto& item : scene.listStoryItems) {
    text += std::string(GlobalEnum::NameOf(item->type)) + "\n";
    // The chain relies on As giving null for an item of another type. An item that matches neither
    // branch adds only its type name.
    if (const Choices* choice = item->As<Choices>()) {
      text += Describe("  ", "question", *choice->question);
      for (const Response& reply : choice->listResponses) {
        text += "  reply " + std::to_string(reply.index) + "\n";
        for (const Line& line : reply.listLines) text += Describe("    ", "line", line);
      }
      // idResponse is printed as stored, without looking the reply up, so an answer that leads to
      // no listed reply still shows its target.
      for (const Answer& answer : choice->listAnswers)
        text += "  answer \"" + answer.textAnswer + "\" tex=" + answer.tex +
                " reply=" + std::to_string(answer.idResponse) + Calls(answer.actions) + "\n";
    } else if (const StoryLine* lines = item->As<StoryLine>()) {
      for (const Line& line : lines->listLines) text += Describe("  ", "line", line);
    }
  }
  return text;
}

// A file that cannot be opened gives an empty string, not an error of its own; the comparison then
// fails against any transcript that has items.
std::string Expected(const std::string& name) {
  std::ifstream file(FixtureRoot("story/fixtures/scenes/expected") / (name + ".txt"));
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Leaves the item list empty, which a read needs: the reader refuses a scene that already holds
// items.
StoryScene MakeScene(std::string chapter, std::string name, bool isLast = false) {
  StoryScene scene;
  scene.nameChapter = std::move(chapter);
  scene.nameScene = std::move(name);
  scene.isLast = isLast;
  return scene;
}

class SceneReaderTest : public StoryTest {
 protected:
  // Builds a new context for each call, but all of them point to the same reportedFallbacks_, so a
  // later read in the same test knows which fallbacks were already reported.
  void Read(StoryScene& scene, std::string_view language = "_usa") { ReadScene(Context(language), scene, state_); }
  int WarningCount() const {
    const auto& lines = sink_->Lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const engine::LogLine& line) {
      return line.level == engine::LogLevel::Warning;
    }));
  }

  // GoogleTest makes a new fixture object per test, so nothing here carries over from one test to
  // the next; within a test, a later read works on the state the earlier one left.
  SceneReadState state_;
};

TEST_F(SceneReaderTest, FinalSceneReadsIntoTheExpectedItems) {
  StoryScene scene = MakeScene("8", "scene_57b", true);
  Read(scene);
  EXPECT_EQ(Transcript(scene), Expected("scene_57b"));

  // None of these errors ends the read: the finish line below is still logged, with 4 items. Each
  // message found once and a total of three together rule out any further error.
  const std::vector<std::string> errors = {"GetEnumType : _Sad_", "Action prazana string.", "Ne postoji responese: 3"};
  for (const std::string& error : errors) EXPECT_EQ(CountLogged(LogLevel::Error, error), 1) << error;
  EXPECT_EQ(ErrorCount(), 3);
  for (const std::string_view info :
       {"---------- parsiramo : scene_57b", "Preskacemo THE END, sekciju, ipak nam nije potrebna",
        "\t+ Finished Narator + 2", "\t+ Finished StoryLine + 1", "\t+ Finished Choices + 2 : 3",
        "\t+ Finished StoryLine + 0", "+ Finished ReadXMLScene + 4",
        "----------------------------------------------------------------------",
        "--------------------   57b   ---------------", "+ Num of words = 18"})
    EXPECT_TRUE(Logged(LogLevel::Info, info)) << info;
  // The state holds the scene name without its first six characters: scene_57b becomes 57b.
  EXPECT_EQ(state_.sceneName, "57b");
  EXPECT_EQ(state_.storyItemNum, 4);
  EXPECT_EQ(state_.test_sceneNumWord, 18);
}

TEST_F(SceneReaderTest, FinalSceneOpeningWithAChoiceCarriesTheCallsOnItsQuestion) {
  StoryScene scene = MakeScene("9", "scene_70", true);
  Read(scene);
  // ASSERT ends the test here on a wrong size; going on would index an empty list.
  ASSERT_EQ(scene.listStoryItems.size(), 1U);
  // Compared as one string, so the order of the calls counts too. 70 is the scene name without
  // scene_, and 9 is the chapter name.
  EXPECT_EQ(Calls(scene.listStoryItems[0]->As<Choices>()->question->actions),
            " Zoom(in) AnalitcStoryItem(70,0) LoadFBVideo(70) Finished(9)");
}

TEST_F(SceneReaderTest, SceneAlreadyReadIsRefusedAndKeepsItsAnswers) {
  StoryScene scene = MakeScene("9", "scene_70");
  Read(scene);
  Choices* choice = scene.listStoryItems[0]->As<Choices>();
  // The chosen answer marks this very item: a second read that rebuilt the list would lose it,
  // even if the size stayed 1.
  choice->SetAnswer(0);
  sink_->Clear();
  Read(scene);
  EXPECT_EQ(OnlyError(), "lista je puna 1");
  // Counts lines of every level, so the refusal must come before the reader logs its usual info
  // lines.
  EXPECT_EQ(sink_->Lines().size(), 1U);
  ASSERT_EQ(scene.listStoryItems.size(), 1U);
  EXPECT_EQ(scene.listStoryItems[0]->As<Choices>()->GetAnswerIndex(), 0);
}

TEST_F(SceneReaderTest, ResponseAtTopLevelStopsTheReadWithTheItemsBeforeIt) {
  // Marked as the last scene on purpose, so that the missing final-scene calls below show that the
  // read stopped early.
  StoryScene scene = MakeScene("9", "scene_60", true);
  Read(scene);
  ASSERT_EQ(scene.listStoryItems.size(), 2U);
  EXPECT_EQ(OnlyError(), "Nije ni jedan od tipova: Response");
  EXPECT_FALSE(sink_->Contains("+ Finished ReadXMLScene + "));
  // No final-scene calls either: only the analytics call.
  EXPECT_EQ(Calls(scene.listStoryItems[0]->As<Narator>()->listLines[0].actions), " AnalitcStoryItem(60,0)");
}

TEST_F(SceneReaderTest, UnknownItemTypeIsLoggedTwiceAndStopsTheRead) {
  StoryScene scene = MakeScene("9", "scene_71");
  Read(scene);
  EXPECT_TRUE(scene.listStoryItems.empty());
  // One bad type gives two errors, so OnlyError, which demands exactly one, cannot be used here.
  EXPECT_TRUE(Logged(LogLevel::Error, "GetEnumType : _Dialogue_"));
  EXPECT_TRUE(Logged(LogLevel::Error, "Nije ni jedan od tipova: Dialogue"));
}

struct BrokenScene {
  std::string name;
  bool isLast;
  std::size_t items;  // stored before the failure
  std::string error;  // the whole logged error
  bool summary;       // the summary lines were logged
};

TEST_F(SceneReaderTest, BrokenSceneLogsOneErrorAndKeepsTheItemsBeforeIt) {
  // Ends the messages about a fault inside a file that did parse. Load and parse failures, a name
  // that is too short and the final-scene checks do not carry it.
  const std::string rest = "; the items after it are not read";
  // The two final-scene rows are the only ones that expect the summary: their fault is reported
  // although the read ran to its end, while the other rows stop before it.
  const BrokenScene cases[] = {
      {"scene_61", false, 0, "ReadXMLScene: cannot load XML/9/_usa/scene_61: RESOURCES: [XML/9/_usa/scene_61] not found",
       false},
      {"scene_62", false, 0, "ReadXMLScene: [XML/9/_usa/scene_62] does not parse: Start-end tags mismatch at line 2",
       false},
      {"scene_63", false, 1, "ReadXMLScene: [XML/9/_usa/scene_63] line 4: line has no \"actor\" attribute" + rest,
       false},
      {"scene_64", false, 0, "ReadXMLScene: [XML/9/_usa/scene_64] line 2: choice has no question element" + rest,
       false},
      {"scene_65", false, 1,
       "ReadXMLScene: [XML/9/_usa/scene_65] line 6: answer attribute \"idResponse\" is \"first\", not a decimal "
       "integer" + rest,
       false},
      {"scene_66", false, 0, "ReadXMLScene: [XML/9/_usa/scene_66] line 2: storyItem has no \"type\" attribute" + rest,
       false},
      {"scene_67", false, 0, "ReadXMLScene: [XML/9/_usa/scene_67] line 4: storyItem has no \"index\" attribute" + rest,
       false},
      {"scene_68", true, 0,
       "ReadXMLScene: [XML/9/_usa/scene_68] is a final scene without any item; its chapter cannot be marked finished",
       true},
      {"scene_69", true, 2,
       "ReadXMLScene: [XML/9/_usa/scene_69] is a final scene whose first item has no line; its chapter cannot be "
       "marked finished",
       true},
      {"scn", false, 0, "ReadXMLScene: scene name \"scn\" is shorter than 6 characters; its file is not read", false},
  };
  for (const BrokenScene& c : cases) {
    // OnlyError looks at everything in the sink, so an error left from the previous case would
    // fail this one.
    sink_->Clear();
    StoryScene scene = MakeScene("9", c.name, c.isLast);
    Read(scene);
    EXPECT_EQ(scene.listStoryItems.size(), c.items) << c.name;
    const std::string error = OnlyError();
    // Compares only as many characters as the expected text has, so detail logged after it does
    // not matter, while a shorter message fails.
    EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.name;
    EXPECT_EQ(sink_->Contains("+ Finished ReadXMLScene + "), c.summary) << c.name;
  }
}

TEST_F(SceneReaderTest, SceneFileComesFromTheLanguagesFolder) {
  StoryScene scene = MakeScene("9", "scene_70");
  Read(scene, "_ar");
  ASSERT_EQ(scene.listStoryItems.size(), 1U);
  EXPECT_EQ(scene.listStoryItems[0]->As<Choices>()->question->textLine, "أيهما؟");
  // No warning means that the text came from the Arabic file itself and not through the fallback
  // to the default language.
  EXPECT_EQ(ErrorCount() + WarningCount(), 0);
}

TEST_F(SceneReaderTest, SceneMissingInTheLanguageIsReadInTheDefaultOneWithOneWarningPerScene) {
  const std::string warning57b =
      "ReadXMLScene: XML/8/_de/scene_57b does not exist; XML/8/_usa/scene_57b is read instead";
  // The second pass must add no warning, because the first one left its mark in
  // reportedFallbacks_. Each pass needs a new scene, as a filled one is refused.
  for (int read = 0; read < 2; ++read) {
    StoryScene scene = MakeScene("8", "scene_57b");
    Read(scene, "_de");
    EXPECT_EQ(scene.listStoryItems.size(), 4U);
  }
  StoryScene other = MakeScene("9", "scene_70");
  Read(other, "_de");
  EXPECT_EQ(other.listStoryItems.size(), 1U);
  EXPECT_EQ(CountLogged(LogLevel::Warning, warning57b), 1);
  EXPECT_EQ(CountLogged(LogLevel::Warning,
                        "ReadXMLScene: XML/9/_de/scene_70 does not exist; XML/9/_usa/scene_70 is read instead"),
            1);
  EXPECT_EQ(WarningCount(), 2);

  // Without a record of what was reported, every read reports.
  ReadContext forgetful = Context("_de");
  forgetful.reportedFallbacks = nullptr;
  for (int read = 0; read < 2; ++read) {
    StoryScene scene = MakeScene("8", "scene_57b");
    ReadScene(forgetful, scene, state_);
  }
  // The sink was not cleared: one warning from the loop at the top plus two from the reads without
  // a record make 3.
  EXPECT_EQ(CountLogged(LogLevel::Warning, warning57b), 3);

  // Missing in both: the error names the default language's file.
  sink_->Clear();
  StoryScene missing = MakeScene("9", "scene_61");
  Read(missing, "_de");
  EXPECT_TRUE(OnlyError().starts_with("ReadXMLScene: cannot load XML/9/_usa/scene_61: ")) << OnlyError();
}

TEST_F(SceneReaderTest, ParserReadsInThePlayersLanguageAndKeepsTheReadersState) {
  // Parser takes no language argument, so the test sets the global one; the StoryTest constructor
  // puts it back to _usa for the next test.
  GlobalVariables::strMyLanguage = "_ar";
  StoryScene scene = MakeScene("9", "scene_70", true);
  Parser::ReadXMLScene(scene);
  ASSERT_EQ(scene.listStoryItems.size(), 1U);
  EXPECT_EQ(scene.listStoryItems[0]->As<Choices>()->question->textLine, "أيهما؟");
  EXPECT_EQ(Parser::sceneName, "70");
  EXPECT_EQ(Parser::storyItemNum, 1);
  EXPECT_EQ(Parser::test_sceneNumWord, 2);

  // A refused read leaves the state of the last one.
  Parser::ReadXMLScene(scene);
  EXPECT_TRUE(Logged(LogLevel::Error, "lista je puna 1"));
  EXPECT_EQ(Parser::sceneName, "70");
}

TEST_F(SceneReaderTest, TextsAreKeptAsWrittenAndInvalidUtf8IsReportedWithFileAndLine) {
  StoryScene scene = MakeScene("9", "scene_72");
  Read(scene);
  ASSERT_EQ(scene.listStoryItems.size(), 2U);
  const auto& lines = scene.listStoryItems[0]->As<StoryLine>()->listLines;
  ASSERT_EQ(lines.size(), 3U);
  EXPECT_EQ(lines[0].textLine, "   ");  // whitespace is text too
  EXPECT_EQ(lines[1].textLine, "Caf\xE9 at noon");
  EXPECT_EQ(lines[2].actor, "Ana\xC3");
  EXPECT_EQ(lines[2].textLine, "A \xED\xA0\x80 here");  // the reference to a lone surrogate
  const Answer& answer = scene.listStoryItems[1]->As<Choices>()->listAnswers[0];
  EXPECT_EQ(answer.tex, "thumb\xFF");
  EXPECT_EQ(answer.textAnswer, "Yes\xFF");
  ASSERT_EQ(answer.actions.size(), 1U);
  EXPECT_EQ(answer.actions[0].listParameter, (std::vector<std::string>{"\xFF"}));

  const std::string path = "ReadXMLScene: [XML/9/_usa/scene_72] ";
  const std::string kept = "; it is kept as read and shown with U+FFFD";
  // Byte positions count from 0: in Caf\xE9 three good bytes come first, so the bad one is byte 3.
  // For an action the position is in the whole attribute, hence 10 although the parameter itself
  // is a single byte.
  const std::vector<std::string> warnings = {
      path + "line 4: line text holds invalid UTF-8 at byte 3" + kept,
      path + "line 5: line attribute \"actor\" holds invalid UTF-8 at byte 3" + kept,
      path + "line 5: line text holds invalid UTF-8 at byte 2" + kept,
      path + "line 10: answer attribute \"tex\" holds invalid UTF-8 at byte 5" + kept,
      path + "line 10: answer text holds invalid UTF-8 at byte 3" + kept,
      path + "line 10: answer attribute \"action\" holds invalid UTF-8 at byte 10" + kept,
  };
  for (const std::string& warning : warnings) EXPECT_EQ(CountLogged(LogLevel::Warning, warning), 1) << warning;
  // With each message found once, the equal total shows that nothing else was warned about, the
  // line of spaces included.
  EXPECT_EQ(WarningCount(), static_cast<int>(warnings.size()));
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(SceneReaderTest, DiagnosticLinesAndTheWordCountWaitForAnInfoListener) {
  engine::Log quiet;
  auto warnings = std::make_shared<engine::MemoryLogSink>(LogLevel::Warning);
  quiet.AddSink(warnings);
  StoryScene scene = MakeScene("8", "scene_57b", true);
  // Uses the quiet log in place of the fixture's, so sink_ sees nothing of this read.
  ReadScene(ReadContext{quiet, *resources_}, scene, state_);
  EXPECT_EQ(scene.listStoryItems.size(), 4U);
  // The same scene counts 18 words in the first test; here no sink takes info lines, and the count
  // is left at 0.
  EXPECT_EQ(state_.test_sceneNumWord, 0);
  EXPECT_EQ(warnings->Lines().size(), 3U);  // the three errors of the file, nothing else
}

TEST_F(SceneReaderTest, WordCountDropsFillersMarkersAndNames) {
  // The result is one more than the number of spaces left after the removals, so empty text gives
  // 1 and a single space gives 2. Three spaces shrink to two and give 3. In the second row Steven,
  // took, bike, and, rest remain.
  const std::pair<std::string_view, int> cases[] = {
      {"I met Anna at the gym.", 4},
      {"Steven took a bike - and the rest", 5},
      {"Hello **** and **** there", 3},
      {"Wait... what ... now", 2},
      {"Michael's and Steven's car", 3},  // a name at the very start stays
      {"a  b", 2},
      {"a    b", 3},  // two spaces become one once, not repeatedly
      {"##Big#", 1},
      {"", 1},
      {" ", 2},
      {"   ", 3},  // a line of whitespace only
  };
  // The quotes in the failure message make cases that differ only in spaces readable.
  for (const auto& [text, words] : cases) EXPECT_EQ(CountWords(text), words) << '"' << text << '"';
}

}  // namespace
}  // namespace game::testing
