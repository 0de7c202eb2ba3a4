// Burst particle effects (wood chips, sparks, confetti) as data that simulates. Particles live in
// world space: they spawn at the system's world position and do not follow the object afterwards.
// The SDL backend draws particles() each frame; the engine moves, tints and removes them.
// Every random draw goes through engine::Random, so a seeded run gives the same particles.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// One particle, in world space.
struct Particle {
  Vector2 position;
  Vector2 velocity;       // units/s
  float rotation = 0.0f;  // degrees, counter-clockwise
  float spin = 0.0f;      // degrees/s
  float size = 0.0f;      // world units, width and height of its sprite
  float age = 0.0f;       // seconds lived
  float lifetime = 0.0f;  // seconds it lives in all
  Color color;

  bool operator==(const Particle&) const = default;
};

// How an effect looks and moves. Ranges are (min, max); each particle draws its own value.
struct ParticleSettings {
  int burstCount = 10;                // particles per Play()
  Vector2 lifetime{0.5f, 1.0f};       // seconds
  Vector2 speed{1.0f, 3.0f};          // units/s
  float spreadDegrees = 360.0f;       // cone width around direction; 360 = all round
  float direction = 90.0f;            // degrees CCW from +x, turned by the object's rotation
  float gravity = 0.0f;               // units/s², pulls down (-y)
  Vector2 startSize{0.1f, 0.2f};      // world units
  Vector2 startRotation{0.0f, 0.0f};  // degrees
  Vector2 spin{0.0f, 0.0f};           // degrees/s
  Color startColor = Color::White();  // colour at birth...
  Color endColor = Color::White();    // ...lerped to this at the end of life
  bool fadeOut = true;                // alpha also falls to 0 over the life
  std::string sprite;                 // resource path of the picture; empty = a plain square
  int sortingOrder = 0;               // draw order, as SpriteRenderer::sortingOrder
  bool playOnAwake = true;            // Play() when the component wakes
  bool destroyWhenDone = false;       // destroy the object once a play's particles all died
  bool unscaledTime = false;          // simulate on the unscaled clock (runs while paused)
};

class ParticleSystem : public Component {
 public:
  // Awake runs inside AddComponent on an active object, so pass the settings here for
  // playOnAwake to see them (inside a template build, setting them after AddComponent works too).
  ParticleSystem() = default;
  explicit ParticleSystem(ParticleSettings s) : settings(std::move(s)) {}

  ParticleSettings settings;

  // Emits a burst of settings.burstCount at the object's world position (added to any live
  // particles) and starts playing.
  void Play();
  // Emits `count` more particles without changing whether the system plays.
  void Emit(int count);
  // Stops playing; live particles play out their life (and destroyWhenDone still applies).
  void Stop();
  // Removes every particle and stops, without destroying the object.
  void Clear();
  // From Play() until its particles have all died, or until Stop() / Clear().
  bool isPlaying() const { return _playing; }
  const std::vector<Particle>& particles() const { return _particles; }

  void Awake() override;
  void Update() override;

 private:
  void Simulate(float dt);

  std::vector<Particle> _particles;
  bool _playing = false;
  bool _armed = false;  // a Play() happened whose end has not been handled yet
};

}  // namespace engine
