#include "engine/UIFadeGroup.h"

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

// An object may carry more than one group; each enabled one counts, as if they were nested.
float FadeGroup::EffectiveAlpha(const GameObject* go) {
  float alpha = 1.0f;
  for (; go; go = go->ParentObject())
    for (FadeGroup* g : go->GetComponents<FadeGroup>())
      if (g->enabled()) alpha *= math::Clamp01(g->alpha);
  return alpha;
}

bool FadeGroup::AllowsInteraction(const GameObject* go) {
  for (; go; go = go->ParentObject())
    for (FadeGroup* g : go->GetComponents<FadeGroup>())
      if (g->enabled() && !g->interactable) return false;
  return true;
}

bool FadeGroup::AllowsRaycasts(const GameObject* go) {
  for (; go; go = go->ParentObject())
    for (FadeGroup* g : go->GetComponents<FadeGroup>())
      if (g->enabled() && !g->blocksRaycasts) return false;
  return true;
}

}  // namespace engine
