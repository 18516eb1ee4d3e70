/*
 * Holds a set of stored entries against the book and plays on from the saved position, gathering
 * whatever does not fit as lines of text. ReplaySave builds the book in a session over those
 * entries and has CheckKeys compare the keys with it. Then it resolves chapter, scene, item and
 * answer in turn, each an index into the one before, and returns early when the story is over or a
 * chapter, scene or answer does not exist. Otherwise Explore plays on and its results join the
 * same report.
 */
#include "devtools/saves/SaveReplay.h"

#include "devtools/StorySession.h"
#include "platform/text/Numbers.h"
#include "progress/GlobalVariables.h"
#include "story/StoryBook.h"

namespace devtools {

namespace {

// A key can match just one of the two record prefixes, since they differ right after "NextScene".
// The order of the tests therefore does not matter.
constexpr std::string_view kRecord = "NextScene_";
constexpr std::string_view kSecondRecord = "NextSceneChose_";
constexpr std::string_view kChapterStatus = "ChapterStatus_";
constexpr std::string_view kFinished = "Finished_";

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Adds at most one finding for an entry. Keys with none of the four prefixes are passed over
// without a word.
void CheckKeys(const game::StoryBook& book, const std::vector<engine::PreferenceEntry>& stored,
               std::vector<std::string>& findings) {
  const SceneTable scenes(book);
  const auto chapters = static_cast<std::int32_t>(book.listChapter.size());
  for (const engine::PreferenceEntry& entry : stored) {
    const std::string_view key = entry.key;
    // Null when the value is not a string; the branch records below depend on that.
    const auto* text = std::get_if<std::string>(&entry.value);
    if (key.starts_with(kChapterStatus)) {
      const auto index = platform::ParseInt32(key.substr(kChapterStatus.size()));
      const auto* state = std::get_if<std::int32_t>(&entry.value);
      // The index must lie below the number of chapters: with 3 entries, 0 to 2 pass and 3 is
      // reported. The state must lie between 0 and Promotion, so a state added to the enum after
      // Promotion would be reported until this bound moves.
      if (!index || *index < 0 || *index >= chapters)
        findings.push_back("chapter state " + Quoted(key) + " names no chapter of the book (it has " +
                           std::to_string(chapters) + " entries)");
      else if (!state || *state < 0 || *state > static_cast<std::int32_t>(game::ChapterStatus::Promotion))
        findings.push_back("chapter state " + Quoted(key) + " holds no chapter state");
      continue;
    }
    if (key.starts_with(kFinished)) {
      const std::string_view chapter = key.substr(kFinished.size());
      bool found = false;
      // The name has to match exactly, as the key carries the chapter's name and not its index.
      for (const auto& c : book.listChapter) found = found || c.name == chapter;
      if (!found) findings.push_back("finished mark " + Quoted(key) + " names no chapter of the book");
      continue;
    }
    const bool record = key.starts_with(kRecord);
    if (!record && !key.starts_with(kSecondRecord)) continue;
    // What follows the prefix is a full scene name: "NextScene_scene_20" gives "scene_20".
    const std::string_view scene = key.substr(record ? kRecord.size() : kSecondRecord.size());
    if (!scenes.Find(scene)) {
      findings.push_back("branch record " + Quoted(key) + " belongs to " + std::string(scene) +
                         ", which is no longer a scene of the book");
      continue;
    }
    if (!text) {
      findings.push_back("branch record " + Quoted(key) + " is not a text");
      continue;
    }
    // These two values name no scene. Any other is the target's name without its prefix, so "21a"
    // is looked up as "scene_21a".
    if (*text == "Check" || *text == "Check2") continue;
    if (!scenes.Find("scene_" + *text))
      findings.push_back("branch record " + Quoted(key) + " = " + Quoted(*text) + " names scene_" + *text +
                         ", which is no longer a scene of the book");
  }
}

}  // namespace

SaveReport ReplaySave(const std::filesystem::path& content, const std::vector<engine::PreferenceEntry>& stored,
                      std::size_t limit) {
  SaveReport report;
  StorySession session(content, stored);
  game::StoryBook& book = session.BuildAsTheGameDoes();
  // Copied into the report now, because the collector is cleared further down.
  for (const std::string& error : session.BookErrors()) report.findings.push_back("building the book: " + error);
  CheckKeys(book, stored, report.findings);

  // Taken before the current scene is fetched and read. Item, line and answer come from this copy
  // from here on, while the scene position is read from the book again.
  const CursorPosition position{book.currentChapter, book.currentScene, book.currentStoryItem, book.currentLine,
                                book.currentAnswerIndex};
  const auto chapters = static_cast<std::int32_t>(book.listChapter.size());
  report.position = "chapter position " + std::to_string(position.chapter);
  // A position equal to the number of entries is let through, as it means the end and is handled
  // next. With 12 entries, 12 is the end, while 13 and -1 are outside.
  if (position.chapter < 0 || position.chapter > chapters) {
    report.findings.push_back("the saved chapter position " + std::to_string(position.chapter) +
                              " lies outside the book's " + std::to_string(chapters) +
                              " entries; the game starts the story again");
    return report;
  }
  if (position.chapter == chapters) {
    report.atEnd = true;
    report.position = "the end of the story";
    return report;
  }
  const game::StoryChapter& chapter = book.listChapter[static_cast<std::size_t>(position.chapter)];
  report.position = "chapter " + chapter.name;
  // The story can also end on an entry of its own in the chapter list. Such an entry counts as the
  // end whatever the scene position says.
  if (chapter.state == game::ChapterStatus::End || chapter.state == game::ChapterStatus::Promotion) {
    report.atEnd = true;
    report.position += " (the end of the story)";
    return report;
  }
  // Leaves the collector empty, so that the errors listed after ReadCurrentScene belong to that
  // scene alone and those from building the book are not reported twice.
  session.Errors().Clear();
  game::StoryScene* scene = book.GetCurrentScene();
  if (!scene) {
    report.findings.push_back("scene position " + std::to_string(book.currentScene) + " is past the " +
                              std::to_string(chapter.listStoryScene.size()) + " scenes of chapter " + chapter.name);
    return report;
  }
  report.position += ", " + scene->nameScene + " (scene position " + std::to_string(book.currentScene) + "), item " +
                     std::to_string(position.item) + ", line " + std::to_string(position.line) +
                     (position.answer >= 0 ? ", answer " + std::to_string(position.answer) : "");
  book.ReadCurrentScene();
  for (const std::string& error : session.Errors().Errors())
    report.findings.push_back(scene->nameScene + " does not read: " + error);
  // Counted after ReadCurrentScene, so that the number reflects the scene as just read.
  const auto items = static_cast<std::int32_t>(scene->listStoryItems.size());
  report.playable = items > 0;
  if (position.item < 0 || position.item >= items) {
    // Unlike the other positions out of range, this one does not end the replay: the finding is
    // noted and the walk below still starts from it.
    report.findings.push_back("item " + std::to_string(position.item) + " is past the " + std::to_string(items) +
                              " items of " + scene->nameScene + "; the story goes on with the scene after it");
  } else if (const auto* choice = scene->listStoryItems[static_cast<std::size_t>(position.item)]->As<game::Choices>();
             choice && position.answer >= static_cast<std::int32_t>(choice->listAnswers.size())) {
    // Just a choice has its answer checked; other items pass with any value. The number of answers
    // is cast to a signed type so that -1, no answer chosen, stays below it; compared as unsigned
    // it would look like a huge index. With 3 answers, -1 to 2 pass and 3 is reported.
    report.findings.push_back("answer " + std::to_string(position.answer) + " is past the " +
                              std::to_string(choice->listAnswers.size()) + " answers of item " +
                              std::to_string(position.item) + " of " + scene->nameScene);
    return report;
  }

  // Played on with the stored records, every decision still to come.
  ExploreOptions options;
  options.start = {book.currentChapter, book.currentScene, position.item, position.line, position.answer};
  options.limit = limit;
  // Explore works on the book that the session put in place, so the session has to live until this
  // returns.
  const Exploration onward = Explore(session.Errors(), options);
  report.playthroughs = onward.playthroughs;
  report.completed = onward.completed;
  // The counts above then cover just the paths walked up to the limit.
  if (onward.hitLimit)
    report.findings.push_back("stopped after " + std::to_string(limit) + " playthroughs from the saved position");
  for (const auto& path : onward.errorPaths)
    report.findings.push_back("from here, after " + path.scene + ": \"" + path.message + "\" on " +
                              std::to_string(path.times) + " playthroughs");
  for (const auto& problem : onward.pathProblems)
    report.findings.push_back("from here, " + std::string(PathEndName(problem.end)) + ": " + problem.scene + " on " +
                              std::to_string(problem.times) + " playthroughs");
  // Reports routes that stop on a scene that is not final. The test for an empty route comes
  // before back(), which must not be called on an empty vector.
  for (const auto& routes : onward.chapters)
    for (const auto& route : routes.routes)
      if (!route.endsOnFinalScene && !route.scenes.empty())
        report.findings.push_back("from here, chapter " + routes.chapter + " ends on " + route.scenes.back() +
                                  ", which is not a final scene");
  return report;
}

}  // namespace devtools
