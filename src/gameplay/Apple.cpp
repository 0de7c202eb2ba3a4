/*
 * Waits for a collider tagged Knife, then announces the cut, plays its sound and splash, and
 * removes the apple after a delay.
 */
#include "gameplay/Apple.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "records/GameEvents.h"
#include "records/GameManager.h"
#include "shell/SoundManager.h"

using namespace engine;

void Apple::Start() {
  rb = gameObject()->GetComponentInChildren<Rigidbody2D>(true);
  if (rb) rb->SetBodyType(RigidbodyType2D::Kinematic);
}

void Apple::OnTriggerEnter2D(Collider2D* other) {
  if (!other || !other->gameObject()->CompareTag("Knife")) return;
  records::GameEvents::appleSliced.Emit();
  if (SoundManager::instance) SoundManager::instance->PlaySingle(appleHitSfx, 1.0f);
  // Detached so that the log no longer carries the apple, or handles it among its children when it
  // breaks.
  transform().SetParent(nullptr, true);
  // The object outlives the hit by three seconds; without its collider a second knife cannot slice
  // it again.
  if (auto* col = gameObject()->GetComponent<CircleCollider2D>()) col->SetEnabled(false);
  if (Sprite) Sprite->SetVisible(false);
  if (splatApple) splatApple->Play();
  engine::Destroy(gameObject(), 3.0f);
}
