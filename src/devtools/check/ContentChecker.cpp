// The checker: the book, then every scene file of every language, then the
// language files. A section index:
//   1. Set-up: the book, the languages, the stage
//   2. A scene file: the game's reader, then each element against the vocabularies
//   3. Action calls
//   4. Translations: gaps and shape
//   5. Language files
#include "devtools/check/ContentChecker.h"

#include <algorithm>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <system_error>

#include "devtools/StorySession.h"
#include "devtools/check/BubbleFit.h"
#include "devtools/check/LoggedError.h"
#include "devtools/check/SceneShape.h"
#include "devtools/check/StageFacts.h"
#include "engine/assets/Assets.h"
#include "playback/actions/ActionVocabulary.h"
#include "playback/sound/SoundEffects.h"
#include "playback/stage/Wardrobe.h"
#include "platform/text/Numbers.h"
#include "platform/xml/XmlReader.h"
#include "progress/GlobalVariables.h"
#include "story/SceneReader.h"
#include "story/StoryBook.h"

namespace devtools {

namespace fs = std::filesystem;

namespace {

// The language the others are compared with and fall back to; it is checked first for each scene.
constexpr std::string_view kBase = "_usa";
constexpr std::size_t kLanguageTexts = 60;
constexpr std::size_t kOfferedAnswers = 4;

// Reader errors that the element checks report themselves, with the line.
constexpr std::string_view kReportedByElements[] = {"GetEnumType : _", "Ne postoji responese: ", "Action prazana string.",
                                                    "Action bez parametara: ", "Nije ni jedan od tipova: "};

// Objects an action needs on the stage.
struct Prop {
  std::string_view action;
  std::string_view object;
};
// Names are compared whole, so each "NoChoser" form needs its own row. Call goes through the
// entire table, so an action that needs several objects can have several rows; an action without a
// row is not checked for objects.
constexpr Prop kProps[] = {
    {"StevenKiss", "Canvas/Panel/Talk/Me_Steven"},       {"StevenKissNoChoser", "Canvas/Panel/Talk/Me_Steven"},
    {"MichaelKiss", "Canvas/Panel/Talk/Me_Michael"},     {"MichaelKissNoChoser", "Canvas/Panel/Talk/Me_Michael"},
    {"AndrewKiss", "Canvas/Panel/Talk/Me_Andrew"},       {"AndrewKissNoChoser", "Canvas/Panel/Talk/Me_Andrew"},
    {"PedroFlower", "Canvas/Panel/Talk/Flower_Pedro"},   {"BasketballAnim", "Canvas/Panel/Talk/BasketballMoving/Ball"},
    {"BasketBall", "Canvas/Panel/Talk/BasketballMoving"}, {"PaperAnim", "Canvas/Panel/Talk/PaperFlaying"},
    {"PhotoAnim", "Canvas/Panel/Talk/FoundPhoto"},       {"MomentAnim", "Canvas/Panel/Talk/Moment"},
    {"MomentAnim2", "Canvas/Panel/Talk/Moment2"},        {"MomentAnimStay", "Canvas/Panel/Talk/MomentStay"},
    {"FlashlightAnim", "Canvas/Panel/Talk/ThrowFlashlight"}, {"TeddyBear", "Canvas/Panel/Talk/TeddyBear"},
    {"Particle", "Canvas/Panel/Talk/Particle"},          {"BackgroundShake", "Canvas/Panel/ImageHolder"},
    {"LightRoom", "Canvas/Panel/Image"},
};

// The first parameter of an action with "Kiss" in its name must be one of these, in the same
// letter case.
constexpr std::string_view kKissModes[] = {"Move", "Kiss", "Slap", "Push"};

// Gives the name under which a phone actor's faces are filed: "Ana_Phone" becomes "Ana". Six is
// the length of "_Phone"; the search goes on from the cut, so repeated marks go too.
std::string WithoutPhone(std::string name) {
  for (auto at = name.find("_Phone"); at != std::string::npos; at = name.find("_Phone", at)) name.erase(at, 6);
  return name;
}

bool IsComposite(std::string_view actor) { return game::stage::CompositeFor(actor).has_value(); }

// Where an element's checks report: the file and what it knows of the line.
struct Place {
  // A reference, so a Place must not outlive the file name it was made with.
  const std::string& file;
  int line;
};

// One object serves one run: Run hands its findings away at the end, and the session inside holds
// the static story state for as long as the object lives.
class Checker {
 public:
  Checker(const fs::path& content, const CheckOptions& options)
      : options_(options),
        session_(content),
        assets_(session_.Resources(), session_.Log()),
        stage_(session_.Resources(), session_.Log(), assets_, findings_) {}

