#include "gameplay/Circle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenCreation.h"
#include "engine/tween/TweenManager.h"
#include "gameplay/Apple.h"
#include "gameplay/Knife.h"
#include "records/GameManager.h"
#include "shell/MainBG.h"
#include "shell/SoundManager.h"

using namespace engine;

namespace {

// Stages whose last digit is 5 to 9 look blue: 7 and 15 do, 10 and 14 don't.
bool BlueLook() {
  return GameManager::Stage() % 10 >= 5;
}

// A turn of half a circle or more one way is made the other way round instead.
float ShorterTurn(float z) {
  // A turn of 270 becomes -90, and exactly 180 becomes -180.
  if (z >= 180.0f) return z - 360.0f;
  if (z <= -180.0f) return z + 360.0f;
  return z;
}

void PlaySfx(const AudioClipPtr& clip) {
  if (SoundManager::instance) SoundManager::instance->PlaySingle(clip, 1.0f);
}

}  // namespace

// Gives 0 without a circle collider, which AutoPlayer::ImpactClear takes as not clear to throw.
float Circle::RimRadius() const {
  auto* col = gameObject()->GetComponent<CircleCollider2D>();
  return col ? col->radius : 0.0f;
}

void Circle::Start() {
  // The log has a static body of its own that follows its turning transform, so the knives and
  // apples stuck in it ride on that body as its shapes (see Rigidbody2D.h): a log full of knives
  // steps like an empty one. Static, because Box2D never puts a static body in an island.
  if (!gameObject()->GetComponent<Rigidbody2D>())
    gameObject()->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Static);
  // A boss log keeps the sprite it was set up with.
  if (!isBoss) {
    if (auto* sr = gameObject()->GetComponent<SpriteRenderer>())
      sr->sprite = BlueLook() ? blueWoodSprite : woodSprite;
  }
  if (!RandomRotation.empty()) ApplyRotation();
  currentLevelndex = Random::Range(0, static_cast<int>(RandomLevels.size()));
  Log::Info("Current Level" + std::to_string(currentLevelndex));
  if (RandomLevels.empty()) return;
  float u = Random::Range(0.0f, 1.0f);
  // With a possibility of 0.5, a draw of 0.3 places the apples and 0.7 doesn't. The draw decides
  // for the whole list of angles at once, not for one apple at a time.
  if (RandomLevels[static_cast<size_t>(currentLevelndex)].applePosibility > u) SpawnApple();
  SpawnKnife();
}

void Circle::ApplyRotation() {
  StartSegment(false);
}

void Circle::StartSegment(bool fromTweenCallback) {
  if (RandomRotation.empty()) return;
  // The index moves on before it is used, so from its initial 0 a log with three segments runs 1,
  // 2, 0 and so on.
  currentRoationIndex = (currentRoationIndex + 1) % static_cast<int>(RandomRotation.size());
  const RotationVariation& seg = RandomRotation[static_cast<size_t>(currentRoationIndex)];
  // Brings the start angle into 0 to 360 so that it doesn't grow as segments add up: 725 becomes 5
  // and -30 becomes 330.
  float a = std::fmod(transform().localRotation(), 360.0f);
  if (a < 0.0f) a += 360.0f;
  float turn = ShorterTurn(seg.z);
  transform().SetLocalRotation(a);
  // A tween made outside the tween phase takes its first step this frame; one made by a tween's
  // completion takes it next frame.
  _segmentStart = Time::time() - (fromTweenCallback ? 0.0 : kFixedStep);
  // ModelAngle reads these as the running segment's start, so they have to match the angle and
  // turn given to the tween below.
  _segmentFrom = a;
  _segmentTurn = turn;
  _turning = true;
  // Linked to this log, the tween dies silently with it, so the callback can hold `this` (a
  // handle in the capture would cost a heap allocation per segment).
  DOLocalRotate(transform(), a + turn, seg.time, RotateMode::FastBeyond360)
      .SetEase(seg.curve)
      .SetLink(this)
      .OnComplete([this] { StartSegment(true); });
}

