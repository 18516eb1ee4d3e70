#pragma once
// Analytics events are names built from content and menu data; the player's
// own name must never ride along (a content mistake could put it there, and
// the host sends events to a third party). Where the name stands as a token
// of its own (between separators such as "|", "_" or spaces, or at the ends)
// it is replaced, so the event still counts but identifies no one.

#include <string>
#include <string_view>

namespace game {

inline constexpr std::string_view kNameStandIn = "(name)";

// The event with every whole-token occurrence of playerName replaced by
// kNameStandIn; unchanged when the name is empty or does not occur.
std::string WithoutPlayerName(std::string_view event, std::string_view playerName);

}  // namespace game
