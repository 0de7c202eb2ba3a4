/*
 * Builds a burst of coins at one point and gives each its own tween sequence: pop up, optional
 * spin, random wait, curved flight, shrink, destruction. The two MEET types send 30 coins with
 * longer waits, the others 2. All sequences are set up in one call, which ends by running the
 * caller's callback without waiting for the flights.
 */
#include "economy/RewardEffect.h"

#include <cmath>
#include <vector>

#include "economy/BezierUtils.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenCreation.h"

using namespace engine;

namespace {

constexpr int kSegments = 10;
constexpr float kSegmentTime = 0.1f;

// The coin's turn about the screen's vertical axis, drawn in 2D as a squeeze of its width.
Tween& Spin(Transform& t) {
  Ref<GameObject> target = t.gameObject();
  return DOTweenFloat(
             0.0f, 360.0f, 1.0f,
             [target](float deg) {
               if (!target) return;
               Vector2 s = target->transform().localScale();
               // The width comes from the height because the height is never squeezed; scaling the
               // current width would compound from frame to frame. At 90 degrees the width is 0,
               // at 180 the picture is mirrored.
               target->transform().SetLocalScale({std::cos(deg * kDegToRad) * std::abs(s.y), s.y});
             })
      .SetTarget(t.gameObject())
      .SetEase(Ease::OutQuad)
      .SetLoops(2, LoopType::Restart);
}

}  // namespace

void RewardEffect::Show(RewardEffectType type, Vector2 startPos, Vector2 endPos,
                        const std::function<void()>& callBack) {
  transform().SetAsLastSibling();
  bool meet = type == RewardEffectType::MEET || type == RewardEffectType::MEETROTATE;
  bool rotate = type == RewardEffectType::NORMALROTATE || type == RewardEffectType::MEETROTATE;
  int n = meet ? 30 : 2;

  std::vector<GameObject*> items;
  items.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    GameObject* go = Instantiate(item, &transform());
    go->transform().SetPosition(startPos);
    go->transform().SetLocalScale(0.0f);
    items.push_back(go);
  }
  Vector2 mid = BezierUtils::GetBetweenPoint(startPos, endPos, 0.5f);

  for (GameObject* go : items) {
    Transform& t = go->transform();
    t.SetLocalScale(0.0f);
    DOScale(t, 1.0f, meet ? 0.2f : 0.1f).SetEase(Ease::OutQuad).SetUpdate(true);

    Sequence& seq = NewSequence();
    seq.SetTarget(go).SetUpdate(true);
    // The pop-up is a separate tween running beside the sequence, so this interval lets its 0.2 s
    // finish before a coin moves on.
    if (meet) seq.AppendInterval(0.2f);
    // Appended rather than run alongside, so the turning ends before the wait and the flight
    // begin.
    if (rotate) seq.Append(Spin(t));
    seq.AppendInterval(Random::Range(0.0f, meet ? 1.0f : 0.3f));
    float side = Random::Range(-1.0f, 1.0f);
    Vector2 control = mid + Vector2{side, 0.0f};
    // The path is computed now, while the item still stands at the start point. The random control
    // point, up to one unit to either side, gives each coin its own bend.
    for (Vector2 p : BezierUtils::GetBeizerList(t.position(), control, endPos, kSegments))
      seq.Append(DOMove(t, p, kSegmentTime).SetEase(Ease::Linear));
    seq.Append(DOScale(t, 0.0f, 0.1f).SetEase(Ease::Linear));
    // The item may be gone before its flight ends, so the completion handler checks a Ref instead
    // of keeping the bare pointer.
    Ref<GameObject> ref = go;
    seq.OnComplete([ref] {
      if (ref) engine::Destroy(ref.Get());
    });
  }
  if (callBack) callBack();
}
