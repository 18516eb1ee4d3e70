#pragma once
// Script lines for the native host, the connectivity source and settings
// (docs/script.md):
//
//   host NAME "TEXT"              delivers a host message to MoxalineCMS
//   expect host METHOD "ARG" ...  some recorded host call matches
//   net online "DATE HEADER"      the scripted connectivity answers, with that header
//   net offline                   ... and fails
//   settings KEY "VALUE"          overrides a setting
//
// "settings" lines also take effect before the scene opens when the program
// applies them with ApplyScriptSettings; so do the "net" lines at the head
// of the script (ApplyLeadingNetLines), so that a run can open offline.

#include <string>
#include <vector>

namespace engine {
class Settings;
namespace script {
class ScriptDriver;
struct Line;
}  // namespace script
}  // namespace engine

namespace platform::net {
class ScriptedConnectivity;
}

namespace game {

void AddNativeScriptLines(engine::script::ScriptDriver& driver);

// Applies every "settings" line of the script to the settings, in order;
// returns one message per line that could not be applied.
std::vector<std::string> ApplyScriptSettings(const std::vector<engine::script::Line>& script,
                                             engine::Settings& settings);

// Applies the "net" lines that come before the script's first line of
// another kind ("settings" lines aside), in order: the connectivity the
// scene opens with. They run again when the script reaches them.
void ApplyLeadingNetLines(const std::vector<engine::script::Line>& script,
                          platform::net::ScriptedConnectivity& connectivity);

}  // namespace game