  // The order matters. ReadTheBook fills the name sets that the record checks ask, FindLanguages
  // gives the folders to visit, and the scene walk collects the gaps that Gaps then reports. A
  // book that cannot be relied on ends the run with only its own findings.
  std::vector<Finding> Run() {
    if (!ReadTheBook()) return Sorted();
    FindLanguages();
    std::vector<std::string> names;
    for (const auto& chapter : Book().listChapter)
      for (const auto& scene : chapter.listStoryScene) names.push_back(scene.nameScene);
    stage_.CheckScenes(names);
    for (const auto& chapter : Book().listChapter)
      for (const auto& scene : chapter.listStoryScene) {
        SceneShape base;
        // The base shape is read once per scene and kept for the comparison with each translation.
        const bool hasBase = SceneFile(scene, std::string(kBase), &base);
        for (const std::string& language : languages_) {
          if (language == kBase) continue;
          SceneShape shape;
          // SceneFile stands to the left of hasBase on purpose: the translation's own checks must
          // run even when there is no base shape to compare it with.
          if (SceneFile(scene, language, &shape) && hasBase) Parity(scene, language, base, shape);
        }
      }
    Gaps();
    LanguageFiles();
    return Sorted();
  }

 private:
  // Refers to the static book, so it can be used only after ReadTheBook has called the session's
  // ReadBook.
  game::StoryBook& Book() { return *game::GlobalVariables::storyBook; }
  const engine::ResourceLoader& Resources() { return session_.Resources(); }

  void Add(const std::string& file, int line, const char* kind, std::string message) {
    findings_.push_back({file, line, kind, std::move(message)});
  }

  std::vector<Finding> Sorted() {
    // std::unique drops only equal neighbours, so the sort must come first. The list is moved out
    // and should not be used afterwards.
    std::sort(findings_.begin(), findings_.end());
    findings_.erase(std::unique(findings_.begin(), findings_.end()), findings_.end());
    return std::move(findings_);
  }

  // ---- 1. Set-up ----

  bool ReadTheBook() {
    game::StoryBook& book = session_.ReadBook();
    const std::string file = ContentFile(Resources(), "XML/StoryBook");
    for (const std::string& text : session_.BookErrors()) {
      const LoggedError error = ParseLoggedError(text);
      Add(file, error.line, kinds::kBook, text);
    }
    // Scene name to the chapter that had it first. try_emplace leaves the first entry alone, so a
    // scene in three chapters gives two findings, both naming the first chapter as its home.
    std::map<std::string, std::string> seen;
    for (const auto& chapter : book.listChapter)
      for (const auto& scene : chapter.listStoryScene) {
        auto [found, inserted] = seen.try_emplace(scene.nameScene, chapter.name);
        if (!inserted)
          Add(file, 0, kinds::kBook,
              scene.nameScene + " is in chapter " + found->second + " and again in chapter " + chapter.name +
                  "; branch records and the next-scene search find only the first");
        // Record later checks its targets against this set, so it must be complete before a scene
        // file is read.
        sceneNames_.insert(scene.nameScene);
      }
    for (const auto& chapter : book.listChapter) chapterNames_.insert(chapter.name);
    // A book that breaks off loses the chapters and actors after the break:
    // everything checked against it would be wrong, so it is reported alone.
    if (!session_.BookErrors().empty()) return false;
    // Sheets are tried once here for each actor. Line relies on this and stays silent about a face
    // when the sheet itself does not load.
    for (const auto& [name, actor] : book.dicActorsData)
      if (!assets_.Sheet("Texture/" + actor.texture))
        Add(file, 0, kinds::kSprite, "actor " + name + " has its faces in Texture/" + actor.texture + ", which does not load");
    return !book.listChapter.empty();
  }

