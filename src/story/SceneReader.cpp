// Reads one scene file into its scene's items: the analytics call of every
// item, the final-scene calls, the fallback to the default language, and
// the diagnostic log lines (built only while an info line is heard).
#include "story/SceneReader.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/resources/ResourceLoader.h"
#include "story/ContentError.h"
#include "story/ContentText.h"
#include "story/StoryScene.h"
#include "story/WordCount.h"

namespace game {

namespace {

using detail::ContentError;
using detail::Kept;
using detail::Required;
using detail::RequiredNumber;

constexpr std::string_view kReader = "ReadXMLScene";
constexpr std::size_t kScenePrefixLength = 6;  // "scene_"

constexpr std::array<std::string_view, 3> kLineAttributes = {"actor", "emotion", "action"};
constexpr std::array<std::string_view, 3> kAnswerAttributes = {"tex", "idResponse", "action"};

std::string ScenePath(const StoryScene& scene, std::string_view language) {
  std::string path = "XML/";
  path.append(scene.nameChapter).append("/").append(language).append("/").append(scene.nameScene);
  return path;
}

// True the first time a missing translation at path is reported.
bool FirstReport(const ReadContext& context, const std::string& path) {
  return !context.reportedFallbacks || context.reportedFallbacks->insert(path).second;
}

// The text of the scene's file, in the fallback language when the chosen
// language has none; path becomes the file's resource path. None (logged)
// when neither can be loaded.
std::optional<std::string> LoadSceneText(const ReadContext& context, const StoryScene& scene, std::string& path) {
  const engine::ResourceLoader& resources = context.resources;
  path = ScenePath(scene, context.language);
  auto text = resources.LoadText(path);
  if (!text && context.language != kFallbackLanguage &&
      !resources.Resolve(path, engine::ResourceLoader::kTextExtensions)) {
    // A missing translation would play a scene without a word; the
    // default language's text is better than that.
    std::string fallback = ScenePath(scene, kFallbackLanguage);
    if (FirstReport(context, path))
      context.log.Warning(std::string(kReader) + ": " + path + " does not exist; " + fallback + " is read instead");
    path = std::move(fallback);
    text = resources.LoadText(path);
  }
  if (!text) {
    context.log.Error(std::string(kReader) + ": cannot load " + path + ": " + text.error());
    return std::nullopt;
  }
  return std::move(text.value());
}

class SceneFileReader {
 public:
  SceneFileReader(const ReadContext& context, std::string_view path, SceneReadState& state)
      : log_(context.log),
        path_(path),
        texts_{context.log, kReader, path},
        state_(state),
        informs_(context.log.Listens(engine::LogLevel::Info)) {}

  void Read(const platform::XmlElement& root, StoryScene& scene) {
    finalScene_ = scene.isLast;
    auto& items = scene.listStoryItems;
    try {
      for (auto element = root.Child("storyItem"); element; element = element.NextSibling("storyItem")) {
        const std::string_view typeName = detail::RequiredAttribute(element, "type");
        switch (static_cast<StoryItemType>(GlobalEnum::GetEnumType<StoryItemType>(typeName, log_))) {
          case StoryItemType::Narator: items.push_back(GetNarator(element)); break;
          case StoryItemType::StoryLine: items.push_back(GetStoryLine(element)); break;
          case StoryItemType::Choices: items.push_back(GetChoices(element)); break;
          case StoryItemType::TheEnd:
            Inform("Preskacemo THE END, sekciju, ipak nam nije potrebna");
            continue;
          default:
            log_.Error("Nije ni jedan od tipova: " + std::string(typeName));
            return;
        }
        ++state_.storyItemNum;
      }
    } catch (const ContentError& error) {
      log_.Error(std::string(kReader) + ": " + detail::Describe(path_, error) + "; the items after it are not read");
      return;
    }

    if (informs_) {
      const std::string hyphens(70, '-');
      log_.Info("+ Finished ReadXMLScene + " + std::to_string(items.size()));
      log_.Info(hyphens);
      log_.Info("--------------------   " + state_.sceneName + "   ---------------");
      log_.Info(hyphens);
      log_.Info("+ Num of words = " + std::to_string(state_.test_sceneNumWord));
    }
    if (scene.isLast) AddFinalSceneCalls(scene);
  }

 private:
  void Inform(std::string_view text) const {
    if (informs_) log_.Info(std::string(text));
  }

