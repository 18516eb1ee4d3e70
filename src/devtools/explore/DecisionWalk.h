#pragma once
// Plays every combination of decisions through the story core alone: the
// book and scene readers, the reading cursor, the branching rules, and the
// story driver's order of events (a line's actions when it is shown; at a
// choice the first reply line before the answer's own actions; the next
// scene from the branching rules when a scene is exhausted; the next
// chapter when there is none). No engine scene is built.
//
// A decision is a choice whose answers write different branch records
// (NextScene, NextSceneChose, Finished); its distinct outcomes are its
// values. Answers that write the same are one value, so a flavour choice
// does not multiply the walk. Decisions form a tree, walked depth first
// with the prefix shared: at each fork the cursor, the records written
// since (an undo log over the store) and the path's own bookkeeping are
// put back, and the next value is played from the fork, never from the
// start of the story.
//
// The walk reads and writes the story state's store (GlobalVariables);
// tools hand it one that lives in memory.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace game {
class ActionStory;
class Choices;
class StoryBook;
struct StoryScene;
}  // namespace game

namespace devtools {

class ErrorCollector;

struct CursorPosition {
  std::int32_t chapter = 0;
  std::int32_t scene = 0;
  std::int32_t item = 0;
  std::int32_t line = 0;
  std::int32_t answer = -1;
};

// Every scene of the book under one index, chapter by chapter.
class SceneTable {
 public:
  explicit SceneTable(const game::StoryBook& book);

  std::size_t Count() const { return scenes_.size(); }
  std::size_t IndexOf(std::int32_t chapter, std::int32_t position) const {
    return chapterStart_[static_cast<std::size_t>(chapter)] + static_cast<std::size_t>(position);
  }
  std::optional<std::size_t> Find(std::string_view sceneName) const;
  const game::StoryScene& Scene(std::size_t index) const { return *scenes_[index]; }
  std::size_t ChapterOf(std::size_t index) const { return chapterOf_[index]; }
  std::size_t PositionOf(std::size_t index) const { return index - chapterStart_[chapterOf_[index]]; }

 private:
  std::vector<const game::StoryScene*> scenes_;
  std::vector<std::size_t> chapterOf_;
  std::vector<std::size_t> chapterStart_;
  std::unordered_map<std::string, std::size_t> byName_;
};

// One distinct outcome of a choice.
struct DecisionValue {
  std::string label;       // the NextScene value it writes, else NextSceneChose's, else "(no record)"
  std::size_t answer = 0;  // the first answer (0-based) that gives it
  char letter = 'a';       // the label's final letter a-d, else the answer's position as a letter
};

struct TakenDecision {
  std::size_t scene = 0;  // scene index
  const game::Choices* choice = nullptr;
  std::size_t value = 0;  // into DecisionValues(choice)
};

enum class PathEnd {
  StoryEnd,       // past the last chapter, on the End entry or a promotion entry
  TheEndLine,     // a line "THE END !!!": the story stops there
  SceneRepeated,  // the route came back to a scene already played
  NoStartScene,   // a chapter whose start position names no scene
  NoAnswer,       // a choice without answers: the panel opens empty
};

// What the walk reports as it goes. Scene numbers are SceneTable indices.
class WalkObserver {
 public:
  virtual ~WalkObserver() = default;
  // The scene is about to be played; false stops the whole walk.
  virtual bool SceneStarts(std::size_t /*scene*/) { return true; }
  virtual void SceneFollows(std::size_t /*from*/, std::size_t /*to*/) {}
  // The branching rules logged one of their error paths after the scene.
  virtual void ErrorPath(std::size_t /*scene*/, const std::string& /*message*/) {}
  // Reading the scene's file logged errors.
  virtual void ReadErrors(std::size_t /*scene*/, std::span<const std::string> /*errors*/) {}
  // A chapter's route is over: its scenes in playing order.
  virtual void ChapterEnds(std::size_t /*chapter*/, std::span<const std::size_t> /*route*/) {}
  virtual void PathEnds(PathEnd /*end*/, std::size_t /*scene*/) {}
  virtual void DecisionOffered(std::size_t /*scene*/, const game::Choices& /*choice*/,
                               std::span<const DecisionValue> /*values*/) {}
  // The order in which the values of a decision are tried (indices into values).
  virtual void Order(std::vector<std::size_t>& /*order*/, std::span<const DecisionValue> /*values*/) {}
  // At a fork the observer's own path state is saved, and put back after each value.
  virtual std::size_t SaveState() { return 0; }
  virtual void RestoreState(std::size_t /*state*/) {}
};

class DecisionWalk {
 public:
  DecisionWalk(game::StoryBook& book, engine::PreferenceStore& store, ErrorCollector& errors, WalkObserver& observer);