  // Takes each folder inside a chapter's folder as a language, for chapters that have scenes. The
  // base language is in the set from the start, even if no folder for it exists.
  void FindLanguages() {
    std::set<std::string> found{std::string(kBase)};
    for (const auto& chapter : Book().listChapter) {
      if (chapter.listStoryScene.empty()) continue;
      std::error_code error;
      for (const auto& entry : fs::directory_iterator(Resources().Root() / "XML" / chapter.name, error)) {
        if (!entry.is_directory()) continue;
        const std::string language = entry.path().filename().string();
        found.insert(language);
        std::error_code inner;
        for (const auto& file : fs::directory_iterator(entry.path(), inner))
          if (file.is_regular_file()) {
            // One file is enough to say that the chapter is translated. An empty folder makes its
            // language known, but its scenes are not counted as gaps.
            translated_.insert({chapter.name, language});
            break;
          }
      }
    }
    // Copied from a set, so the languages are sorted and without repeats.
    languages_.assign(found.begin(), found.end());
  }

  // ---- 2. A scene file ----

  // Checks one scene file; shape gets its items. False when there is no
  // shape to compare: the file does not exist or does not parse.
  bool SceneFile(const game::StoryScene& scene, const std::string& language, SceneShape* shape) {
    // Has no extension: Resolve tries the text extensions in turn.
    const std::string resource = "XML/" + scene.nameChapter + "/" + language + "/" + scene.nameScene;
    if (!Resources().Resolve(resource, engine::ResourceLoader::kTextExtensions)) {
      // A missing file means one of three things: in the base language it is a finding, in a
      // chapter the language has begun it is a gap for Gaps to report, and in a chapter it has not
      // begun it is normal and passes without a word.
      if (language == kBase)
        Add(resource + ".xml", 0, kinds::kSceneMissing,
            scene.nameScene + " of chapter " + scene.nameChapter + " has no scene file in \"_usa\", which every language falls back to");
      else if (translated_.contains({scene.nameChapter, language}))
        gaps_[language].push_back(resource);
      return false;
    }
    const std::string file = ContentFile(Resources(), resource);
    auto text = Resources().LoadText(resource);
    if (!text) {
      Add(file, 0, kinds::kSceneRead, "cannot load: " + text.error());
      return false;
    }
    // The game's own reader, on a scene of its own so the book stays unread.
    game::StoryScene copy{scene.nameChapter, scene.nameScene, scene.numOfCharacter, {}, scene.isLast};
    ErrorCollector& errors = session_.Errors();
    // The collector listens to the session's log, which the assets and the stage share. Clearing
    // it first keeps lines logged during earlier work from being charged to this file.
    errors.Clear();
    game::SceneReadState state;
    const game::ReadContext context{session_.Log(), Resources(), language};
    // Must come before the parse below, which takes the text over by move.
    game::ReadSceneText(context, copy, resource, text.value(), state);
    if (copy.listStoryItems.empty() && errors.Errors().empty())
      Add(file, 0, kinds::kSceneRead, "holds no story item: the scene shows nothing and ends at once");
    for (const std::string& message : errors.Errors()) {
      // Skips the messages that Elements and the methods under it report again with a line number,
      // so one mistake does not show up twice.
      if (std::any_of(std::begin(kReportedByElements), std::end(kReportedByElements),
                      [&](std::string_view prefix) { return message.starts_with(prefix); }))
        continue;
      Add(file, ParseLoggedError(message).line, kinds::kSceneRead, message);
    }
    errors.Clear();

    platform::XmlDocument document;
    if (!document.Parse(std::move(text.value()))) return false;  // the reader said so; no shape to compare
    // Line and the action checks read language_ and currentStage_, so both are set before Elements
    // runs. language_ points to the caller's string and holds for this file only. currentStage_
    // may be null, and the checks that need a stage are then left out.
    language_ = &language;
    currentStage_ = stage_.ForStoryScene(scene.nameScene);
    Elements(file, document.Root(), *shape);
    return true;
  }

