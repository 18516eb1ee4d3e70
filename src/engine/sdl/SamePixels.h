#pragma once
// Whether two frames put the same pixels on screen: the same commands in the
// same order, each placed at the same whole pixels. A story screen often
// shows the very same picture for many frames in a row (a line read to its
// end, only the Next arrow moving a pixel now and then); the window draws
// and presents only the frames that differ, and sits idle in between.

#include "engine/render/DrawList.h"

namespace engine::sdl {

bool SamePixels(const render::DrawList& a, const render::DrawList& b);

}  // namespace engine::sdl
