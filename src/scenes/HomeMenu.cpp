#include "scenes/HomeMenu.h"

#include <functional>
#include <utility>

#include "engine/GameObject.h"
#include "engine/TweenCreation.h"
#include "engine/UI.h"
#include "scenes/Content.h"
#include "scenes/UIBuilder.h"

using namespace engine;

namespace scenes {

namespace {

// A round button with an icon in the middle.
struct RoundButton {
  const char* name;
  engine::Vector2 pos;  // from the bottom centre of the screen
  float size;           // diameter
  const char* icon;
  void (MainMenu::*onClick)();
};

// Layout, in canvas reference pixels (1080 x 1920; positions from the anchor, y up), and the
// knife's bobbing in pixels and seconds.
struct Layout {
  // The two title lines stack without touching: 275..435 and 440..590 from the top.
  uib::Text title{{uib::kTop, {0.0f, -355.0f}, {1000.0f, 160.0f}}, 170.0f, Color::White()};
  uib::Text title2{
      {uib::kTop, {0.0f, -515.0f}, {1000.0f, 150.0f}}, 150.0f, Color::FromBytes(255, 206, 84)};
  uib::Box knife{uib::kCentre, {}, {110.0f, 440.0f}};
  float knifeBobHeight = 30.0f;
  float knifeBobSeconds = 1.2f;
  const char* buttonPicture = "Sprites/button_round";
  // The icon's diameter as a share of the button's.
  float iconShare = 0.6f;
  // The small buttons stand clear of the ad banner (the bottom 150), Play clear of them.
  RoundButton buttons[4] = {
      {"Play", {0.0f, 520.0f}, 300.0f, "Sprites/play", &MainMenu::OnPlayClick},
      {"Rate", {-300.0f, 270.0f}, 170.0f, "Sprites/star", &MainMenu::RateGame},
      {"Settings", {0.0f, 270.0f}, 170.0f, "Sprites/gear", &MainMenu::OpenSettingUI},
      {"Shop", {300.0f, 270.0f}, 170.0f, "Sprites/shop", &MainMenu::OpenShopUI},
  };
};
constexpr Layout kLayout;

void MakeRoundButton(Transform* parent, const RoundButton& def, std::function<void()> onClick) {
  GameObject* go =
      uib::PictureButton(def.name, parent, {uib::kBottom, def.pos, {def.size, def.size}},
                         kLayout.buttonPicture, Color::White(), std::move(onClick));
  float icon = def.size * kLayout.iconShare;
  uib::AddImage(uib::Rect("Icon", &go->transform(), {uib::kCentre, {}, {icon, icon}}), def.icon)
      ->raycastTarget = false;
}

}  // namespace

void MakeHomeMenu(Transform* parent, MainMenu& menu) {
  uib::Label("Title", parent, kLayout.title, "TIMBER");
  uib::Label("Title2", parent, kLayout.title2, "STRIKE");
  GameObject* knife = uib::Rect("SelectedKnife", parent, kLayout.knife);
  menu.selectedKnifeImage = uib::AddImage(knife, Content().defaultKnife.sprite);
  DOLocalMoveY(knife->transform(), knife->transform().localPosition().y + kLayout.knifeBobHeight,
               kLayout.knifeBobSeconds)
      .SetEase(Ease::InOutQuad)
      .SetLoops(-1, LoopType::Yoyo);

  for (const RoundButton& def : kLayout.buttons)
    MakeRoundButton(parent, def, uib::Call(&menu, def.onClick));
}

}  // namespace scenes
