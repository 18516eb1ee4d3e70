// Every combination of decisions of the bundled book, played through the story
// core alone (the explorer: readers, cursor, branching rules, the driver's
// order of events): all 12,960 playthroughs reach the end of chapter 21,
// every scene is reached and every decision value taken, no branching rule
// falls on its error path ("Nije namestena Next_CHECK scena!!!", "Nije
// namesten Check2 scena!!!"), no scene is played twice, and every chapter
// ends on one of its final scenes, marked finished there. Each chapter has
// the routes its rules allow, no more: the counts below follow from the
// layout's path states (for chapter 9, three outfits by three hairstyles by
// the three autumn crushes; for chapter 13, three winter projects by the
// three midnight answers).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "devtools/StorySession.h"
#include "devtools/explore/Exploration.h"

namespace {

TEST(AllDecisions, EveryPlaythroughOfTheBookEndsEveryChapterOnItsFinalScene) {
  devtools::StorySession session(std::filesystem::path(SG_SOURCE_DIR) / "content");
  session.ReadBook();
  ASSERT_EQ(session.BookErrors(), std::vector<std::string>{});
  const devtools::Exploration result = devtools::Explore(session.Errors());

  EXPECT_EQ(result.playthroughs, 12960U);
  EXPECT_EQ(result.completed, 12960U);
  EXPECT_FALSE(result.hitLimit);
  EXPECT_EQ(result.reached.size(), 260U);
  EXPECT_EQ(result.neverReached, std::vector<std::string>{});
  EXPECT_TRUE(result.untakenValues.empty());
  EXPECT_TRUE(result.errorPaths.empty()) << result.errorPaths.front().message << " after "
                                         << result.errorPaths.front().scene;
  EXPECT_TRUE(result.pathProblems.empty()) << "repeated scenes or chapters without a start";
  EXPECT_TRUE(result.readErrors.empty());
  for (const std::string& error : session.Errors().Errors())
    EXPECT_EQ(error.find("Nije namesten"), std::string::npos) << error;

  const std::size_t routes[] = {1, 1, 2, 3, 3, 5, 3, 3, 27, 3, 1, 3, 9, 3, 3, 6, 3, 3, 12, 4, 4};
  ASSERT_EQ(result.chapters.size(), std::size(routes));
  for (std::size_t c = 0; c < result.chapters.size(); ++c) {
    const devtools::ChapterRoutes& chapter = result.chapters[c];
    EXPECT_EQ(chapter.chapter, std::to_string(c + 1));
    EXPECT_EQ(chapter.routes.size(), routes[c]) << "chapter " << chapter.chapter;
    std::size_t playthroughs = 0;
    for (const devtools::ChapterRoute& route : chapter.routes) {
      EXPECT_TRUE(route.endsOnFinalScene) << "chapter " << chapter.chapter << " via " << route.examplePath;
      EXPECT_TRUE(route.earlyFinalScenes.empty()) << "chapter " << chapter.chapter << " via " << route.examplePath;
      EXPECT_TRUE(route.finishedMarked) << "chapter " << chapter.chapter;
      playthroughs += route.playthroughs;
    }
    EXPECT_EQ(playthroughs, 12960U) << "chapter " << chapter.chapter << " is on every playthrough";
  }
  EXPECT_TRUE(result.Clean());
}

}  // namespace
