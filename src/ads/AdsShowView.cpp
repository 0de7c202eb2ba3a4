/*
 * Moves the window between its hidden and resting heights, doing nothing while no window is set.
 */
#include "ads/AdsShowView.h"

#include "engine/tween/TweenCreation.h"

void AdsShowView::OnEnable() {
  if (!window) return;
  engine::DOLocalMoveY(window->transform(), 0.0f, kSlideSeconds).SetEase(engine::Ease::Linear);
}

void AdsShowView::OnDisable() {
  if (!window) return;
  window->transform().SetLocalPosition({0.0f, kHiddenY});
}
