#pragma once
// The sound effects: one child of the sound object per effect, each with its
// own audio source. X(Field, "child and action name", ActionUse) in table order.

#include <array>
#include <cstddef>
#include <string_view>

namespace game::sound {

// What the story actions may do with an effect by name.
enum class ActionUse {
  PlayAndStop,  // SoundOn and SoundOff actions
  PlayOnly,     // SoundOn only: stopping it by name is refused
  None,         // the clicks: played by the interface code only
};

#define SG_SOUND_EFFECTS(X)                                   \
  X(Clock, "Clock", PlayAndStop)                              \
  X(Phone, "Phone", PlayAndStop)                              \
  X(Bell, "Bell", PlayAndStop)                                \
  X(Money, "Money", PlayOnly)                                 \
  X(Calling, "Calling", PlayAndStop)                          \
  X(DoorNock, "DoorNock", PlayAndStop)                        \
  X(DoorBell, "DoorBell", PlayAndStop)                        \
  X(DoorOpen, "DoorOpen", PlayAndStop)                        \
  X(PhoneSMS, "PhoneSMS", PlayAndStop)                        \
  X(WriteOnPaper, "WriteOnPaper", PlayAndStop)                \
  X(ThrowPaper, "ThrowPaper", PlayAndStop)                    \
  X(Pistaljka, "Pistaljka", PlayAndStop)                      \
  X(KosNavijaci, "KosNavijaci", PlayAndStop)                  \
  X(Kiss, "Kiss", PlayAndStop)                                \
  X(Samar, "Samar", PlayAndStop)                              \
  X(PhotoCamera, "PhotoCamera", PlayAndStop)                  \
  X(AutoSirena, "AutoSirena", PlayAndStop)                    \
  X(AutoStart, "AutoStart", PlayAndStop)                      \
  X(KucanjeCasa, "KucanjeCasa", PlayAndStop)                  \
  X(PucketanjeGrancica, "PucketanjeGrancica", PlayAndStop)    \
  X(Rezanje, "Rezanje", PlayAndStop)                          \
  X(PPA, "PPA", PlayAndStop)                                  \
  X(JumpWater, "JumpWater", PlayAndStop)                      \
  X(GlassOnTable, "GlassOnTable", PlayAndStop)                \
  X(DoorBoom, "DoorBoom", PlayAndStop)                        \
  X(Sampanjac, "Sampanjac", PlayAndStop)                      \
  X(Aplauz, "Aplauz", PlayAndStop)                            \
  X(PlaneTurbulance, "PlaneTurbulance", PlayAndStop)          \
  X(ToastGlass, "ToastGlass", PlayAndStop)                    \
  X(Fireworks, "Fireworks", PlayAndStop)                      \
  X(ClickInterface, "Click_Interface", None)                  \
  X(ClickChoiceser, "Click_Choiceser", None)                  \
  X(ClickNext, "Click_Next", None)

enum class Effect : std::size_t {
#define SG_EFFECT_ENUM(field, child, use) field,
  SG_SOUND_EFFECTS(SG_EFFECT_ENUM)
#undef SG_EFFECT_ENUM
};

struct EffectInfo {
  Effect effect;
  std::string_view child;
  ActionUse use;
};

inline constexpr std::array kEffects{
#define SG_EFFECT_INFO(field, child, use) EffectInfo{Effect::field, child, ActionUse::use},
    SG_SOUND_EFFECTS(SG_EFFECT_INFO)
#undef SG_EFFECT_INFO
};

inline constexpr std::size_t kEffectCount = kEffects.size();
static_assert(kEffectCount == 33);

// Music tracks the actions start on the scene's music source.
struct MusicTrack {
  std::string_view name;
  std::string_view clip;
};
inline constexpr std::array kMusic{
    MusicTrack{"PartyMusic", "Audio/ZurkaMusic"},
    MusicTrack{"SkolskoDvoriste", "Audio/Skolsko dvoriste"},
    MusicTrack{"ClassroomQuiet", "Audio/UcionicaTisina"},
    MusicTrack{"RockMusic", "Audio/RockMus"},
};

}  // namespace game::sound
