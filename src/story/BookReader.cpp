// Reads the book file: chapters with their scenes, promotion entries and the
// actor table; merges saved chapter states and marks final scenes.
#include "story/BookReader.h"

#include <array>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/resources/ResourceLoader.h"
#include "platform/text/Numbers.h"
#include "story/ContentError.h"
#include "story/ContentText.h"
#include "story/StoryBook.h"

namespace game {

namespace {

constexpr std::string_view kBookPath = "XML/StoryBook";
constexpr std::string_view kReader = "ReadXMLBook";

using detail::ContentError;
using detail::Kept;
using detail::Required;
using detail::RequiredNumber;

// Attributes hands its values back by position, so the order in these three arrays must match the
// structured bindings that unpack them.
constexpr std::array<std::string_view, 2> kChapterAttributes = {"name", "state"};
constexpr std::array<std::string_view, 2> kSceneAttributes = {"name", "numOfCharacter"};
constexpr std::array<std::string_view, 2> kActorAttributes = {"name", "texture"};

// How many scenes, counted from the end, the last scene's name marks final,
// and whether the sixth from the end stands in for the five before the last.
struct FinalScenes {
  std::size_t count = 1;
  bool sixthAndLast = false;
};

// The last letter of the name tells how many parallel endings close the chapter: "scene_12c" gives
// 3, "scene_12d" gives 4. An empty name yields '\0', matches no letter and marks just the last
// scene.
FinalScenes FinalScenesFor(std::string_view lastName) {
  const char letter = lastName.empty() ? '\0' : lastName.back();
  if (letter == 'd') return {4, false};
  if (letter == 'c') return {3, false};
  if (letter == 'a' || letter == 'b') {
    // The chapter of "scene_25b" ends in two branches that split five scenes
    // before its end.
    if (lastName == "scene_25b") return {6, true};
    // A final "a" is treated like "b": two scenes are marked.
    return {2, false};
  }
  return {1, false};
}

// element is the chapter's, for the line of an error.
void MarkFinalScenes(StoryChapter& chapter, const platform::XmlElement& element) {
  auto& scenes = chapter.listStoryScene;
  if (scenes.empty()) throw ContentError{element.Line(), "chapter \"" + chapter.name + "\" has no scene"};
  const FinalScenes rule = FinalScenesFor(scenes.back().nameScene);
  // This check also guards the unsigned subtractions below, which would wrap round to a huge index
  // if the chapter were shorter than the rule. For "scene_25b" the count of 6 serves this check
  // alone, as just two scenes get marked.
  if (scenes.size() < rule.count)
    throw ContentError{element.Line(), "chapter \"" + chapter.name + "\" has " + std::to_string(scenes.size()) +
                                 " scenes, but its last scene \"" + scenes.back().nameScene + "\" marks the last " +
                                 std::to_string(rule.count) + " as final"};
  if (rule.sixthAndLast) {
    // With ten scenes this marks indexes 4 and 9 and leaves 5 to 8 unmarked.
    scenes[scenes.size() - 6].isLast = true;
    scenes.back().isLast = true;
    return;
  }
  // With ten scenes and a count of 3, indexes 7, 8 and 9 are marked.
  for (std::size_t i = scenes.size() - rule.count; i < scenes.size(); ++i) scenes[i].isLast = true;
}

// Holds what one read of the book shares between chapters and actors. It keeps references to the
// context and the book, so both must outlive it.
class BookFileReader {
 public:
  BookFileReader(const ReadContext& context, StoryBook& book)
      : context_(context), book_(book), texts_{context.log, kReader, kBookPath} {}

  // Chapters and actors have separate try blocks because their errors cost different things: a bad
  // chapter ends the whole read, while a bad actor leaves the chapters and the actors before it in
  // place. Either way the closing summary is skipped.
  void Read(const platform::XmlElement& root) {
    try {
      for (auto element = root.Child("chapter"); element; element = element.NextSibling("chapter"))
        book_.listChapter.push_back(ReadChapter(element));
    } catch (const ContentError& error) {
      Fail(error, "the chapters after it and the actors are not read");
      return;
    }
    try {
      for (auto element = root.Child("actor"); element; element = element.NextSibling("actor")) ReadActor(element);
    } catch (const ContentError& error) {
      Fail(error, "the actors after it are not read");
      return;
    }
    engine::Log& log = context_.log;
    // Asked first so that the summary strings are not built when nobody would see them.
    if (!log.Listens(engine::LogLevel::Info)) return;
    log.Info("+ Number of Story chapter + " + std::to_string(book_.numberOfStoryChapter));
    log.Info("+ Finished ReadXMLBook + " + std::to_string(book_.listChapter.size()) + " : " +
             std::to_string(book_.dicActorsData.size()));
  }