// Computes the angle the segments give at a moment: whole turns for segments that have ended, plus
// the eased part of the one that contains the moment. The result isn't wrapped to 360.
float Circle::ModelAngle(double time) const {
  size_t n = RandomRotation.size();
  size_t index = static_cast<size_t>(currentRoationIndex);
  double start = _segmentStart;
  float from = _segmentFrom;
  float turn = _segmentTurn;
  // Walk forward through later segments; a few cover any look-ahead the bot needs.
  for (int guard = 0; guard < 64; ++guard) {
    const RotationVariation& seg = RandomRotation[index];
    double end = start + seg.time;
    // A segment without a positive duration ends the walk here, evaluated at the end of its curve,
    // which also avoids dividing by zero.
    if (time < end || seg.time <= 0.0f) {
      float f = seg.time > 0.0f ? static_cast<float>((time - start) / seg.time) : 1.0f;
      return from + turn * seg.curve.Evaluate(std::clamp(f, 0.0f, 1.0f));
    }
    // An ended segment counts with its full turn, so this relies on curves that finish at 1.
    from += turn;
    start = end;
    index = (index + 1) % n;
    turn = ShorterTurn(RandomRotation[index].z);
  }
  return from;
}

float Circle::PredictRotation(float secondsAhead) const {
  float now = transform().localRotation();
  if (!_turning || RandomRotation.empty()) return now;
  double t = Time::time();
  // Adding the model's change to the real angle, instead of returning the model's angle, cancels
  // any constant offset between the two. If the model goes from 40 to 55 while the log stands at
  // 41, the prediction is 56.
  return now + (ModelAngle(t + secondsAhead) - ModelAngle(t));
}

bool Circle::SegmentEndsWithin(float secondsAhead) const {
  if (!_turning || RandomRotation.empty()) return false;
  const RotationVariation& seg = RandomRotation[static_cast<size_t>(currentRoationIndex)];
  // The extra fixed step makes this report the end slightly early, so a flight finishing just
  // before the change is refused too.
  return Time::time() + secondsAhead + kFixedStep >= _segmentStart + seg.time;
}

void Circle::SpawnApple() {
  if (!appleTemplate) return;
  const LevelVariation& lv = RandomLevels[static_cast<size_t>(currentLevelndex)];
  for (float angle : lv.AppleAngles) {
    GameObject* apple = Instantiate(appleTemplate);
    apple->transform().SetParent(&transform(), true);
    setPosInCircle(this, apple, angle, 0.28f, -90.0f);
    apple->transform().SetLocalScale(1.0f);
  }
}

void Circle::SpawnKnife() {
  if (!stuckKnifeTemplate) return;
  const LevelVariation& lv = RandomLevels[static_cast<size_t>(currentLevelndex)];
  for (float angle : lv.KnifeAngles) {
    GameObject* go = Instantiate(stuckKnifeTemplate);
    go->transform().SetParent(&transform(), true);
    if (Knife* k = go->GetComponent<Knife>()) {
      k->isHitted = true;
      k->isFire = true;
      k->SetCollidersEnabled(true);
    }
    setPosInCircle(this, go, angle, 0.12f, 90.0f);
    go->transform().SetLocalScale(0.65f);
  }
}

void Circle::setPosInCircle(Circle* circle, GameObject* obj, float angle,
                            float spaceBetweenCircleAndObject, float objAngelOffset) {
  float r = circle->RimRadius();
  // The shift by 90 with sine for x and cosine for y makes angles run clockwise from the right: 0
  // gives phi 90 and direction (1, 0), while 90 gives phi 180 and (0, -1), the bottom.
  float phi = angle + 90.0f;
  float rad = phi * 0.017453292f;
  Vector2 d{std::sin(rad), std::cos(rad)};
  Vector2 base = circle->transform().localPosition();
  obj->transform().SetLocalPosition(base + d * (r + spaceBetweenCircleAndObject));
  obj->transform().SetLocalRotation((90.0f - phi) + objAngelOffset);
}

