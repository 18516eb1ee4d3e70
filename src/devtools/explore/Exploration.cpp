/*
 * Plays every path of the loaded story and gathers the result as a graph of scenes, the distinct
 * routes of each chapter, and a list of problems. Explore first reads the scene files, then runs a
 * DecisionWalk that reports to a Recorder, and at last lets the Recorder fill in the Exploration.
 * During the walk the Recorder keeps stacks of what the current path has met, cut back at forks
 * and credited when a path ends. Scenes and values that no path touched can only be worked out
 * after the walk.
 */
#include "devtools/explore/Exploration.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

#include "devtools/StorySession.h"
#include "progress/GlobalVariables.h"
#include "story/Parser.h"
#include "story/StoryBook.h"

namespace devtools {

namespace {

using game::GlobalVariables;

// An absent function compares unequal to the text, so it needs no test of its own.
bool IsNextScene(const game::ActionStory& action) {
  return action.function == "NextScene" && !action.listParameter.empty();
}

// Every NextScene value a scene's lines and answers write.
std::vector<std::string> RecordsOf(const game::StoryScene& scene) {
  // Gathered by reading the scene instead of playing it, so calls from answers that exclude one
  // another all appear, and a repeated value appears again.
  std::vector<std::string> values;
  auto add = [&](const std::vector<game::ActionStory>& actions) {
    for (const auto& action : actions)
      if (IsNextScene(action)) values.push_back(action.listParameter.front());
  };
  for (const auto& item : scene.listStoryItems) {
    if (const auto* lines = item->As<game::StoryLine>())
      for (const auto& line : lines->listLines) add(line.actions);
    if (const auto* choice = item->As<game::Choices>()) {
      if (choice->question) add(choice->question->actions);
      for (const auto& reply : choice->listResponses)
        for (const auto& line : reply.listLines) add(line.actions);
      for (const auto& answer : choice->listAnswers) add(answer.actions);
    }
  }
  return values;
}

// Collects what the walk reports into an Exploration.
class Recorder final : public WalkObserver {
 public:
  Recorder(game::StoryBook& book, Exploration& out) : book_(book), out_(out) {}

  // The walk takes its observer at construction, so the recorder learns of the walk only
  // afterwards. This must come before Run: the event methods index reached_ and routes_, which get
  // their size here.
  void Attach(DecisionWalk& walk) {
    walk_ = &walk;
    reached_.assign(walk.Scenes().Count(), false);
    routes_.resize(book_.listChapter.size());
  }

  bool SceneStarts(std::size_t scene) override {
    reached_[scene] = true;
    return true;
  }

  void SceneFollows(std::size_t from, std::size_t to) override {
    // Both indices share one 64-bit number, so going from scene 3 to scene 5 is 3 * 2^32 + 5.
    // Finish takes it apart again.
    const auto key = (static_cast<std::uint64_t>(from) << 32) | to;
    if (edges_.contains(key)) return;
    const SceneTable& scenes = walk_->Scenes();
    std::string label = scenes.ChapterOf(from) != scenes.ChapterOf(to) ? "chapter start" : "book order";
    // Read while the path's records are still in the store. The edge keeps the label of the first
    // path that took it; the fallback texts serve when there is no record.
    if (auto record = GlobalVariables::GetBranchRecord(scenes.Scene(from).nameScene)) label = *record;
    edges_.emplace(key, std::move(label));
  }

  void ErrorPath(std::size_t scene, const std::string& message) override {
    auto [found, inserted] = errorPaths_.try_emplace({scene, message});
    if (inserted) {
      found->second.scene = walk_->Scenes().Scene(scene).nameScene;
      found->second.message = message;
      found->second.examplePath = walk_->PathText();
    }
    // Only noted here and counted when a path ends, since an error before a fork belongs to each
    // path after it. Three paths ending behind it add three to its times.
    errorStack_.push_back(&found->second);
  }

  void ReadErrors(std::size_t scene, std::span<const std::string> errors) override {
    for (const std::string& error : errors)
      out_.readErrors.push_back(walk_->Scenes().Scene(scene).nameScene + ": " + error);
  }

  void DecisionOffered(std::size_t scene, const game::Choices& choice, std::span<const DecisionValue> values) override {
    if (values.size() > 1) decisionScenes_.insert(scene);
    // Starts with no value taken. When another path offers the choice again, try_emplace leaves
    // the marks already made.
    offered_.try_emplace(&choice, values.size(), false);
  }

  void ChapterEnds(std::size_t chapter, std::span<const std::size_t> route) override {
    std::vector<std::size_t> key(route.begin(), route.end());
    // Paths that play the same scenes share one entry. Describe runs only for the first, so the
    // example path and the Finished mark are those of that path.
    auto [found, inserted] = routes_[chapter].try_emplace(std::move(key), infos_.size());
    if (inserted) infos_.push_back(Describe(chapter, route));
    routeStack_.push_back(found->second);
  }

