/*
 * Takes one knife from the hand to its end. Start holds its body still, ThrowKnife hands it to the
 * physics, and OnCollisionEnter2D decides what the hit means: a thrown knife ends the run, the log
 * takes the knife. The flags isFire and isHitted, with the shared GameManager::isGameOver, let a
 * knife be thrown once and the run be lost once. After a loss, the fade in DestroyMe and the
 * delayed gameOver run side by side.
 */
#include "gameplay/Knife.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenCreation.h"
#include "engine/tween/TweenManager.h"
#include "gameplay/Circle.h"
#include "records/GameEvents.h"
#include "records/GameManager.h"
#include "shell/SoundManager.h"

using namespace engine;

namespace {

Rigidbody2D* FindBody(GameObject* go) {
  return go->GetComponentInChildren<Rigidbody2D>(true);
}

}  // namespace

void Knife::Start() {
  rb = FindBody(gameObject());
  // A tap can throw a knife in the frame before it starts; it must keep flying.
  if (rb && !isFire) rb->SetBodyType(RigidbodyType2D::Kinematic);
}

void Knife::SetCollidersEnabled(bool enabled) {
  for (auto* col : gameObject()->GetComponents<BoxCollider2D>())
    col->SetEnabled(enabled);
}

void Knife::ThrowKnife() {
  // A second tap on the same knife, or a tap after the run is lost, does nothing, so the impulse
  // is added once.
  if (isFire || GameManager::isGameOver) return;
  isFire = true;
  // A knife thrown while it still slides into the hand must not be held back by that slide.
  KillTweensOf(gameObject());
  SetCollidersEnabled(true);
  // Start may not have run yet when the tap comes, so the body is looked up here too.
  if (!rb) rb = FindBody(gameObject());
  if (rb) {
    // The body turns dynamic before the impulse, since a kinematic body does not answer to forces.
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    rb->AddForce({0.0f, speed}, ForceMode2D::Impulse);
  }
  if (SoundManager::instance) SoundManager::instance->PlaySingle(ThrowKnifeSfx, 1.0f);
}

void Knife::OnCollisionEnter2D(const Collision2D& collision) {
  GameObject* other = collision.gameObject;
  if (!other) return;
  Knife* otherKnife = other->GetComponent<Knife>();
  // Both knives must have been thrown, so touching one still in hand does not count. Setting
  // isGameOver at once also keeps the struck knife, if it gets the same collision, from ending the
  // run again.
  if (other->CompareTag("Knife") && !isHitted && otherKnife && otherKnife->isFire && isFire &&
      !GameManager::isGameOver) {
    isHitted = true;
    GameManager::isGameOver = true;
    SetCollidersEnabled(false);
    if (SoundManager::instance) {
      SoundManager::instance->PlaySingle(knifeHitsfx, 1.0f);
      SoundManager::instance->playVibrate();
    }
    if (rb) {
      // Rotation is freed and the flight speed cleared first, so the bounce looks alike at any
      // throw speed. The spin comes to between 500 and 1250, with a push down and a little
      // sideways.
      rb->SetFreezeRotation(false);
      rb->SetVelocity({0.0f, 0.0f});
      rb->SetAngularVelocity(Random::Range(20.0f, 50.0f) * 25.0f);
      rb->AddForce({Random::Range(-5.0f, 5.0f), -30.0f}, ForceMode2D::Impulse);
    }
    DestroyMe();
    // Half a second is well inside the 2 s fade, so the knife still exists when this call comes
    // due.
    Invoke("gameOver", 0.5f, [this] { gameOver(); });
    return;
  }
  if (other->CompareTag("Wood") && !isHitted && !GameManager::isGameOver) {
    if (Circle* log = other->GetComponent<Circle>()) log->OnKnifeHit(this);
    // With no contact point reported, the knife's own position stands in for it.
    Vector2 at =
        collision.contactCount() > 0 ? collision.GetContact(0).point : transform().position();
    records::GameEvents::knifeStuck.Emit(at);
  }
}

void Knife::DestroyMe() {
  Ref<GameObject> self = gameObject();
  std::vector<Ref<SpriteRenderer>> sprites;
  for (auto* sr : gameObject()->GetComponentsInChildren<SpriteRenderer>(true))
    sprites.emplace_back(sr);
  // The fade starts from the alpha of the first sprite still there, and the setter gives that one
  // alpha to all of them. Each Ref is tested because a sprite may go before the fade ends.
  auto get = [sprites]() -> float {
    for (auto& s : sprites)
      if (s) return s->color.a;
    return 0.0f;
  };
  auto set = [sprites](float a) {
    for (auto& s : sprites)
      if (s) s->color.a = a;
  };
  DOFade(get, set, gameObject(), 0.0f, 2.0f).SetEase(Ease::Linear).OnComplete([self] {
    if (self) engine::Destroy(self.Get());
  });
}

void Knife::gameOver() {
  if (onGameOver) onGameOver();
}
