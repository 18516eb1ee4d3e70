// The decision walk: the story driver's steps over the reading cursor, with
// a fork at every decision and everything the fork changed put back after.
//
//   1. Scene table
//   2. Decision values
//   3. The walk: scenes, lines, choices, ends of scenes and chapters
//   4. Forks: what is saved and put back
#include "devtools/explore/DecisionWalk.h"

#include <algorithm>
#include <numeric>

#include "devtools/StorySession.h"
#include "progress/GlobalVariables.h"
#include "story/StoryBook.h"

namespace devtools {

namespace {

// All three texts are matched by whole-string equality, the first against a line's text and the
// other two against collected errors. A change of wording on either side would silently end the
// match.
constexpr std::string_view kTheEnd = "THE END !!!";
constexpr std::string_view kNoCheckRule = "Nije namestena Next_CHECK scena!!!";
constexpr std::string_view kNoCheck2Rule = "Nije namesten Check2 scena!!!";

using game::GlobalVariables;

// DecisionValues and RunActions share this filter, so answers are told apart by exactly the calls
// the walk carries out. It also guarantees that the action has a function and a first parameter,
// which both callers read without checking.
bool WritesRecord(const game::ActionStory& action) {
  if (!action.function || action.listParameter.empty()) return false;
  const std::string& f = *action.function;
  return f == "NextScene" || f == "NextSceneChose" || f == "Finished";
}

// The setter follows the type the variant holds, so an undone record gets its old type back. The
// last branch takes whatever is neither int nor float for a string; std::get would throw on
// another type.
void StoreValue(engine::PreferenceStore& store, const std::string& key, const engine::PreferenceValue& value) {
  if (const auto* number = std::get_if<std::int32_t>(&value)) store.SetInt(key, *number);
  else if (const auto* real = std::get_if<float>(&value)) store.SetFloat(key, *real);
  else store.SetString(key, std::get<std::string>(value));
}

}  // namespace

// ---- 1. Scene table ----

SceneTable::SceneTable(const game::StoryBook& book) {
  // The start is pushed before the scenes, so an empty chapter still has one. Chapters of 3, 0 and
  // 2 scenes give starts 0, 3, 3, and position 1 of the third chapter is index 4. The table keeps
  // pointers into the book, so its scene lists must not grow or move afterwards.
  for (std::size_t c = 0; c < book.listChapter.size(); ++c) {
    chapterStart_.push_back(scenes_.size());
    for (const game::StoryScene& scene : book.listChapter[c].listStoryScene) {
      byName_.emplace(scene.nameScene, scenes_.size());  // the first of a repeated name, as the rules find it
      scenes_.push_back(&scene);
      chapterOf_.push_back(c);
    }
  }
}

std::optional<std::size_t> SceneTable::Find(std::string_view sceneName) const {
  const auto found = byName_.find(std::string(sceneName));
  if (found == byName_.end()) return std::nullopt;
  return found->second;
}

// ---- 2. Decision values ----

std::span<const DecisionValue> DecisionWalk::DecisionValues(const game::Choices& choice) {
  // The map's elements stay in place when others are added, so a returned span remains valid while
  // deeper forks add their own choices. A choice without answers is cached too, as an empty list.
  auto [found, inserted] = values_.try_emplace(&choice);
  if (!inserted) return found->second;
  std::vector<DecisionValue>& values = found->second;
  // What each answer writes, in the order the driver runs it: the reply's
  // first line, the answer's own calls, then the reply's other lines.
  std::vector<std::vector<std::pair<std::string, std::string>>> signatures;
  for (std::size_t a = 0; a < choice.listAnswers.size(); ++a) {
    const game::Answer& answer = choice.listAnswers[a];
    std::vector<std::pair<std::string, std::string>> writes;
    auto add = [&](const std::vector<game::ActionStory>& actions) {
      for (const game::ActionStory& action : actions)
        if (WritesRecord(action)) writes.emplace_back(*action.function, action.listParameter.front());
    };
    const game::Response* reply = nullptr;
    // A negative or too large id means the answer has no reply; its own calls are then all it
    // writes.
    if (answer.idResponse >= 0 && static_cast<std::size_t>(answer.idResponse) < choice.listResponses.size())
      reply = &choice.listResponses[static_cast<std::size_t>(answer.idResponse)];
    if (reply && !reply->listLines.empty()) add(reply->listLines.front().actions);
    add(answer.actions);
    if (reply)
      for (std::size_t l = 1; l < reply->listLines.size(); ++l) add(reply->listLines[l].actions);
    // The whole ordered list is compared, so the same writes in another order make another value.
    // Answers writing 21a, 21a and 21b give two values, with answers 0 and 2.
    if (std::find(signatures.begin(), signatures.end(), writes) != signatures.end()) continue;
    signatures.push_back(writes);

    DecisionValue value;
    value.answer = a;
    value.label = "(no record)";
    // NextScene is looked at last so that it overrides NextSceneChose, and within one function the
    // last write wins. An answer that writes only Finished keeps "(no record)".
    for (const char* function : {"NextSceneChose", "NextScene"})
      for (const auto& [f, parameter] : writes)
        if (f == function) value.label = parameter;
    const char last = value.label.empty() ? '\0' : value.label.back();
    // "21a" gives 'a'. "(no record)" ends in a bracket, so the third answer, index 2, gives 'c'.
    // The cap at 25 keeps the letter from running past 'z'.
    value.letter = last >= 'a' && last <= 'd' ? last : static_cast<char>('a' + std::min<std::size_t>(a, 25));
    values.push_back(std::move(value));
  }
  return values;
}

// ---- 3. The walk ----

DecisionWalk::DecisionWalk(game::StoryBook& book, engine::PreferenceStore& store, ErrorCollector& errors,
                           WalkObserver& observer)
    : book_(book), store_(store), errors_(errors), observer_(observer), scenes_(book) {
  // A scene that already holds items counts as read. The others are read when a path first opens
  // them.
  read_.assign(scenes_.Count(), false);
  playing_.assign(scenes_.Count(), false);
  for (std::size_t s = 0; s < scenes_.Count(); ++s) read_[s] = !scenes_.Scene(s).listStoryItems.empty();
}

void DecisionWalk::Run(const CursorPosition& position, std::size_t limit) {
  limit_ = limit;
  book_.currentChapter = position.chapter;
  book_.currentScene = position.scene;
  book_.currentStoryItem = position.item;
  book_.currentLine = position.line;
  book_.currentAnswerIndex = position.answer;
  errors_.Clear();
  // Tested before anything asks for the current scene index, because SceneTable::IndexOf does no
  // range check. With no scene to name, the end is reported with index 0.
  if (!book_.GetCurrentScene()) {
    EndPath(PathEnd::NoStartScene, 0);
    return;
  }
  // A saved game resumes inside its scene; it is read and played from there.
  Walk(Step::OpenScene);
}

std::size_t DecisionWalk::CurrentSceneIndex() const {
  return scenes_.IndexOf(book_.currentChapter, book_.currentScene);
}

// A straight stretch of story runs in this loop, and only Fork calls back into Walk. The call
// depth therefore grows with the open decisions on a path, not with its lines or scenes.
void DecisionWalk::Walk(Step step) {
  while (!stopped_) {
    switch (step) {
      case Step::OpenScene: step = OpenScene(); break;
      case Step::Show: step = ShowCurrent(); break;
      case Step::Next:
        book_.currentLine = game::NextPosition(book_.currentLine);
        step = ShowCurrent();
        break;
      case Step::Offer: {
        const std::size_t scene = CurrentSceneIndex();
        // The Offer step comes only from ShowCurrent, which has just seen that the current item is
        // a choice, so the cast result is used unchecked.
        const auto& choice = *book_.GetCurrentStoryItem()->As<game::Choices>();
        const std::span<const DecisionValue> values = DecisionValues(choice);
        observer_.DecisionOffered(scene, choice, values);
        // The first answer always makes a value, so the list is empty only when the choice has no
        // answers at all.
        if (values.empty()) {
          pendingEnd_ = PathEnd::NoAnswer;
          endScene_ = scene;
          step = Step::End;
        } else if (values.size() == 1) {
          // A flavour choice: any answer leads to the same place.
          step = Answer(values.front().answer);
        } else {
          // Fork plays every value through to its path's end and then puts the cursor back, so
          // nothing is left to continue here.
          Fork(choice, values);
          return;
        }
        break;
      }
      case Step::End: EndPath(pendingEnd_, endScene_); return;
    }
  }
}

DecisionWalk::Step DecisionWalk::OpenScene() {
  const std::size_t scene = CurrentSceneIndex();
  endScene_ = scene;
  // A repeated scene is turned away before it is marked or added to played_. Restore can then
  // unmark by position in played_ without clearing the mark of the first visit.
  if (playing_[scene]) {
    pendingEnd_ = PathEnd::SceneRepeated;
    return Step::End;
  }
  playing_[scene] = true;
  played_.push_back(scene);
  // With stopped_ set, the loop in Walk exits before it handles the End step, so this path is
  // neither reported nor counted.
  if (!observer_.SceneStarts(scene)) {
    stopped_ = true;
    return Step::End;
  }
  // Restore leaves read_ alone: a scene's content is the same on every path, so one read and one
  // report serve the whole walk.
  if (!read_[scene]) {
    read_[scene] = true;
    errors_.Clear();
    book_.ReadCurrentScene();
    if (!errors_.Errors().empty()) observer_.ReadErrors(scene, errors_.Errors());
  }
  // A choice answered on another path is offered again here.
  ForgetAnswersFrom(0);
  return Step::Show;
}

// The driver's Show(GetCurrentLine()): a line with its actions, the answers
// of a choice whose question was shown, or the next item; past the last
// item the end of the scene, at once.
DecisionWalk::Step DecisionWalk::ShowCurrent() {
  while (true) {
    // A line is asked for before the item type, so a choice is offered only once it has no line
    // left to show. Without a line or a choice the loop moves on to the next item.
    if (const game::Line* line = book_.GetCurrentLine()) {
      // The actions run before the text is tested, so records written by the closing line itself
      // are in the store when the path ends.
      RunActions(line->actions);
      if (line->textLine == kTheEnd) {
        pendingEnd_ = PathEnd::TheEndLine;
        endScene_ = CurrentSceneIndex();
        return Step::End;
      }
      return Step::Next;
    }
    if (book_.GetCurrentType() == game::StoryItemType::Choices) return Step::Offer;
    if (!book_.GetNextStoryItem()) return EndOfScene();
  }
}

DecisionWalk::Step DecisionWalk::EndOfScene() {
  // Taken before GetNextScene moves the cursor; afterwards CurrentSceneIndex names the scene that
  // follows.
  const std::size_t from = CurrentSceneIndex();
  endScene_ = from;
  // Emptied so that the messages below can only come from the branching rules for this scene.
  // Other messages they log are passed over.
  errors_.Clear();
  const game::StoryScene* next = book_.GetNextScene();
  for (const std::string& error : errors_.Errors())
    if (error == kNoCheckRule || error == kNoCheck2Rule) observer_.ErrorPath(from, error);
  if (next) {
    observer_.SceneFollows(from, CurrentSceneIndex());
    return Step::OpenScene;
  }
  const std::size_t chapter = scenes_.ChapterOf(from);
  // The route is the tail of played_. With scenes 0, 2, 3, 7 played and chapterStart_ at 2, it is
  // 3, 7. It must be reported before chapterStart_ moves on to the next chapter.
  observer_.ChapterEnds(chapter, std::span(played_).subspan(chapterStart_));
  const game::StoryChapter* following = book_.GetNextChapter();
  if (!following || following->state == game::ChapterStatus::End ||
      following->state == game::ChapterStatus::Promotion) {
    pendingEnd_ = PathEnd::StoryEnd;
    return Step::End;
  }
  chapterStart_ = played_.size();
  // The menu opens the scene under the cursor, with the chapter's start rule.
  if (!book_.GetCurrentScene()) {
    pendingEnd_ = PathEnd::NoStartScene;
    return Step::End;
  }
  observer_.SceneFollows(from, CurrentSceneIndex());
  return Step::OpenScene;
}

void DecisionWalk::RunActions(const std::vector<game::ActionStory>& actions) {
  for (const game::ActionStory& action : actions) {
    if (!WritesRecord(action)) continue;
    const std::string& function = *action.function;
    const std::string& parameter = action.listParameter.front();
    if (function == "Finished") {
      Remember("Finished_" + parameter);
      GlobalVariables::SetFinished(parameter);
      continue;
    }
    const game::StoryScene* scene = book_.GetCurrentScene();
    if (!scene) continue;  // the setter logs it and writes nothing
    // The old value has to be saved before the setter overwrites it, under the very key the setter
    // writes, or Restore cannot undo it. NextScene in scene_20 is kept as "NextScene_scene_20".
    Remember(function + "_" + scene->nameScene);
    if (function == "NextScene") GlobalVariables::SetNextScene(parameter);
    else GlobalVariables::SetNextSceneChose(parameter);
  }
}

void DecisionWalk::Remember(std::string key) {
  // Read before the key is moved into the log. An empty optional records that the key did not
  // exist, which tells Restore to delete it instead of storing a value.
  std::optional<engine::PreferenceValue> previous = store_.Get(key);
  undo_.push_back({std::move(key), std::move(previous)});
}

// ---- 4. Forks ----

void DecisionWalk::Fork(const game::Choices& choice, std::span<const DecisionValue> values) {
  const std::size_t scene = CurrentSceneIndex();
  std::vector<std::size_t> order(values.size());
  std::iota(order.begin(), order.end(), 0);
  // The order starts as 0, 1, 2 and so on, and the observer may rearrange it. Its entries are used
  // as indices into values without a check.
  observer_.Order(order, values);
  const Mark mark = Save();
  for (const std::size_t v : order) {
    // Pushed before Answer runs, because the answer alone can end the scene or chapter, and the
    // observer must already see this decision then.
    decisions_.push_back({scene, &choice, v});
    Walk(Answer(values[v].answer));
    decisions_.pop_back();
    // Also done after the last value and before the stop test, so the caller gets back the state
    // it had at the fork.
    Restore(mark);
    if (stopped_) return;
  }
}

// The driver's ChoseAnswer: the first reply line (or what follows an empty
// reply, up to the end of the scene) is shown before the answer's own calls run.
DecisionWalk::Step DecisionWalk::Answer(std::size_t answer) {
  const std::vector<game::ActionStory> actions = book_.SetAnswer(static_cast<std::int32_t>(answer));
  // RunActions files NextScene and NextSceneChose under the scene the cursor is in at that moment,
  // and a later write replaces an earlier one. Swapping these two calls could change both the key
  // and the value that remains.
  const Step step = ShowCurrent();
  RunActions(actions);
  return step;
}

// StoryEnd needs no chapter report here, since EndOfScene has already made it. A repeated scene or
// a choice without answers ends the path with its chapter unfinished, so no route is reported.
void DecisionWalk::EndPath(PathEnd end, std::size_t scene) {
  // The story stops inside this chapter: its route ends here.
  if (end == PathEnd::TheEndLine) observer_.ChapterEnds(scenes_.ChapterOf(scene), std::span(played_).subspan(chapterStart_));
  observer_.PathEnds(end, scene);
  // The count rises first: with a limit of 3 the third path is still reported in full, then the
  // walk stops.
  if (++pathsEnded_ >= limit_) {
    hitLimit_ = true;
    stopped_ = true;
  }
}

// The undo log and the played list only grow between a fork and its return, so their sizes are
// enough to cut them back later.
DecisionWalk::Mark DecisionWalk::Save() {
  return {{book_.currentChapter, book_.currentScene, book_.currentStoryItem, book_.currentLine,
           book_.currentAnswerIndex},
          undo_.size(),
          played_.size(),
          chapterStart_,
          observer_.SaveState()};
}

void DecisionWalk::Restore(const Mark& mark) {
  // Undone newest first, so a key written twice ends at its oldest state: absent, then 21a, then
  // 21b goes back to 21a and is then deleted.
  while (undo_.size() > mark.undo) {
    const Undo& undo = undo_.back();
    if (undo.previous) StoreValue(store_, undo.key, *undo.previous);
    else store_.DeleteKey(undo.key);
    undo_.pop_back();
  }
  // The marks are cleared while played_ still holds the scene numbers that the resize drops.
  for (std::size_t i = mark.played; i < played_.size(); ++i) playing_[played_[i]] = false;
  played_.resize(mark.played);
  chapterStart_ = mark.chapterStart;
  observer_.RestoreState(mark.observer);
  book_.currentChapter = mark.cursor.chapter;
  book_.currentScene = mark.cursor.scene;
  book_.currentStoryItem = mark.cursor.item;
  book_.currentLine = mark.cursor.line;
  book_.currentAnswerIndex = mark.cursor.answer;
  // Needs the cursor already put back, since it works on the current scene. Choices before the
  // fork's item keep their answers, which belong to the shared part of the path.
  ForgetAnswersFrom(book_.currentStoryItem);
}

void DecisionWalk::ForgetAnswersFrom(std::int32_t item) {
  const game::StoryScene& scene = scenes_.Scene(CurrentSceneIndex());
  // A negative item is raised to 0; cast directly it would become a huge index and the loop would
  // skip the whole scene.
  for (std::size_t i = static_cast<std::size_t>(std::max(item, 0)); i < scene.listStoryItems.size(); ++i)
    if (auto* choice = scene.listStoryItems[i]->As<game::Choices>()) choice->selectedAnswer = nullptr;
}

std::vector<engine::PreferenceEntry> DecisionWalk::Writes() const {
  std::vector<engine::PreferenceEntry> writes;
  for (const Undo& undo : undo_) {
    // A key is listed once, where it was first written, with the value the store holds now. Writes
    // to A, B and A again give A, B with A's latest value.
    if (std::any_of(writes.begin(), writes.end(), [&](const auto& e) { return e.key == undo.key; })) continue;
    if (auto value = store_.Get(undo.key)) writes.push_back({undo.key, std::move(*value)});
  }
  return writes;
}

std::string DecisionWalk::PathText(std::size_t count) const {
  std::string text;
  const std::size_t n = std::min(count, decisions_.size());
  for (std::size_t i = 0; i < n; ++i) {
    const TakenDecision& d = decisions_[i];
    if (!text.empty()) text += ", ";
    // The lookup cannot fail: a decision is only pushed by Fork, whose values were computed and
    // cached just before.
    text += scenes_.Scene(d.scene).nameScene + "=" + values_.at(d.choice)[d.value].label;
  }
  return text;
}

}  // namespace devtools
