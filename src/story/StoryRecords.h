#pragma once
// The plain records a story item is made of: a shown line, an answer of a
// choice, and the book's record of one actor.

#include <string>
#include <utility>
#include <vector>

#include "story/ActionStory.h"
#include "story/GlobalEnum.h"

namespace game {

struct Line {
  std::string textLine;  // as in the scene file; "****" is resolved when shown
  std::string actor = "me";
  ActorEmotion emotion = ActorEmotion::Neutral;
  std::vector<ActionStory> actions;  // run in order when the line is shown
};

struct Answer {
  std::string textAnswer;
  std::string tex = "null";  // the text "null" means no thumbnail
  std::int32_t idResponse = 0;  // position of the reply in the choice's listResponses
  std::vector<ActionStory> actions;  // run after the answer is chosen
};

struct ActorData {
  ActorData() = default;
  ActorData(std::string actorName, std::string actorTexture)
      : name(std::move(actorName)), texture(std::move(actorTexture)) {}

  std::string name = "Me";
  std::string texture = "actor_0";
  ActorEmotion emotion = ActorEmotion::Neutral;
  std::string clothes = "Default";
  std::string hair = "Straight";
};

}  // namespace game