  void AppendActions(const platform::XmlElement& element, std::string_view calls, std::vector<ActionStory>& actions,
                     std::size_t addedCalls = 0) {
    calls = Kept(texts_, element, "attribute \"action\"", calls);
    // Every piece is kept, even one SetAction rejects (a trailing "#"). The
    // pieces are counted first, so that the line's calls take one allocation.
    std::size_t pieces = 1;
    for (std::size_t at = calls.find('#'); at != std::string_view::npos; at = calls.find('#', at + 1)) ++pieces;
    actions.reserve(actions.size() + pieces + addedCalls);
    for (std::size_t at = calls.find('#'); at != std::string_view::npos; at = calls.find('#')) {
      actions.emplace_back(calls.substr(0, at), log_);
      calls.remove_prefix(at + 1);
    }
    actions.emplace_back(calls, log_);
  }

  void AddAnalyticsCall(Line& line) {
    // Built in one buffer kept across calls: one per item adds up.
    call_.assign("AnalitcStoryItem_").append(state_.sceneName).append("_").append(std::to_string(state_.storyItemNum));
    line.actions.emplace_back(call_, log_);
  }

  // Reads the element into line, which is new: lines are read in place, as
  // the item they belong to is dropped whole when reading fails. addedCalls:
  // the calls this reader will add to the line, room for which is made with
  // the line's own.
  void GetLine(const platform::XmlElement& element, Line& line, std::size_t addedCalls = 0) {
    const auto [actor, emotion, action] = element.Attributes(kLineAttributes);
    line.actor = Kept(texts_, element, "attribute \"actor\"", Required(element, "actor", actor));
    line.textLine = Kept(texts_, element, "text", element.Text());
    line.emotion =
        static_cast<ActorEmotion>(GlobalEnum::GetEnumType<ActorEmotion>(Required(element, "emotion", emotion), log_));
    if (action) AppendActions(element, *action, line.actions, addedCalls);
    else line.actions.reserve(addedCalls);
    if (informs_) state_.test_sceneNumWord += CountWords(line.textLine);
  }

  // Reads the element into answer, which is new.
  void GetAnswer(const platform::XmlElement& element, Answer& answer) {
    const auto [tex, idResponse, action] = element.Attributes(kAnswerAttributes);
    answer.tex = Kept(texts_, element, "attribute \"tex\"", Required(element, "tex", tex));
    answer.idResponse = RequiredNumber(element, "idResponse", idResponse);
    answer.textAnswer = Kept(texts_, element, "text", element.Text());
    if (action) AppendActions(element, *action, answer.actions);
  }

  // Reads the element into reply, which is new.
  void GetResponse(const platform::XmlElement& element, Response& reply) {
    reply.index = RequiredNumber(element, "index", element.Attribute("index"));
    ReadLines(element, reply.listLines, 0);
  }

  // Reads the element's line children into lines; firstLineCalls is the
  // addedCalls of the first.
  void ReadLines(const platform::XmlElement& element, std::vector<Line>& lines, std::size_t firstLineCalls) {
    lineElements_.clear();
    element.Children("line", lineElements_);
    lines.reserve(lineElements_.size());
    for (std::size_t i = 0; i < lineElements_.size(); ++i)
      GetLine(lineElements_[i], lines.emplace_back(), i == 0 ? firstLineCalls : 0);
  }

  void ReadLines(const platform::XmlElement& element, StoryLine& item) {
    ReadLines(element, item.listLines, CallsAddedToFirstLine());
    if (!item.listLines.empty()) AddAnalyticsCall(item.listLines.front());
  }

  // The analytics call, and on the first item of a final scene the two
  // final-scene calls.
  std::size_t CallsAddedToFirstLine() const { return state_.storyItemNum == 0 && finalScene_ ? 3 : 1; }

  std::unique_ptr<Narator> GetNarator(const platform::XmlElement& element) {
    auto item = std::make_unique<Narator>();
    ReadLines(element, *item);
    if (informs_) log_.Info("\t+ Finished Narator + " + std::to_string(item->listLines.size()));
    return item;
  }

  std::unique_ptr<StoryLine> GetStoryLine(const platform::XmlElement& element) {
    auto item = std::make_unique<StoryLine>();
    ReadLines(element, *item);
    if (informs_) log_.Info("\t+ Finished StoryLine + " + std::to_string(item->listLines.size()));
    return item;
  }

