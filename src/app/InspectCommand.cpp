// storygame inspect: shows the book, or one scene, exactly as the game builds
// it, as one JSON document for content authors.

#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/Arguments.h"
#include "app/CommandMessages.h"
#include "app/Commands.h"
#include "app/JsonValues.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceLoader.h"
#include "platform/xml/XmlReader.h"
#include "progress/GlobalVariables.h"
#include "platform/text/Numbers.h"

namespace app {

namespace {

using json = nlohmann::ordered_json;

constexpr const char* kUsage =
    "usage: storygame inspect book --content DIR --prefs FILE\n"
    "       storygame inspect scene --content DIR --prefs FILE --chapter I --scene J";

int Usage(const std::string& message) { return ReportUsage("inspect", kUsage, message); }

int Fail(const std::string& message) { return ReportFailure("inspect", message); }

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
    list.push_back({{"function", action.function ? json(*action.function) : json(nullptr)},
                    {"parameters", action.listParameter}});
  }
  return list;
}

json LineJson(const game::Line& line) {
  return {{"actor", line.actor},
          {"emotion", EnumJson(line.emotion)},
          {"text", line.textLine},
          {"actions", ActionsJson(line.actions)}};
}

json LinesJson(const std::vector<game::Line>& lines) {
  json list = json::array();
  for (const auto& line : lines) list.push_back(LineJson(line));
  return list;
}

json ItemJson(const game::StoryItem& item) {
  json out = {{"type", EnumJson(item.type)}};
  if (const auto* choice = item.As<game::Choices>()) {
    out["question"] = choice->question ? LineJson(*choice->question) : json(nullptr);
    json answers = json::array();
    for (const auto& answer : choice->listAnswers) {
      answers.push_back({{"text", answer.textAnswer},
                         {"tex", answer.tex},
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

json BookJson(const game::StoryBook& book) {
  json chapters = json::array();
  for (const auto& chapter : book.listChapter) {
    json scenes = json::array();
    for (const auto& scene : chapter.listStoryScene) {
      scenes.push_back(
          {{"name", scene.nameScene}, {"numOfCharacter", scene.numOfCharacter}, {"isLast", scene.isLast}});
    }
    chapters.push_back({{"name", chapter.name},
                        {"state", EnumJson(chapter.state)},
                        {"read", chapter.read},
                        {"linkgp", chapter.linkgp},
                        {"linkios", chapter.linkios},
                        {"scenes", scenes}});
  }
  json actors = json::array();
  for (const auto& [name, actor] : book.dicActorsData) {
    actors.push_back({{"name", actor.name},
                      {"texture", actor.texture},
                      {"emotion", EnumJson(actor.emotion)},
                      {"clothes", actor.clothes},
                      {"hair", actor.hair}});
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
    list.push_back({{"level", std::string(engine::LogLevelName(line.level))}, {"text", line.text}});
  return list;
}

// Content errors still print the whole document, so the author sees what was
// read and why the rest was not; the exit code tells scripts.
int ExitFor(const engine::MemoryLogSink& capture) {
  std::size_t errors = 0;
  for (const auto& line : capture.Lines())
    if (line.level == engine::LogLevel::Error) ++errors;
  if (errors == 0) return 0;
  std::cerr << "storygame inspect: " << errors << (errors == 1 ? " error was" : " errors were")
            << " logged while reading the content (see \"log\")\n";
  return 1;
}

json PrefsJson(const engine::PreferenceStore& store) {
  json all = json::object();
  for (const auto& entry : store.Entries()) all[entry.key] = JsonOf(entry.value);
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

}  // namespace

int InspectCommand(const std::vector<std::string>& words) {
  Arguments arguments;
  if (!arguments.Parse(words, {"--content", "--prefs", "--chapter", "--scene"}, {}))
    return Usage(arguments.Error());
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
  if (!std::filesystem::is_directory(*content, fsError)) return Fail("no content folder \"" + *content + "\"");

  engine::Log log;
  auto capture = std::make_shared<engine::MemoryLogSink>();
  log.AddSink(capture);
  auto store = engine::PreferenceStore::OpenFile(*prefsFile, log);
  if (!store) return Fail("cannot open the preference store \"" + *prefsFile + "\"");
  const engine::ResourceLoader resources(*content);
  const AttachedStory attached(log, *store, resources);

  game::GlobalVariables::SetStoryBook();
  game::StoryBook& book = *game::GlobalVariables::storyBook;

  if (what == "book") {
    const json document = {{"book", BookJson(book)}, {"prefs", PrefsJson(*store)}, {"log", LogJson(capture->Lines())}};
    std::cout << document.dump(2) << '\n';
    return ExitFor(*capture);
  }

  const auto chapterCount = static_cast<int>(book.listChapter.size());
  if (*chapterPosition >= chapterCount)
    return Fail("the book has " + std::to_string(chapterCount) + " chapters; there is no chapter position " +
                std::to_string(*chapterPosition));
  const auto sceneCount = static_cast<int>(book.listChapter[*chapterPosition].listStoryScene.size());
  if (*scenePosition >= sceneCount)
    return Fail("chapter \"" + book.listChapter[*chapterPosition].name + "\" has " + std::to_string(sceneCount) +
                " scenes; there is no scene position " + std::to_string(*scenePosition));

  capture->Clear();
  book.SetCurrentChapter(*chapterPosition);
  book.SetCurrentScene(*scenePosition);
  book.SetCurrentStoryItem(0);
  book.SetCurrentLine(0);
  book.SetCurrentAnswerIndex(-1);
  book.ReadCurrentScene();
  const game::StoryScene* scene = book.GetCurrentScene();
  json items = json::array();
  if (scene) {
    for (const auto& item : scene->listStoryItems) items.push_back(ItemJson(*item));
  }
  const json document = {
      {"scene", {{"name", scene ? json(scene->nameScene) : json(nullptr)}, {"items", items}}},
      {"log", LogJson(capture->Lines())}};
  std::cout << document.dump(2) << '\n';
  return ExitFor(*capture);
}

}  // namespace app