 private:
  // Builds the chapter as a local value and returns it whole. An error thrown anywhere inside
  // drops it before Read can append it, so the book never holds a half-read chapter.
  StoryChapter ReadChapter(const platform::XmlElement& element) {
    const auto [nameValue, stateValue] = element.Attributes(kChapterAttributes);
    StoryChapter chapter;
    chapter.name = Kept(texts_, element, "attribute \"name\"", Required(element, "name", nameValue));
    const auto fileState = static_cast<ChapterStatus>(
        GlobalEnum::GetEnumType<ChapterStatus>(Required(element, "state", stateValue), context_.log));

    // A promotion entry carries two links instead of scenes. It returns before the saved status is
    // looked up, so its name need not be a number, and it is neither counted nor marked.
    if (fileState == ChapterStatus::Promotion) {
      chapter.state = ChapterStatus::Promotion;
      // Each pass pairs a chapter field with the child element that fills it. Both elements and
      // their "url" attributes are required.
      for (const auto& [field, childName] : {std::pair{&chapter.linkgp, "linkgp"}, {&chapter.linkios, "linkios"}}) {
        const platform::XmlElement link = element.Child(childName);
        if (!link)
          throw ContentError{element.Line(),
                             "promotion chapter \"" + chapter.name + "\" has no " + childName + " element"};
        *field = Kept(texts_, link, "attribute \"url\"", detail::RequiredAttribute(link, "url"));
      }
      return chapter;
    }

    chapter.state = fileState;
    const std::int32_t saved = SavedStatus(chapter.name, element);
    // Compared as integers before the cast, so an unknown number never becomes a ChapterStatus.
    // Promotion is taken as the highest status; one added after it in the enum would be refused
    // here. A negative value means nothing is saved and leaves the file's state.
    if (saved > static_cast<std::int32_t>(ChapterStatus::Promotion))
      context_.log.Error("ReadXMLBook: the saved status of chapter \"" + chapter.name + "\" is " +
                         std::to_string(saved) + ", which is no chapter status; the book's state is kept");
    else if (saved >= 0)
      chapter.state = static_cast<ChapterStatus>(saved);

    // The list still holds the previous chapter's elements. Clearing it keeps its capacity for the
    // next chapter.
    sceneElements_.clear();
    element.Children("scene", sceneElements_);
    chapter.listStoryScene.reserve(sceneElements_.size());
    for (const platform::XmlElement& sceneElement : sceneElements_) {
      const auto [nameValue, charactersValue] = sceneElement.Attributes(kSceneAttributes);
      const std::string_view name =
          Kept(texts_, sceneElement, "attribute \"name\"", Required(sceneElement, "name", nameValue));
      const std::int32_t characters = RequiredNumber(sceneElement, "numOfCharacter", charactersValue);
      StoryScene& scene = chapter.listStoryScene.emplace_back();
      scene.nameChapter = chapter.name;
      scene.nameScene = name;
      scene.numOfCharacter = characters;
    }

    // Whether the chapter is counted and marked depends on the file's state
    // alone; a saved state never changes that.
    if (fileState != ChapterStatus::End) {
      // Marking comes before counting because it may throw, and a chapter that fails must not be
      // counted.
      MarkFinalScenes(chapter, element);
      ++book_.numberOfStoryChapter;
    }
    return chapter;
  }

  // The saved status of the chapter named name, -1 when there is none.
  std::int32_t SavedStatus(const std::string& name, const platform::XmlElement& element) const {
    // Chapter n is saved under position n - 1; below 1 there is no position
    // (and "-2147483648" - 1 would not even be a number).
    const std::optional<std::int32_t> number = platform::ParseInt32(name);
    if (!number) throw ContentError{element.Line(), "chapter name \"" + name + "\" is not a decimal integer"};
    if (*number < 1)
      throw ContentError{element.Line(), "chapter name \"" + name + "\" is not a chapter number (1 or more)"};
    // Chapter "5" asks for position 4. A context without a lookup function gives -1, so the book's
    // own states are used throughout.
    return context_.savedChapterStatus ? context_.savedChapterStatus(*number - 1) : -1;
  }

  // Both texts are copied into strings of their own before the duplicate check, which compares
  // names exactly.
  void ReadActor(const platform::XmlElement& element) {
    const auto [nameValue, textureValue] = element.Attributes(kActorAttributes);
    std::string name(Kept(texts_, element, "attribute \"name\"", Required(element, "name", nameValue)));
    std::string texture(Kept(texts_, element, "attribute \"texture\"", Required(element, "texture", textureValue)));
    // Checked before the insertion so that a repeated name is reported with its line instead of
    // passing unnoticed.
    if (book_.dicActorsData.contains(name))
      throw ContentError{element.Line(), "actor \"" + name + "\" is listed twice"};
    book_.dicActorsData.emplace(name, ActorData(name, std::move(texture)));
  }

  void Fail(const ContentError& error, std::string_view lost) const {
    context_.log.Error(std::string(kReader) + ": " + detail::Describe(kBookPath, error) + "; " + std::string(lost));
  }

  const ReadContext& context_;
  StoryBook& book_;
  detail::TextSource texts_;
  std::vector<platform::XmlElement> sceneElements_;  // of the chapter being read, kept from one to the next
};

}  // namespace

// A file that cannot be loaded is logged and leaves the book untouched.
void ReadBook(const ReadContext& context, StoryBook& book) {
  auto text = context.resources.LoadText(kBookPath);
  if (!text) {
    context.log.Error("ReadXMLBook: cannot load " + std::string(kBookPath) + ": " + text.error());
    return;
  }
  ReadBookText(context, std::move(text.value()), book);
}

void ReadBookText(const ReadContext& context, std::string text, StoryBook& book) {
  platform::XmlDocument document;
  if (!document.Parse(std::move(text))) {
    context.log.Error("ReadXMLBook: [" + std::string(kBookPath) + "] does not parse: " + document.Error());
    return;
  }
  // The reader is a temporary, gone at the end of this statement, so the elements it holds do not
  // outlive the document they come from.
  BookFileReader(context, book).Read(document.Root());
}

}  // namespace game
