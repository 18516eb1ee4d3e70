// Reads the book file: chapters with their scenes, promotion entries and the
// actor table; merges saved chapter states and marks final scenes.
#include <string>

#include "engine/resources/ResourceLoader.h"
#include "progress/GlobalVariables.h"
#include "story/ContentError.h"
#include "story/Parser.h"
#include "story/StoryBook.h"
#include "platform/text/Numbers.h"

namespace game {

namespace {

constexpr std::string_view kBookPath = "XML/StoryBook";

using detail::ContentError;
using detail::RequiredAttribute;
using detail::RequiredNumber;

// How many scenes, counted from the end, the last scene's name marks final,
// and whether the sixth from the end stands in for the five before the last.
struct FinalScenes {
  std::size_t count = 1;
  bool sixthAndLast = false;
};

FinalScenes FinalScenesFor(std::string_view lastName) {
  const char letter = lastName.empty() ? '\0' : lastName.back();
  if (letter == 'd') return {4, false};
  if (letter == 'c') return {3, false};
  if (letter == 'a' || letter == 'b') {
    // The chapter of "scene_25b" ends in two branches that split five scenes
    // before its end.
    if (lastName == "scene_25b") return {6, true};
    return {2, false};
  }
  return {1, false};
}

}  // namespace

void Parser::MarkFinalScenes(StoryChapter& chapter, int line) {
  auto& scenes = chapter.listStoryScene;
  if (scenes.empty()) throw ContentError{line, "chapter \"" + chapter.name + "\" has no scene"};
  const FinalScenes rule = FinalScenesFor(scenes.back().nameScene);
  if (scenes.size() < rule.count)
    throw ContentError{line, "chapter \"" + chapter.name + "\" has " + std::to_string(scenes.size()) +
                                 " scenes, but its last scene \"" + scenes.back().nameScene + "\" marks the last " +
                                 std::to_string(rule.count) + " as final"};
  if (rule.sixthAndLast) {
    scenes[scenes.size() - 6].isLast = true;
    scenes.back().isLast = true;
    return;
  }
  for (std::size_t i = scenes.size() - rule.count; i < scenes.size(); ++i) scenes[i].isLast = true;
}

StoryChapter Parser::ReadChapter(const platform::XmlElement& element, StoryBook& book) {
  StoryChapter chapter;
  chapter.name = std::string(RequiredAttribute(element, "name"));
  const auto fileState =
      static_cast<ChapterStatus>(GlobalEnum::GetEnumType<ChapterStatus>(RequiredAttribute(element, "state")));

  if (fileState == ChapterStatus::Promotion) {
    chapter.state = ChapterStatus::Promotion;
    for (const auto& [field, childName] : {std::pair{&chapter.linkgp, "linkgp"}, {&chapter.linkios, "linkios"}}) {
      const platform::XmlElement link = element.Child(childName);
      if (!link)
        throw ContentError{element.Line(), "promotion chapter \"" + chapter.name + "\" has no " + childName + " element"};
      *field = std::string(RequiredAttribute(link, "url"));
    }
    return chapter;
  }

  const std::optional<int> number = platform::ParseInt32(chapter.name);
  if (!number)
    throw ContentError{element.Line(), "chapter name \"" + chapter.name + "\" is not a decimal integer"};
  const std::int32_t saved = GlobalVariables::GetChapterStatus(*number - 1);
  chapter.state = fileState;
  if (saved > static_cast<std::int32_t>(ChapterStatus::Promotion))
    GlobalVariables::Log().Error("ReadXMLBook: the saved status of chapter \"" + chapter.name + "\" is " +
                                 std::to_string(saved) + ", which is no chapter status; the book's state is kept");
  else if (saved >= 0)
    chapter.state = static_cast<ChapterStatus>(saved);

  chapter.listStoryScene.reserve(element.CountChildren("scene"));
  for (auto sceneElement = element.Child("scene"); sceneElement; sceneElement = sceneElement.NextSibling("scene")) {
    // Built in place: a chapter that fails part-way is dropped whole.
    StoryScene& scene = chapter.listStoryScene.emplace_back();
    scene.nameChapter = chapter.name;
    scene.nameScene = RequiredAttribute(sceneElement, "name");
    scene.numOfCharacter = RequiredNumber(sceneElement, "numOfCharacter");
  }

  // Whether the chapter is counted and marked depends on the file's state
  // alone; a saved state never changes that.
  if (fileState != ChapterStatus::End) {
    MarkFinalScenes(chapter, element.Line());
    ++book.numberOfStoryChapter;
  }
  return chapter;
}

void Parser::ReadXMLBook() {
  engine::Log& log = GlobalVariables::Log();
  StoryBook* book = GlobalVariables::storyBook.get();
  if (!book) {
    log.Error("ReadXMLBook: there is no book to read into");
    return;
  }
  const engine::ResourceLoader* resources = GlobalVariables::Resources();
  if (!resources) {
    log.Error("ReadXMLBook: no resource loader is attached");
    return;
  }
  auto text = resources->LoadText(kBookPath);
  if (!text) {
    log.Error("ReadXMLBook: cannot load " + std::string(kBookPath) + ": " + text.error());
    return;
  }
  platform::XmlDocument document;
  if (!document.Parse(std::move(text.value()))) {
    log.Error("ReadXMLBook: [" + std::string(kBookPath) + "] does not parse: " + document.Error());
    return;
  }

  const platform::XmlElement root = document.Root();
  try {
    for (auto element = root.Child("chapter"); element; element = element.NextSibling("chapter"))
      book->listChapter.push_back(ReadChapter(element, *book));
  } catch (const ContentError& error) {
    log.Error("ReadXMLBook: " + detail::Describe(kBookPath, error) + "; the chapters after it and the actors are not read");
    return;
  }
  try {
    for (auto element = root.Child("actor"); element; element = element.NextSibling("actor")) {
      std::string name(RequiredAttribute(element, "name"));
      std::string texture(RequiredAttribute(element, "texture"));
      if (book->dicActorsData.contains(name))
        throw ContentError{element.Line(), "actor \"" + name + "\" is listed twice"};
      book->dicActorsData.emplace(name, ActorData(name, std::move(texture)));
    }
  } catch (const ContentError& error) {
    log.Error("ReadXMLBook: " + detail::Describe(kBookPath, error) + "; the actors after it are not read");
    return;
  }

  log.Info("+ Number of Story chapter + " + std::to_string(book->numberOfStoryChapter));
  log.Info("+ Finished ReadXMLBook + " + std::to_string(book->listChapter.size()) + " : " +
           std::to_string(book->dicActorsData.size()));
}

}  // namespace game
