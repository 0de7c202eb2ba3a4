#include "scenes/GiftButton.h"

#include "economy/Right_Button.h"
#include "engine/core/Template.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIFadeGroup.h"
#include "scenes/Content.h"
#include "scenes/SceneTunables.h"
#include "scenes/UIBuilder.h"

using namespace engine;

namespace scenes {

namespace {

// Layout, in canvas reference pixels (1080 x 1920; positions from the anchor, y up). The top row
// holds the wallet and the apples, so the gift sits right of the knife on show, across from the
// wheel's button, under the toast's line (the toast reaches 55 below the middle) and above the
// Play button, with its label under it.
struct Layout {
  uib::Box button{uib::kRight, {-150.0f, -150.0f}, {170.0f, 170.0f}};
  // Where the button starts its glide in: beyond the right edge.
  float slideFrom = 320.0f;
  const char* picture = "Sprites/gift";
  uib::Box labelGroup{uib::kRight, {-150.0f, -275.0f}, {260.0f, 70.0f}};
  uib::Text label{{uib::kCentre, {}, {260.0f, 70.0f}}, 48.0f, Color::White()};
  Color blackScreen = Color::FromBytes(0, 0, 0, 170);
};
constexpr Layout kLayout;

// The stars of a payout, in world units and seconds, over the HUD and the wallet.
ParticleSettings GiftBurst() {
  ParticleSettings s;
  s.sprite = "Sprites/star";
  s.burstCount = 36;
  s.lifetime = {0.9f, 1.7f};
  s.speed = {3.0f, 8.0f};
  s.spreadDegrees = 360.0f;
  s.direction = 90.0f;
  s.gravity = 7.0f;
  s.startSize = {0.35f, 0.7f};
  s.spin = {-360.0f, 360.0f};
  s.startColor = Color::White();
  s.endColor = Color{1.0f, 0.85f, 0.3f, 1.0f};
  s.fadeOut = true;
  s.sortingOrder = tunables::kOrderHud + 8;
  s.destroyWhenDone = true;
  return s;
}

}  // namespace

GameObject* MakeGiftButton(Transform* parent, MainMenu& menu) {
  uib::Box start = kLayout.button;
  start.pos.x += kLayout.slideFrom;
  GameObject* button = uib::Rect("Gift", parent, start);
  uib::AddImage(button, kLayout.picture);
  button->AddComponent<Button>();
  GameObject* pos = uib::Rect("GiftPos", parent, kLayout.button);

  GameObject* group = uib::Rect("GiftLabelGroup", parent, kLayout.labelGroup);
  auto* fade = group->AddComponent<FadeGroup>();
  // The blinking label is not a control: taps pass it by.
  fade->blocksRaycasts = false;
  TextLabel* label = uib::Label("GiftLabel", &group->transform(), kLayout.label, "");

  GameObject* dark = uib::Stretch("GiftBlackScreen", parent);
  uib::AddImage(dark, "", kLayout.blackScreen);
  dark->SetActive(false);

  auto* gift = button->AddComponent<Right_Button>();
  gift->pos = pos;
  gift->giftLableGroup = fade;
  gift->giftLable = label;
  gift->giftSfx = GameClips::Get().gift;
  ParticleSettings burst = GiftBurst();
  gift->giftParticle = Template{
      "GiftParticle", [burst](GameObject& root) { root.AddComponent<ParticleSystem>(burst); }};
  gift->giftBlackScreen = dark;
  menu.giftBlackScreen = dark;
  return button;
}

}  // namespace scenes
