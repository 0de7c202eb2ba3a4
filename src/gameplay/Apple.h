// An apple on the log's rim. A knife passing through takes it and raises appleSliced
// (records/GameEvents.h); what it pays is the payout table's (economy/Payouts.h).
#pragma once

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Rigidbody2D;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

class Apple : public engine::Component {
 public:
  engine::Ref<engine::ParticleSystem> splatApple;
  engine::Ref<engine::SpriteRenderer> Sprite;
  engine::AudioClipPtr appleHitSfx;
  engine::Ref<engine::Rigidbody2D> rb;

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};
