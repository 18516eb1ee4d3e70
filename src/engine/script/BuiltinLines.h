#pragma once
// The built-in rows of the line table, by kind (docs/script.md).

namespace engine::script {

class ScriptDriver;

void AddTimeLines(ScriptDriver& driver);       // wait, frames, until ...
void AddInputLines(ScriptDriver& driver);      // tap, tap-at, press, key, call
void AddExpectLines(ScriptDriver& driver);     // expect text, active, enabled, pref, log, scene ...
void AddComponentLines(ScriptDriver& driver);  // expect state, param, position, sprite, colour, playing, clip
void AddToolLines(ScriptDriver& driver);       // fail-next, dump, screenshot

}  // namespace engine::script
