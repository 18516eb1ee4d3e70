#pragma once
// The diagnostic word count of the scene reader, which only an info log line
// shows: a few fillers, markers and the story's names are dropped, then the
// pieces between spaces are counted (empty pieces too).

#include <cstdint>
#include <string_view>

namespace game {

std::int32_t CountWords(std::string_view text);

}  // namespace game
