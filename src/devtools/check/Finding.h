#pragma once
// One thing the checker found: where (a content file, relative to the
// content folder, and its line; 0 when the finding is about the whole
// file), what kind of problem it is (a fixed word, so that scripts can sort
// findings) and what an author needs to know.

#include <string>
#include <tuple>
#include <vector>

namespace devtools {

struct Finding {
  std::string file;  // "XML/1/_usa/scene_2.xml"
  int line = 0;
  std::string kind;  // "action-unknown", ...
  std::string message;

  bool operator<(const Finding& other) const {
    return std::tie(file, line, kind, message) < std::tie(other.file, other.line, other.kind, other.message);
  }
  bool operator==(const Finding&) const = default;
};

// The kinds, one per sort of problem.
namespace kinds {
inline constexpr const char* kBook = "book";                       // the book file breaks its format
inline constexpr const char* kSceneMissing = "scene-missing";      // no scene file in "_usa", the language all fall back to
inline constexpr const char* kSceneRead = "scene-read";            // a scene file fails to read
inline constexpr const char* kTranslationGaps = "translation-gaps";  // a language misses scene files it should have
inline constexpr const char* kActionUnknown = "action-unknown";
inline constexpr const char* kActionParameters = "action-parameters";
inline constexpr const char* kSound = "sound-unknown";             // sounds and music
inline constexpr const char* kOutfit = "outfit-unknown";
inline constexpr const char* kHairstyle = "hairstyle-unknown";
inline constexpr const char* kEmotion = "emotion-unknown";
inline constexpr const char* kActor = "actor-unknown";
inline constexpr const char* kFace = "face-missing";               // no sprite <actor>_<Emotion>
inline constexpr const char* kAnimation = "animation-unknown";
inline constexpr const char* kLayout = "layout";                   // engine scenes: building, build list, props
inline constexpr const char* kAnimationEvent = "animation-event";
inline constexpr const char* kSprite = "sprite-missing";           // sheets and answer pictures
inline constexpr const char* kChoice = "choice";                   // answers: count, text, reply index
inline constexpr const char* kRecordTarget = "record-target";      // a branch record naming no scene
inline constexpr const char* kParity = "parity";                   // a translation differs from "_usa" in shape
inline constexpr const char* kBubble = "bubble-fit";
inline constexpr const char* kLanguageFile = "language-file";
}  // namespace kinds

}  // namespace devtools