  void PathEnds(PathEnd end, std::size_t scene) override {
    ++out_.playthroughs;
    if (end == PathEnd::StoryEnd || end == PathEnd::TheEndLine) ++out_.completed;
    else Problem(end, scene);
    for (const std::size_t id : routeStack_) ++infos_[id].route.playthroughs;
    for (devtools::ErrorPath* path : errorStack_) ++path->times;
    // Choices with a single value never appear among the decisions, so their marks stay false;
    // Finish skips such choices.
    for (const TakenDecision& d : walk_->Decisions()) offered_[d.choice][d.value] = true;
  }

  // Both stacks in one number: the route stack's size above 32 bits.
  std::size_t SaveState() override { return (routeStack_.size() << 32) | errorStack_.size(); }
  // Two routes and one error are saved as 2 * 2^32 + 1. Sizes suffice because the stacks only grow
  // between a fork and its return. The packing needs a 64-bit size_t.
  void RestoreState(std::size_t state) override {
    routeStack_.resize(state >> 32);
    errorStack_.resize(state & 0xffffffffU);
  }

  void Finish();

 private:
  struct RouteInfo {
    std::size_t chapter = 0;
    ChapterRoute route;
  };

  RouteInfo Describe(std::size_t chapter, std::span<const std::size_t> route) const {
    RouteInfo info;
    info.chapter = chapter;
    const SceneTable& scenes = walk_->Scenes();
    for (std::size_t i = 0; i < route.size(); ++i) {
      const game::StoryScene& scene = scenes.Scene(route[i]);
      info.route.scenes.push_back(scene.nameScene);
      // A final scene counts as early when the route goes on after it: with three scenes played
      // and the second marked last, the second is listed.
      if (scene.isLast && i + 1 < route.size()) info.route.earlyFinalScenes.push_back(scene.nameScene);
    }
    info.route.endsOnFinalScene = !route.empty() && scenes.Scene(route.back()).isLast;
    // Has to be asked while the path is being played; when the walk returns to a fork, records
    // written after it are undone.
    info.route.finishedMarked = GlobalVariables::Prefs().HasKey("Finished_" + book_.listChapter[chapter].name);
    info.route.examplePath = walk_->PathText();
    return info;
  }

  void Problem(PathEnd end, std::size_t scene) {
    // One entry per kind of end and scene. The first path supplies the example and the route,
    // later ones only raise the count.
    auto [found, inserted] = problems_.try_emplace({end, scene});
    if (inserted) {
      const SceneTable& scenes = walk_->Scenes();
      found->second.end = end;
      found->second.scene = scenes.Scene(scene).nameScene;
      found->second.examplePath = walk_->PathText();
      // Played() covers the whole path, so scenes of other chapters are left out.
      for (const std::size_t s : walk_->Played())
        if (scenes.ChapterOf(s) == scenes.ChapterOf(scene)) found->second.route.push_back(scenes.Scene(s).nameScene);
    }
    ++found->second.times;
  }

