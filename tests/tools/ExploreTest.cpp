// The explorer on small books that each show one fault, and the decision
// rules: a choice whose answers write the same is no decision.

#include <gtest/gtest.h>

#include <string>

#include "ToolsFixtures.h"
#include "devtools/StorySession.h"
#include "devtools/explore/ExploreHtml.h"
#include "devtools/explore/Exploration.h"
#include "devtools/explore/Witness.h"

namespace {

// The scenes all go into chapter 1, in the order given, which is also the order play follows when
// no record says otherwise. The empty second chapter with state End is where the story finishes.
std::string Book(const std::string& scenes) {
  return "<book><chapter name=\"1\" state=\"Unlock\">" + scenes +
         "</chapter><chapter name=\"2\" state=\"End\"></chapter><actor name=\"Narator\" texture=\"n\"/></book>";
}

// Only the book's entry; the scene's own file has to be added to the folder under the same name.
std::string Scene(const std::string& name) { return "<scene name=\"" + name + "\" numOfCharacter=\"1\"/>"; }

// With no action the attribute is left out altogether, not written empty.
std::string Line(const std::string& action = "") {
  return "<storyItem type=\"Narator\"><line actor=\"Narator\" emotion=\"Neutral\"" +
         (action.empty() ? std::string() : " action=\"" + action + "\"") + ">Hello.</line></storyItem>";
}

// A choice whose answers write the given records ("" writes none).
std::string Choice(const std::vector<std::string>& records) {
  std::string xml = "<storyItem type=\"Choices\"><question actor=\"Narator\" emotion=\"Neutral\">Which?</question>";
  // Responses come first, then the answers, and the shared index ties each answer to its response.
  // Choice({"", "2a"}) gives answer 0 no action and answer 1 the action NextScene_2a.
  for (std::size_t i = 0; i < records.size(); ++i)
    xml += "<storyItem type=\"Response\" index=\"" + std::to_string(i) +
           "\"><line actor=\"Narator\" emotion=\"Neutral\">Then.</line></storyItem>";
  for (std::size_t i = 0; i < records.size(); ++i)
    xml += "<answer tex=\"null\" idResponse=\"" + std::to_string(i) + "\"" +
           (records[i].empty() ? std::string() : " action=\"NextScene_" + records[i] + "\"") + ">A</answer>";
  return xml + "</storyItem>";
}

std::string File(const std::string& items) { return "<scene>" + items + "</scene>"; }

// The book has to be read before the session is explored. A bad book is reported with EXPECT
// because ASSERT cannot be used in a function that returns a value.
devtools::Exploration ExploreFolder(const toolstest::ContentFolder& folder) {
  devtools::StorySession session(folder.Path());
  session.ReadBook();
  EXPECT_EQ(session.BookErrors(), std::vector<std::string>{});
  return devtools::Explore(session.Errors());
}

// The first choice writes nothing and the second writes 2a, 2b and 2a, so there are two different
// outcomes and not 3 x 3 = 9. NextScene_3 in scene_2a jumps over scene_2b, and scene_2b simply
// goes on to the next scene, so both routes meet in scene_3.
TEST(ExploreTest, DecisionsMultiplyPlaythroughsAndFlavourChoicesDoNot) {
  const toolstest::ContentFolder folder({
      {"XML/StoryBook.xml", Book(Scene("scene_1") + Scene("scene_2a") + Scene("scene_2b") + Scene("scene_3"))},
      {"XML/1/_usa/scene_1.xml", File(Choice({"", "", ""}) + Choice({"2a", "2b", "2a"}))},
      {"XML/1/_usa/scene_2a.xml", File(Line("NextScene_3"))},
      {"XML/1/_usa/scene_2b.xml", File(Line())},
      {"XML/1/_usa/scene_3.xml", File(Line())},
  });
  const devtools::Exploration e = ExploreFolder(folder);
  EXPECT_EQ(e.playthroughs, 2U);
  EXPECT_EQ(e.completed, 2U);
  EXPECT_TRUE(e.Clean()) << e.neverReached.size();
  ASSERT_EQ(e.chapters.size(), 1U);
  // Routes come in the order of the answers, 2a before 2b, and the size must hold before they are
  // indexed.
  ASSERT_EQ(e.chapters[0].routes.size(), 2U);
  EXPECT_EQ(e.chapters[0].routes[0].scenes, (std::vector<std::string>{"scene_1", "scene_2a", "scene_3"}));
  EXPECT_EQ(e.chapters[0].routes[0].examplePath, "scene_1=2a");
  EXPECT_EQ(e.chapters[0].routes[1].scenes, (std::vector<std::string>{"scene_1", "scene_2b", "scene_3"}));
}

TEST(ExploreTest, ErrorPathsUnreachedScenesAndChaptersEndingOnAPlainScene) {
  const toolstest::ContentFolder folder({
      {"XML/StoryBook.xml", Book(Scene("scene_1") + Scene("scene_2") + Scene("scene_3"))},
      {"XML/1/_usa/scene_1.xml", File(Line("NextScene_Check"))},  // scene_1 has no rule
      {"XML/1/_usa/scene_2.xml", File(Line("NextScene_77"))},     // names no scene: ends the chapter
      {"XML/1/_usa/scene_3.xml", File(Line())},
  });
  const devtools::Exploration e = ExploreFolder(folder);
  EXPECT_FALSE(e.Clean());
  ASSERT_EQ(e.errorPaths.size(), 1U);
  EXPECT_EQ(e.errorPaths[0].scene, "scene_1");
  EXPECT_EQ(e.errorPaths[0].message, "Nije namestena Next_CHECK scena!!!");
  // Only scene_3 is missing, so the explorer carried on to scene_2 after the error in scene_1; it
  // is the record 77 that cuts the chapter short.
  EXPECT_EQ(e.neverReached, std::vector<std::string>{"scene_3"});
  ASSERT_EQ(e.chapters.size(), 1U);
  const devtools::ChapterRoute& route = e.chapters[0].routes.at(0);
  // The chapter stopped on scene_2 with scene_3 still to come, so it neither ends on its final
  // scene nor gets its finished mark.
  EXPECT_FALSE(route.endsOnFinalScene);
  EXPECT_FALSE(route.finishedMarked);

  const std::string page = devtools::ExploreHtml(e, "routes");
  EXPECT_NE(page.find("<svg"), std::string::npos);
  EXPECT_NE(page.find("node unreached"), std::string::npos);
  // Each of these would make the page fetch something when opened; it has to work as a single
  // file.
  for (const char* loads : {"src=", "<link", "url(http", "@import"})
    EXPECT_EQ(page.find(loads), std::string::npos) << "the page loads nothing: " << loads;
}

TEST(ExploreTest, ARouteBackToAPlayedSceneStopsThePath) {
  const toolstest::ContentFolder folder({
      {"XML/StoryBook.xml", Book(Scene("scene_1") + Scene("scene_2") + Scene("scene_3"))},
      {"XML/1/_usa/scene_1.xml", File(Line())},
      {"XML/1/_usa/scene_2.xml", File(Line("NextScene_1"))},
      {"XML/1/_usa/scene_3.xml", File(Line())},
  });
  const devtools::Exploration e = ExploreFolder(folder);
  // A path that is stopped still counts as a playthrough, but not as a completed one.
  EXPECT_EQ(e.playthroughs, 1U);
  EXPECT_EQ(e.completed, 0U);
  ASSERT_EQ(e.pathProblems.size(), 1U);
  EXPECT_EQ(e.pathProblems[0].end, devtools::PathEnd::SceneRepeated);
  // The scene reported is the one play came back to, not scene_2, which sent it there.
  EXPECT_EQ(e.pathProblems[0].scene, "scene_1");
}

TEST(ExploreTest, AWitnessPrefersThePathLetterAndRefusesAnUnreachedScene) {
  // Both answers lead to scene_3, so the path letter alone decides the witness. NextScene_9 in
  // scene_3 names no scene and ends the chapter, which puts scene_4 out of reach.
  const toolstest::ContentFolder folder({
      {"XML/StoryBook.xml", Book(Scene("scene_1") + Scene("scene_2a") + Scene("scene_2b") + Scene("scene_3") +
                                 Scene("scene_4"))},
      {"XML/1/_usa/scene_1.xml", File(Choice({"2a", "2b"}))},
      {"XML/1/_usa/scene_2a.xml", File(Line("NextScene_3"))},
      {"XML/1/_usa/scene_2b.xml", File(Line())},
      {"XML/1/_usa/scene_3.xml", File(Line("NextScene_9"))},
      {"XML/1/_usa/scene_4.xml", File(Line())},
  });
  // One session serves all the searches below, so a search must not leave anything behind that
  // changes the next.
  devtools::StorySession session(folder.Path());
  session.ReadBook();
  const devtools::WitnessSearch a = devtools::FindWitness(session.Errors(), "scene_3");
  ASSERT_TRUE(a.witness) << a.reason;
  EXPECT_EQ(a.witness->path, "scene_1=2a");
  // The route lists the scenes played on the way and leaves out the target itself.
  EXPECT_EQ(a.witness->route, (std::vector<std::string>{"scene_1", "scene_2a"}));
  const devtools::WitnessSearch b = devtools::FindWitness(session.Errors(), "scene_3", 'b');
  ASSERT_TRUE(b.witness) << b.reason;
  EXPECT_EQ(b.witness->path, "scene_1=2b") << "b first, and 2b also reaches scene_3";
  // Counted from 0 in the book's order: scene_1 is 0, scene_2a 1, scene_2b 2 and scene_3 3.
  EXPECT_EQ(b.witness->position.scene, 3);
  // scene_2b writes no record, so the decision in scene_1 is the only write on this route.
  ASSERT_EQ(b.witness->writes.size(), 1U);
  EXPECT_EQ(b.witness->writes[0].key, "NextScene_scene_1");
  EXPECT_EQ(b.witness->writes[0].value, engine::PreferenceValue(std::string("2b")));

  const devtools::WitnessSearch none = devtools::FindWitness(session.Errors(), "scene_4");
  EXPECT_FALSE(none.witness);
  EXPECT_NE(none.reason.find("no decision path reaches scene_4"), std::string::npos) << none.reason;
  // scene_5 is not in the book at all, and that too comes back as no witness.
  EXPECT_FALSE(devtools::FindWitness(session.Errors(), "scene_5").witness);
}

}  // namespace
