// The chapters every language has (1 to 3) played as a player would, from the
// main menu through the end menus, in every language, with the real game
// components: chapter 3 is taken along one of its four routes per language,
// so that the languages together take every answer; each chapter ends in the
// end menu recorded as finished, and nothing on the way is logged as an
// error. Chapter 3 waits for its release: a tester has unlocked it in the
// store beforehand.
//
// The script of a run is written from the scene files themselves (one tap
// per line, the chosen answer at each choice, a wait where a kiss moves the
// story on by itself), so it follows the content as it changes.

#include <gtest/gtest.h>

#include <algorithm>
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

// Chapter 3's routes: the lake party or the dance, then at 2 a.m. staying or the meteors.
const std::vector<Route> kRoutes = {{{0, 0}}, {{0, 1}}, {{1, 0}}, {{1, 1}}};
const std::vector<std::string> kLanguages = {"_usa", "_ar",  "_br", "_de", "_el", "_eng", "_es", "_fr",
                                             "_hols", "_ir", "_ita", "_pl", "_pt", "_ru", "_srb", "_tr"};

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

  // The script that plays the chapter at that position from its first scene to the end menu.
  std::string ChapterScript(std::size_t position, const Route& route) {
    game::StoryChapter& chapter = game::GlobalVariables::storyBook->listChapter.at(position);
    std::ostringstream s;
    std::size_t pick = 0;
    std::size_t at = 0;
    auto line = [&](const game::Line& l, std::optional<std::string>& branch) {
      for (const auto& call : l.actions)
        if (call.function == "NextScene" && !call.listParameter.empty()) branch = call.listParameter.front();
      if (MovesOnByItself(l))
        s << "wait 6\n";
      else
        s << "until active " << kNext << " true 10\ntap " << kNext << "\n";
    };
    while (at < chapter.listStoryScene.size()) {
      game::StoryScene& scene = chapter.listStoryScene[at];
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
          for (const auto& call : answer.actions)
            if (call.function == "NextScene" && !call.listParameter.empty()) branch = call.listParameter.front();
          for (const auto& l : choice->listResponses.at(static_cast<std::size_t>(answer.idResponse)).listLines)
            line(l, branch);
        }
      }
      std::size_t next = at + 1;
      if (branch) {
        next = chapter.listStoryScene.size();
        for (std::size_t i = 0; i < chapter.listStoryScene.size(); ++i)
          if (chapter.listStoryScene[i].nameScene == "scene_" + *branch) next = i;
      }
      at = next;
    }
    s << "until scene EndMenu 5\nexpect pref Finished_" << chapter.name << " \"End\"\n";
    return s.str();
  }

  // Chapters 1 to 3: the main menu's play button opens the first, each end menu's entry the next.
  std::string ScriptFor(const Route& route) {
    std::string s = "until scene MainMenu 2\npress Canvas/MainMenu/ButtonPlay\n";
    for (std::size_t chapter = 0; chapter < 3; ++chapter) {
      if (chapter > 0) s += "wait 1\npress Canvas/MainMenu/ButtonEmpty\n";
      s += ChapterScript(chapter, route);
    }
    return s + "dump log\n";
  }

  engine::Log log_;
  std::unique_ptr<engine::PreferenceStore> prefs_;
  engine::ResourceLoader resources_;
  apptest::ScratchDir scratch_;
};

TEST_P(PlaythroughTest, TheFirstThreeChaptersPlayThroughTheEndMenusWithoutErrors) {
  const std::size_t index =
      static_cast<std::size_t>(std::find(kLanguages.begin(), kLanguages.end(), GetParam()) - kLanguages.begin());
  const Route& route = kRoutes[index % kRoutes.size()];
  const std::string prefs = (scratch_ / "prefs.db").string();
  for (const std::string& set : {"choosenLanguage " + GetParam() + " --text", std::string("ChapterStatus_2 0 --int")})
    ASSERT_EQ(apptest::RunStorygame("prefs --prefs " + Quote(prefs) + " set " + set, scratch_.path()).exitCode, 0);
  const std::string script = (scratch_ / "route.script").string();
  std::ofstream(script) << ScriptFor(route);
  const auto run = apptest::RunStorygame(
      "run --headless --scene Start --content " + Quote(kContent) + " --prefs " + Quote(prefs) + " --script " + Quote(script),
      scratch_.path());
  const std::string label = GetParam() + " route " + std::to_string(route.picks[0]) + "," + std::to_string(route.picks[1]);
  EXPECT_EQ(run.exitCode, 0) << label << "\n" << run.out;
  EXPECT_NE(run.out.find("script passed"), std::string::npos) << label << "\n" << run.out;
  std::istringstream out(run.out);
  for (std::string text; std::getline(out, text);)
    if (text.starts_with("[error]") && text.find(kChapterEnd) == std::string::npos) ADD_FAILURE() << label << ": " << text;
}

// Some fifteen seconds a language under the sanitizers: there the four routes play in four languages of
// different scripts and directions, the optimised build plays them all.
std::vector<std::string> LanguagesToPlay() {
#if defined(__SANITIZE_ADDRESS__)
  return {"_usa", "_ar", "_de", "_ir"};
#else
  return kLanguages;
#endif
}

INSTANTIATE_TEST_SUITE_P(Languages, PlaythroughTest, ::testing::ValuesIn(LanguagesToPlay()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param.substr(1); });

}  // namespace
