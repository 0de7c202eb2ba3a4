/*
 * Keeps one background object across scene loads and takes the ring's colour as the current one.
 * SetRandmBG colours the ring at once but the background only when the growth ends, so the two
 * differ in between; ColourIndex and the next draw go by the ring. ShowColourNow sets both
 * together.
 */
#include "shell/MainBG.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenCreation.h"
#include "engine/tween/TweenManager.h"
#include "records/GameManager.h"

namespace {

bool Same(const engine::Color& a, const engine::Color& b) {
  // Compares the squared distance over four channels: below 1e-10 means less than 0.00001 apart,
  // so tiny float differences still count as the same colour.
  float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

}  // namespace

void MainBG::Awake() {
  if (intance && intance.Get() != this) {
    engine::DestroyImmediate(gameObject());
    return;
  }
  intance = this;
  engine::Engine::Get().DontDestroyOnLoad(gameObject());
}

void MainBG::Start() {
  if (roundScale) roundScale->SetActive(false);
}

int MainBG::ColourIndex() const {
  if (!round) return 0;
  for (size_t i = 0; i < _colorArray.size(); ++i)
    if (Same(_colorArray[i].colorData, round->color)) return static_cast<int>(i);
  return 0;
}

void MainBG::ShowColourNow(int index) {
  if (index < 0 || index >= static_cast<int>(_colorArray.size()) || !round || !mainBg) return;
  if (roundScale) {
    // The growth is stopped before the scale goes back to 1, since a tween still running would go
    // on changing it.
    engine::KillTweensOf(roundScale.Get());
    roundScale->SetActive(false);
    roundScale->transform().SetLocalScale(1.0f);
  }
  round->color = _colorArray[static_cast<size_t>(index)].colorData;
  mainBg->color = round->color;
}

void MainBG::SetRandmBG() {
  if (!round || !roundScale || !mainBg) return;
  engine::Color now = round->color;
  bool anyOther = false;
  for (const ColorBG& c : _colorArray)
    anyOther = anyOther || !Same(c.colorData, now);
  // The draw below could never end without a colour that differs from the ring's.
  if (!anyOther) return;
  engine::Color pick;
  do {
    pick = _colorArray[static_cast<size_t>(
                           engine::Random::Range(0, static_cast<int>(_colorArray.size())))]
               .colorData;
  } while (Same(pick, now));

  round->color = pick;
  // Reduced motion: the new colour at once, without the ring growing over the screen.
  if (GameManager::ReducedMotion()) {
    mainBg->color = pick;
    return;
  }
  roundScale->SetActive(true);
  engine::Ref<MainBG> self = this;
  engine::DOScale(roundScale->transform(), 20.0f, 1.0f)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self] {
        // The callback runs a second later, when this component or its parts may be gone, so each
        // is tested again.
        if (!self || !self->roundScale || !self->round || !self->mainBg) return;
        self->roundScale->SetActive(false);
        // Back to scale 1 so that the next growth starts small again.
        self->roundScale->transform().SetLocalScale(1.0f);
        self->mainBg->color = self->round->color;
      });
}
