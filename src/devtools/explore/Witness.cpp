/*
 * Finds a decision path to a named scene by walking the book with an observer that waits for it,
 * and writes what that path left behind into a store. FindWitnessFor sets up a session and reads
 * the book, then hands over to FindWitness, which expects the book to be in GlobalVariables
 * already. The result carries either a witness or the reason for its absence; ApplyWitness takes
 * the witness from there.
 */
#include "devtools/explore/Witness.h"

#include <algorithm>

#include "devtools/StorySession.h"
#include "progress/GlobalVariables.h"
#include "story/StoryBook.h"

namespace devtools {

namespace {

// The walk takes its observer when it is built, and the observer needs the walk to describe the
// path, so the link back is made afterwards. Attach must come before Run, since SceneStarts uses
// walk_ without a test.
class WitnessFinder final : public WalkObserver {
 public:
  WitnessFinder(std::size_t target, std::optional<char> preferred) : target_(target), preferred_(preferred) {}
  void Attach(const DecisionWalk& walk) { walk_ = &walk; }

  bool SceneStarts(std::size_t scene) override {
    if (scene != target_) return true;
    const SceneTable& scenes = walk_->Scenes();
    Witness found;
    found.scene = scenes.Scene(scene).nameScene;
    found.position.chapter = static_cast<std::int32_t>(scenes.ChapterOf(scene));
    found.position.scene = static_cast<std::int32_t>(scenes.PositionOf(scene));
    found.writes = walk_->Writes();
    found.path = walk_->PathText();
    const auto played = walk_->Played();
    // The target itself is the last scene played and is left out: three scenes played give a route
    // of two. Writing i + 1 < size() instead of i < size() - 1 keeps an empty list from wrapping
    // around.
    for (std::size_t i = 0; i + 1 < played.size(); ++i) found.route.push_back(scenes.Scene(played[i]).nameScene);
    witness = std::move(found);
    return false;
  }

  // Order holds indices into values. The stable partition keeps the answer order within both
  // groups: letters a, b, c with b preferred turn 0, 1, 2 into 1, 0, 2. A letter that no value has
  // changes nothing.
  void Order(std::vector<std::size_t>& order, std::span<const DecisionValue> values) override {
    if (!preferred_) return;
    std::stable_partition(order.begin(), order.end(), [&](std::size_t v) { return values[v].letter == *preferred_; });
  }

  std::optional<Witness> witness;

 private:
  std::size_t target_;
  std::optional<char> preferred_;
  const DecisionWalk* walk_ = nullptr;
};

}  // namespace

WitnessSearch FindWitness(ErrorCollector& errors, std::string_view sceneName, std::optional<char> preferred,
                          std::size_t limit) {
  game::StoryBook& book = *game::GlobalVariables::storyBook;
  const SceneTable scenes(book);
  const std::optional<std::size_t> target = scenes.Find(sceneName);
  // An unknown name ends here, before the cost of a walk.
  if (!target) return {std::nullopt, std::string(sceneName) + " is not a scene of the book"};
  WitnessFinder finder(*target, preferred);
  DecisionWalk walk(book, game::GlobalVariables::Prefs(), errors, finder);
  finder.Attach(walk);
  walk.Run({}, limit);
  if (finder.witness) return {std::move(finder.witness), {}};
  const std::string chapter = book.listChapter[scenes.ChapterOf(*target)].name;
  // At the limit the walk has not tried everything, so this message claims less than the one
  // below, which speaks for all paths.
  if (walk.HitLimit())
    return {std::nullopt, "no path to " + std::string(sceneName) + " among the first " +
                              std::to_string(walk.PathsEnded()) + " playthroughs"};
  return {std::nullopt, "no decision path reaches " + std::string(sceneName) + " (chapter " + chapter +
                            ", position " + std::to_string(scenes.PositionOf(*target)) + "): none of the " +
                            std::to_string(walk.PathsEnded()) + " playthroughs from the start of the story plays it"};
}

WitnessSearch FindWitnessFor(const std::filesystem::path& content, const std::vector<engine::PreferenceEntry>& stored,
                             std::string_view sceneName, std::optional<char> preferred) {
  StorySession session(content, stored);
  session.ReadBook();
  // One error in reading the book is enough to give up the search; the first one stands for the
  // rest.
  if (!session.BookErrors().empty()) return {std::nullopt, "the book does not read: " + session.BookErrors().front()};
  return FindWitness(session.Errors(), sceneName, preferred);
}

bool ApplyWitness(engine::PreferenceStore& store, const Witness& witness, std::string& problem) {
  // The last branch takes whatever is neither integer nor float for a string, and std::get throws
  // if it is not. A new kind of value needs a branch of its own.
  for (const engine::PreferenceEntry& entry : witness.writes) {
    if (const auto* number = std::get_if<std::int32_t>(&entry.value)) store.SetInt(entry.key, *number);
    else if (const auto* real = std::get_if<float>(&entry.value)) store.SetFloat(entry.key, *real);
    else store.SetString(entry.key, std::get<std::string>(entry.value));
  }
  // Written after the path's entries, so the witness's position wins over a cursor key among them.
  store.SetInt("currentChapter", witness.position.chapter);
  store.SetInt("currentScene", witness.position.scene);
  store.SetInt("currentStoryItem", 0);
  store.SetInt("currentAnswer", -1);
  store.SetInt("currentLine", 0);
  // Without it the next build of the book takes the position for one of an
  // older layout and sends the player back to the first chapter.
  if (!store.HasKey("startPart2")) store.SetInt("startPart2", 1);
  if (store.Save()) return true;
  // The fallback text makes sure that a false result comes with a reason.
  problem = store.Problem().empty() ? "the store could not be saved" : store.Problem();
  return false;
}

}  // namespace devtools
