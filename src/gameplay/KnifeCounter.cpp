/*
 * Keeps the label in step with the log: SetUpCounter stores the total, and SetHitedKnife subtracts
 * from that total on each call.
 */
#include "gameplay/KnifeCounter.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

void KnifeCounter::Awake() {
  if (intance && intance.Get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  intance = this;
}

void KnifeCounter::SetUpCounter(int totalKnife) {
  if (totalKnife > 0) gameObject()->SetActive(true);
  _knifeCount = totalKnife;
  if (countText) countText->text = "x" + std::to_string(totalKnife);
}

// `val` is a running count, not a step: with 7 knives, 3 gives "x4" and 7 hides the label.
void KnifeCounter::SetHitedKnife(int val) {
  int left = _knifeCount - val;
  if (countText) countText->text = "x" + std::to_string(left);
  if (left < 1) gameObject()->SetActive(false);
}