  std::unique_ptr<Choices> GetChoices(const platform::XmlElement& element) {
    auto item = std::make_unique<Choices>();
    const platform::XmlElement question = element.Child("question");
    if (!question) throw ContentError{element.Line(), "choice has no question element"};
    GetLine(question, item->question.emplace(), CallsAddedToFirstLine());
    AddAnalyticsCall(*item->question);
    item->listResponses.reserve(element.CountChildren("storyItem"));
    item->listAnswers.reserve(element.CountChildren("answer"));
    for (auto reply = element.Child("storyItem"); reply; reply = reply.NextSibling("storyItem"))
      GetResponse(reply, item->listResponses.emplace_back());
    for (auto answerElement = element.Child("answer"); answerElement;
         answerElement = answerElement.NextSibling("answer")) {
      Answer& answer = item->listAnswers.emplace_back();
      GetAnswer(answerElement, answer);
      const std::int32_t id = answer.idResponse;
      if (id < 0 || static_cast<std::size_t>(id) >= item->listResponses.size())
        log_.Error("Ne postoji responese: " + std::to_string(id));
    }
    if (informs_)
      log_.Info("\t+ Finished Choices + " + std::to_string(item->listAnswers.size()) + " : " +
                std::to_string(item->listResponses.size()));
    return item;
  }

  // The calls that load a video advertisement and mark the chapter
  // finished, on the first line of a final scene.
  void AddFinalSceneCalls(StoryScene& scene) {
    const auto& items = scene.listStoryItems;
    if (items.empty()) {
      log_.Error(std::string(kReader) + ": [" + std::string(path_) +
                 "] is a final scene without any item; its chapter cannot be marked finished");
      return;
    }
    StoryItem& first = *items.front();
    Line* carrier = nullptr;
    if (Choices* choice = first.As<Choices>()) {
      carrier = &*choice->question;
    } else if (StoryLine* lines = first.As<StoryLine>(); lines && first.type != StoryItemType::Response) {
      if (lines->listLines.empty()) {
        log_.Error(std::string(kReader) + ": [" + std::string(path_) +
                   "] is a final scene whose first item has no line; its chapter cannot be marked finished");
        return;
      }
      carrier = &lines->listLines.front();
    } else {
      log_.Error("Nije ni jedan od tipova: " + std::string(GlobalEnum::NameOf(first.type)));
      return;
    }
    carrier->actions.emplace_back("LoadFBVideo_" + state_.sceneName, log_);
    carrier->actions.emplace_back("Finished_" + scene.nameChapter, log_);
  }

  engine::Log& log_;
  std::string_view path_;
  detail::TextSource texts_;
  SceneReadState& state_;
  bool finalScene_ = false;
  std::string call_;  // the text of a call the reader adds
  // The line elements of the item being read, kept from one item to the
  // next (lines hold no lines, so one buffer serves every level).
  std::vector<platform::XmlElement> lineElements_;
  // Whether an info line would be heard: the diagnostic lines and the word
  // count are built only then.
  bool informs_;
};

}  // namespace

namespace {

// The checks before a read; false (logged) when the scene is not to be read.
bool StartRead(engine::Log& log, const StoryScene& scene, SceneReadState& state) {
  if (!scene.listStoryItems.empty()) {
    log.Error("lista je puna " + std::to_string(scene.listStoryItems.size()));
    return false;
  }
  state = SceneReadState{};
  if (scene.nameScene.size() < kScenePrefixLength) {
    log.Error(std::string(kReader) + ": scene name \"" + scene.nameScene + "\" is shorter than " +
              std::to_string(kScenePrefixLength) + " characters; its file is not read");
    return false;
  }
  state.sceneName = scene.nameScene.substr(kScenePrefixLength);
  if (log.Listens(engine::LogLevel::Info)) log.Info("---------- parsiramo : " + scene.nameScene);
  return true;
}

void ReadParsed(const ReadContext& context, StoryScene& scene, std::string_view path, std::string text,
                SceneReadState& state) {
  platform::XmlDocument document;
  if (!document.Parse(std::move(text))) {
    context.log.Error(std::string(kReader) + ": [" + std::string(path) + "] does not parse: " + document.Error());
    return;
  }
  SceneFileReader(context, path, state).Read(document.Root(), scene);
}

}  // namespace

void ReadScene(const ReadContext& context, StoryScene& scene, SceneReadState& state) {
  if (!StartRead(context.log, scene, state)) return;
  std::string path;
  std::optional<std::string> text = LoadSceneText(context, scene, path);
  if (text) ReadParsed(context, scene, path, std::move(*text), state);
}

void ReadSceneText(const ReadContext& context, StoryScene& scene, std::string_view path, std::string text,
                   SceneReadState& state) {
  if (StartRead(context.log, scene, state)) ReadParsed(context, scene, path, std::move(text), state);
}

}  // namespace game
