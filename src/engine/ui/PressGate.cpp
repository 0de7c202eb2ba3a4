#include "engine/ui/PressGate.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIFadeGroup.h"
#include "engine/ui/UIRect.h"

namespace engine {

bool PressGate::IsOpen() const {
  if (!isActiveAndEnabled() || _stillSince < 0.0) return false;
  // A hair under the full time, so a settle of whole frames opens on its last frame.
  return Engine::Get().unscaledTime() - _stillSince >= settleSeconds - 1e-6;
}

bool PressGate::Refuses(const Component* widget) {
  for (const GameObject* go = widget ? widget->gameObject() : nullptr; go;
       go = go->ParentObject()) {
    bool shut = false;
    go->ForEachComponent<PressGate>([&shut](PressGate* g) {
      if (g->isActiveAndEnabled() && !g->IsOpen()) shut = true;
    });
    if (shut) return true;
  }
  return false;
}

bool PressGate::AnyShut() {
  bool shut = false;
  Engine::Get().ForEachObjectOfType<PressGate>([&shut](PressGate* g) {
    if (!g->IsOpen()) shut = true;
  });
  return shut;
}

void PressGate::OnEnable() {
  _stillSince = -1.0;
  _havePose = false;
}

void PressGate::Update() {
  const GameObject* part = watch ? watch.Get() : gameObject();
  std::array<Vector2, 4> corners{};
  if (const UIRect* r = part->GetComponent<UIRect>())
    corners = r->WorldCorners();
  else
    corners[0] = part->transform().position();
  float alpha = FadeGroup::EffectiveAlpha(part);
  bool still = _havePose && corners == _corners && alpha == _alpha;
  double now = Engine::Get().unscaledTime();
  // Half-shown counts as moving: the time starts once it is fully opaque and at rest.
  if (!still || alpha < 1.0f) _stillSince = alpha < 1.0f ? -1.0 : now;
  _corners = corners;
  _alpha = alpha;
  _havePose = true;
}

}  // namespace engine
