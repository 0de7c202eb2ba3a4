/*
 * Glides a button to a marker and then hands it the marker's layout.
 */
#include "shell/CornerSlide.h"

#include "engine/core/Object.h"
#include "engine/tween/TweenCreation.h"
#include "engine/ui/UIRect.h"

using namespace engine;

void CornerSlide::Glide(Transform& button, GameObject& marker, float seconds) {
  // Either object may be destroyed during the glide, so the callback holds Refs and checks them
  // before use.
  Ref<GameObject> self = button.gameObject();
  Ref<GameObject> to = &marker;
  DOMove(button, marker.transform().position(), seconds)
      .SetEase(Ease::Linear)
      .OnComplete([self, to] {
        if (!self || !to) return;
        auto* rect = self->GetComponent<UIRect>();
        auto* target = to->GetComponent<UIRect>();
        // Without a UIRect on both, the button just keeps the position it was moved to.
        if (!rect || !target) return;
        rect->anchorMin = target->anchorMin;
        rect->anchorMax = target->anchorMax;
        rect->anchoredPosition = target->anchoredPosition;
        rect->ForceLayout();
      });
}
