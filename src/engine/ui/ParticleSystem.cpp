/*
 * Simulates and draws simple particles. Update and SkipFrames both advance through Step, which
 * ages and moves the live ones, then emits new ones while playing. Draw reads that state without
 * changing it.
 */
#include "engine/ui/ParticleSystem.h"

#include "engine/scene/DrawContext.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneTree.h"

namespace engine {

// Restarts the clock only; live particles and the pending fraction carry over.
void ParticleSystem::Play() {
  playing_ = true;
  elapsed_ = 0;
}

// Ends emission, while live particles go on until their lifetime is over. Clear is the opposite:
// it removes them but leaves emission running.
void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

float ParticleSystem::NextRandom() {
  seed_ = seed_ * 1664525U + 1013904223U;
  return static_cast<float>(seed_ >> 8) / static_cast<float>(1U << 24) * 2.0F - 1.0F;
}

void ParticleSystem::Update() { Step(Tree().Time().deltaTime); }

// Particles touch nothing but themselves, so idle frames replay them exactly.
void ParticleSystem::SkipFrames(float deltaTime, int frames) {
  for (int frame = 0; frame < frames; ++frame) Step(deltaTime);
}

void ParticleSystem::Step(float dt) {
  for (Particle& p : particles_) {
    p.age += dt;
    p.offset = p.offset + p.velocity * dt;
  }
  std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
  if (!playing_) return;
  elapsed_ += dt;
  // A run that reaches its duration emits nothing in that step.
  if (!loop && elapsed_ >= duration) {
    playing_ = false;
    return;
  }
  if (!emission_) return;
  // Carries the fraction between steps: rate 10 and dt 0.25 give 2.5, so two are emitted and 0.5
  // waits; the next step has 3.
  pending_ += rate * dt;
  while (pending_ >= 1) {
    pending_ -= 1;
    // Emission at the cap is still used up, so no burst follows when room appears.
    if (static_cast<int>(particles_.size()) >= maxParticles) continue;
    particles_.push_back({{0, 0}, {velocity.x + NextRandom() * spread, velocity.y + NextRandom() * spread}, 0});
  }
}

void ParticleSystem::Draw(DrawContext& context) {
  if (particles_.empty()) return;
  const Vec2 centre = context.World().Apply({context.Rect().x + context.Rect().w / 2,
                                             context.Rect().y + context.Rect().h / 2});
  for (const Particle& p : particles_) {
    // Fades linearly: age 0.5 of lifetime 2 leaves 0.75 of the alpha. The test avoids dividing by
    // zero.
    const float fade = lifetime > 0 ? 1 - p.age / lifetime : 1;
    const render::Color tint = DrawContext::ToColor(color, context.Alpha() * fade);
    // Offset and size are applied after the world transform, so the object's scale and rotation
    // don't alter them.
    const render::RectF dest{centre.x + p.offset.x - size / 2, centre.y + p.offset.y - size / 2, size, size};
    if (sprite)
      context.List().commands.push_back(render::DrawSprite{sprite->picture, sprite->source, dest, 0, tint});
    else
      context.List().commands.push_back(render::DrawRect{dest, tint});
  }
}

void ParticleSystem::Describe(FieldVisitor& f) {
  f.Field("playOnAwake", playOnAwake);
  f.Field("loop", loop);
  f.Field("duration", duration);
  f.Field("rate", rate);
  f.Field("lifetime", lifetime);
  f.Field("velocity", velocity);
  f.Field("spread", spread);
  f.Field("size", size);
  f.Field("color", color);
  f.Field("sprite", sprite);
  f.Field("maxParticles", maxParticles);
  f.Field("emission", emission_);
}

}  // namespace engine
