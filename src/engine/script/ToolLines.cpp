// Lines about the script itself and its output: fail-next, dump and screenshot.

#include <ostream>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/SceneTree.h"
#include "engine/script/BuiltinLines.h"
#include "engine/script/LineHelpers.h"
#include "engine/ui/Text.h"

namespace engine::script {

namespace {

// Writes the object on one line, then its children one level deeper: a root at depth 1 is indented
// by two spaces, its child by four.
void DumpObject(std::ostream& out, const SceneObject& object, int depth) {
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << object.Name();
  // Shows the object's own flag, unlike "until active", which asks ActiveInHierarchy.
  if (!object.ActiveSelf()) out << " [inactive]";
  if (!object.Tag().empty()) out << " tag=" << object.Tag();
  std::string components;
  for (const auto& c : object.Components()) {
    // The comma goes in only once something is there, so the list has none at its start or end.
    components += (components.empty() ? "" : ", ") + c->TypeName();
    if (!c->Enabled()) components += " (disabled)";
  }
  if (!components.empty()) out << " (" << components << ")";
  // Quoted, so a text with line breaks still stays on the object's one line.
  if (const auto* text = object.GetComponent<Text>()) out << " text=" << Quote(text->text);
  out << '\n';
  for (std::size_t i = 0; i < object.ChildCount(); ++i) DumpObject(out, *object.Child(i), depth + 1);
}

void Dump(Context& c, const Line& line) {
  const std::string& what = line.words[0];
  // The opening and closing marks are printed in each case. Without a store or a log the part
  // between them is empty, and the line does not fail.
  c.out << "--- dump " << what << " (line " << line.number << ")\n";
  if (what == "tree") {
    c.out << "scene " << c.tree.ActiveScene().name << '\n';
    for (SceneObject* root : c.tree.Roots()) DumpObject(c.out, *root, 1);
  } else if (what == "prefs") {
    // Values are quoted whatever their type, so a stored integer 3 prints as "3".
    if (c.prefs)
      for (const auto& entry : c.prefs->Entries()) c.out << entry.key << " = " << Quote(PreferenceText(entry.value)) << '\n';
  } else if (c.log) {
    // Log text is written as it is, without Quote, so an entry holding a line break takes more
    // than one line.
    for (const auto& entry : c.log->Lines()) c.out << '[' << LogLevelName(entry.level) << "] " << entry.text << '\n';
  }
  c.out << "--- end\n";
}

}  // namespace

void AddToolLines(ScriptDriver& driver) {
  // Running it only stores the line as pending; BeginLine of the next line arms it.
  LineRule failNext = Rule("fail-next", 0, 0, "fail-next",
                           [](Context& c, const Line& line) { c.ExpectNextLineToFail(line); });
  // Rule() has no parameter for this flag, so it is set afterwards. Parse uses it to insist on a
  // following line.
  failNext.appliesToNextLine = true;
  driver.AddLine(std::move(failNext));
  driver.AddLine(Rule("dump", 1, 1, "dump tree|prefs|log", Dump, [](const Line& line) -> std::optional<std::string> {
    const std::string& w = line.words[0];
    // Dump treats any word other than tree and prefs as the log, so wrong words have to be caught
    // here.
    if (w != "tree" && w != "prefs" && w != "log") return "expected tree, prefs or log";
    return std::nullopt;
  }));
  driver.AddLine(Rule("screenshot", 1, 1, "screenshot FILE", [](Context& c, const Line& line) {
    // Calling an empty std::function throws, and the line would then fail with that error's text
    // instead of this reason.
    if (!c.screenshot) {
      c.Fail(line, "no renderer is available for screenshots");
      return;
    }
    if (!c.screenshot(line.words[0])) c.Fail(line, "the screenshot could not be written");
  }));
}

}  // namespace engine::script
