// The scene file reader, compared with an expected transcript of the model,
// and what it does with broken scene files.
#include <fstream>
#include <random>
#include <sstream>

#include "StoryTestSupport.h"

namespace game::testing {
namespace {

using engine::LogLevel;

std::string Calls(const std::vector<ActionStory>& actions) {
  std::string text;
  for (const ActionStory& action : actions) {
    text += " " + action.function.value_or("<none>") + "(";
    for (std::size_t i = 0; i < action.listParameter.size(); ++i)
      text += (i ? "," : "") + action.listParameter[i];
    text += ")";
  }
  return text;
}

std::string Describe(const std::string& indent, const std::string& kind, const Line& line) {
  std::string emotion(GlobalEnum::NameOf(line.emotion));
  if (emotion.empty()) emotion = "#" + std::to_string(static_cast<int>(line.emotion));
  return indent + kind + " " + line.actor + " " + emotion + " \"" + line.textLine + "\"" + Calls(line.actions) + "\n";
}

// The scene's items, one record per line, in the form of the expected files.
std::string Transcript(const StoryScene& scene) {
  std::string text;
  for (const auto& item : scene.listStoryItems) {
    text += std::string(GlobalEnum::NameOf(item->type)) + "\n";
    if (const Choices* choice = item->As<Choices>()) {
      text += Describe("  ", "question", *choice->question);
      for (const Response& reply : choice->listResponses) {
        text += "  reply " + std::to_string(reply.index) + "\n";
        for (const Line& line : reply.listLines) text += Describe("    ", "line", line);
      }
      for (const Answer& answer : choice->listAnswers)
        text += "  answer \"" + answer.textAnswer + "\" tex=" + answer.tex +
                " reply=" + std::to_string(answer.idResponse) + Calls(answer.actions) + "\n";
    } else if (const StoryLine* lines = item->As<StoryLine>()) {
      for (const Line& line : lines->listLines) text += Describe("  ", "line", line);
    }
  }
  return text;
}

std::string Expected(const std::string& name) {
  std::ifstream file(FixtureRoot("story/fixtures/scenes/expected") / (name + ".txt"));
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

StoryScene MakeScene(std::string chapter, std::string name, bool isLast = false) {
  StoryScene scene;
  scene.nameChapter = std::move(chapter);
  scene.nameScene = std::move(name);
  scene.isLast = isLast;
  return scene;
}

class SceneReaderTest : public StoryTest {};

TEST_F(SceneReaderTest, FinalSceneReadsIntoTheExpectedItems) {
  StoryScene scene = MakeScene("8", "scene_57b", true);
  Parser::ReadXMLScene(scene);
  EXPECT_EQ(Transcript(scene), Expected("scene_57b"));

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
  EXPECT_EQ(Parser::sceneName, "57b");
  EXPECT_EQ(Parser::storyItemNum, 4);
}

TEST_F(SceneReaderTest, FinalSceneOpeningWithAChoiceCarriesTheCallsOnItsQuestion) {
  StoryScene scene = MakeScene("9", "scene_70", true);
  Parser::ReadXMLScene(scene);
  ASSERT_EQ(scene.listStoryItems.size(), 1U);
  EXPECT_EQ(Calls(scene.listStoryItems[0]->As<Choices>()->question->actions),
            " Zoom(in) AnalitcStoryItem(70,0) LoadFBVideo(70) Finished(9)");
}

TEST_F(SceneReaderTest, SceneAlreadyReadIsRefusedAndKeepsItsAnswers) {
  StoryScene scene = MakeScene("9", "scene_70");
  Parser::ReadXMLScene(scene);
  Choices* choice = scene.listStoryItems[0]->As<Choices>();
  choice->SetAnswer(0);
  sink_->Clear();
  Parser::ReadXMLScene(scene);
  EXPECT_EQ(OnlyError(), "lista je puna 1");
  EXPECT_EQ(sink_->Lines().size(), 1U);
  ASSERT_EQ(scene.listStoryItems.size(), 1U);
  EXPECT_EQ(scene.listStoryItems[0]->As<Choices>()->GetAnswerIndex(), 0);
}

TEST_F(SceneReaderTest, ResponseAtTopLevelStopsTheReadWithTheItemsBeforeIt) {
  StoryScene scene = MakeScene("9", "scene_60", true);
  Parser::ReadXMLScene(scene);
  ASSERT_EQ(scene.listStoryItems.size(), 2U);
  EXPECT_EQ(OnlyError(), "Nije ni jedan od tipova: Response");
  EXPECT_FALSE(sink_->Contains("+ Finished ReadXMLScene + "));
  // No final-scene calls either: only the analytics call.
  EXPECT_EQ(Calls(scene.listStoryItems[0]->As<Narator>()->listLines[0].actions), " AnalitcStoryItem(60,0)");
}

TEST_F(SceneReaderTest, UnknownItemTypeIsLoggedTwiceAndStopsTheRead) {
  StoryScene scene = MakeScene("9", "scene_71");
  Parser::ReadXMLScene(scene);
  EXPECT_TRUE(scene.listStoryItems.empty());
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
  const std::string rest = "; the items after it are not read";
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
    sink_->Clear();
    StoryScene scene = MakeScene("9", c.name, c.isLast);
    Parser::ReadXMLScene(scene);
    EXPECT_EQ(scene.listStoryItems.size(), c.items) << c.name;
    const std::string error = OnlyError();
    EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.name;
    EXPECT_EQ(sink_->Contains("+ Finished ReadXMLScene + "), c.summary) << c.name;
  }
}

TEST_F(SceneReaderTest, SceneFileComesFromTheCurrentLanguagesFolder) {
  GlobalVariables::strMyLanguage = "_ar";
  StoryScene scene = MakeScene("8", "scene_57b");
  Parser::ReadXMLScene(scene);
  EXPECT_TRUE(scene.listStoryItems.empty());
  EXPECT_TRUE(OnlyError().starts_with("ReadXMLScene: cannot load XML/8/_ar/scene_57b: "));
}

TEST_F(SceneReaderTest, WordCountDropsFillersMarkersAndNames) {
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
  };
  for (const auto& [text, words] : cases) EXPECT_EQ(Parser::CountWords(text), words) << '"' << text << '"';
}

// The replacements written the plain way, to check the fast count against.
std::int32_t ReferenceWordCount(std::string text) {
  const std::pair<std::string, std::string> steps[] = {
      {" a ", " "}, {" the ", " "}, {" -", ""},       {"... ", ""},    {" ...", ""},     {" ****", ""},
      {"**** ", ""}, {"##", ""},     {"#", ""},        {"  ", " "},     {" Anna's", ""},  {" Anna", ""},
      {" Steven's", ""}, {" Steven", ""}, {" Michael's", ""}, {" Michael", ""}};
  for (const auto& [from, to] : steps) {
    std::string result;
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
      result += text.substr(start, at - start) + to;
      start = at + from.size();
    }
    text = result + text.substr(start);
  }
  return static_cast<std::int32_t>(std::count(text.begin(), text.end(), ' ')) + 1;
}

TEST_F(SceneReaderTest, WordCountMatchesThePlainReplacementsOnRandomText) {
  // Pieces chosen so that replacements touch, overlap and create each other.
  const std::string_view pieces[] = {" ", "  ", " a ", "a", " the ", "the", " -", "-", ".", "...", "****", "*",
                                     "#", "##", " Anna", "'s", " Steven", " Michael", "x", "Anna"};
  std::mt19937 random(20240611);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    const int count = static_cast<int>(random() % 12);
    for (int i = 0; i < count; ++i) text += pieces[random() % std::size(pieces)];
    ASSERT_EQ(Parser::CountWords(text), ReferenceWordCount(text)) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace game::testing