  // Stops at the first item with no type or an unknown one, as the reading of the scene does, so
  // the shape holds only the items before it. TheEnd adds nothing to the shape and is not compared
  // between languages.
  void Elements(const std::string& file, const platform::XmlElement& root, SceneShape& shape) {
    for (auto item = root.Child("storyItem"); item; item = item.NextSibling("storyItem")) {
      const std::optional<std::string_view> type = item.Attribute("type");
      if (!type) return;  // the reader reported it
      if (*type == "TheEnd") continue;
      if (*type != "Narator" && *type != "StoryLine" && *type != "Choices") {
        Add(file, item.Line(), kinds::kSceneRead,
            "item type \"" + std::string(*type) + "\" is not Narator, StoryLine, Choices or TheEnd; the game reads no further");
        return;
      }
      ItemShape itemShape{item.Line(), std::string(*type), {}, {}};
      if (*type == "Choices") Choice(file, item, itemShape);
      else
        for (auto line = item.Child("line"); line; line = line.NextSibling("line")) Line(file, line, itemShape);
      // Added only once its lines and answers have been walked, since these fill in the replies it
      // leads to and the records it writes.
      shape.push_back(std::move(itemShape));
    }
  }

  void Choice(const std::string& file, const platform::XmlElement& item, ItemShape& shape) {
    if (auto question = item.Child("question")) Line(file, question, shape);
    // Filled from all replies before the first answer is looked at, so the order of replies and
    // answers in the file does not matter. An answer's idResponse is a position in this list,
    // whatever the reply's own index says: with two replies, 0 and 1 are valid and 2 is reported.
    std::vector<std::string> replyActors;
    for (auto reply = item.Child("storyItem"); reply; reply = reply.NextSibling("storyItem")) {
      auto first = reply.Child("line");
      // A reply without a line still takes a place, with an empty actor, or the positions after it
      // would shift.
      replyActors.emplace_back(first ? first.Attribute("actor").value_or("") : "");
      for (auto line = first; line; line = line.NextSibling("line")) Line(file, line, shape);
    }
    std::size_t answers = 0;
    for (auto answer = item.Child("answer"); answer; answer = answer.NextSibling("answer")) {
      // Counted before the id is parsed, so an answer with an unreadable id still counts towards
      // the number on offer.
      ++answers;
      const Place place{file, answer.Line()};
      const auto id = platform::ParseInt32(answer.Attribute("idResponse").value_or(""));
      if (!id) continue;  // the reader reported it
      shape.idResponses.push_back(*id);
      // The sign is tested before the cast, as a negative number would turn into a huge position.
      if (*id < 0 || static_cast<std::size_t>(*id) >= replyActors.size())
        Add(file, place.line, kinds::kChoice,
            "answer leads to reply " + std::to_string(*id) + ", but the choice has " +
                std::to_string(replyActors.size()) + " replies");
      if (answer.Text().empty()) Add(file, place.line, kinds::kChoice, "answer has no text to show on its button");
      AnswerPicture(place, answer.Attribute("tex").value_or("null"));
      // The answer's actions are checked against the first speaker of the reply it leads to. An id
      // out of range leaves this empty, and Animation then makes no demand on the actor.
      const std::string actor =
          *id >= 0 && static_cast<std::size_t>(*id) < replyActors.size() ? replyActors[static_cast<std::size_t>(*id)] : "";
      if (auto calls = answer.Attribute("action")) Calls(place, *calls, actor, shape);
    }
    if (answers == 0)
      Add(file, item.Line(), kinds::kChoice, "choice has no answer: the panel opens empty and the story goes no further");
    if (answers > kOfferedAnswers)
      Add(file, item.Line(), kinds::kChoice,
          "choice has " + std::to_string(answers) + " answers; only the first four are offered");
  }

