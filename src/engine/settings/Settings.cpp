/*
 * Turns a small XML resource into named, typed settings kept as text. Load fetches the text and
 * Parse reads it. Parse hands each element to Set, which, like Override, runs CheckSettingValue
 * before it stores anything. The typed getters can therefore parse the stored string again on each
 * call, and they answer only for their own kind. One Settings object is shared by the whole
 * process: Install replaces its contents and Current hands it out for reading or changing.
 */
#include "engine/settings/Settings.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/resources/ResourceLoader.h"
#include "platform/text/Numbers.h"
#include "platform/text/Utf8.h"

namespace engine {

namespace {

// Read in both directions: KindNamed goes from word to kind, SettingKindName from kind to word. A
// kind without a row here could not be named in the XML.
constexpr std::array<std::pair<SettingKind, std::string_view>, 6> kKindNames{{
    {SettingKind::Text, "text"},
    {SettingKind::Address, "address"},
    {SettingKind::Seconds, "seconds"},
    {SettingKind::Number, "number"},
    {SettingKind::Integer, "integer"},
    {SettingKind::Flag, "flag"},
}};

// The match is exact, so "Flag" or " flag" gives nothing and Parse skips that setting.
std::optional<SettingKind> KindNamed(std::string_view name) {
  for (const auto& [kind, word] : kKindNames)
    if (word == name) return kind;
  return std::nullopt;
}

// Only text is lowered, so prefix must already be lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  // The cast matters: std::tolower is undefined for the negative values a plain char can hold for
  // non-ASCII bytes.
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

int LineOf(std::string_view text, std::ptrdiff_t offset) {
  const auto end = text.begin() + std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text.size()));
  return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

}  // namespace

std::string_view SettingKindName(SettingKind kind) {
  for (const auto& [k, word] : kKindNames)
    if (k == kind) return word;
  return "text";
}

// Returns nothing when the value fits, otherwise the reason. The UTF-8 and control character
// checks come first and hold for every kind, so even plain text can't contain a tab or a line
// break.
std::optional<std::string> CheckSettingValue(SettingKind kind, std::string_view value) {
  if (!platform::IsValidUtf8(value)) return "the value is not UTF-8";
  for (unsigned char c : value)
    if (c < 0x20 || c == 0x7f) return "the value has control characters";
  switch (kind) {
    case SettingKind::Text:
      return std::nullopt;
    case SettingKind::Address:
      for (std::string_view scheme : {"https://", "http://", "mailto:", "market://"})
        if (StartsWithNoCase(value, scheme) && value.size() > scheme.size()) return std::nullopt;
      return "an address starts with https://, http://, mailto: or market://";
    case SettingKind::Seconds: {
      const auto seconds = platform::ParseFloat(value);
      if (!seconds || *seconds < 0) return "seconds are a number of 0 or more";
      return std::nullopt;
    }
    case SettingKind::Number:
      if (!platform::ParseFloat(value)) return "not a number";
      return std::nullopt;
    case SettingKind::Integer:
      if (!platform::ParseInt32(value)) return "not a whole number";
      return std::nullopt;
    case SettingKind::Flag:
      if (value != "true" && value != "false") return "a flag is true or false";
      return std::nullopt;
  }
  // Reached only by a value outside the enumerators, which is let through like text.
  return std::nullopt;
}

Settings Settings::Load(const ResourceLoader& resources, Log& log) {
  auto text = resources.LoadText(kResource);
  if (!text) {
    log.Warning("SETTINGS: [" + std::string(kResource) + "] cannot read: " + text.error() + "; no settings");
    return {};
  }
  return Parse(text.value(), kResource, log);
}

