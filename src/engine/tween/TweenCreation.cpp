/*
 * Turns a getter, a setter and an end value into a tween owned by the current TweenManager, and
 * wraps that for transforms, widgets and plain values. Creation only stores the pieces: the getter
 * first runs in Startup, once the delay is over, and from then on Render calls the setter at each
 * step. Transform and widget tweens capture raw pointers, so they are linked to an object whose
 * loss ends the tween before the pointer is used again. The generic To and DOTweenFloat set
 * neither key nor link, which leaves both to the caller's chained settings.
 */
#include "engine/tween/TweenCreation.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UI.h"

namespace engine {

namespace {

// --- Arithmetic on the tweened value types.
float Mix(float a, float b, float t) {
  return a + (b - a) * t;
}
Vector2 Mix(Vector2 a, Vector2 b, float t) {
  return a + (b - a) * t;
}
Color Mix(Color a, Color b, float t) {
  return Color::Lerp(a, b, t);
}
float Plus(float a, float b) {
  return a + b;
}
Vector2 Plus(Vector2 a, Vector2 b) {
  return a + b;
}
Color Plus(Color a, Color b) {
  // Alpha is summed like the other channels, with no clamp here: 0.8 plus a relative 0.5 asks for
  // 1.3.
  return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

// A value read through a getter when the tween starts and written through a setter every step.
template <class T>
class ValueTween : public Tween {
 public:
  ValueTween(std::function<T()> get, std::function<void(T)> set, T end, float duration)
      : Tween(duration), _get(std::move(get)), _set(std::move(set)), _given(end) {}

 protected:
  void Startup() override {
    _start = _get();
    // Decided here and not in the constructor, because SetRelative is chained after the tween has
    // been built. With a start of 2 and a given 3, the end is 5 when relative and 3 otherwise.
    _end = relative() ? Plus(_start, _given) : _given;
  }

  void Render(int64_t loop, float fraction) override {
    // Odd Yoyo loops run the fraction backwards before easing, so they retrace the same curve:
    // loop 1 at fraction 0.25 shows the value loop 0 had at 0.75, and ends on the start value.
    bool backwards = loopType() == LoopType::Yoyo && loop % 2 == 1;
    float e = EasedFraction(backwards ? 1.0f - fraction : fraction);
    if (loopType() == LoopType::Incremental) {
      // The loop number counts as whole changes already made. From 2 to 5, loop 2 at an eased 0.5
      // gives 2 + 3 * 2.5 = 9.5.
      _set(Mix(_start, _end, static_cast<float>(loop) + e));
    } else if (e == 1.0f) {
      _set(_end);  // exactly, not start + (end - start), which may round off
    } else if (e == 0.0f) {
      _set(_start);
    } else {
      // An overshooting ease gives a fraction above 1 here, which carries a float or vector past
      // the end value for a while.
      _set(Mix(_start, _end, e));
    }
  }

  std::function<T()> _get;
  std::function<void(T)> _set;
  T _given;
  T _start{};
  T _end{};
};

// Replaces only the choice of start and end angle; stepping, loops and easing are inherited, so
// Startup must fill both _start and _end.
class RotateTween final : public ValueTween<float> {
 public:
  RotateTween(std::function<float()> get, std::function<void(float)> set, float to, float duration,
              RotateMode mode)
      : ValueTween<float>(std::move(get), std::move(set), to, duration), _mode(mode) {}

 private:
  void Startup() override {
    float current = _get();
    if (_mode == RotateMode::Fast) {
      // Brings the start into 0 up to but not including 360, whatever turns the getter reports:
      // -90 becomes 270, and 730 becomes 10. A relative 30 from -90 therefore runs from 270 to
      // 300.
      float start = std::fmod(current, 360.0f);
      if (start < 0.0f) start += 360.0f;
      if (start >= 360.0f) start = 0.0f;  // fmod of a tiny negative, rounded up
      _start = start;
      _end = relative() ? start + _given : start + math::DeltaAngle(start, _given);
    } else if (_mode == RotateMode::FastBeyond360) {
      // Keeps the angle unwrapped, so whole turns survive: from 0 to a given 720 the value sweeps
      // through two full turns.
      _start = current;
      _end = relative() ? current + _given : _given;
    } else {
      _start = current;
      // Any remaining mode adds the given angle whether or not SetRelative was called: 90 from 30
      // ends at 120.
      _end = current + _given;
    }
  }

  RotateMode _mode;
};

template <class T>
Tween& AddValue(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
  // Ownership passes to the manager; the reference returned is for chaining settings. Callers
  // passing lambdas name T explicitly, since it can't be deduced from a lambda.
  return TweenManager::Current().Add(
      std::make_unique<ValueTween<T>>(std::move(get), std::move(set), end, duration));
}

// Transform tweens are keyed by and die with the transform's object.
Tween& OnTransform(Tween& tween, Transform& transform) {
  if (GameObject* owner = transform.gameObject()) {
    tween.SetTarget(owner).SetLink(owner);
  } else {
    // With no owning object there is nothing to link, and the key is the transform's own address.
    // In the other branch KillTweensOf needs the GameObject, not the Transform.
    tween.SetTarget(&transform);
  }
  return tween;
}

Tween& Rotate(Transform& transform, float to, float duration, RotateMode mode, bool world) {
  Transform* t = &transform;
  // Getter and setter capture the same flag, so an angle read in one space is never written back
  // in the other.
  std::function<float()> get = [t, world] { return world ? t->rotation() : t->localRotation(); };
  std::function<void(float)> set = [t, world](float v) {
    world ? t->SetRotation(v) : t->SetLocalRotation(v);
  };
  return OnTransform(TweenManager::Current().Add(std::make_unique<RotateTween>(
                         std::move(get), std::move(set), to, duration, mode)),
                     transform);
}

template <class Widget>
Tween& FadeWidget(Widget& widget, float toAlpha, float duration) {
  Widget* w = &widget;
  // Touches alpha alone, so red, green and blue can be changed by other code while the fade runs.
  Tween& tween = AddValue<float>([w] { return w->color.a; }, [w](float a) { w->color.a = a; },
                                 toAlpha, duration);
  // The key is the widget itself, not its GameObject, so killing the tweens of the object's
  // transform doesn't match this fade.
  return tween.SetTarget(w).SetLink(w);
}

}  // namespace

Tween& DOMove(Transform& transform, Vector2 worldTo, float duration) {
  Transform* t = &transform;
  return OnTransform(AddValue<Vector2>([t] { return t->position(); },
                                       [t](Vector2 v) { t->SetPosition(v); }, worldTo, duration),
                     transform);
}

Tween& DOMoveX(Transform& transform, float worldX, float duration) {
  Transform* t = &transform;
  return OnTransform(AddValue<float>([t] { return t->position().x; },
                                     [t](float x) {
                                       // Reads y afresh at each step instead of keeping the value
                                       // from the start, so a DOMoveY on the same transform can
                                       // run at the same time.
                                       t->SetPosition({x, t->position().y});
                                     },
                                     worldX, duration),
                     transform);
}

Tween& DOMoveY(Transform& transform, float worldY, float duration) {
  Transform* t = &transform;
  return OnTransform(AddValue<float>([t] { return t->position().y; },
                                     [t](float y) {
                                       t->SetPosition({t->position().x, y});
                                     },
                                     worldY, duration),
                     transform);
}

Tween& DOLocalMove(Transform& transform, Vector2 localTo, float duration) {
  Transform* t = &transform;
  return OnTransform(
      AddValue<Vector2>([t] { return t->localPosition(); },
                        [t](Vector2 v) { t->SetLocalPosition(v); }, localTo, duration),
      transform);
}

Tween& DOLocalMoveX(Transform& transform, float localX, float duration) {
  Transform* t = &transform;
  return OnTransform(AddValue<float>([t] { return t->localPosition().x; },
                                     [t](float x) {
                                       // The other axis is read back in local space too; mixing in
                                       // the world y would shift a child of a moved parent.
                                       t->SetLocalPosition({x, t->localPosition().y});
                                     },
                                     localX, duration),
                     transform);
}

Tween& DOLocalMoveY(Transform& transform, float localY, float duration) {
  Transform* t = &transform;
  return OnTransform(AddValue<float>([t] { return t->localPosition().y; },
                                     [t](float y) {
                                       t->SetLocalPosition({t->localPosition().x, y});
                                     },
                                     localY, duration),
                     transform);
}

Tween& DORotate(Transform& transform, float toDegrees, float duration, RotateMode mode) {
  return Rotate(transform, toDegrees, duration, mode, true);
}

Tween& DOLocalRotate(Transform& transform, float toDegrees, float duration, RotateMode mode) {
  return Rotate(transform, toDegrees, duration, mode, false);
}

Tween& DOScale(Transform& transform, Vector2 to, float duration) {
  Transform* t = &transform;
  return OnTransform(AddValue<Vector2>([t] { return t->localScale(); },
                                       [t](Vector2 s) { t->SetLocalScale(s); }, to, duration),
                     transform);
}

Tween& DOScale(Transform& transform, float to, float duration) {
  return DOScale(transform, Vector2{to, to}, duration);
}

Tween& DOFade(Image& image, float toAlpha, float duration) {
  return FadeWidget(image, toAlpha, duration);
}

Tween& DOFade(TextLabel& label, float toAlpha, float duration) {
  return FadeWidget(label, toAlpha, duration);
}

Tween& DOFade(std::function<float()> get, std::function<void(float)> set, Object* target,
              float toAlpha, float duration) {
  // One object serves as both key and link. A null target leaves the tween unlinked, as SetLink
  // treats null as no link.
  return AddValue<float>(std::move(get), std::move(set), toAlpha, duration)
      .SetTarget(target)
      .SetLink(target);
}

Tween& DOTweenFloat(float from, float to, float duration, std::function<void(float)> onStep) {
  // The getter returns the captured number, so the start is fixed at creation, unlike tweens that
  // read a live property after their delay.
  return AddValue<float>([from] { return from; }, std::move(onStep), to, duration);
}

Tween& To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  return AddValue<float>(std::move(get), std::move(set), end, duration);
}

Tween& To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
          float duration) {
  return AddValue<Vector2>(std::move(get), std::move(set), end, duration);
}

Tween& To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
  return AddValue<Color>(std::move(get), std::move(set), end, duration);
}

}  // namespace engine
