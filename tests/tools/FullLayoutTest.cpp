// The explorer on a book of the full branching layout (21 chapters, 260
// scenes), generated from the layout's skeleton and its table of records:
// what the layout promises for every playthrough holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ToolsFixtures.h"
#include "devtools/StorySession.h"
#include "devtools/explore/Exploration.h"

namespace {

TEST(FullLayoutTest, EveryPlaythroughOfTheLayoutEndsEveryChapterOnItsFinalScene) {
  // Shared by the whole test program, so the test only reads the folder.
  const toolstest::GeneratedLayout& layout = toolstest::FullLayout();
  devtools::StorySession session(layout.folder);
  session.ReadBook();
  // Stops here on a bad book, as the counts below would then mean nothing.
  ASSERT_EQ(session.BookErrors(), std::vector<std::string>{});
  const devtools::Exploration result = devtools::Explore(session.Errors());

  // Equal totals mean that no playthrough is cut short by an error or a repeated scene.
  EXPECT_EQ(result.playthroughs, 12960U);
  EXPECT_EQ(result.completed, 12960U);
  // Together with the empty neverReached, this shows that each of the 260 scenes is played on some
  // path.
  EXPECT_EQ(result.reached.size(), 260U);
  EXPECT_EQ(result.neverReached, std::vector<std::string>{});
  EXPECT_TRUE(result.untakenValues.empty());
  EXPECT_TRUE(result.errorPaths.empty());
  EXPECT_TRUE(result.pathProblems.empty()) << "repeated scenes or chapters without a start";
  EXPECT_TRUE(result.readErrors.empty());
  ASSERT_EQ(result.chapters.size(), 21U);
  for (const devtools::ChapterRoutes& chapter : result.chapters) {
    // Each playthrough takes one route through a chapter, so the routes' counts must add up to the
    // total. A smaller sum would mean that some playthroughs skip the chapter.
    std::size_t playthroughs = 0;
    for (const devtools::ChapterRoute& route : chapter.routes) {
      EXPECT_TRUE(route.endsOnFinalScene) << "chapter " << chapter.chapter << " via " << route.examplePath;
      EXPECT_TRUE(route.earlyFinalScenes.empty()) << "chapter " << chapter.chapter;
      EXPECT_TRUE(route.finishedMarked) << "chapter " << chapter.chapter;
      playthroughs += route.playthroughs;
    }
    EXPECT_EQ(playthroughs, 12960U) << "chapter " << chapter.chapter << " is on every playthrough";
  }
  EXPECT_TRUE(result.Clean());
}

}  // namespace