// Broken XML or a wrong root gives up on the whole file, whereas a bad Setting element is skipped
// alone and the rest still load. Messages name the setting and the problem but leave out the
// value.
Settings Settings::Parse(std::string_view xml, std::string_view file, Log& log) {
  Settings settings;
  const std::string where = "SETTINGS: [" + std::string(file);
  pugi::xml_document doc;
  const auto parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    log.Error(where + ":" + std::to_string(LineOf(xml, parsed.offset)) + "] broken XML: " + parsed.description() +
              "; no settings");
    return settings;
  }
  const pugi::xml_node root = doc.document_element();
  if (std::string_view(root.name()) != "Settings") {
    log.Error(where + "] the root element must be <Settings>; no settings");
    return settings;
  }
  for (const pugi::xml_node node : root.children("Setting")) {
    const std::string at = where + ":" + std::to_string(LineOf(xml, node.offset_debug())) + "] ";
    const std::string name = node.attribute("name").as_string();
    const pugi::xml_attribute value = node.attribute("value");
    // A missing kind attribute means text; a kind that is present but unknown is an error below.
    const auto kind = KindNamed(node.attribute("kind").as_string("text"));
    if (name.empty()) {
      log.Error(at + "a setting has no name; skipped");
      continue;
    }
    if (!kind) {
      log.Error(at + "\"" + name + "\": unknown kind \"" + node.attribute("kind").as_string() + "\"; skipped");
      continue;
    }
    // This tests for the attribute, not for its content: value="" goes on to Set, where it is fine
    // as text but refused as a flag or an address.
    if (!value) {
      log.Error(at + "\"" + name + "\" has no value; skipped");
      continue;
    }
    if (settings.Has(name)) log.Warning(at + "\"" + name + "\" is set again; the later value counts");
    if (auto problem = settings.Set(name, *kind, value.as_string()))
      log.Error(at + "\"" + name + "\": " + *problem + "; skipped");
  }
  return settings;
}

// The check comes before the map is touched, so a refused value leaves an earlier entry of that
// name as it was. An accepted one replaces both kind and value.
std::optional<std::string> Settings::Set(std::string name, SettingKind kind, std::string value) {
  if (auto problem = CheckSettingValue(kind, value)) return problem;
  entries_[std::move(name)] = {kind, std::move(value)};
  return std::nullopt;
}

// Unlike Set, this neither creates a name nor changes a kind: a setting declared as seconds stays
// seconds, and "-1" is refused with the old value kept.
std::optional<std::string> Settings::Override(std::string_view name, std::string value) {
  auto it = entries_.find(name);
  if (it == entries_.end()) return "no setting is named \"" + std::string(name) + "\"";
  if (auto problem = CheckSettingValue(it->second.kind, value))
    return "\"" + std::string(name) + "\" is " + std::string(SettingKindName(it->second.kind)) + ": " + *problem;
  it->second.value = std::move(value);
  return std::nullopt;
}

std::optional<SettingKind> Settings::KindOf(std::string_view name) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) return std::nullopt;
  return it->second.kind;
}

// Null stands for both an unknown name and a name of another kind, so the typed getters can't tell
// the two apart.
const Settings::Entry* Settings::Find(std::string_view name, SettingKind kind) const {
  auto it = entries_.find(name);
  return it != entries_.end() && it->second.kind == kind ? &it->second : nullptr;
}

std::optional<std::string> Settings::Text(std::string_view name) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) return std::nullopt;
  return it->second.value;
}

// The fallback is for unset names only; a setting that holds an empty string returns that empty
// string.
std::string Settings::TextOr(std::string_view name, std::string_view fallback) const {
  auto text = Text(name);
  return text ? *text : std::string(fallback);
}

std::optional<float> Settings::Seconds(std::string_view name) const {
  const Entry* entry = Find(name, SettingKind::Seconds);
  return entry ? platform::ParseFloat(entry->value) : std::nullopt;
}

// There is no conversion between kinds: a setting declared as integer or seconds gives nothing
// here, even though its text would parse as a float.
std::optional<float> Settings::Number(std::string_view name) const {
  const Entry* entry = Find(name, SettingKind::Number);
  return entry ? platform::ParseFloat(entry->value) : std::nullopt;
}

std::optional<int> Settings::Integer(std::string_view name) const {
  const Entry* entry = Find(name, SettingKind::Integer);
  if (!entry) return std::nullopt;
  if (auto value = platform::ParseInt32(entry->value)) return static_cast<int>(*value);
  return std::nullopt;
}

std::optional<bool> Settings::Flag(std::string_view name) const {
  const Entry* entry = Find(name, SettingKind::Flag);
  if (!entry) return std::nullopt;
  // Comparing with one word is enough, since the check lets only "true" and "false" be stored for
  // a flag.
  return entry->value == "true";
}

// The names come out sorted, because the map is ordered by key.
std::vector<std::string> Settings::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : entries_) names.push_back(name);
  return names;
}

namespace {
// A function-local static is built on first use, so it is ready even for a call made while other
// globals are still being initialised.
Settings& Installed() {
  static Settings settings;
  return settings;
}
}  // namespace

// Assigns into the one shared object, so a reference obtained earlier from Current stays valid and
// sees the new settings.
void Settings::Install(Settings settings) { Installed() = std::move(settings); }
Settings& Settings::Current() { return Installed(); }

}  // namespace engine