  // Plays on from position (the cursor as a saved game holds it) until every
  // path has ended, the observer stopped the walk or `limit` paths ended.
  void Run(const CursorPosition& position, std::size_t limit = kDefaultLimit);
  static constexpr std::size_t kDefaultLimit = 1'000'000;

  // Whether the walk ended at the limit with paths left unplayed.
  bool HitLimit() const { return hitLimit_; }
  std::size_t PathsEnded() const { return pathsEnded_; }

  // While an observer call runs: the path so far.
  std::span<const TakenDecision> Decisions() const { return decisions_; }
  std::span<const std::size_t> Played() const { return played_; }
  // Every key written on the path so far, with its value now, in the order
  // first written.
  std::vector<engine::PreferenceEntry> Writes() const;
  // "scene_20=21a, scene_22a=23a", up to the first `count` decisions (all by default).
  std::string PathText(std::size_t count = static_cast<std::size_t>(-1)) const;

  const SceneTable& Scenes() const { return scenes_; }
  // Every scene was read before the walk (its errors reported then): none is read again.
  void ScenesReadAlready() { read_.assign(read_.size(), true); }
  // The values of a choice, computed once.
  std::span<const DecisionValue> DecisionValues(const game::Choices& choice);

 private:
  enum class Step { OpenScene, Show, Next, Offer, End };
  struct Mark {
    CursorPosition cursor;
    std::size_t undo = 0;
    std::size_t played = 0;
    std::size_t chapterStart = 0;
    std::size_t observer = 0;
  };
  struct Undo {
    std::string key;
    std::optional<engine::PreferenceValue> previous;
  };

  void Walk(Step step);
  Step OpenScene();
  Step ShowCurrent();
  Step EndOfScene();
  Step Answer(std::size_t answer);
  void Fork(const game::Choices& choice, std::span<const DecisionValue> values);
  void RunActions(const std::vector<game::ActionStory>& actions);
  void Remember(std::string key);
  void EndPath(PathEnd end, std::size_t scene);
  Mark Save();
  void Restore(const Mark& mark);
  void ForgetAnswersFrom(std::int32_t item);
  std::size_t CurrentSceneIndex() const;

  game::StoryBook& book_;
  engine::PreferenceStore& store_;
  ErrorCollector& errors_;
  WalkObserver& observer_;
  SceneTable scenes_;
  std::unordered_map<const game::Choices*, std::vector<DecisionValue>> values_;
  std::vector<bool> read_;
  std::vector<bool> playing_;  // on the current path
  std::vector<std::size_t> played_;
  std::size_t chapterStart_ = 0;  // where the current chapter's route begins in played_
  std::vector<TakenDecision> decisions_;
  std::vector<Undo> undo_;
  PathEnd pendingEnd_ = PathEnd::StoryEnd;
  std::size_t endScene_ = 0;  // the scene the pending end happened in
  std::size_t limit_ = kDefaultLimit;
  std::size_t pathsEnded_ = 0;
  bool stopped_ = false;
  bool hitLimit_ = false;
};

}  // namespace devtools