  // "null" stands for no picture and is also what a missing attribute becomes. Without a known
  // stage there is no list to look in.
  void AnswerPicture(const Place& place, std::string_view tex) {
    if (tex == "null" || !currentStage_) return;
    std::string name(tex);
    for (std::string_view word : {"Color_", "Answer_", "Text_"})
      if (name.find(word) != std::string::npos) {
        // The word may stand anywhere, but the cut is at the first underscore of the whole name:
        // "Red_Color_2" is looked up as "Red", while "Red_2" stays whole.
        name = name.substr(0, name.find('_'));
        break;
      }
    if (!currentStage_->answerPictures.contains("Thumb_" + name) && !currentStage_->answerPictures.contains(name))
      Add(place.file, place.line, kinds::kSprite,
          "answer picture \"" + std::string(tex) + "\" is neither Thumb_" + name + " nor " + name +
              " among the stage's answer pictures");
  }

  // Serves narrated lines, questions and the lines of replies alike. Each check stands alone, so
  // one line can give several findings; a missing actor attribute is not reported here.
  void Line(const std::string& file, const platform::XmlElement& element, ItemShape& shape) {
    const Place place{file, element.Line()};
    const std::string actor(element.Attribute("actor").value_or(""));
    const game::ActorData* data = Book().GetActorData(actor);
    if (element.Attribute("actor") && !data)
      Add(file, place.line, kinds::kActor, "actor \"" + actor + "\" is not an actor of the book");
    const std::optional<std::string_view> emotionName = element.Attribute("emotion");
    // The lookup's own complaint goes to silent_, not to the session's collector; the finding
    // below takes its place and carries the line.
    const auto emotion =
        static_cast<game::ActorEmotion>(game::GlobalEnum::GetEnumType<game::ActorEmotion>(emotionName, silent_));
    const std::string_view emotionText = game::GlobalEnum::NameOf(emotion);
    if (emotionName && emotionText.empty())
      Add(file, place.line, kinds::kEmotion, "emotion \"" + std::string(*emotionName) + "\" is not one of the emotions");
    // Narrators show no face.
    if (data && !emotionText.empty() && actor.find("Narator") == std::string::npos) {
      const engine::SpriteSheet* faces = assets_.Sheet("Texture/" + data->texture);
      // Built as actor, underscore, emotion, with the phone mark removed: "Ana_Phone" with
      // "Neutral" asks for "Ana_Neutral".
      const std::string face = WithoutPhone(actor) + "_" + std::string(emotionText);
      if (faces && !faces->Find(face))
        Add(file, place.line, kinds::kFace, "no face " + face + " in Texture/" + data->texture);
    }
    if (auto calls = element.Attribute("action")) Calls(place, *calls, actor, shape);
    // Fit depends on the size and font of this stage's bubble and on the language's wrapping, so
    // it is judged for each language anew.
    if (currentStage_ && currentStage_->bubble) {
      if (std::string problem = fit_.Problem(std::string(element.Text()), *currentStage_->bubble, options_.playerName, *language_);
          !problem.empty())
        Add(file, place.line, kinds::kBubble, std::move(problem));
    }
  }

  // ---- 3. Action calls ----

  void Calls(const Place& place, std::string_view calls, const std::string& actor, ItemShape& shape) {
    // Cuts the attribute at each "#": "A#B" gives "A" and "B", and "A#" gives "A" and an empty
    // piece, which Call reports. An empty attribute gives one empty piece as well.
    std::size_t start = 0;
    while (true) {
      const std::size_t end = calls.find('#', start);
      const std::string_view piece = calls.substr(start, end == std::string_view::npos ? end : end - start);
      Call(place, piece, actor, shape);
      if (end == std::string_view::npos) return;
      start = end + 1;
    }
  }

