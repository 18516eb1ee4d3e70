// Reads one scene file into its scene's items, adding the analytics call of
// every item and, in a chapter's final scenes, the calls that load a video
// advertisement and mark the chapter finished.
#include <string>

#include "engine/resources/ResourceLoader.h"
#include "progress/GlobalVariables.h"
#include "story/ContentError.h"
#include "story/Parser.h"

namespace game {

namespace {

using detail::ContentError;
using detail::RequiredAttribute;
using detail::RequiredNumber;

constexpr std::size_t kScenePrefixLength = 6;  // "scene_"

void AppendActions(std::string_view calls, std::vector<ActionStory>& actions) {
  // Every piece is kept, even one SetAction rejects (a trailing "#").
  std::size_t start = 0;
  while (true) {
    const std::size_t end = calls.find('#', start);
    actions.emplace_back(calls.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
}

}  // namespace

void Parser::AddAnalyticsCall(Line& line) {
  line.actions.emplace_back("AnalitcStoryItem_" + sceneName + "_" + std::to_string(storyItemNum));
}

Line Parser::GetLine(const platform::XmlElement& element) {
  Line line;
  line.actor = std::string(RequiredAttribute(element, "actor"));
  line.textLine = std::string(element.Text());
  line.emotion =
      static_cast<ActorEmotion>(GlobalEnum::GetEnumType<ActorEmotion>(RequiredAttribute(element, "emotion")));
  if (const auto calls = element.Attribute("action")) AppendActions(*calls, line.actions);
  test_sceneNumWord += CountWords(line.textLine);
  return line;
}

Answer Parser::GetAnswer(const platform::XmlElement& element) {
  Answer answer;
  answer.tex = std::string(RequiredAttribute(element, "tex"));
  answer.idResponse = RequiredNumber(element, "idResponse");
  answer.textAnswer = std::string(element.Text());
  if (const auto calls = element.Attribute("action")) AppendActions(*calls, answer.actions);
  return answer;
}

Response Parser::GetResponse(const platform::XmlElement& element) {
  Response reply;
  reply.index = RequiredNumber(element, "index");
  for (auto line = element.Child("line"); line; line = line.NextSibling("line"))
    reply.listLines.push_back(GetLine(line));
  return reply;
}

void Parser::ReadLines(const platform::XmlElement& element, StoryLine& item) {
  for (auto line = element.Child("line"); line; line = line.NextSibling("line")) item.listLines.push_back(GetLine(line));
  if (!item.listLines.empty()) AddAnalyticsCall(item.listLines.front());
}

std::unique_ptr<Narator> Parser::GetNarator(const platform::XmlElement& element) {
  auto item = std::make_unique<Narator>();
  ReadLines(element, *item);
  GlobalVariables::Log().Info("\t+ Finished Narator + " + std::to_string(item->listLines.size()));
  return item;
}

std::unique_ptr<StoryLine> Parser::GetStoryLine(const platform::XmlElement& element) {
  auto item = std::make_unique<StoryLine>();
  ReadLines(element, *item);
  GlobalVariables::Log().Info("\t+ Finished StoryLine + " + std::to_string(item->listLines.size()));
  return item;
}

std::unique_ptr<Choices> Parser::GetChoices(const platform::XmlElement& element) {
  auto item = std::make_unique<Choices>();
  const platform::XmlElement question = element.Child("question");
  if (!question) throw ContentError{element.Line(), "choice has no question element"};
  item->question = GetLine(question);
  AddAnalyticsCall(*item->question);
  for (auto reply = element.Child("storyItem"); reply; reply = reply.NextSibling("storyItem"))
    item->listResponses.push_back(GetResponse(reply));
  for (auto answer = element.Child("answer"); answer; answer = answer.NextSibling("answer")) {
    item->listAnswers.push_back(GetAnswer(answer));
    const std::int32_t id = item->listAnswers.back().idResponse;
    if (id < 0 || static_cast<std::size_t>(id) >= item->listResponses.size())
      GlobalVariables::Log().Error("Ne postoji responese: " + std::to_string(id));
  }
  GlobalVariables::Log().Info("\t+ Finished Choices + " + std::to_string(item->listAnswers.size()) + " : " +
                              std::to_string(item->listResponses.size()));
  return item;
}

void Parser::ReadXMLScene(StoryScene& scene) {
  engine::Log& log = GlobalVariables::Log();
  if (!scene.listStoryItems.empty()) {
    log.Error("lista je puna " + std::to_string(scene.listStoryItems.size()));
    return;
  }
  test_sceneNumWord = 0;
  storyItemNum = 0;
  if (scene.nameScene.size() < kScenePrefixLength) {
    sceneName.clear();
    log.Error("ReadXMLScene: scene name \"" + scene.nameScene + "\" is shorter than " +
              std::to_string(kScenePrefixLength) + " characters; its file is not read");
    return;
  }
  sceneName = scene.nameScene.substr(kScenePrefixLength);
  log.Info("---------- parsiramo : " + scene.nameScene);

  const std::string path = "XML/" + scene.nameChapter + "/" + GlobalVariables::strMyLanguage + "/" + scene.nameScene;
  const engine::ResourceLoader* resources = GlobalVariables::Resources();
  if (!resources) {
    log.Error("ReadXMLScene: no resource loader is attached; " + path + " is not read");
    return;
  }
  auto text = resources->LoadText(path);
  if (!text) {
    log.Error("ReadXMLScene: cannot load " + path + ": " + text.error());
    return;
  }
  platform::XmlDocument document;
  if (!document.Parse(std::move(text.value()))) {
    log.Error("ReadXMLScene: [" + path + "] does not parse: " + document.Error());
    return;
  }

  auto& items = scene.listStoryItems;
  try {
    const platform::XmlElement root = document.Root();
    for (auto element = root.Child("storyItem"); element; element = element.NextSibling("storyItem")) {
      const std::string_view typeName = RequiredAttribute(element, "type");
      switch (static_cast<StoryItemType>(GlobalEnum::GetEnumType<StoryItemType>(typeName))) {
        case StoryItemType::Narator: items.push_back(GetNarator(element)); break;
        case StoryItemType::StoryLine: items.push_back(GetStoryLine(element)); break;
        case StoryItemType::Choices: items.push_back(GetChoices(element)); break;
        case StoryItemType::TheEnd:
          log.Info("Preskacemo THE END, sekciju, ipak nam nije potrebna");
          continue;
        default:
          log.Error("Nije ni jedan od tipova: " + std::string(typeName));
          return;
      }
      ++storyItemNum;
    }
  } catch (const ContentError& error) {
    log.Error("ReadXMLScene: " + detail::Describe(path, error) + "; the items after it are not read");
    return;
  }

  const std::string hyphens(70, '-');
  log.Info("+ Finished ReadXMLScene + " + std::to_string(items.size()));
  log.Info(hyphens);
  log.Info("--------------------   " + sceneName + "   ---------------");
  log.Info(hyphens);
  log.Info("+ Num of words = " + std::to_string(test_sceneNumWord));

  if (!scene.isLast) return;
  if (items.empty()) {
    log.Error("ReadXMLScene: [" + path + "] is a final scene without any item; its chapter cannot be marked finished");
    return;
  }
  StoryItem& first = *items.front();
  Line* carrier = nullptr;
  if (Choices* choice = first.As<Choices>()) {
    carrier = &*choice->question;
  } else if (StoryLine* lines = first.As<StoryLine>(); lines && first.type != StoryItemType::Response) {
    if (lines->listLines.empty()) {
      log.Error("ReadXMLScene: [" + path +
                "] is a final scene whose first item has no line; its chapter cannot be marked finished");
      return;
    }
    carrier = &lines->listLines.front();
  } else {
    log.Error("Nije ni jedan od tipova: " + std::string(GlobalEnum::NameOf(first.type)));
    return;
  }
  carrier->actions.emplace_back("LoadFBVideo_" + sceneName);
  carrier->actions.emplace_back("Finished_" + scene.nameChapter);
}

}  // namespace game
