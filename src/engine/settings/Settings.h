#pragma once
// Settings, not code: addresses, names and times the game reads at run time
// from the resource "settings" (content/settings.xml, docs/settings.md),
// each overridable from the command line or a script.
//
//   <Settings>
//     <Setting name="connectivityCheckAddress" kind="address" value="https://www.example.com/"/>
//     <Setting name="startAdTime" kind="seconds" value="4"/>
//   </Settings>
//
// Every setting declares its kind, and a value is checked against it when it
// is read from the file and when it is overridden: a bad one is refused with
// the reason, so a getter never sees it. Getters give nothing for a name that
// is not set (or is set with another kind); callers fall back to their own
// default. Values are never logged: a setting may be a tester's access name.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;
class ResourceLoader;

enum class SettingKind { Text, Address, Seconds, Number, Integer, Flag };

std::string_view SettingKindName(SettingKind kind);  // "text", "address", ...

class Settings {
 public:
  static constexpr std::string_view kResource = "settings";

  // Reads the resource; problems are logged ("SETTINGS: [settings:4] ...")
  // and the readable settings kept. A missing resource gives no settings.
  static Settings Load(const ResourceLoader& resources, Log& log);
  static Settings Parse(std::string_view xml, std::string_view file, Log& log);

  // Declares or replaces a setting; the reason when the value does not fit the kind.
  std::optional<std::string> Set(std::string name, SettingKind kind, std::string value);
  // Replaces the value of a declared setting, checked against its kind; the
  // reason when the name is unknown or the value does not fit.
  std::optional<std::string> Override(std::string_view name, std::string value);

  bool Has(std::string_view name) const { return entries_.count(name) > 0; }
  std::optional<SettingKind> KindOf(std::string_view name) const;
  // Any kind's value as written.
  std::optional<std::string> Text(std::string_view name) const;
  std::string TextOr(std::string_view name, std::string_view fallback) const;
  // Only for their kinds: seconds and numbers, integers, flags ("true"/"false").
  std::optional<float> Seconds(std::string_view name) const;
  std::optional<float> Number(std::string_view name) const;
  std::optional<int> Integer(std::string_view name) const;
  std::optional<bool> Flag(std::string_view name) const;
  std::vector<std::string> Names() const;

  // The settings of this run, for the components that read them. Until
  // something is installed there are none.
  static void Install(Settings settings);
  static Settings& Current();

 private:
  struct Entry {
    SettingKind kind = SettingKind::Text;
    std::string value;
  };
  const Entry* Find(std::string_view name, SettingKind kind) const;
  std::map<std::string, Entry, std::less<>> entries_;
};

// Checks a value against a kind; the reason when it does not fit.
std::optional<std::string> CheckSettingValue(SettingKind kind, std::string_view value);

}  // namespace engine