  // Goes from the general to the particular: is there a function, is it in the vocabulary, has it
  // enough parameters. Each failure returns, because the checks further down read p[0] and p[1]
  // without looking at the size again. A new check that reads a parameter depends on the
  // vocabulary row asking for at least that many.
  void Call(const Place& place, std::string_view piece, const std::string& actor, ItemShape& shape) {
    const game::ActionStory call(piece, silent_);
    if (!call.function) {
      Add(place.file, place.line, kinds::kActionUnknown, "an empty action call (\"#\" at the end or twice in a row)");
      return;
    }
    const std::string& f = *call.function;
    const auto row = game::actions::FindAction(f);
    if (!row) {
      Add(place.file, place.line, kinds::kActionUnknown, "\"" + f + "\" is not an action");
      return;
    }
    const std::vector<std::string>& p = call.listParameter;
    // An action whose row asks for no parameter must still be written with one, such as "_On".
    if (p.empty() && row->parameters == 0) {
      Add(place.file, place.line, kinds::kActionParameters,
          f + " has no parameter, which the game logs as an error (\"Action bez parametara\"); write " + f + "_On");
      return;
    }
    if (p.size() < row->parameters) {
      Add(place.file, place.line, kinds::kActionParameters,
          f + " needs " + std::to_string(row->parameters) + " parameters and has " + std::to_string(p.size()));
      return;
    }
    // Extra parameters are reported but do not end the check, as the ones that are read can still
    // be wrong. A row of 0 accepts any number of them.
    if (row->parameters > 0 && p.size() > row->parameters)
      Add(place.file, place.line, kinds::kActionParameters,
          f + " reads " + std::to_string(row->parameters) + " parameters; \"" + std::string(piece) + "\" has " +
              std::to_string(p.size()) + " (a parameter cannot hold \"_\")");
    for (const Prop& prop : kProps)
      if (prop.action == f && currentStage_ && !currentStage_->objects.contains(std::string(prop.object)))
        Add(place.file, place.line, kinds::kLayout, f + " needs " + std::string(prop.object) + ", which " + currentStage_->file + " does not have");

    // For clothes and hair, the plain form is checked for "Me" and the "Other" form for the actor
    // in its second parameter.
    if (f == "SoundOn" || f == "SoundOff") Sound(place, p[0], f == "SoundOff");
    else if (f == "ChangeClothes" || f == "ChangeClothesOther") Outfit(place, p[0], f == "ChangeClothes" ? "Me" : p[1]);
    else if (f == "ChangeHairstyle" || f == "ChangeHairstyleOther") Hair(place, p[0], f == "ChangeHairstyle" ? "Me" : p[1]);
    else if (f == "AnimationActor" || f == "AnimationActorStop") Animation(place, p[0], actor);
    else if (f.find("Kiss") != std::string::npos &&
             std::find(std::begin(kKissModes), std::end(kKissModes), p[0]) == std::end(kKissModes))
      Add(place.file, place.line, kinds::kAnimation, f + " mode \"" + p[0] + "\" is not Move, Kiss, Slap or Push: nothing plays");
    else if (f == "ClockSet" && (!platform::ParseInt32(p[0]) || !platform::ParseInt32(p[1])))
      Add(place.file, place.line, kinds::kActionParameters, "ClockSet takes hours and minutes as whole numbers");
    else if (f == "NextScene" || f == "NextSceneChose") Record(place, f, p[0], shape);
    else if (f == "Finished") {
      // Kept in the shape too, so that Parity can compare what a translation records with what the
      // base records.
      shape.records.push_back("Finished " + p[0]);
      if (!chapterNames_.contains(p[0]))
        Add(place.file, place.line, kinds::kRecordTarget, "Finished_" + p[0] + " names no chapter of the book");
    }
  }

  void Record(const Place& place, const std::string& f, const std::string& value, ItemShape& shape) {
    // Noted before any test, so the shape also holds "Check" values and names that lead nowhere.
    shape.records.push_back(f + " " + value);
    // These two values are not scene names, but only for NextScene: after NextSceneChose, "Check"
    // is looked up as "scene_Check" like any other value.
    if (f == "NextScene" && (value == "Check" || value == "Check2")) return;
    if (!sceneNames_.contains("scene_" + value))
      Add(place.file, place.line, kinds::kRecordTarget,
          f + "_" + value + " names scene_" + value + ", which is not a scene of the book");
  }

