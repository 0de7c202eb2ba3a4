/*
 * Throws the knife in hand once the predicted landing spot is free. Update waits for a knife at
 * rest and a log whose scale has stopped changing, then asks ImpactClear, which combines the
 * flight time from FlightSeconds, the log's segment timing and the gap from ImpactSlack. The _prev
 * fields carry one frame's reading to the next, and _waited adds up the time until patience runs
 * out.
 */
#include "gameplay/AutoPlayer.h"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/Circle.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/Knife.h"
#include "records/GameManager.h"

using namespace engine;

namespace {

// Half the width of a knife's blade box, in world units.
float HalfBladeWidth(const GameObject& knife) {
  auto boxes = knife.GetComponents<BoxCollider2D>();
  // Only the first box counts; a knife without one is taken as 0.4 wide before scaling.
  float w = boxes.empty() ? 0.4f : boxes.front()->size.x;
  return 0.5f * w * std::abs(knife.transform().lossyScale().x);
}

}  // namespace

bool AutoPlayer::ImpactClear(const GamePlayManager& gm, float /*angularVelocity*/) const {
  Circle* log = gm.CurrentCircle();
  Knife* knife = gm.CurrentKnife();
  if (!log || !knife) return false;
  std::optional<float> flight = FlightSeconds(gm);
  if (!flight) return false;
  // Across a segment change the next start can slip by a frame; wait for it.
  if (log->SegmentEndsWithin(*flight)) return false;
  std::optional<float> slack = ImpactSlack(gm, 0.0f);
  return slack && *slack >= 0.0f;
}

std::optional<float> AutoPlayer::FlightSeconds(const GamePlayManager& gm) const {
  Circle* log = gm.CurrentCircle();
  Knife* knife = gm.CurrentKnife();
  if (!log || !knife) return std::nullopt;
  Transform& lt = log->transform();
  Vector2 centre = lt.position();
  float radius = log->RimRadius() * std::abs(lt.lossyScale().x);
  if (radius <= 0.0f) return std::nullopt;
  float tipY = knife->transform().position().y;
  // The knife flies up, so the top of its sprite is the tip; without a sprite its position stands
  // in.
  if (auto* sr = knife->gameObject()->GetComponent<SpriteRenderer>()) tipY = sr->bounds().max().y;
  float speed = knife->speed;
  // Treats speed as an impulse: 40 on a mass of 2 flies at 20 units per second.
  if (knife->rb && knife->rb->mass() > 0.0f) speed /= knife->rb->mass();
  if (speed <= 0.0f) return std::nullopt;
  // With the centre at y 2, radius 1 and the tip at -3, the path is 4 units; at speed 20 that
  // takes 0.2 s, plus two physics steps.
  return ((centre.y - radius) - tipY) / speed + 2.0f * kFixedStep;
}

