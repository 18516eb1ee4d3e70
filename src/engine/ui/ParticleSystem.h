#pragma once
// A small particle effect: particles leave the object's centre at a rate,
// drift with a velocity and spread, fade over their lifetime and are drawn
// as sprites or squares. Stop() ends emission and lets living particles fade.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace engine {

class ParticleSystem : public ComponentOf<ParticleSystem> {
 public:
  bool playOnAwake = true;
  bool loop = true;
  float duration = 1;       // seconds of emission per cycle
  float rate = 20;          // particles per second
  float lifetime = 1;
  Vec2 velocity{0, -100};   // reference pixels per second
  float spread = 50;        // random velocity added, each axis
  float size = 8;
  ColorF color;
  std::optional<Sprite> sprite;
  int maxParticles = 200;

  void Play();
  void Stop();   // stop emitting; living particles live out their time
  void Clear();
  bool IsPlaying() const { return playing_; }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  bool EmissionEnabled() const { return emission_; }
  void SetEmissionEnabled(bool enabled) { emission_ = enabled; }
  std::size_t ParticleCount() const { return particles_.size(); }

  void Describe(FieldVisitor& f) override;
  void OnEnable() override;
  void Update() override;
  int IdleFrames(float /*deltaTime*/, int limit) const override { return limit; }
  void SkipFrames(float deltaTime, int frames) override;
  void Draw(DrawContext& context) override;

 private:
  struct Particle {
    Vec2 offset, velocity;
    float age = 0;
  };
  float NextRandom();  // -1..1, repeatable
  void Step(float dt);
  bool playing_ = false;
  bool emission_ = true;
  float elapsed_ = 0;
  float pending_ = 0;
  std::uint32_t seed_ = 12345;
  std::vector<Particle> particles_;
};

}  // namespace engine
