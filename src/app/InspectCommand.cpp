// storygame inspect: shows the book, or one scene, exactly as the game builds
// it, as one JSON document for content authors.

#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/Arguments.h"
#include "app/CommandMessages.h"
#include "app/Commands.h"
#include "app/JsonValues.h"
#include "app/StoreOpening.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"
#include "platform/text/Numbers.h"
#include "progress/GlobalVariables.h"

namespace app {

// The table cannot tie an option to one action, so --chapter and --scene parse with "book" as
// well; InspectCommand refuses that pairing itself.
const CommandSyntax& InspectSyntax() {
  static const CommandSyntax syntax{
      "inspect",
      "book|scene --content DIR --prefs FILE [OPTIONS]",
      "show the book or one scene exactly as the game builds it, as JSON, for content authors",
      {
          {"book", "", "build the book as the main menu does; print it with the store's keys and the log"},
          {"scene", "",
           "build the book, put the cursor at --chapter I, --scene J and read that scene as the story does"},
      },
      {
          {"--content", "DIR", "the content folder (required)"},
          {"--prefs", "FILE", "the preference store the book is built from (required); read, not changed"},
          {"--chapter", "I", "scene: the chapter position in the book, from 0"},
          {"--scene", "J", "scene: the scene position in that chapter, from 0"},
          {"--write", "", "build on the store itself and keep what the build writes (a first start writes keys)"},
      },
  };
  return syntax;
}

namespace {

using json = nlohmann::ordered_json;

// Usage and Fail print the message for this command and hand back the exit code, so a caller can
// stop with a single return statement.
int Usage(const std::string& message) { return ReportUsage(InspectSyntax(), message); }

int Fail(const std::string& message) { return ReportFailure(InspectSyntax(), message); }

json TextList(const std::vector<std::string>& texts) {
  json list = json::array();
  for (const auto& text : texts) list.push_back(JsonText(text));
  return list;
}

// Member name, or the number for a value that names no member.
template <typename E>
json EnumJson(E value) {
  const std::string_view name = game::GlobalEnum::NameOf(value);
  if (name.empty()) return static_cast<std::int32_t>(value);
  return std::string(name);
}

json ActionsJson(const std::vector<game::ActionStory>& actions) {
  json list = json::array();
  for (const auto& action : actions) {
    // A missing function prints as null, which keeps it apart from a function whose name is an
    // empty string.
    list.push_back({{"function", action.function ? JsonText(*action.function) : json(nullptr)},
                    {"parameters", TextList(action.listParameter)}});
  }
  return list;
}

json LineJson(const game::Line& line) {
  return {{"actor", JsonText(line.actor)},
          {"emotion", EnumJson(line.emotion)},
          {"text", JsonText(line.textLine)},
          {"actions", ActionsJson(line.actions)}};
}

json LinesJson(const std::vector<game::Line>& lines) {
  json list = json::array();
  for (const auto& line : lines) list.push_back(LineJson(line));
  return list;
}

// As<> gives a null pointer when the item is of another kind, so the chain picks the members to
// print. An item that is neither choices nor lines prints its type alone.
json ItemJson(const game::StoryItem& item) {
  json out = {{"type", EnumJson(item.type)}};
  if (const auto* choice = item.As<game::Choices>()) {
    out["question"] = choice->question ? LineJson(*choice->question) : json(nullptr);
    json answers = json::array();
    for (const auto& answer : choice->listAnswers) {
      answers.push_back({{"text", JsonText(answer.textAnswer)},
                         {"tex", JsonText(answer.tex)},
                         {"idResponse", answer.idResponse},
                         {"actions", ActionsJson(answer.actions)}});
    }
    out["answers"] = answers;
    json responses = json::array();
    for (const auto& response : choice->listResponses)
      responses.push_back({{"index", response.index}, {"lines", LinesJson(response.listLines)}});
    out["responses"] = responses;
  } else if (const auto* lines = item.As<game::StoryLine>()) {
    out["lines"] = LinesJson(lines->listLines);
  }
  return out;
}

// Scenes are listed by name and flags without their items, which "inspect scene" prints one scene
// at a time. The cursor is printed as the build left it.
json BookJson(const game::StoryBook& book) {
  json chapters = json::array();
  for (const auto& chapter : book.listChapter) {
    json scenes = json::array();
    for (const auto& scene : chapter.listStoryScene) {
      scenes.push_back(
          {{"name", JsonText(scene.nameScene)}, {"numOfCharacter", scene.numOfCharacter}, {"isLast", scene.isLast}});
    }
    chapters.push_back({{"name", JsonText(chapter.name)},
                        {"state", EnumJson(chapter.state)},
                        {"read", chapter.read},
                        {"linkgp", JsonText(chapter.linkgp)},
                        {"linkios", JsonText(chapter.linkios)},
                        {"scenes", scenes}});
  }
  json actors = json::array();
  // The name printed is the actor's own field, not the key the actor is filed under.
  for (const auto& [name, actor] : book.dicActorsData) {
    actors.push_back({{"name", JsonText(actor.name)},
                      {"texture", JsonText(actor.texture)},
                      {"emotion", EnumJson(actor.emotion)},
                      {"clothes", JsonText(actor.clothes)},
                      {"hair", JsonText(actor.hair)}});
  }
  return {{"numberOfStoryChapter", book.numberOfStoryChapter},
          {"cursor",
           {{"chapter", book.currentChapter},
            {"scene", book.currentScene},
            {"item", book.currentStoryItem},
            {"line", book.currentLine},
            {"answer", book.currentAnswerIndex}}},
          {"chapters", chapters},
          {"actors", actors}};
}

json LogJson(const std::vector<engine::LogLine>& lines) {
  json list = json::array();
  for (const auto& line : lines)
    list.push_back({{"level", std::string(engine::LogLevelName(line.level))}, {"text", JsonText(line.text)}});
  return list;
}

// Content errors still print the whole document, so the author sees what was
// read and why the rest was not; the exit code tells scripts.
int ExitFor(const std::vector<engine::LogLine>& lines) {
  // Only lines of level Error count; warnings stay in the printed log and leave the exit code at
  // 0.
  std::size_t errors = 0;
  for (const auto& line : lines)
    if (line.level == engine::LogLevel::Error) ++errors;
  if (errors == 0) return 0;
  std::cerr << "storygame inspect: " << errors << (errors == 1 ? " error was" : " errors were")
            << " logged while reading the content (see \"log\")\n";
  return kExitFailed;
}

json PrefsJson(const engine::PreferenceStore& store) {
  json all = json::object();
  // Object keys must be plain strings, so the JSON text made from the key is unwrapped again.
  // Should two keys come out the same, the later entry replaces the earlier one.
  for (const auto& entry : store.Entries()) all[JsonText(entry.key).get<std::string>()] = JsonOf(entry.value);
  return all;
}

// Keeps the story state attached for the command's lifetime and lets it go
// on every way out.
class AttachedStory {
 public:
  AttachedStory(engine::Log& log, engine::PreferenceStore& prefs, const engine::ResourceLoader& resources) {
    game::GlobalVariables::Attach({log, prefs, resources});
  }
  ~AttachedStory() {
    game::GlobalVariables::storyBook.reset();
    game::GlobalVariables::Detach();
  }
};

// Returns nothing with the reason in error, or a position of 0 or more. "-1" and "two" are refused
// here; a position past the end passes, since only the built book can tell, and NoSceneReason
// explains it later.
std::optional<int> Position(const Arguments& arguments, const std::string& option, std::string& error) {
  const auto text = arguments.Value(option);
  if (!text) {
    error = option + " I is required";
    return std::nullopt;
  }
  const auto value = platform::ParseInt32(*text);
  if (!value || *value < 0) {
    error = option + " takes a position from 0 up, not \"" + *text + "\"";
    return std::nullopt;
  }
  return value;
}

// The store the book is built on. Without --write, a copy in memory of the
// file's keys (none when there is no file), so that inspecting changes
// nothing; with it, the file itself. Null, with the reason, when the store
// cannot be read (or, with --write, cannot be saved).
std::unique_ptr<engine::PreferenceStore> InspectedStore(const std::string& file, bool write, engine::Log& log,
                                                        std::string& error) {
  // A file that is simply missing leaves fsError clear, so present is false only when the file is
  // known not to exist. A folder that may not be searched sets fsError and counts as present.
  std::error_code fsError;
  // A file that cannot even be looked at is opened, so that the store says why.
  const bool present = std::filesystem::exists(file, fsError) || fsError;
  // Inspecting with no file starts from an empty store in memory and creates nothing on disk. With
  // --write, a missing file goes on to be opened by name.
  if (!write && !present) return engine::PreferenceStore::InMemory(log);
  OpenedStore opened = OpenNamedStore(file, log);
  const std::string& problem = opened.store->Problem();
  // With --write any problem is final, because the build's keys could not be kept. Without it, a
  // store that has a problem but is read-only is still accepted, since its entries only need to be
  // copied.
  if (!problem.empty() && (write || !opened.store->IsReadOnly())) {
    error = problem;
    return nullptr;
  }
  // The caller attaches its capturing sink only after this function returns, so the lines from
  // opening are passed on here and do not appear in the document's "log".
  PrintLines(opened.openingLines);
  // The store is a member of opened and not a local variable, so it is not moved implicitly on
  // return; the explicit move hands over ownership.
  if (write) return std::move(opened.store);
  // The book is built on this copy, so the keys a build writes end in memory and the opened file's
  // store is let go on return.
  auto copy = engine::PreferenceStore::InMemory(log);
  for (const auto& entry : opened.store->Entries()) StoreEntry(*copy, entry);
  return copy;
}

// Called once the cursor has found no scene, to say which position was at fault. Both positions
// must be 0 or more, as Position ensures, or the casts to an unsigned size would go wrong.
// Positions count from 0: in a book of 3 chapters, position 3 is the first one refused. The last
// message is for positions that are both in range and still gave no scene.
std::string NoSceneReason(const game::StoryBook& book, int chapter, int scene) {
  const auto chapters = book.listChapter.size();
  if (static_cast<std::size_t>(chapter) >= chapters)
    return "the book has " + std::to_string(chapters) + " chapters; there is no chapter position " +
           std::to_string(chapter);
  const game::StoryChapter& found = book.listChapter[static_cast<std::size_t>(chapter)];
  const auto scenes = found.listStoryScene.size();
  if (static_cast<std::size_t>(scene) >= scenes)
    return "chapter \"" + platform::ReplaceInvalidUtf8(found.name) + "\" has " + std::to_string(scenes) +
           " scenes; there is no scene position " + std::to_string(scene);
  return "the cursor finds no scene at chapter position " + std::to_string(chapter) + ", scene position " +
         std::to_string(scene) + " (see \"log\")";
}

}  // namespace

// Goes from cheap checks to lasting effects: the words, then the content folder, then the store,
// then the build. Both actions build the whole book; "scene" then moves the cursor and reads one
// scene. The document is printed before the exit code is settled, so a failure found late still
// leaves the author the output.
int InspectCommand(const std::vector<std::string>& words) {
  Arguments arguments;
  if (!arguments.Parse(words, InspectSyntax())) return Usage(arguments.Error());
  if (arguments.HelpAsked()) return PrintHelp(InspectSyntax());
  if (arguments.Words().size() != 1) return Usage("say what to inspect: book or scene");
  const std::string what = arguments.Words()[0];
  if (what != "book" && what != "scene") return Usage("cannot inspect \"" + what + "\"");
  const auto content = arguments.Value("--content");
  const auto prefsFile = arguments.Value("--prefs");
  if (!content) return Usage("--content DIR is required");
  if (!prefsFile) return Usage("--prefs FILE is required");
  std::string error;
  std::optional<int> chapterPosition;
  std::optional<int> scenePosition;
  if (what == "scene") {
    chapterPosition = Position(arguments, "--chapter", error);
    if (!chapterPosition) return Usage(error);
    scenePosition = Position(arguments, "--scene", error);
    if (!scenePosition) return Usage(error);
  } else if (arguments.Value("--chapter") || arguments.Value("--scene")) {
    return Usage("--chapter and --scene go with inspect scene");
  }

  std::error_code fsError;
  // Checked before the store is opened, so a wrong folder given with --write cannot lead to a
  // build that changes the store.
  if (!std::filesystem::is_directory(*content, fsError))
    return Fail("content folder \"" + *content + "\" does not exist");

  engine::Log log;
  auto store = InspectedStore(*prefsFile, arguments.Has("--write"), log, error);
  if (!store) return Fail(error);
  // From here on: what the store said while opening is the store's, not the content's.
  auto capture = std::make_shared<engine::MemoryLogSink>();
  log.AddSink(capture);
  const engine::ResourceLoader resources(*content);
  // Declared after the log, the store and the resources, so it is destroyed before them and the
  // story lets go of all three while they still exist, on each return below.
  const AttachedStory attached(log, *store, resources);

  game::GlobalVariables::SetStoryBook();
  game::StoryBook& book = *game::GlobalVariables::storyBook;

  // What the build wrote is saved as it goes; one more save says whether all of it was kept.
  const auto unsaved = [&] {
    // Without --write the test ends at its first half and nothing is saved. The code Fail returns
    // is dropped on purpose: callers see true and return kExitFailed themselves.
    if (!arguments.Has("--write") || store->Save()) return false;
    Fail("what the build wrote could not be saved to \"" + *prefsFile + "\" (see \"log\")");
    return true;
  };

  if (what == "book") {
    const json document = {{"book", BookJson(book)}, {"prefs", PrefsJson(*store)}, {"log", LogJson(capture->Lines())}};
    std::cout << PrintedJson(document) << '\n';
    // A failed save is reported ahead of content errors, so ExitFor does not run and its count of
    // errors is not printed.
    if (unsaved()) return kExitFailed;
    return ExitFor(capture->Lines());
  }

  // As the story driver opens a scene: the cursor is set and the scene read,
  // whatever the positions; past the book the cursor says so in the log.
  capture->Clear();
  // The build may have left the cursor anywhere, so all five parts are set before the read and the
  // result depends on the given positions alone.
  book.SetCurrentChapter(*chapterPosition);
  book.SetCurrentScene(*scenePosition);
  book.SetCurrentStoryItem(0);
  book.SetCurrentLine(0);
  book.SetCurrentAnswerIndex(-1);
  book.ReadCurrentScene();
  // Copied right after the read, so the printed log and the exit code are based on the same lines,
  // whatever is logged later.
  const std::vector<engine::LogLine> lines = capture->Lines();
  const game::StoryScene* scene = book.GetCurrentScene();
  // Stays null when the cursor finds no scene; the document is printed all the same, with the log
  // that helps explain it.
  json sceneJson = nullptr;
  if (scene) {
    json items = json::array();
    for (const auto& item : scene->listStoryItems) items.push_back(ItemJson(*item));
    sceneJson = {{"name", JsonText(scene->nameScene)}, {"items", items}};
  }
  std::cout << PrintedJson({{"scene", sceneJson}, {"log", LogJson(lines)}}) << '\n';
  // A missing scene settles the exit code first, ahead of the save check and the count of logged
  // errors.
  if (!scene) return Fail(NoSceneReason(book, *chapterPosition, *scenePosition));
  if (unsaved()) return kExitFailed;
  return ExitFor(lines);
}

}  // namespace app