std::optional<float> AutoPlayer::ImpactSlack(const GamePlayManager& gm, float throwDelay) const {
  Circle* log = gm.CurrentCircle();
  Knife* knife = gm.CurrentKnife();
  if (!log || !knife) return std::nullopt;
  Transform& lt = log->transform();
  Vector2 centre = lt.position();
  float radius = log->RimRadius() * std::abs(lt.lossyScale().x);
  if (radius <= 0.0f) return std::nullopt;

  float tipY = knife->transform().position().y;
  if (auto* sr = knife->gameObject()->GetComponent<SpriteRenderer>()) tipY = sr->bounds().max().y;
  float speed = knife->speed;
  if (knife->rb && knife->rb->mass() > 0.0f) speed /= knife->rb->mass();
  if (speed <= 0.0f) return std::nullopt;
  float parentTurn = lt.Parent() ? lt.Parent()->rotation() : 0.0f;
  float own = HalfBladeWidth(*knife->gameObject());
  // Turns the safety angle into a length along the rim: 4 degrees at radius 1 is about 0.07.
  float clearance = safetyDegrees * kDegToRad * radius;

  // Stuck knives point at the centre and reach out past the rim. The flying tip meets each
  // one somewhere between its handle end and the rim, so check the gap along that stretch.
  float slack = std::numeric_limits<float>::infinity();
  for (Transform* child : lt.Children()) {
    GameObject* go = child->gameObject();
    if (!go->CompareTag("Knife") || !go->activeInHierarchy()) continue;
    Vector2 p = child->localPosition();
    // The angle in the log's own frame; the log's predicted turn and its parent's are added per
    // sample below.
    float alpha = std::atan2(p.y, p.x) * kRadToDeg;
    float reach = radius;
    if (auto* sr = go->GetComponent<SpriteRenderer>()) {
      Bounds b = sr->bounds();
      for (Vector2 corner :
           {b.min(), b.max(), Vector2{b.min().x, b.max().y}, Vector2{b.max().x, b.min().y}})
        reach = std::max(reach, Vector2::Distance(corner, centre));
    }
    float need = own + HalfBladeWidth(*go) + clearance;
    constexpr int kSamples = 6;
    for (int i = 0; i <= kSamples; ++i) {
      // Runs from the handle end (i = 0) in to the rim (i = kSamples); each distance has its own
      // arrival time and so its own log angle.
      float rho = reach + (radius - reach) * static_cast<float>(i) / kSamples;
      float travel = (centre.y - rho) - tipY;
      // The throw happens in an update; the knife first moves in the next frame's physics step.
      float t = throwDelay + std::max(0.0f, travel) / speed + kFixedStep;
      float angle = alpha + parentTurn + log->PredictRotation(t);
      // The bottom of the log lies at -90 degrees, so diff is 0 for a knife straight in the flight
      // path.
      float diff = math::WrapAngle(angle + 90.0f);
      // Knives in the upper half are out of the way, and past 90 degrees the sine would shrink
      // again and report a false near miss.
      if (std::abs(diff) >= 90.0f) continue;
      // The sideways distance from the flight line less the room needed: rho 1 at 30 degrees is
      // 0.5, and a need of 0.3 leaves 0.2.
      slack = std::min(slack, rho * std::sin(std::abs(diff) * kDegToRad) - need);
    }
  }
  return slack;
}

void AutoPlayer::Update() {
  GamePlayManager* gm = GamePlayManager::instance.Get();
  Circle* log = gm ? gm->CurrentCircle() : nullptr;
  if (!gm || !log || GameManager::isGameOver) {
    // Forgets the last reading, so the next log is not compared with the old one.
    _havePrev = false;
    return;
  }
  float rot = log->transform().rotation();
  float scale = log->transform().localScale().x;
  float dt = Time::deltaTime();
  float omega = _havePrev && dt > 0.0f ? math::DeltaAngle(_prevRotation, rot) / dt : 0.0f;
  // Needs a previous reading, so the first frame after a reset never counts as settled.
  bool settled = _havePrev && std::abs(scale - _prevScale) < 1e-5f;
  _prevRotation = rot;
  _prevScale = scale;
  _havePrev = true;

  Knife* knife = gm->CurrentKnife();
  // Wait for a knife that has reached the hand and a log that has finished growing in.
  if (!knife || knife->isFire || std::abs(knife->transform().localPosition().y) > 1e-3f || !settled)
    return;
  // Reached only when a throw is possible, so time spent on a growing log or a flying knife does
  // not use up patience.
  _waited += Time::deltaTime();
  bool clear = ImpactClear(*gm, omega);
  if (!clear && _waited >= patienceSeconds)
    engine::Log::Info("Autoplay: no clear moment for " + std::to_string(patienceSeconds) +
                      " s; throwing anyway");
  if (clear || _waited >= patienceSeconds) {
    _waited = 0.0f;
    ++_throws;
    gm->KnifeShootBtnClick();
  }
}
