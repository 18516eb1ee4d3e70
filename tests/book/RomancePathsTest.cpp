// The bundled book played through the engine from chapter 1 to the end of
// chapter 21 along each romance path (a Steven, b Michael, c Andrew, d the
// player herself), by the player of BookPlayer.h: the chapters come in order,
// each once, each is marked finished, the decisions leave the records the
// path chose, and the scenes played are the path's own: its lettered scenes,
// and every plain scene but the ones its route leaves out.
//
// Each path is one case of the table below: the answers taken (by their
// position, the first answer being 0; choices not named take the first) and
// what must follow from them. The lettered scenes were worked out from the
// story bible's path rules, not from the game.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BookPlayer.h"
#include "progress/GlobalVariables.h"
#include "story/StoryBook.h"

namespace booktest {
namespace {

struct RomancePath {
  const char* name;
  DecisionPath answers;
  // The record each decision leaves: "scene_20=21a" is NextScene_scene_20 holding "21a".
  std::vector<std::string> records;
  // Every lettered scene the path plays, in book order.
  std::vector<std::string> lettered;
  // Plain scenes the path's route leaves out.
  std::vector<std::string> plainLeftOut;
};

std::vector<std::string> Scenes(const std::string& names) {
  std::vector<std::string> out;
  std::istringstream words(names);
  for (std::string word; words >> word;) out.push_back("scene_" + word);
  return out;
}

const RomancePath kPaths[] = {
    {"Steven",
     {{"scene_20", 0}, {"scene_22a", 0}, {"scene_40", 0}, {"scene_46a", 0}, {"scene_58", 0}, {"scene_59", 0},
      {"scene_62", 0}, {"scene_90a", 0}, {"scene_118", 0}, {"scene_140", 0}},
     {"scene_20=21a", "scene_22a=23a", "scene_40=40a", "scene_46a=47a", "scene_58=58a", "scene_59=59a",
      "scene_62=63a", "scene_90a=91a", "scene_118=Check", "scene_140=140a", "scene_148a=149a"},
     Scenes("21a 22a 23a 40a 41a 45a 46a 47a 48a 54a 57a 58a 59a 61a 63a 90a 91a 95a 100a 102a 105a 112a "
            "117a 118a 119a 122a 123a 126a 128a 129a 130a 132a 133a 135a 137a 140a 142a 143a 144a 145a 147a "
            "148a 149a"),
     Scenes("24")},
    {"Michael",
     {{"scene_20", 1}, {"scene_22b", 0}, {"scene_40", 1}, {"scene_58", 1}, {"scene_59", 1}, {"scene_62", 1},
      {"scene_90b", 1}, {"scene_118", 1}, {"scene_140", 1}},
     {"scene_20=21b", "scene_22b=23b", "scene_40=40b", "scene_46b=47b", "scene_58=58b", "scene_59=59b",
      "scene_62=63b", "scene_90b=91b", "scene_118=Check2", "scene_140=140b", "scene_148b=149b"},
     Scenes("21b 22b 23b 25a 25b 40b 41b 45b 46b 47b 48b 54b 57b 58b 59b 61b 63b 85b 90b 91b 95b 100b 102b "
            "105b 112b 117b 119b 122b 123b 126b 128b 129b 130b 132b 133b 135b 137b 140b 142b 143b 144b 145b "
            "147b 148b 149b"),
     {}},
    {"Andrew",
     {{"scene_20", 0}, {"scene_22a", 1}, {"scene_40", 2}, {"scene_46c", 0}, {"scene_58", 2}, {"scene_59", 2},
      {"scene_62", 2}, {"scene_90c", 1}, {"scene_118", 0}, {"scene_140", 2}},
     {"scene_20=21a", "scene_22a=23c", "scene_40=40c", "scene_46c=47c", "scene_58=58c", "scene_59=59c",
      "scene_62=63c", "scene_90c=91b", "scene_118=Check", "scene_140=140c", "scene_148c=149c"},
     Scenes("21a 22a 23c 25a 25b 40c 41c 45c 46c 47c 48c 54c 57c 58c 59c 61c 63c 85c 90c 91b 95c 100c 102c "
            "105b 112c 117c 118c 119c 122c 123c 126c 128c 129c 130c 132c 133c 135c 137c 140c 142c 143c 144c "
            "145c 147c 148c 149c"),
     {}},
    // Her own name on the lantern, after a fireworks date with Steven, helping Michael at the tent, his
    // winter gala and slipping outside at midnight: chapter 13 opens with 91d, its Check leads to 92b.
    {"herself",
     {{"scene_20", 1}, {"scene_22b", 1}, {"scene_40", 0}, {"scene_46a", 1}, {"scene_58", 1}, {"scene_59", 2},
      {"scene_62", 1}, {"scene_90b", 2}, {"scene_118", 1}, {"scene_140", 3}},
     {"scene_20=21b", "scene_22b=23c", "scene_40=40a", "scene_46a=47b", "scene_58=58b", "scene_59=59c",
      "scene_62=63b", "scene_90b=91c", "scene_91d=Check", "scene_118=Check2", "scene_140=140d",
      "scene_148d=149d"},
     Scenes("21b 22b 23c 25a 25b 40a 41a 45a 46a 47b 48b 54b 57b 58b 59c 61b 63b 85b 90b 91d 92b 93b 95b "
            "100b 102b 105b 112b 117b 119b 122b 123b 126b 128b 129b 130b 132b 133b 135b 137b 140d 142d 143d "
            "144d 145d 147d 148d 149d"),
     {}},
};

bool Lettered(const std::string& scene) { return !scene.empty() && std::isalpha(static_cast<unsigned char>(scene.back())); }

class RomancePaths : public ::testing::TestWithParam<RomancePath> {};

TEST_P(RomancePaths, PlayFromTheFirstChapterToTheEndOfTheLast) {
  const RomancePath& path = GetParam();
  BookPlayer player(std::filesystem::path(SG_SOURCE_DIR) / "content");
  const PlayedBook played = player.Play(path.answers);
  ASSERT_TRUE(played.reachedTheEnd) << played.stuck;
  EXPECT_TRUE(played.errors.empty()) << played.errors.front();

  // Chapters 1 to 21 in order, each once, each marked finished; the story's last scene last.
  std::vector<int> order;
  for (const int chapter : played.chapters)
    if (order.empty() || order.back() != chapter) order.push_back(chapter);
  std::vector<int> expected(21);
  for (int i = 0; i < 21; ++i) expected[static_cast<std::size_t>(i)] = i + 1;
  EXPECT_EQ(order, expected);
  for (int chapter = 1; chapter <= 21; ++chapter)
    EXPECT_EQ(player.Prefs().GetString("Finished_" + std::to_string(chapter)), "End") << "chapter " << chapter;
  // Chapters 3 to 21 came out by the release schedule, which the first main menu wrote, and were unlocked.
  for (int chapter = 3; chapter <= 21; ++chapter) {
    EXPECT_TRUE(player.Prefs().HasKey("Chapter_" + std::to_string(chapter))) << "chapter " << chapter;
    EXPECT_EQ(player.Prefs().GetInt("ChapterStatus_" + std::to_string(chapter - 1)), 0) << "chapter " << chapter;
  }
  ASSERT_FALSE(played.scenes.empty());
  EXPECT_EQ(played.scenes.back(), "scene_155");

  // Each scene once: the path's lettered scenes, and the plain ones but those its route leaves out.
  const std::set<std::string> unique(played.scenes.begin(), played.scenes.end());
  EXPECT_EQ(unique.size(), played.scenes.size()) << "a scene played twice";
  std::vector<std::string> lettered, plain;
  for (const std::string& scene : played.scenes) (Lettered(scene) ? lettered : plain).push_back(scene);
  EXPECT_EQ(lettered, path.lettered);
  std::vector<std::string> expectedPlain;
  for (const game::StoryChapter& chapter : game::GlobalVariables::storyBook->listChapter)
    for (const game::StoryScene& scene : chapter.listStoryScene)
      if (!Lettered(scene.nameScene) &&
          std::find(path.plainLeftOut.begin(), path.plainLeftOut.end(), scene.nameScene) == path.plainLeftOut.end())
        expectedPlain.push_back(scene.nameScene);
  EXPECT_EQ(plain, expectedPlain);

  for (const std::string& record : path.records) {
    const std::size_t at = record.find('=');
    EXPECT_EQ(player.Prefs().GetString("NextScene_" + record.substr(0, at)), record.substr(at + 1)) << record;
  }
  // A whole book in a few seconds: most frames are idle and skipped.
  EXPECT_GT(played.skipped, played.frames) << played.frames << " frames run";
}

// A whole book takes a second here and some twenty under the sanitizers; there one path plays, the one that
// meets the most rules (91d's Check, Check2, her own lantern), and the optimised build plays all four.
std::vector<RomancePath> PathsToPlay() {
#if defined(__SANITIZE_ADDRESS__)
  return {kPaths[3]};
#else
  return {std::begin(kPaths), std::end(kPaths)};
#endif
}

INSTANTIATE_TEST_SUITE_P(Book, RomancePaths, ::testing::ValuesIn(PathsToPlay()),
                         [](const ::testing::TestParamInfo<RomancePath>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace booktest
