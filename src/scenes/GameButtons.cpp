#include "scenes/GameButtons.h"

#include "engine/ui/UI.h"
#include "scenes/UIBuilder.h"

using namespace engine;

namespace scenes {

namespace {

struct GameButton {
  const char* name;
  uib::Box box;
  const char* icon;  // empty: the caption instead
  const char* caption;
  Color tint;
  void (GamePlayManager::*onClick)();
};

// Layout, in canvas reference pixels (1080 x 1920; positions from the anchor, y up). The buttons
// sit in the bottom corners, above the ad banner (the bottom 150): beside the knife in hand and
// its path up the middle, under the log and the knives in it (from 720 up on a 9:16 screen) and
// the game's toast (540..650), the share buttons over the knife counter on the left.
struct Layout {
  GameButton buttons[4] = {
      {"Shop",
       {uib::kBottomRight, {-110.0f, 280.0f}, {150.0f, 150.0f}},
       "Sprites/shop",
       "",
       Color::White(),
       &GamePlayManager::OpenShop},
      {"Settings",
       {uib::kBottomRight, {-110.0f, 450.0f}, {150.0f, 150.0f}},
       "Sprites/gear",
       "",
       Color::White(),
       &GamePlayManager::SettingClick},
      {"ShareFB",
       {uib::kBottomLeft, {110.0f, 450.0f}, {150.0f, 150.0f}},
       "",
       "f",
       Color::FromBytes(66, 103, 178),
       &GamePlayManager::FBClick},
      {"Share",
       {uib::kBottomLeft, {275.0f, 450.0f}, {150.0f, 150.0f}},
       "Sprites/share",
       "",
       Color::White(),
       &GamePlayManager::ShareClick},
  };
  const char* picture = "Sprites/button_round";
  uib::Box icon{uib::kCentre, {}, {90.0f, 90.0f}};
  uib::Text caption{{uib::kCentre, {}, {110.0f, 110.0f}}, 90.0f, Color::White()};
};
constexpr Layout kLayout;

}  // namespace

void MakeGameButtons(Transform* parent, GamePlayManager& gm) {
  for (const GameButton& def : kLayout.buttons) {
    GameObject* b = uib::PictureButton(def.name, parent, def.box, kLayout.picture, def.tint,
                                       uib::Call(&gm, def.onClick));
    if (*def.icon) {
      uib::AddImage(uib::Rect("Icon", &b->transform(), kLayout.icon), def.icon)->raycastTarget =
          false;
    } else {
      uib::Label("Text", &b->transform(), kLayout.caption, def.caption);
    }
  }
}

}  // namespace scenes
