#include "gameplay/StageBots.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "gameplay/Circle.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/Knife.h"
#include "records/GameManager.h"

using namespace engine;

namespace {

// How long after the foreseen moment a planned place may still come round.
constexpr int64_t kGraceFrames = 60;

GamePlayManager* RunInPlay() {
  GamePlayManager* gm = GamePlayManager::instance.Get();
  if (!gm || !gm->CurrentCircle() || GameManager::isGameOver) return nullptr;
  return gm;
}

bool KnifeInHand(const GamePlayManager& gm) {
  Knife* knife = gm.CurrentKnife();
  return knife && !knife->isFire && std::abs(knife->transform().localPosition().y) <= 1e-3f;
}

}  // namespace

int StageSolver::Plan(const GamePlayManager& gm) const {
  const int frames = static_cast<int>(lookAheadSeconds / kFixedStep);
  // The slack of each moment, and one frame either side of it.
  std::vector<float> slack(static_cast<size_t>(frames) + 2, -1.0f);
  for (int d = 0; d <= frames + 1; ++d) {
    std::optional<float> s = ImpactSlack(gm, static_cast<float>(d) * kFixedStep);
    if (!s) return -1;
    slack[static_cast<size_t>(d)] = *s;
  }
  int best = -1;
  float bestSlack = std::numeric_limits<float>::infinity();
  for (int d = 0; d <= frames; ++d) {
    float here = slack[static_cast<size_t>(d)];
    float before = d > 0 ? slack[static_cast<size_t>(d - 1)] : here;
    float after = slack[static_cast<size_t>(d + 1)];
    if (here < 0.0f || before < 0.0f || after < 0.0f) continue;
    // Nothing stuck yet: any moment, the first.
    if (std::isinf(here)) return d;
    if (here < bestSlack) {
      best = d;
      bestSlack = here;
    }
  }
  return best;
}

float StageSolver::LandingAngle(const GamePlayManager& gm, float throwDelay) const {
  Circle* log = gm.CurrentCircle();
  Transform& lt = log->transform();
  float parentTurn = lt.Parent() ? lt.Parent()->rotation() : 0.0f;
  float flight = FlightSeconds(gm).value_or(0.0f);
  return math::WrapAngle(-90.0f - parentTurn - log->PredictRotation(throwDelay + flight));
}

void StageSolver::Update() {
  GamePlayManager* gm = RunInPlay();
  if (!gm) {
    _planned = false;
    return;
  }
  float scale = gm->CurrentCircle()->transform().localScale().x;
  bool grown = std::abs(scale - _prevScale) < 1e-5f;
  _prevScale = scale;
  if (!KnifeInHand(*gm) || !grown) return;
  int64_t now = Time::frameCount();
  // The plan is a place on the log, not a moment: the model of the turns re-anchors at each
  // segment start, so a moment foreseen seconds ahead can be a frame or two off, but the place
  // comes round under the knife when it comes, and the throw goes then.
  if (!_planned || now > _deadline) {
    int d = Plan(*gm);
    if (d < 0) {
      gm->KnifeShootBtnClick();  // no clear place ahead: the throw that loses the stage
      return;
    }
    _planned = true;
    _target = LandingAngle(*gm, static_cast<float>(d) * kFixedStep);
    _deadline = now + d + kGraceFrames;
  }
  float here = LandingAngle(*gm, 0.0f);
  float step = std::abs(math::DeltaAngle(here, LandingAngle(*gm, kFixedStep)));
  if (std::abs(math::DeltaAngle(here, _target)) > std::max(0.25f, 0.6f * step)) return;
  auto clear = [&](int frame) {
    std::optional<float> s = ImpactSlack(*gm, static_cast<float>(frame) * kFixedStep);
    return s && *s >= 0.0f;
  };
  if (!clear(0) || !clear(1)) return;
  _planned = false;
  gm->KnifeShootBtnClick();
}

void StageMasher::Update() {
  GamePlayManager* gm = RunInPlay();
  if (!gm) return;
  int64_t now = Time::frameCount();
  if (_nextTap < 0) {
    // The first tap once the first knife is in hand.
    if (!KnifeInHand(*gm)) return;
    _nextTap = now;
  }
  if (now < _nextTap) return;
  gm->KnifeShootBtnClick();
  int gap = static_cast<int>(std::lround(1.0f / (tapsPerSecond * kFixedStep)));
  std::uniform_int_distribution<int> jitter(-jitterFrames, jitterFrames);
  _nextTap = now + std::max(1, gap + jitter(_random));
}
