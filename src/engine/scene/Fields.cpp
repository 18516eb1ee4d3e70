/*
 * Reads typed values from the attributes of one scene element into a component's variables. A
 * typed reader fetches its text through Raw(), which also records the name as read, then parses it
 * and reports a bad value through Error(). Object paths can name objects that are not built yet,
 * so their readers queue a step in the load context that resolves the path and stores the id
 * later. Unread() compares the element's attributes with the recorded names, so it tells something
 * useful once the reading is done.
 */
#include "platform/text/Numbers.h"
#include "engine/scene/Fields.h"

#include <charconv>
#include <cstdlib>
#include <sstream>

#include <pugixml.hpp>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneTree.h"

namespace engine {

namespace {

std::string Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // Blank text ends here; past this point a non-blank character exists, so the search from the end
  // must succeed.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// Scene data is written by hand: spaces around a number and a leading '+' are forgiven.
std::string_view WithoutPlus(std::string_view text) {
  return !text.empty() && text.front() == '+' ? text.substr(1) : text;
}

bool ParseFloat(std::string_view text, float& out) {
  const std::string trimmed = Trim(text);
  // Trimming comes first so that the plus is the front character: " +5 " becomes "+5", then "5".
  const auto value = platform::ParseFloat(WithoutPlus(trimmed));
  if (!value) return false;
  out = *value;
  return true;
}

std::vector<std::string> SplitList(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // start may equal the size after a closing separator; the last part is then empty and dropped.
  // "A; ;B;" gives "A" and "B".
  while (start <= text.size()) {
    const auto at = text.find(separator, start);
    const std::string part = Trim(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (!part.empty()) parts.push_back(part);
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

}  // namespace

bool ParseColor(std::string_view text, ColorF& out);
bool ParseVec2(std::string_view text, Vec2& out);

bool ParseVec2(std::string_view text, Vec2& out) {
  std::istringstream in{std::string(text)};
  std::string a, b, rest;
  // Blank text has no first word and is refused.
  if (!(in >> a)) return false;
  in >> b;
  // A third word is refused rather than ignored, so "3 4 5" fails.
  if (in >> rest) return false;
  // Parsed into a local so that a bad second number leaves out untouched.
  Vec2 v;
  if (!ParseFloat(a, v.x)) return false;
  // One number stands for both axes: "2" gives (2, 2).
  if (b.empty()) v.y = v.x;
  else if (!ParseFloat(b, v.y)) return false;
  out = v;
  return true;
}

bool ParseColor(std::string_view text, ColorF& out) {
  const std::string t = Trim(text);
  if (!t.empty() && t[0] == '#') {
    const std::string hex = t.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    unsigned value = 0;
    const auto [ptr, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    // from_chars stops at the first character that is not a hex digit, so the end must be checked
    // too; "12x456" would otherwise pass as 0x12.
    if (ec != std::errc() || ptr != hex.data() + hex.size()) return false;
    // Six digits get an opaque alpha byte, so both lengths unpack alike: "#ff8000" becomes
    // 0xff8000ff, that is r 1, g 128/255, b 0, a 1.
    if (hex.size() == 6) value = (value << 8) | 0xffU;
    out = {static_cast<float>((value >> 24) & 0xff) / 255.0F, static_cast<float>((value >> 16) & 0xff) / 255.0F,
           static_cast<float>((value >> 8) & 0xff) / 255.0F, static_cast<float>(value & 0xff) / 255.0F};
    return true;
  }
  std::istringstream in(t);
  // Alpha keeps this 1 when three numbers are given. Values are not clamped to 0..1 here.
  float parts[4] = {1, 1, 1, 1};
  int count = 0;
  std::string word;
  while (in >> word) {
    // The count test must come first: it stops a fifth word before parts[4] is touched.
    if (count == 4 || !ParseFloat(word, parts[count])) return false;
    ++count;
  }
  if (count < 3) return false;
  out = {parts[0], parts[1], parts[2], parts[3]};
  return true;
}

Fields::Fields(LoadContext& context, const SourceFile& file, pugi::xml_node_struct* node, SceneObject& object,
               std::string owner)
    : context_(&context), file_(&file), node_(node), object_(&object), owner_(std::move(owner)) {}

SceneTree& Fields::Tree() const { return context_->tree; }

bool Fields::Has(std::string_view name) const {
  // Does not record the name, so an attribute that is merely tested here still turns up in
  // Unread().
  return static_cast<bool>(pugi::xml_node(node_).attribute(std::string(name).c_str()));
}

// Null means the attribute is absent; an attribute given as "" returns an empty string, which
// readers treat as a value. The name is copied because pugixml needs a terminated string and a
// view need not be one.
const char* Fields::Raw(std::string_view name) {
  const pugi::xml_attribute attr = pugi::xml_node(node_).attribute(std::string(name).c_str());
  if (!attr) return nullptr;
  // Recorded before parsing, so a value that fails to parse is not listed as unread as well.
  read_.insert(std::string(name));
  return attr.value();
}

void Fields::Error(const std::string& message) const {
  // The position is that of the element, so an attribute further down a tag of several lines is
  // reported at the line where the element starts.
  const int line = file_->LineOf(pugi::xml_node(node_).offset_debug());
  context_->Report("SCENE: [" + file_->resourcePath + ":" + std::to_string(line) + "] " +
                                object_->Path() + " " + owner_ + ": " + message);
}

bool Fields::Read(std::string_view name, bool& out) {
  const char* raw = Raw(name);
  if (!raw) return false;
  const std::string_view v = raw;
  // Compared without trimming or case folding: " true" and "True" are errors.
  if (v == "true" || v == "1") out = true;
  else if (v == "false" || v == "0") out = false;
  else {
    Error("field \"" + std::string(name) + "\": \"" + std::string(v) + "\" is not true or false");
    return false;
  }
  return true;
}

bool Fields::Read(std::string_view name, int& out) {
  const char* raw = Raw(name);
  if (!raw) return false;
  const std::string t = Trim(raw);
  const auto value = platform::ParseInt32(WithoutPlus(t));
  if (!value) {
    Error("field \"" + std::string(name) + "\": \"" + std::string(raw) + "\" is not a whole number");
    return false;
  }
  out = *value;
  return true;
}

bool Fields::Read(std::string_view name, float& out) {
  const char* raw = Raw(name);
  if (!raw) return false;
  if (!ParseFloat(raw, out)) {
    Error("field \"" + std::string(name) + "\": \"" + std::string(raw) + "\" is not a number");
    return false;
  }
  return true;
}

bool Fields::Read(std::string_view name, std::string& out) {
  const char* raw = Raw(name);
  if (!raw) return false;
  // Taken as written, with its spaces; an empty attribute sets an empty string and counts as
  // given.
  out = raw;
  return true;
}

bool Fields::Read(std::string_view name, Vec2& out) {
  const char* raw = Raw(name);
  if (!raw) return false;
  if (!ParseVec2(raw, out)) {
    Error("field \"" + std::string(name) + "\": \"" + std::string(raw) + "\" is not \"x y\"");
    return false;
  }
  return true;
}

bool Fields::Read(std::string_view name, ColorF& out) {
  const char* raw = Raw(name);
  if (!raw) return false;
  if (!ParseColor(raw, out)) {
    Error("field \"" + std::string(name) + "\": \"" + std::string(raw) +
          "\" is not a colour (#rrggbb, #rrggbbaa or \"r g b [a]\" from 0 to 1)");
    return false;
  }
  return true;
}

// Words must match exactly, and their order matters because the position is the result: "b" among
// "a", "b", "c" gives 1. An unknown word leaves index alone and lists the known ones.
bool Fields::ReadChoice(std::string_view name, std::span<const std::string_view> words, int& index) {
  std::string text;
  if (!Read(name, text)) return false;
  for (std::size_t i = 0; i < words.size(); ++i)
    if (words[i] == text) {
      index = static_cast<int>(i);
      return true;
    }
  std::string known;
  for (std::string_view word : words) known += (known.empty() ? "" : ", ") + std::string(word);
  Error("field \"" + std::string(name) + "\": unknown value \"" + text + "\" (known: " + known + ")");
  return false;
}

bool Fields::ReadSprite(std::string_view name, std::optional<Sprite>& out) {
  const char* raw = Raw(name);
  if (!raw) return false;
  // An empty value is a way to say "none": it clears a sprite set earlier and succeeds, with no
  // lookup.
  if (std::string_view(raw).empty()) {
    out.reset();
    return true;
  }
  auto sprite = context_->tree.GetAssets().SpriteByRef(raw);
  if (!sprite) {
    Error("field \"" + std::string(name) + "\": unknown sprite \"" + std::string(raw) + "\"");
    return false;
  }
  out = std::move(sprite);
  return true;
}

bool Fields::ReadSprites(std::string_view name, std::vector<Sprite>& out) {
  const char* raw = Raw(name);
  if (!raw) return false;
  std::vector<Sprite> sprites;
  bool ok = true;
  for (const std::string& item : SplitList(raw, ';')) {
    // The '#' decides the lookup: "A#x" adds one sprite, while an item without it must name a
    // sheet and adds that sheet's sprites in order.
    if (item.find('#') == std::string::npos) {
      if (const SpriteSheet* sheet = context_->tree.GetAssets().Sheet(item)) {
        sprites.insert(sprites.end(), sheet->sprites.begin(), sheet->sprites.end());
        continue;
      }
    } else if (auto sprite = context_->tree.GetAssets().SpriteByRef(item)) {
      sprites.push_back(std::move(*sprite));
      continue;
    }
    // Reached when either lookup fails, as the successful ones continue. The loop goes on, so one
    // pass reports every bad item.
    Error("field \"" + std::string(name) + "\": unknown sprite or sheet \"" + item + "\"");
    ok = false;
  }
  // The list is replaced even after an error: with "A#x; B#y" and B#y unknown, out holds A#x alone
  // and the result is false.
  out = std::move(sprites);
  return ok;
}

bool Fields::ReadController(std::string_view name, const AnimatorController*& out) {
  const char* raw = Raw(name);
  if (!raw) return false;
  // Unlike sprites and clips, an empty value has no special meaning here and goes to the lookup
  // too.
  const AnimatorController* controller = context_->tree.GetAssets().Controller(raw);
  if (!controller) {
    Error("field \"" + std::string(name) + "\": unknown animator controller \"" + std::string(raw) + "\"");
    return false;
  }
  out = controller;
  return true;
}

bool Fields::ReadClip(std::string_view name, std::optional<AudioClip>& out) {
  const char* raw = Raw(name);
  if (!raw) return false;
  if (std::string_view(raw).empty()) {
    out.reset();
    return true;
  }
  auto clip = context_->tree.GetAssets().Clip(raw);
  if (!clip) {
    Error("field \"" + std::string(name) + "\": unknown audio clip \"" + std::string(raw) + "\"");
    return false;
  }
  out = std::move(clip);
  return true;
}

// Relative forms are tested before the roots, so a leading "." or ".." is not taken for a root's
// name. "../X" from a root gives nullptr, as there is no parent to search.
SceneObject* Fields::Resolve(std::string_view path) const {
  if (path == ".") return object_;
  if (path.substr(0, 2) == "./") return object_->Find(path.substr(2));
  if (path.substr(0, 3) == "../") return object_->Parent() ? object_->Parent()->Find(path.substr(3)) : nullptr;
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const auto& root : *context_->roots)
    if (root->Name() == first)
      return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
  return nullptr;
}

bool Fields::ReadObject(std::string_view name, ObjectId& out) {
  const char* raw = Raw(name);
  if (!raw) return false;
  const std::string path = Trim(raw);
  // Cleared at once, so an empty path means no object and an unresolved one leaves 0. True here
  // means the attribute was given, not that the path was found.
  out = 0;
  if (path.empty()) return true;
  const std::string field(name);
  // The step writes through this address after the reader has returned, so out must be a member
  // that stays in place until then, not a local.
  ObjectId* target = &out;
  // The step holds its own copy because this Fields may be gone when it runs.
  Fields self = *this;
  AfterBuild([self, path, field, target] {
    if (SceneObject* found = self.Resolve(path))
      *target = found->Id();
    else
      self.Error("field \"" + field + "\": unknown path \"" + path + "\"");
  });
  return true;
}

bool Fields::ReadObjects(std::string_view name, std::vector<ObjectId>& out) {
  const char* raw = Raw(name);
  if (!raw) return false;
  out.clear();
  const std::vector<std::string> paths = SplitList(raw, ';');
  const std::string field(name);
  // Kept until the step runs, as in ReadObject: the vector itself must not move or die before
  // then.
  std::vector<ObjectId>* target = &out;
  Fields self = *this;
  AfterBuild([self, paths, field, target] {
    target->clear();
    for (const std::string& path : paths) {
      // Ids keep the order of the paths, but an unknown path leaves no 0 in its place, so later
      // ids move up: "A;missing;B" gives two entries.
      if (SceneObject* found = self.Resolve(path))
        target->push_back(found->Id());
      else
        self.Error("field \"" + field + "\": unknown path \"" + path + "\"");
    }
  });
  return true;
}

std::vector<Fields> Fields::Children(std::string_view element) {
  std::vector<Fields> children;
  for (pugi::xml_node child : pugi::xml_node(node_).children())
    if (child.type() == pugi::node_element && element == child.name())
      children.emplace_back(*context_, *file_, child.internal_object(), *object_, owner_ + " <" + child.name() + ">");
  return children;
}

std::string Fields::ElementName() const { return pugi::xml_node(node_).name(); }

// Gives an empty string when the element has no text.
std::string Fields::Text() const { return pugi::xml_node(node_).text().as_string(); }

void Fields::AfterBuild(std::function<void()> step) {
  // A later <Remove> may take the object away before the step runs.
  SceneTree* tree = &context_->tree;
  // The owner is held by id and looked up again before the step, which may carry pointers to the
  // object or its fields. If the object is gone, the step is dropped without a message.
  const ObjectId owner = object_->Id();
  context_->afterBuild.push_back([tree, owner, step = std::move(step)] {
    if (tree->FindById(owner)) step();
  });
}

std::vector<std::string> Fields::Unread() const {
  std::vector<std::string> unread;
  for (pugi::xml_attribute attr : pugi::xml_node(node_).attributes())
    if (!read_.count(std::string_view(attr.name()))) unread.emplace_back(attr.name());
  return unread;
}

}  // namespace engine
