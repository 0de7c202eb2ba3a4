// A knife: in hand, in flight, stuck in the log, or bouncing off after striking a stuck knife.
#pragma once

#include <functional>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody2D;
}

class Knife : public engine::Component {
 public:
  // Upward impulse when thrown (the body's mass is 1: the launch speed in units/s).
  float speed = 1.0f;
  bool isFire = false;
  bool isHitted = false;
  engine::Ref<engine::Rigidbody2D> rb;
  engine::AudioClipPtr knifeHitsfx;
  engine::AudioClipPtr ThrowKnifeSfx;
  // Set by the run controller when it hands the knife out: ends the run (half a second after
  // this knife struck a stuck one).
  std::function<void()> onGameOver;

  void Start() override;
  void ThrowKnife();
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  // Fades the knife out over 2 s, then destroys it.
  void DestroyMe();
  // Ends the run through onGameOver.
  void gameOver();
  // Switches both box colliders together.
  void SetCollidersEnabled(bool enabled);
};