  // Effects are searched before music, and the first match ends the search, so a name in both
  // tables is judged as an effect. Each call gives at most one finding.
  void Sound(const Place& place, const std::string& name, bool stop) {
    for (const auto& effect : game::sound::kEffects) {
      if (effect.child != name) continue;
      if (effect.use == game::sound::ActionUse::None)
        Add(place.file, place.line, kinds::kSound, name + " is an interface click, not a story sound");
      else if (stop && effect.use != game::sound::ActionUse::PlayAndStop)
        Add(place.file, place.line, kinds::kSound, name + " cannot be stopped by name");
      else if (currentStage_ && !currentStage_->soundEffects.contains(name))
        Add(place.file, place.line, kinds::kSound, name + " has no object under SoundManager in " + currentStage_->file);
      return;
    }
    // A music track is tested by loading its clip and needs no object on the stage, unlike an
    // effect.
    for (const auto& track : game::sound::kMusic) {
      if (track.name != name) continue;
      if (stop) Add(place.file, place.line, kinds::kSound, "music " + name + " cannot be stopped by SoundOff");
      else if (!assets_.Clip(track.clip))
        Add(place.file, place.line, kinds::kSound, "music " + name + " plays " + std::string(track.clip) + ", which does not load");
      return;
    }
    Add(place.file, place.line, kinds::kSound, "\"" + name + "\" is neither a sound effect nor a music track");
  }

  // Gives the name that begins the sprite names: composite actors use the sprites of "Me". An
  // unknown actor is reported but still returned, so the sprite check after it runs as well.
  std::string Owner(const Place& place, const std::string& actor) {
    if (IsComposite(actor)) return "Me";
    if (!Book().GetActorData(actor))
      Add(place.file, place.line, kinds::kActor, "actor \"" + actor + "\" is not an actor of the book");
    return actor;
  }

  // A sheet that does not load counts as not having the sprite.
  bool HasSprite(std::string_view sheet, const std::string& name) {
    const engine::SpriteSheet* found = assets_.Sheet(sheet);
    return found && found->Find(name);
  }

  // The outfit's name picks the sheet and ends the sprite's name: ChangeClothes_Red asks
  // OutfitSheet for "Red" and looks there for "Me_Red".
  void Outfit(const Place& place, const std::string& outfit, const std::string& actor) {
    const std::string owner = Owner(place, actor);
    const std::string_view sheet = game::stage::OutfitSheet(outfit);
    if (!HasSprite(sheet, owner + "_" + outfit))
      Add(place.file, place.line, kinds::kOutfit,
          "outfit \"" + outfit + "\": no sprite " + owner + "_" + outfit + " in " + std::string(sheet));
  }

  void Hair(const Place& place, const std::string& hair, const std::string& actor) {
    const std::string owner = Owner(place, actor);
    const std::string_view sheet = game::stage::HairSheet(hair);
    // A hairstyle needs both its back and its front sprite. The return after the first one not
    // found keeps it to one finding per call.
    for (const char* part : {"_HairBack_", "_HairFront_"})
      if (!HasSprite(sheet, owner + part + hair)) {
        Add(place.file, place.line, kinds::kHairstyle,
            "hairstyle \"" + hair + "\": no sprite " + owner + part + hair + " in " + std::string(sheet));
        return;
      }
  }

  void Animation(const Place& place, const std::string& name, const std::string& actor) {
    struct Fits {
      std::string_view name;
      bool fits;
      const char* needs;
    };
    // Built anew on each call because the middle column depends on the actor. The actor names are
    // compared whole, except for Phone, where "Phone" anywhere in the name will do.
    const Fits table[] = {
        {"Clock", actor == "Narator_Clock", "Narator_Clock"},
        {"Phone", actor.find("Phone") != std::string::npos, "a phone actor"},
        {"SelfCloud", true, ""},
        {"SelfCloudStop", true, ""},
        {"SchoolBell", actor == "Narator_SchoolBell", "Narator_SchoolBell"},
        {"Money", actor == "Ana", "Ana"},
    };
    for (const Fits& row : table) {
      if (row.name != name) continue;
      // With an empty actor the speaker is not known, so only the animation's name is judged.
      if (!row.fits && !actor.empty())
        Add(place.file, place.line, kinds::kAnimation,
            "animation " + name + " plays only on " + row.needs + ", not on " + actor);
      return;
    }
    Add(place.file, place.line, kinds::kAnimation, "\"" + name + "\" is not an actor animation");
  }

  // ---- 4. Translations ----