void Circle::OnKnifeHit(Knife* k) {
  if (Rigidbody2D* rb = k->rb.Get()) {
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetVelocity({0.0f, 0.0f});
  }
  k->transform().SetParent(&transform(), true);
  k->isHitted = true;
  hitedKnife.emplace_back(k);
  playParticle(k->transform().position(), hitParticle);

  // Jolt: a short nudge up and back, unless the player asked for less motion.
  if (!GameManager::ReducedMotion())
    DOLocalMoveY(transform(), 0.1f, 0.05f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);

  if (static_cast<int>(hitedKnife.size()) < totalKnife) {
    playParticle(splashAt, splashParticle);
    PlaySfx(woodHitSfx);
  } else if (!GameManager::isGameOver) {
    StartTask(RelaseAllKnife());
    PlaySfx(LasthitSfx);
  }
  GameManager::SetScore(GameManager::score() + 1);
}

void Circle::playParticle(Vector2 pos, const Template& _particle) {
  if (!_particle) return;
  GameObject* fx = Instantiate(_particle);
  fx->transform().SetPosition(pos);
  if (auto* ps = fx->GetComponent<ParticleSystem>()) ps->Play();
}

Task Circle::RelaseAllKnife() {
  KillTweensOf(gameObject());
  // With reduced motion the log just goes: no chips burst from it and nothing flies off it, its
  // knives and apples fade where they are.
  const bool still = GameManager::ReducedMotion();
  const Template& splat = (isBoss || !BlueLook()) ? WoodSplatParticle : BlueWoodSplatParticle;
  if (!still) playParticle(transform().position(), splat);
  auto* logSprite = gameObject()->GetComponent<SpriteRenderer>();
  if (logSprite) logSprite->SetVisible(false);
  co_await WaitForSeconds{0.02f};

  int order = logSprite ? logSprite->sortingOrder + 1 : 1;
  std::vector<Ref<GameObject>> children;
  for (Transform* c : transform().Children())
    children.emplace_back(c->gameObject());
  for (auto& ref : children) {
    GameObject* child = ref.Get();
    if (!child) continue;
    bool knife = child->CompareTag("Knife");
    bool apple = child->CompareTag("Apple");
    if (!knife && !apple) continue;
    Rigidbody2D* rb = child->GetComponentInChildren<Rigidbody2D>(true);
    if (knife) {
      if (Knife* k = child->GetComponent<Knife>()) k->SetCollidersEnabled(false);
    } else if (auto* col = child->GetComponent<CircleCollider2D>()) {
      col->SetEnabled(false);
    }
    if (rb && !still) {
      rb->SetBodyType(RigidbodyType2D::Dynamic);
      rb->SetGravityScale(2.5f);
      rb->SetFreezeRotation(false);
      rb->SetAngularVelocity(Random::Range(-20.0f, 20.0f) * 35.0f);
      float x = knife ? Random::Range(-10.0f, 10.0f) : Random::Range(-6.0f, 6.0f);
      float y = Random::Range(3.0f, 10.0f);
      rb->AddForce({x, y}, ForceMode2D::Impulse);
    }
    for (auto* sr : child->GetComponentsInChildren<SpriteRenderer>(true))
      sr->sortingOrder = order;
    if (knife) {
      if (Knife* k = child->GetComponent<Knife>()) k->DestroyMe();
    } else if (still) {
      child->SetActive(false);
    }
  }
  if (auto* col = gameObject()->GetComponent<CircleCollider2D>()) col->SetEnabled(false);
  if (MainBG::intance) MainBG::intance->SetRandmBG();
  co_await WaitForSeconds{1.0f};
  if (onBroken) onBroken();
}

void Circle::destroyMeAndAllKnives() {
  // Handles to knives that are already gone are null and skipped.
  for (auto& k : hitedKnife)
    if (k) engine::Destroy(k->gameObject());
  engine::Destroy(gameObject());
}
