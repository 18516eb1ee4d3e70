#pragma once
// The explorer's report: every combination of decisions played from a
// position (the start of the story by default) to its end, and what the
// walk saw on the way.

#include <cstddef>
#include <string>
#include <vector>

#include "devtools/explore/DecisionWalk.h"

namespace devtools {

struct ChapterRoute {
  std::vector<std::string> scenes;  // in playing order
  std::size_t playthroughs = 0;     // how many playthroughs take this route
  std::string examplePath;          // the decisions of the first of them, up to the chapter's end
  bool endsOnFinalScene = true;     // its last scene is one of the chapter's final scenes
  std::vector<std::string> earlyFinalScenes;  // final scenes played before the last: the chapter is marked early
  bool finishedMarked = true;       // "Finished_<chapter>" was set when the route ended
};

struct ChapterRoutes {
  std::string chapter;  // the chapter's name
  std::vector<ChapterRoute> routes;
};

struct ErrorPath {
  std::string scene;    // the scene after which the rules failed
  std::string message;  // the rule's log text
  std::size_t times = 0;  // playthroughs that meet it
  std::string examplePath;
};

struct PathProblem {
  PathEnd end = PathEnd::SceneRepeated;
  std::string scene;
  std::size_t times = 0;
  std::string examplePath;
  std::vector<std::string> route;  // the first such path's scenes in its chapter
};

struct UntakenValue {
  std::string scene;
  std::string value;
};

struct GraphNode {
  std::string name;
  std::size_t chapter = 0;  // position in the book
  std::size_t position = 0;
  bool reached = false;
  bool final = false;
  bool decision = false;
};

struct GraphEdge {
  std::size_t from = 0;  // node indices
  std::size_t to = 0;
  std::string label;  // the record that led there, "book order" or "chapter start"
  bool taken = true;  // false: a record of a scene never reached
};

struct Exploration {
  std::size_t playthroughs = 0;  // paths that ended, whichever way
  std::size_t completed = 0;     // paths that reached the end of the story (the End entry or a "THE END !!!" line)
  bool hitLimit = false;
  std::size_t limit = 0;
  std::vector<std::string> reached;
  std::vector<std::string> neverReached;
  std::vector<UntakenValue> untakenValues;
  std::vector<ErrorPath> errorPaths;
  std::vector<PathProblem> pathProblems;  // repeated scenes, chapters without a start scene, empty choices
  std::vector<ChapterRoutes> chapters;
  std::vector<std::string> readErrors;  // "scene_3: <error>"
  std::vector<std::string> chapterNames;  // by position
  std::vector<GraphNode> nodes;
  std::vector<GraphEdge> edges;

  // Anything a content author has to look at.
  bool Clean() const;
};

struct ExploreOptions {
  CursorPosition start;
  std::size_t limit = DecisionWalk::kDefaultLimit;
};

// Walks the book held by GlobalVariables with the attached store (see
// StorySession). Every scene of the book is read first, so that choices
// of scenes no path reaches are known too.
Exploration Explore(ErrorCollector& errors, const ExploreOptions& options = {});

std::string_view PathEndName(PathEnd end);

}  // namespace devtools
