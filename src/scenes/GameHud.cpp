#include "scenes/GameHud.h"

#include <string>

#include "engine/core/GameObject.h"
#include "gameplay/KnifeCounter.h"
#include "scenes/Content.h"
#include "scenes/UIBuilder.h"

using namespace engine;

namespace scenes {

namespace {

// Layout, in canvas reference pixels (1080 x 1920; positions from the anchor, y up). The stage
// label and icons take the content's normal stage-icon colour.
struct Layout {
  // Between the top row of the wallet and the apples (down to 185 from the top) and the reach
  // of the knives in the log on a 9:16 screen (334 from the top); the label wide enough for
  // "Boss : " and the longest boss name.
  uib::Box stageLabel{uib::kTop, {0.0f, -223.0f}, {900.0f, 70.0f}};
  float stageFontSize = 72.0f;
  uib::Box stageIcons{uib::kTop, {0.0f, -292.0f}, {420.0f, 64.0f}};
  // The icons sit in a row from the left, one per stage of a round; the last is the boss's.
  int iconCount = 5;
  float firstIconX = -180.0f;
  float iconSpacing = 90.0f;
  float iconSize = 44.0f;
  float bossIconSize = 64.0f;
  const char* iconPicture = "Sprites/stage_icon";
  const char* bossIconPicture = "Sprites/stage_icon_boss";
  // The run's score, left of the stage icons: under the wallet's row, above the knives in the log.
  uib::Text score{{uib::kTopLeft, {190.0f, -292.0f}, {260.0f, 64.0f}}, 60.0f, Color::White()};
  uib::Box knifeCounter{uib::kBottomLeft, {150.0f, 280.0f}, {220.0f, 120.0f}};
  uib::Box knifeIcon{uib::kLeft, {30.0f, 0.0f}, {40.0f, 120.0f}};  // the picture's own shape
  const char* knifeIconPicture = "Sprites/knife_icon";
  uib::Text knifeCount{{uib::kCentre, {30.0f, 0.0f}, {160.0f, 100.0f}}, 64.0f, Color::White()};
};
constexpr Layout kLayout;

}  // namespace

GameHud MakeGameHud(Transform* parent) {
  const GameContent& content = Content();
  GameHud hud;

  hud.stageLabel =
      uib::Label("StageLabel", parent,
                 {kLayout.stageLabel, kLayout.stageFontSize, content.stageIconNormal}, "STAGE 1");
  GameObject* icons = uib::Rect("StageIcons", parent, kLayout.stageIcons);
  for (int i = 0; i < kLayout.iconCount; ++i) {
    bool boss = i == kLayout.iconCount - 1;
    float size = boss ? kLayout.bossIconSize : kLayout.iconSize;
    GameObject* icon = uib::Rect(
        "Icon" + std::to_string(i), &icons->transform(),
        {uib::kCentre, {kLayout.firstIconX + kLayout.iconSpacing * i, 0.0f}, {size, size}});
    hud.stageIcons.emplace_back(uib::AddImage(
        icon, boss ? kLayout.bossIconPicture : kLayout.iconPicture, content.stageIconNormal));
  }

  hud.score = uib::Label("RunScore", parent, kLayout.score, "0");
  GameObject* counter = uib::Rect("KnifeCounter", parent, kLayout.knifeCounter);
  GameObject* knifeIcon = uib::Rect("KnifeIcon", &counter->transform(), kLayout.knifeIcon);
  uib::AddImage(knifeIcon, kLayout.knifeIconPicture);
  auto* kc = counter->AddComponent<KnifeCounter>();
  kc->countText = uib::Label("Count", &counter->transform(), kLayout.knifeCount, "x0");
  return hud;
}

}  // namespace scenes
