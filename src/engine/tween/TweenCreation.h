// The tweens game code makes: moves (world or local, both axes or one), rotations, scale, fades
// and value tweens. Each adds a new tween to TweenManager::Current() and returns it for chaining
// settings (see Tween.h for timing, callbacks and how long the returned reference is valid).
//
// Units. Durations in seconds; positions in world units (DOMove*) or the parent's local units
// (DOLocalMove*); angles in degrees, counter-clockwise; scale is the local scale to reach;
// alpha from 0 (clear) to 1 (opaque).
//
// Targets. Transform tweens and fades are linked to their GameObject or component: once it is
// destroyed the tween dies silently (no callbacks, the object is never touched again). The target
// is also the key KillTweensOf matches: the Transform's GameObject for transform tweens, the
// component for fades, none for value tweens unless SetTarget gives one.
//
// When. Main thread only; from game code or from tween callbacks. A tween made inside
// TweenManager::Update gets its first update in the next one.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Image;
class TextLabel;
class Transform;

enum class RotateMode {
  Fast,           // the shortest way to the target angle (at most half a turn)
  FastBeyond360,  // from the current angle to exactly the given one, however many turns apart
  LocalAxisAdd,   // turn by the given amount (in 2D the same as WorldAxisAdd)
  WorldAxisAdd
};

// Transform tweens (target: the Transform's GameObject; they die with it). World or local.
Tween& DOMove(Transform& transform, Vector2 worldTo, float duration);
Tween& DOMoveX(Transform& transform, float worldX, float duration);
Tween& DOMoveY(Transform& transform, float worldY, float duration);
Tween& DOLocalMove(Transform& transform, Vector2 localTo, float duration);
Tween& DOLocalMoveX(Transform& transform, float localX, float duration);
Tween& DOLocalMoveY(Transform& transform, float localY, float duration);
// Rotation in degrees; see RotateMode. Fast reads the current angle in [0, 360) and goes to the
// whole-turn equivalent of `toDegrees` nearest to it.
Tween& DORotate(Transform& transform, float toDegrees, float duration,
                RotateMode mode = RotateMode::Fast);
Tween& DOLocalRotate(Transform& transform, float toDegrees, float duration,
                     RotateMode mode = RotateMode::Fast);
// Local scale.
Tween& DOScale(Transform& transform, Vector2 to, float duration);
Tween& DOScale(Transform& transform, float to, float duration);

// Alpha of a widget's colour (target: the widget; they die with it).
Tween& DOFade(Image& image, float toAlpha, float duration);
Tween& DOFade(TextLabel& label, float toAlpha, float duration);
// Any alpha: `get` and `set` reach it, `target` (may be null) is the key and the linked object.
Tween& DOFade(std::function<float()> get, std::function<void(float)> set, Object* target,
              float toAlpha, float duration);

// A float from `from` to `to`; `onStep` gets the current value at every step.
Tween& DOTweenFloat(float from, float to, float duration, std::function<void(float)> onStep);
// Any value reached through a getter (read once at the start) and a setter (every step).
Tween& To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween& To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
          float duration);
Tween& To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);

}  // namespace engine
