// Expectations about engine components: animators (state and parameters),
// placement, images and audio sources. Each failed one says what it found.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneTree.h"
#include "engine/script/BuiltinLines.h"
#include "engine/script/LineHelpers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/text/Numbers.h"

namespace engine::script {

namespace {

// Anchored positions come from layout and animation arithmetic; half a
// reference pixel is closer than anyone can see.
constexpr float kPositionTolerance = 0.5F;
// Float parameters are compared to this, so "0.1" matches what 0.1F became.
constexpr float kFloatParameterTolerance = 1e-4F;
// A slider shows progress; a hundredth of its span is finer than its fill can show.
constexpr float kSliderTolerance = 0.01F;

// --- animator parameters ---

std::optional<std::string> CheckParameterValue(const Line& line) {
  // The parameter's kind is unknown at this point, so a word passes if at least one kind could
  // take it. ExpectParameter later refuses a word that does not fit the kind it finds, such as
  // "set" for a bool.
  const std::string& value = line.words[2];
  if (value == "true" || value == "false" || value == "set" || value == "unset" || platform::ParseFloat(value))
    return std::nullopt;
  return "expected true, false, set, unset or a number, given " + Quote(value);
}

// Joins the names in controller order for a failure message, for example "Speed, Jump"; a
// controller without parameters gives "none".
std::string ParameterNames(const AnimatorController& controller) {
  std::string names;
  for (const ParamDef& p : controller.parameters) names += (names.empty() ? "" : ", ") + p.name;
  return names.empty() ? "none" : names;
}

// Works inwards from the path to the animator, its controller, the named parameter and that
// parameter's kind. The first step that cannot be met fails the line and ends the check, so one
// line reports one problem.
void ExpectParameter(Context& c, const Line& line) {
  const std::string& name = line.words[1];
  const std::string& wanted = line.words[2];
  const Animator* animator = NeedComponent<Animator>(c, line, line.words[0], "Animator");
  if (!animator) return;
  // Must come before the dereference below. An animator may be present without a controller, and
  // then there are no parameters to look up.
  if (!animator->controller) {
    c.Fail(line, "the animator at " + Quote(line.words[0]) + " has no controller");
    return;
  }
  const AnimatorController& controller = *animator->controller;
  const int index = controller.FindParameter(name);
  // A negative index means the name is not among the controller's parameters. Listing the ones it
  // has makes a misspelt name easy to spot.
  if (index < 0) {
    c.Fail(line, "no parameter " + Quote(name) + " in " + controller.resourcePath + " (it has " +
                     ParameterNames(controller) + ")");
    return;
  }
  // The word is read as the parameter's kind, which only the controller knows.
  auto misfit = [&](const char* kind, const char* forms) {
    c.Fail(line, Quote(name) + " is " + kind + " parameter; expected " + forms + ", given " + Quote(wanted));
  };
  // The index is known to be 0 or more here, so the cast cannot wrap round to a huge position.
  switch (controller.parameters[static_cast<std::size_t>(index)].type) {
    case ParamType::Bool: {
      // misfit returns nothing, so failing the line and leaving the function fit in one statement.
      // Without this test "set" or "1" would be taken for false by the comparison below.
      if (wanted != "true" && wanted != "false") return misfit("a bool", "true or false");
      const bool actual = animator->GetBool(name);
      if (actual != (wanted == "true")) c.Fail(line, std::string("actual ") + BoolText(actual));
      return;
    }
    case ParamType::Trigger: {
      // A trigger has its own pair of words; "true" passes the parse check but is refused here.
      if (wanted != "set" && wanted != "unset") return misfit("a trigger", "set or unset");
      const bool actual = animator->GetTrigger(name);
      if (actual != (wanted == "set")) c.Fail(line, std::string("actual ") + (actual ? "set" : "unset"));
      return;
    }
    case ParamType::Int: {
      // "true" and "set" passed the parse check too, so the word may still fail to be an integer.
      // Integers are compared exactly, with no tolerance.
      const auto value = platform::ParseInt32(wanted);
      if (!value) return misfit("an int", "a whole number");
      const int actual = animator->GetInteger(name);
      if (actual != *value) c.Fail(line, "actual " + std::to_string(actual));
      return;
    }
    case ParamType::Float: {
      const auto value = platform::ParseFloat(wanted);
      if (!value) return misfit("a float", "a number");
      const float actual = animator->GetFloat(name);
      // Written as "not within" so that a NaN on either side fails, since every comparison with
      // NaN is false. With 0.5 wanted, 0.50005 passes and 0.5002 fails.
      if (!(std::fabs(actual - *value) <= kFloatParameterTolerance)) c.Fail(line, "actual " + FloatText(actual));
      return;
    }
  }
}

// --- colours ---

// "#RRGGBBAA" as its 32-bit value.
std::optional<std::uint32_t> ColourValue(const std::string& word) {
  // Nine characters are the # and eight digits, so the alpha pair cannot be left out. Eight hex
  // digits also fill 32 bits exactly, so the value cannot overflow.
  if (word.size() != 9 || word[0] != '#') return std::nullopt;
  std::uint32_t value = 0;
  const char* end = word.data() + word.size();
  const auto [stop, ec] = std::from_chars(word.data() + 1, end, value, 16);
  // Parsing stops quietly at the first character that is not a hex digit. Comparing stop with end
  // is what refuses a word such as "#12345G78".
  if (ec != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::uint32_t ColourByte(float channel) {
  // The clamp keeps the result within one byte, which the packing in ColourValue depends on; 1.5
  // gives 255 and NaN gives 0.
  const float clamped = std::isnan(channel) ? 0.0F : std::fmin(std::fmax(channel, 0.0F), 1.0F);
  return static_cast<std::uint32_t>(std::lround(clamped * 255.0F));
}

std::uint32_t ColourValue(const ColorF& colour) {
  // Red goes in the top byte and alpha in the lowest, the order in which the digits of "#RRGGBBAA"
  // are read. Red 1, green 0.5, blue 0 and alpha 1 give 0xff8000ff.
  return ColourByte(colour.r) << 24 | ColourByte(colour.g) << 16 | ColourByte(colour.b) << 8 | ColourByte(colour.a);
}

std::string ColourText(std::uint32_t value) {
  // Room for the #, eight digits and the closing zero. The format pads with leading zeros, so a
  // colour with no red still shows all eight digits.
  char text[10];
  std::snprintf(text, sizeof text, "#%08x", value);
  return text;
}

// --- audio clips ---

// A clip's name is the last part of its resource path ("Audio/Music/Theme" is "Theme").
std::string ClipName(const AudioClip& clip) {
  // A path without a slash is already the name and is returned whole.
  const auto slash = clip.resourcePath.rfind('/');
  return slash == std::string::npos ? clip.resourcePath : clip.resourcePath.substr(slash + 1);
}

}  // namespace

// The two numbers in each rule are the least and most words after the key, so "expect param" with
// 3 and 3 has the path in words[0] and the value in words[2]. The steps index words and
// dereference parsed values without testing them again, so they rely on these counts and on the
// rule's check.
void AddComponentLines(ScriptDriver& driver) {
  driver.AddLine(Rule("expect state", 2, 2, "expect state PATH STATE", [](Context& c, const Line& line) {
    const Animator* animator = NeedComponent<Animator>(c, line, line.words[0], "Animator");
    if (!animator) return;
    const std::string actual = animator->CurrentStateName();
    // The names must match exactly. An animator without a controller is still compared, and the
    // message then adds the missing controller as the likely reason.
    if (actual != line.words[1])
      c.Fail(line, "actual " + Quote(actual) + (animator->controller ? "" : " (the animator has no controller)"));
  }));
  // The only rule here whose word is judged twice: first by form alone, then against the
  // parameter's kind once the animator is found.
  driver.AddLine(Rule("expect param", 3, 3, "expect param PATH NAME VALUE", ExpectParameter, CheckParameterValue));
  driver.AddLine(Rule(
      "expect position", 3, 3, "expect position PATH X Y",
      [](Context& c, const Line& line) {
        SceneObject* object = Need(c, line, line.words[0]);
        if (!object) return;
        // Both dereferences depend on this rule's check, which refuses the line unless X and Y
        // parse.
        const Vec2 wanted{*platform::ParseFloat(line.words[1]), *platform::ParseFloat(line.words[2])};
        const Vec2 actual = object->Rect().anchoredPosition;
        // Each axis is judged by itself, not by distance. With X 10 wanted, 10.4 passes and 10.6
        // fails; a NaN coordinate fails as well.
        if (!(std::fabs(actual.x - wanted.x) <= kPositionTolerance &&
              std::fabs(actual.y - wanted.y) <= kPositionTolerance))
          c.Fail(line, "actual " + FloatText(actual.x) + " " + FloatText(actual.y));
      },
      [](const Line& line) -> std::optional<std::string> {
        if (!platform::ParseFloat(line.words[1]) || !platform::ParseFloat(line.words[2])) return "expected X and Y numbers";
        return std::nullopt;
      }));
  driver.AddLine(Rule("expect sprite", 2, 2, "expect sprite PATH NAME", [](Context& c, const Line& line) {
    const Image* image = NeedComponent<Image>(c, line, line.words[0], "Image");
    if (!image) return;
    // An image may have no sprite, so this has to be settled before the name is read.
    if (!image->sprite)
      c.Fail(line, "actual: no sprite");
    else if (image->sprite->name != line.words[1])
      c.Fail(line, "actual " + Quote(image->sprite->name));
  }));
  driver.AddLine(Rule(
      "expect colour", 2, 2, "expect colour PATH #RRGGBBAA",
      [](Context& c, const Line& line) {
        const Image* image = NeedComponent<Image>(c, line, line.words[0], "Image");
        if (!image) return;
        // The colour is brought to bytes before comparing, so a channel of 0.5 matches the digits
        // 80 although 128/255 is not exactly 0.5.
        const std::uint32_t actual = ColourValue(image->color);
        // Two overloads meet here: the one above packs the image's colour, this one parses the
        // script's word. The dereference holds because the check ran the same parse. Comparing
        // numbers also makes the case of the hex digits irrelevant.
        if (actual != *ColourValue(line.words[1])) c.Fail(line, "actual " + ColourText(actual));
      },
      [](const Line& line) -> std::optional<std::string> {
        if (!ColourValue(line.words[1])) return "expected a colour #RRGGBBAA (8 hex digits), given " + Quote(line.words[1]);
        return std::nullopt;
      }));
  driver.AddLine(Rule(
      "expect playing", 2, 2, "expect playing PATH true|false",
      [](Context& c, const Line& line) {
        const AudioSource* source = NeedComponent<AudioSource>(c, line, line.words[0], "AudioSource");
        if (!source) return;
        const bool actual = source->IsPlaying();
        // The check leaves only "true" and "false", so anything other than "true" means false
        // here.
        if (actual != (line.words[1] == "true")) c.Fail(line, std::string("actual ") + BoolText(actual));
      },
      [](const Line& line) { return CheckTrueFalse(line.words[1]); }));
  driver.AddLine(Rule(
      "expect slider", 2, 2, "expect slider PATH VALUE",
      [](Context& c, const Line& line) {
        const Slider* slider = NeedComponent<Slider>(c, line, line.words[0], "Slider");
        if (!slider) return;
        const float wanted = *platform::ParseFloat(line.words[1]);
        // The negated form makes a NaN value fail instead of slipping through. With 0.5 wanted,
        // 0.505 passes and 0.52 fails.
        if (!(std::fabs(slider->Value() - wanted) <= kSliderTolerance)) c.Fail(line, "actual " + FloatText(slider->Value()));
      },
      [](const Line& line) -> std::optional<std::string> {
        if (!platform::ParseFloat(line.words[1])) return "expected a number, given " + Quote(line.words[1]);
        return std::nullopt;
      }));
  // The family the text draws with; an empty font field is the renderer's default family.
  driver.AddLine(Rule("expect font", 2, 2, "expect font PATH NAME", [](Context& c, const Line& line) {
    const Text* text = NeedComponent<Text>(c, line, line.words[0], "Text");
    if (!text) return;
    // The stored field is compared as it stands. Text left on the default family has an empty
    // field and so does not match that family's name.
    if (text->font != line.words[1]) c.Fail(line, "actual " + Quote(text->font));
  }));
  // NAME with a slash is the whole resource path; without, the clip's name.
  driver.AddLine(Rule("expect clip", 2, 2, "expect clip PATH NAME", [](Context& c, const Line& line) {
    const AudioSource* source = NeedComponent<AudioSource>(c, line, line.words[0], "AudioSource");
    if (!source) return;
    // A source without a clip fails here, before both uses of the clip below.
    if (!source->clip) {
      c.Fail(line, "actual: no clip");
      return;
    }
    // For the clip "Audio/Music/Theme", the words "Theme" and "Audio/Music/Theme" both match.
    // "Music/Theme" does not, because a slash asks for the whole path.
    const bool byPath = line.words[1].find('/') != std::string::npos;
    const std::string actual = byPath ? source->clip->resourcePath : ClipName(*source->clip);
    // The path is added in brackets because clips in different folders can share a name.
    if (actual != line.words[1]) c.Fail(line, "actual " + Quote(actual) + " (" + source->clip->resourcePath + ")");
  }));
}

}  // namespace engine::script
