/*
 * Gives the script driver its lines for the host, the connectivity and the settings. Each rule
 * names the fewest and most words it takes, and the handlers index line.words on the strength of
 * those limits. Trouble is reported by failing the line. Two more functions read the same script
 * before the scene opens and act on settings and connectivity directly, without the driver.
 */
#include "native/NativeScriptLines.h"

#include "engine/script/LineHelpers.h"
#include "engine/script/ScriptDriver.h"
#include "engine/settings/Settings.h"
#include "native/DesktopHost.h"
#include "native/MoxalineCMS.h"
#include "platform/net/Connectivity.h"

namespace game {

namespace {

using engine::script::Context;
using engine::script::Line;
using engine::script::Quote;
using engine::script::Rule;

// ExpectHostCall compares whole argument lists, so a host call with more arguments than this
// cannot be matched by a script line.
constexpr int kMostHostArguments = 8;

// A line without a text delivers an empty one, which is the form that messages such as
// "TurnOffUserInteraction" require.
void DeliverHostMessage(Context& c, const Line& line) {
  if (!MoxalineCMS::Instance()) {
    c.Fail(line, "there is no MoxalineCMS object to receive it");
    return;
  }
  // Ignored messages are the host's business: the log says why, scripts check it there.
  MoxalineCMS::ReceiveMessage(line.words[0], line.words.size() > 1 ? line.words[1] : std::string());
}

// Passes as soon as one recorded call has the method and the full argument list; its position and
// the number of such calls do not matter. Arguments are compared by their text form, so an Integer
// 7 and a Text "7" both match "7".
void ExpectHostCall(Context& c, const Line& line) {
  const DesktopHost* host = MoxalineCMS::Desktop();
  if (!host) {
    c.Fail(line, "the installed host is not the desktop host, so no calls are recorded");
    return;
  }
  const std::string& method = line.words[0];
  const std::vector<std::string> wanted(line.words.begin() + 1, line.words.end());
  // Collects the calls of this method whose arguments differ, for the failure message. A
  // description is at least the name and brackets, so an empty string here means the method was
  // not called at all.
  std::string seen;
  for (const HostCall& call : host->Calls()) {
    if (call.method != method) continue;
    std::vector<std::string> texts;
    for (const HostArgument& argument : call.arguments) texts.push_back(argument.text);
    if (texts == wanted) return;
    seen += (seen.empty() ? "" : ", ") + DescribeHostCall(call);
  }
  c.Fail(line, seen.empty() ? "no call of " + Quote(method) + " was made" : "actual " + seen);
}

// Fails the line itself, so a caller only has to skip its work on nullptr.
platform::net::ScriptedConnectivity* Scripted(Context& c, const Line& line) {
  auto* scripted = dynamic_cast<platform::net::ScriptedConnectivity*>(&platform::net::Connectivity());
  if (!scripted) c.Fail(line, "the connectivity source is not the scripted one (only headless runs have it)");
  return scripted;
}

// Changes the installed settings when the script reaches the line, whereas ApplyScriptSettings
// works on whichever settings object it is given.
void OverrideSetting(Context& c, const Line& line) {
  if (auto problem = engine::Settings::Current().Override(line.words[0], line.words[1])) c.Fail(line, *problem);
}

void GoOnline(platform::net::ScriptedConnectivity& connectivity, const Line& line) {
  // A line without a header still goes online, but with no date header to answer with.
  connectivity.GoOnline(line.words.empty() ? std::nullopt : std::optional<std::string>(line.words[0]));
}

}  // namespace

void AddNativeScriptLines(engine::script::ScriptDriver& driver) {
  driver.AddLine(Rule("host", 1, 2, "host NAME \"TEXT\"", DeliverHostMessage));
  driver.AddLine(Rule("expect host", 1, 1 + kMostHostArguments, "expect host METHOD \"ARG1\" ...", ExpectHostCall));
  driver.AddLine(Rule("net online", 0, 1, "net online \"DATE HEADER\"", [](Context& c, const Line& line) {
    if (auto* scripted = Scripted(c, line)) GoOnline(*scripted, line);
  }));
  driver.AddLine(Rule("net offline", 0, 0, "net offline", [](Context& c, const Line& line) {
    if (auto* scripted = Scripted(c, line)) scripted->GoOffline();
  }));
  driver.AddLine(Rule("settings", 2, 2, "settings KEY \"VALUE\"", OverrideSetting));
}

// Goes through the whole script, so a "settings" line far down also takes effect before the start.
// When two lines name one key, the later is applied last. Each such line must have its two words,
// as the rule above demands.
std::vector<std::string> ApplyScriptSettings(const std::vector<engine::script::Line>& script,
                                             engine::Settings& settings) {
  std::vector<std::string> problems;
  for (const Line& line : script) {
    if (line.key != "settings") continue;
    if (auto problem = settings.Override(line.words[0], line.words[1]))
      problems.push_back("line " + std::to_string(line.number) + ": " + line.source + ": " + *problem);
  }
  return problems;
}

// For the lines "settings", "net offline", "host", "net online" the result is offline: "settings"
// is passed over, and "host" ends the scan before "net online" is seen.
void ApplyLeadingNetLines(const std::vector<Line>& script, platform::net::ScriptedConnectivity& connectivity) {
  for (const Line& line : script) {
    if (line.key == "net online")
      GoOnline(connectivity, line);
    else if (line.key == "net offline")
      connectivity.GoOffline();
    else if (line.key != "settings")
      return;
  }
}

}  // namespace game
