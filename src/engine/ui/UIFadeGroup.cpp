#include "engine/ui/UIFadeGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

// An object may carry more than one group; each enabled one counts, as if they were nested.
// These run for every widget drawn or hit-tested, every frame: no component lists are made.
float FadeGroup::EffectiveAlpha(const GameObject* go) {
  float alpha = 1.0f;
  for (; go; go = go->ParentObject()) {
    go->ForEachComponent<FadeGroup>([&alpha](FadeGroup* g) {
      if (g->enabled()) alpha *= math::Clamp01(g->alpha);
    });
  }
  return alpha;
}

bool FadeGroup::AllowsInteraction(const GameObject* go) {
  bool allowed = true;
  for (; go && allowed; go = go->ParentObject()) {
    go->ForEachComponent<FadeGroup>([&allowed](FadeGroup* g) {
      if (g->enabled() && !g->interactable) allowed = false;
    });
  }
  return allowed;
}

bool FadeGroup::AllowsRaycasts(const GameObject* go) {
  bool allowed = true;
  for (; go && allowed; go = go->ParentObject()) {
    go->ForEachComponent<FadeGroup>([&allowed](FadeGroup* g) {
      if (g->enabled() && !g->blocksRaycasts) allowed = false;
    });
  }
  return allowed;
}

}  // namespace engine
