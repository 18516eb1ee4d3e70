#pragma once
// A finished rewarded video shortens the wait of the chapter the preview
// shows: the third video of a chapter moves its unlock moment one day
// earlier, once ("AdsWatched_" + n counts 0, 1, 2, then -1).
//
// A reward counts once per video the game started: "RewardFinished" is
// taken only while a "Reward" placement is pending, and a repeated delivery
// finds none and changes nothing. It counts only for a chapter that waits on
// the schedule (number 3 or more, with a readable unlock moment) and only
// with a counter the flow itself writes; anything else is logged and left as
// it is.

#include <optional>
#include <string>

namespace game {

class RewardFlow {
 public:
  // The "RewardFinished" message: an empty text (no reward) or the amount.
  // The reason when the text is not one; nothing when it was handled.
  static std::optional<std::string> Handle(const std::string& text);

 private:
  static void Count(int chapter);
};

}  // namespace game
