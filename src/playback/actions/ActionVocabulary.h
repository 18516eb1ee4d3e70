/*
 * Turns an action name from the story into an enumerator and the parameter count its handler
 * needs. ActionManager::DoAction calls FindAction, compares the count with the call and switches
 * on the enumerator. A new action therefore needs an enumerator, a table row and a case there; the
 * compiler notices a missing case, but an enumerator without a row is simply never found.
 */
#pragma once
// The 35 action names a line or an answer may call, each with the number of
// parameters its handler reads. The handlers live in ActionManager; this
// table is what the dispatch checks a call against before running it.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace game::actions {

// Rows are found by name, not by position, so the order here need not follow the table.
enum class Action {
  ChangeClothes, ChangeClothesOther, ChangeHairstyle, ChangeHairstyleOther,
  AnimationActor, AnimationActorStop, ClockSet, ClockAnima,
  StevenKiss, MichaelKiss, AndrewKiss, StevenKissNoChoser, MichaelKissNoChoser, AndrewKissNoChoser,
  PedroFlower, BasketballAnim, BasketBall, PaperAnim, PhotoAnim, MomentAnim, MomentAnim2,
  MomentAnimStay, FlashlightAnim, TeddyBear, Particle, BackgroundShake, LightRoom,
  SoundOn, SoundOff, ShowChoiceser, NextScene, NextSceneChose, Finished, LoadFBVideo, AnalitcStoryItem,
};

// The names are string literals, so a copied row stays valid for the whole run.
struct ActionRow {
  std::string_view name;
  Action action;
  // Must cover the highest index the case reads: ClockSet uses p[0] and p[1], hence 2.
  std::size_t parameters;  // how many the handler reads; more are ignored
};

// Keep the size equal to the number of rows. One row too many does not compile, but one too few
// leaves a zeroed row whose empty name an empty request would match.
inline constexpr std::array<ActionRow, 35> kActions{{
    {"ChangeClothes", Action::ChangeClothes, 1},
    {"ChangeClothesOther", Action::ChangeClothesOther, 2},
    {"ChangeHairstyle", Action::ChangeHairstyle, 1},
    {"ChangeHairstyleOther", Action::ChangeHairstyleOther, 2},
    {"AnimationActor", Action::AnimationActor, 1},
    {"AnimationActorStop", Action::AnimationActorStop, 1},
    {"ClockSet", Action::ClockSet, 2},
    {"ClockAnima", Action::ClockAnima, 1},
    {"StevenKiss", Action::StevenKiss, 1},
    {"MichaelKiss", Action::MichaelKiss, 1},
    {"AndrewKiss", Action::AndrewKiss, 1},
    {"StevenKissNoChoser", Action::StevenKissNoChoser, 1},
    {"MichaelKissNoChoser", Action::MichaelKissNoChoser, 1},
    {"AndrewKissNoChoser", Action::AndrewKissNoChoser, 1},
    {"PedroFlower", Action::PedroFlower, 1},
    {"BasketballAnim", Action::BasketballAnim, 1},
    {"BasketBall", Action::BasketBall, 1},
    {"PaperAnim", Action::PaperAnim, 0},
    {"PhotoAnim", Action::PhotoAnim, 0},
    {"MomentAnim", Action::MomentAnim, 0},
    {"MomentAnim2", Action::MomentAnim2, 0},
    {"MomentAnimStay", Action::MomentAnimStay, 1},
    {"FlashlightAnim", Action::FlashlightAnim, 0},
    {"TeddyBear", Action::TeddyBear, 0},
    {"Particle", Action::Particle, 1},
    {"BackgroundShake", Action::BackgroundShake, 0},
    {"LightRoom", Action::LightRoom, 1},
    {"SoundOn", Action::SoundOn, 1},
    {"SoundOff", Action::SoundOff, 1},
    {"ShowChoiceser", Action::ShowChoiceser, 0},
    {"NextScene", Action::NextScene, 1},
    {"NextSceneChose", Action::NextSceneChose, 1},
    {"Finished", Action::Finished, 1},
    {"LoadFBVideo", Action::LoadFBVideo, 1},
    {"AnalitcStoryItem", Action::AnalitcStoryItem, 2},
}};

// Exact, case-sensitive.
inline std::optional<ActionRow> FindAction(std::string_view name) {
  // A plain scan in which the first match wins, so a second row with the same name would never be
  // reached.
  for (const ActionRow& row : kActions)
    if (row.name == name) return row;
  return std::nullopt;
}

}  // namespace game::actions
