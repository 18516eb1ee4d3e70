// The bundled first chapter played as a player would, along routes that
// together take every answer, in every language, with the real game
// components: each route ends in the end menu with the chapter recorded as
// finished, and nothing on the way is logged as an error.
//
// The script of a route is written from the scene files themselves (one tap
// per line, the chosen answer at each choice, a wait where a kiss moves the
// story on by itself), so it follows the content as it changes.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../app/CommandRunner.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"
#include "progress/GlobalVariables.h"
#include "story/Parser.h"
#include "story/StoryBook.h"

namespace {

using apptest::Quote;

const std::string kContent = std::string(SG_SOURCE_DIR) + "/content";
const std::string kNext = "Canvas/Panel/Talk/ButtonNext";
const std::string kAnswer = "Canvas/Panel/Talk/BlackCoverChoiceser/Choiceser/BtnAnswer";
// Logged by the reading cursor whenever a chapter's last scene ends (the
// cursor is asked for the scene after it); it is how the chapter end is found.
const std::string kChapterEnd = "currentScene >= listStoryScene.Count";

struct Route {
  std::vector<int> picks;  // the answer taken at each choice, in order
};

class PlaythroughTest : public ::testing::TestWithParam<std::string> {
 protected:
  PlaythroughTest() : prefs_(engine::PreferenceStore::InMemory(log_)), resources_(kContent) {
    game::GlobalVariables::Attach({log_, *prefs_, resources_});
    game::GlobalVariables::strMyLanguage = GetParam();
    game::GlobalVariables::storyBook = std::make_unique<game::StoryBook>();
    game::Parser::ReadXMLBook();
  }
  ~PlaythroughTest() override {
    game::GlobalVariables::storyBook.reset();
    game::GlobalVariables::Detach();
  }

  static bool MovesOnByItself(const game::Line& line) {
    for (const auto& call : line.actions) {
      if (!call.function || call.function->find("Kiss") == std::string::npos || call.listParameter.empty()) continue;
      const std::string& mode = call.listParameter.front();
      if (mode == "Kiss" || mode == "Slap" || mode == "Push") return true;
    }
    return false;
  }

  // The script that plays the first chapter along the route.
  std::string ScriptFor(const Route& route) {
    game::StoryChapter& chapter = game::GlobalVariables::storyBook->listChapter.front();
    std::ostringstream s;
    std::size_t pick = 0;
    std::size_t position = 0;
    // The game opens on the main menu; its play button plays on from the start.
    s << "until scene MainMenu 2\npress Canvas/MainMenu/ButtonPlay\n";
    auto line = [&](const game::Line& l, std::optional<std::string>& branch) {
      for (const auto& call : l.actions)
        if (call.function == "NextScene" && !call.listParameter.empty()) branch = call.listParameter.front();
      if (MovesOnByItself(l))
        s << "wait 6\n";
      else
        s << "until active " << kNext << " true 10\ntap " << kNext << "\n";
    };
    while (position < chapter.listStoryScene.size()) {
      game::StoryScene& scene = chapter.listStoryScene[position];
      s << "until scene " << scene.nameScene << " 5\n";
      scene.listStoryItems.clear();
      game::Parser::ReadXMLScene(scene);
      std::optional<std::string> branch;
      for (const auto& item : scene.listStoryItems) {
        if (const auto* lines = item->As<game::StoryLine>())
          for (const auto& l : lines->listLines) line(l, branch);
        if (const auto* choice = item->As<game::Choices>()) {
          line(*choice->question, branch);
          const int k = pick < route.picks.size() ? route.picks[pick++] : 0;
          s << "wait 1\ntap " << kAnswer << k << "\n";
          const game::Answer& answer = choice->listAnswers.at(static_cast<std::size_t>(k));
          for (const auto& l : choice->listResponses.at(static_cast<std::size_t>(answer.idResponse)).listLines)
            line(l, branch);
        }
      }
      std::size_t next = position + 1;
      if (branch) {
        next = chapter.listStoryScene.size();
        for (std::size_t i = 0; i < chapter.listStoryScene.size(); ++i)
          if (chapter.listStoryScene[i].nameScene == "scene_" + *branch) next = i;
      }
      position = next;
    }
    s << "until scene EndMenu 5\nexpect pref Finished_1 \"End\"\ndump log\n";
    return s.str();
  }

  engine::Log log_;
  std::unique_ptr<engine::PreferenceStore> prefs_;
  engine::ResourceLoader resources_;
  apptest::ScratchDir scratch_;
};

TEST_P(PlaythroughTest, EveryRouteOfTheFirstChapterPlaysToTheEndMenuWithoutErrors) {
  const std::vector<Route> routes = {{{0, 0}}, {{1, 1}}, {{2, 0}}, {{3, 1}}};
  for (const Route& route : routes) {
    const std::string prefs = (scratch_ / "prefs.db").string();
    std::filesystem::remove(prefs);
    ASSERT_EQ(apptest::RunStorygame("prefs --prefs " + Quote(prefs) + " set choosenLanguage " + GetParam() + " --text",
                                    scratch_.path())
                  .exitCode,
              0);
    const std::string script = (scratch_ / "route.script").string();
    std::ofstream(script) << ScriptFor(route);
    const auto run = apptest::RunStorygame(
        "run --headless --scene Start --content " + Quote(kContent) + " --prefs " + Quote(prefs) + " --script " +
            Quote(script),
        scratch_.path());
    const std::string label = GetParam() + " route " + std::to_string(route.picks[0]) + "," +
                              std::to_string(route.picks[1]);
    EXPECT_EQ(run.exitCode, 0) << label << "\n" << run.out;
    std::istringstream out(run.out);
    for (std::string text; std::getline(out, text);)
      if (text.starts_with("[error]") && text.find(kChapterEnd) == std::string::npos)
        ADD_FAILURE() << label << ": " << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, PlaythroughTest, ::testing::Values("_usa", "_ar"));

}  // namespace
