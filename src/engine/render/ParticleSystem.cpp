/*
 * Play arms the system and emits a burst; each Update then ages, moves and tints the particles and
 * drops the dead ones. Once an armed system is empty, Update ends the play and may destroy the
 * object.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

float Draw(Vector2 range) {
  // Sorting the ends lets a range be written in either order.
  return Random::Range(std::min(range.x, range.y), std::max(range.x, range.y));
}

}  // namespace

void ParticleSystem::Awake() {
  if (settings.playOnAwake) Play();
}

void ParticleSystem::Play() {
  _playing = true;
  _armed = true;
  Emit(settings.burstCount);
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  Vector2 origin = transform().position();
  float base = settings.direction + transform().rotation();
  // A direction of 90 with a spread of 60 on an unrotated object gives angles from 60 to 120.
  float halfSpread = std::clamp(settings.spreadDegrees, 0.0f, 360.0f) * 0.5f;
  _particles.reserve(_particles.size() + static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    Particle p;
    // The draw order is fixed so one seed always gives the same burst.
    p.lifetime = std::max(Draw(settings.lifetime), 0.0f);
    float angle = base + Random::Range(-halfSpread, halfSpread);
    p.velocity = Vector2::Rotate({Draw(settings.speed), 0.0f}, angle);
    p.size = Draw(settings.startSize);
    p.rotation = Draw(settings.startRotation);
    p.spin = Draw(settings.spin);
    p.position = origin;
    p.color = settings.startColor;
    _particles.push_back(p);
  }
}

void ParticleSystem::Stop() {
  // _armed stays set, so Update still handles the end when the last particle dies.
  _playing = false;
}

void ParticleSystem::Clear() {
  _particles.clear();
  _playing = false;
  // Disarming keeps the next Update from taking the emptied list for a finished play and
  // destroying the object.
  _armed = false;
}

void ParticleSystem::Update() {
  Simulate(settings.unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
  // Particles from Emit alone never arm the system, so their end destroys nothing.
  if (!_particles.empty() || !_armed) return;
  _playing = false;
  _armed = false;
  if (settings.destroyWhenDone) Engine::Get().Destroy(gameObject());
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  for (Particle& p : _particles) {
    p.age += dt;
    // Velocity first, then position: stable under gravity at a fixed step.
    p.velocity.y -= settings.gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    float t = p.lifetime > 0.0f ? math::Clamp01(p.age / p.lifetime) : 1.0f;
    p.color = Color::Lerp(settings.startColor, settings.endColor, t);
    // The colour is lerped afresh each step, so the fade does not compound: with both alphas 1, t
    // = 0.25 gives 0.75.
    if (settings.fadeOut) p.color.a *= 1.0f - t;
  }
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

}  // namespace engine