  void Parity(const game::StoryScene& scene, const std::string& language, const SceneShape& base,
              const SceneShape& shape) {
    // ShapeDifference gets this by reference to point at the line in the translation; 0 stands for
    // the whole file.
    int line = 0;
    const std::string difference = ShapeDifference(base, shape, line);
    if (difference.empty()) return;
    Add(ContentFile(Resources(), "XML/" + scene.nameChapter + "/" + language + "/" + scene.nameScene), line,
        kinds::kParity, difference);
  }

  // Gives one finding per language that lists its files, not one per file, so a translation in
  // progress does not bury the rest. gaps_ is filled by SceneFile, so the scene walk must be over.
  void Gaps() {
    for (const auto& [language, missing] : gaps_) {
      std::string list;
      for (const std::string& resource : missing) list += (list.empty() ? "" : ", ") + resource;
      Add("XML", 0, kinds::kTranslationGaps,
          language + " misses " + std::to_string(missing.size()) + " scene file" + (missing.size() == 1 ? "" : "s") +
              " of chapters it translates; the game shows them in \"_usa\": " + list);
    }
  }

  // ---- 5. Language files ----

  void LanguageFiles() {
    std::set<std::string> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(Resources().Root() / "XML" / "Language", error)) {
      const std::string stem = entry.path().stem().string();
      if (!entry.is_regular_file() || !stem.starts_with("Language")) continue;
      // Eight is the length of "Language": "Language_usa.xml" leaves "_usa", the same form as the
      // scene folders' names, so the two sets can be compared.
      files.insert(stem.substr(8));
      LanguageFile(entry.path());
    }
    // Looks one way only: a language with scenes needs an interface file, but an interface file
    // without scenes is accepted.
    for (const std::string& language : languages_)
      if (!files.contains(language))
        Add("XML/Language/Language" + language + ".xml", 0, kinds::kLanguageFile,
            "the story has scenes in " + language + " but there is no language file for its interface texts");
  }

  void LanguageFile(const fs::path& path) {
    // Relative and with forward slashes, so that findings read the same on every platform.
    const std::string file = path.lexically_relative(Resources().Root()).generic_string();
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(path.c_str());
    if (!parsed) {
      Add(file, 0, kinds::kLanguageFile, std::string("does not parse: ") + parsed.description());
      return;
    }
    const pugi::xml_node root = document.document_element();
    std::size_t count = 0;
    // Comments and loose text are child nodes too, so only elements are counted; their names are
    // not looked at. With 60 needed, 58 elements are reported as 2 missing and 63 as 3 ignored.
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling())
      if (child.type() == pugi::node_element) ++count;
    if (count < kLanguageTexts)
      Add(file, 0, kinds::kLanguageFile,
          "holds " + std::to_string(count) + " texts; the game needs " + std::to_string(kLanguageTexts) + ", so " +
              std::to_string(kLanguageTexts - count) + " are missing and the file is read only in part");
    else if (count > kLanguageTexts)
      Add(file, 0, kinds::kLanguageFile,
          "holds " + std::to_string(count) + " texts; the game reads the first " + std::to_string(kLanguageTexts) +
              " and ignores " + std::to_string(count - kLanguageTexts));
  }

  // Members are built in this order whatever the constructor's list says. The session must precede
  // assets_ and stage_, which take its log and resources, and findings_ must precede stage_, which
  // is handed it.
  CheckOptions options_;
  StorySession session_;
  // Gets no sink here, so what the game's parsers log to it does not reach the session's error
  // collector.
  engine::Log silent_;
  engine::Assets assets_;
  std::vector<Finding> findings_;
  StageFacts stage_;
  BubbleFit fit_;
  std::vector<std::string> languages_;
  std::set<std::pair<std::string, std::string>> translated_;  // chapter, language with scene files
  // Language to the scene files it lacks, in the order of the book.
  std::map<std::string, std::vector<std::string>> gaps_;
  std::set<std::string> sceneNames_;
  std::set<std::string> chapterNames_;
  const std::string* language_ = nullptr;
  const Stage* currentStage_ = nullptr;
};

}  // namespace

// The checker lives only for this call, so the story state its session took over is given back by
// the time the caller goes on with the findings.
std::vector<Finding> CheckContent(const fs::path& content, const CheckOptions& options) {
  Checker checker(content, options);
  return checker.Run();
}

}  // namespace devtools
