#include "shell/MainBG.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenCreation.h"
#include "records/GameManager.h"

namespace {

bool Same(const engine::Color& a, const engine::Color& b) {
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
        if (!self || !self->roundScale || !self->round || !self->mainBg) return;
        self->roundScale->SetActive(false);
        self->roundScale->transform().SetLocalScale(1.0f);
        self->mainBg->color = self->round->color;
      });
}