  game::StoryBook& book_;
  Exploration& out_;
  DecisionWalk* walk_ = nullptr;
  std::vector<bool> reached_;
  std::unordered_map<std::uint64_t, std::string> edges_;
  std::map<std::pair<std::size_t, std::string>, devtools::ErrorPath> errorPaths_;
  std::map<std::pair<PathEnd, std::size_t>, PathProblem> problems_;
  std::vector<std::map<std::vector<std::size_t>, std::size_t>> routes_;  // per chapter: route -> infos_ index
  std::vector<RouteInfo> infos_;
  std::vector<std::size_t> routeStack_;  // routes of the chapters ended on the current path
  std::vector<devtools::ErrorPath*> errorStack_;  // error paths met on the current path (map nodes stay put)
  std::set<std::size_t> decisionScenes_;
  std::map<const game::Choices*, std::vector<bool>> offered_;  // values taken per choice
};

void Recorder::Finish() {
  const SceneTable& scenes = walk_->Scenes();
  for (std::size_t s = 0; s < scenes.Count(); ++s) {
    const game::StoryScene& scene = scenes.Scene(s);
    (reached_[s] ? out_.reached : out_.neverReached).push_back(scene.nameScene);
    out_.nodes.push_back({scene.nameScene, scenes.ChapterOf(s), scenes.PositionOf(s), reached_[s], scene.isLast,
                          decisionScenes_.contains(s)});
    // Values of every decision of the scene, offered on some path or not.
    for (const auto& item : scene.listStoryItems) {
      const auto* choice = item->As<game::Choices>();
      if (!choice) continue;
      // Computes the values now if no path offered the choice, so decisions in unreached scenes
      // are listed as well.
      const auto values = walk_->DecisionValues(*choice);
      if (values.size() < 2) continue;
      out_.nodes.back().decision = true;
      const auto taken = offered_.find(choice);
      for (std::size_t v = 0; v < values.size(); ++v)
        if (taken == offered_.end() || !taken->second[v]) out_.untakenValues.push_back({scene.nameScene, values[v].label});
    }
  }
  // The edges come from an unordered map, so their order means nothing until the sort below.
  for (const auto& [key, label] : edges_)
    out_.edges.push_back({static_cast<std::size_t>(key >> 32), static_cast<std::size_t>(key & 0xffffffffU), label, true});
  // What the scenes no path reaches would lead to, drawn but not taken.
  for (std::size_t s = 0; s < scenes.Count(); ++s) {
    if (reached_[s]) continue;
    // A record 21a leads to "scene_21a". A value that names no scene of the book draws no edge.
    for (const std::string& value : RecordsOf(scenes.Scene(s)))
      if (const auto target = scenes.Find("scene_" + value))
        out_.edges.push_back({s, *target, value, false});
  }
  std::sort(out_.edges.begin(), out_.edges.end(),
            [](const GraphEdge& a, const GraphEdge& b) { return std::tie(a.from, a.to) < std::tie(b.from, b.to); });
  // The entries can be moved out only because the walk is over: errorStack_ points into this map
  // while paths are played. Finish is therefore meant to run once.
  for (auto& [key, path] : errorPaths_) out_.errorPaths.push_back(std::move(path));
  for (auto& [key, problem] : problems_) out_.pathProblems.push_back(std::move(problem));
  for (const auto& chapter : book_.listChapter) out_.chapterNames.push_back(chapter.name);
  std::vector<ChapterRoutes> chapters(book_.listChapter.size());
  for (std::size_t c = 0; c < chapters.size(); ++c) chapters[c].chapter = book_.listChapter[c].name;
  for (RouteInfo& info : infos_) chapters[info.chapter].routes.push_back(std::move(info.route));
  // A chapter that no path brought to an end has no routes and is left out.
  for (ChapterRoutes& chapter : chapters)
    if (!chapter.routes.empty()) out_.chapters.push_back(std::move(chapter));
}

}  // namespace

// One finding of any kind is enough for false. Chapters without a route are not in the list, so
// the loop does not judge them; they show through the other lists, such as scenes never reached.
bool Exploration::Clean() const {
  if (hitLimit || !neverReached.empty() || !untakenValues.empty() || !errorPaths.empty() || !pathProblems.empty() ||
      !readErrors.empty())
    return false;
  for (const ChapterRoutes& chapter : chapters)
    for (const ChapterRoute& route : chapter.routes)
      if (!route.endsOnFinalScene || !route.earlyFinalScenes.empty() || !route.finishedMarked) return false;
  return true;
}

Exploration Explore(ErrorCollector& errors, const ExploreOptions& options) {
  Exploration out;
  out.limit = options.limit;
  game::StoryBook& book = *GlobalVariables::storyBook;
  Recorder recorder(book, out);
  // Read up front, so that the choices of scenes no path reaches are known.
  for (game::StoryChapter& chapter : book.listChapter) {
    for (game::StoryScene& scene : chapter.listStoryScene) {
      // A scene that already has items is taken as read, so its errors from that earlier reading
      // do not appear here.
      if (!scene.listStoryItems.empty()) continue;
      errors.Clear();
      game::Parser::ReadXMLScene(scene);
      for (const std::string& error : errors.Errors()) out.readErrors.push_back(scene.nameScene + ": " + error);
    }
  }
  errors.Clear();
  DecisionWalk walk(book, GlobalVariables::Prefs(), errors, recorder);
  recorder.Attach(walk);
  // Without this, a scene still empty after its read above would be read again when played, and
  // its errors listed twice.
  walk.ScenesReadAlready();
  walk.Run(options.start, options.limit);
  out.hitLimit = walk.HitLimit();
  // Finish still asks the walk for its scene table and decision values, so it must run before the
  // walk goes out of scope.
  recorder.Finish();
  return out;
}

// The switch has no default, so compilers can warn when a new kind of end lacks a name. The empty
// text after it serves values outside the enumeration.
std::string_view PathEndName(PathEnd end) {
  switch (end) {
    case PathEnd::StoryEnd: return "end of the story";
    case PathEnd::TheEndLine: return "THE END line";
    case PathEnd::SceneRepeated: return "scene played twice";
    case PathEnd::NoStartScene: return "chapter without a start scene";
    case PathEnd::NoAnswer: return "choice without answers";
  }
  return "";
}

}  // namespace devtools
