/*
 * Builds an empty layer stretched over the parent and hands its RewardEffect a recipe for one
 * coin. No coin exists once MakeRewardFly returns; the recipe sizes and paints whatever object it
 * is later run on.
 */
#include "scenes/RewardFly.h"

#include "economy/RewardEffect.h"
#include "engine/core/Template.h"
#include "engine/ui/UI.h"
#include "scenes/UIBuilder.h"

using namespace engine;

namespace scenes {

namespace {

// One flying coin, in canvas reference pixels.
struct Layout {
  engine::Vector2 coinSize{64.0f, 64.0f};
  const char* coinPicture = "Sprites/coin";
};
constexpr Layout kLayout;

}  // namespace

GameObject* MakeRewardFly(Transform* parent) {
  GameObject* fly = uib::Stretch("RewardEffect", parent);
  auto* effect = fly->AddComponent<RewardEffect>();
  effect->item = Template{"Coin", [](GameObject& root) {
                            auto* r = root.AddComponent<UIRect>();
                            r->sizeDelta = kLayout.coinSize;
                            uib::AddImage(&root, kLayout.coinPicture);
                          }};
  return fly;
}

}  // namespace scenes
