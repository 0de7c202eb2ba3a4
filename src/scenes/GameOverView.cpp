#include "scenes/GameOverView.h"

#include "engine/UI.h"
#include "scenes/Content.h"
#include "scenes/UIBuilder.h"

using namespace engine;

namespace scenes {

namespace {

// Layout, in canvas reference pixels (1080 x 1920; positions from the anchor, y up). The stage
// line takes the content's active stage-icon colour.
struct Layout {
  Color dimColor = Color::FromBytes(0, 0, 0, 150);
  uib::Text score{{uib::kCentre, {0.0f, 420.0f}, {900.0f, 220.0f}}, 200.0f, Color::White()};
  uib::Box stage{uib::kCentre, {0.0f, 250.0f}, {900.0f, 100.0f}};
  float stageFontSize = 72.0f;
  uib::Box newBest{uib::kCentre, {0.0f, 620.0f}, {420.0f, 168.0f}};
  const char* newBestPicture = "Sprites/badge_new_best";
  uib::Text newBestText{{uib::kCentre, {0.0f, 8.0f}, {360.0f, 90.0f}}, 56.0f, Color::White()};
  uib::Box restart{uib::kCentre, {0.0f, -120.0f}, {600.0f, 180.0f}};
  const char* restartPicture = "Sprites/button_wide";
  uib::Caption restartCaption{{0.0f, 4.0f}, {40.0f, 30.0f}, 56.0f, Color::White()};
  uib::Box home{uib::kCentre, {0.0f, -330.0f}, {160.0f, 160.0f}};
  const char* homePicture = "Sprites/home";
};
constexpr Layout kLayout;

}  // namespace

GameObject* MakeGameOverView(Transform* parent, GamePlayManager& gm) {
  GameObject* over = uib::Stretch("GameOverView", parent);
  uib::AddImage(over, "", kLayout.dimColor);
  Transform* o = &over->transform();
  auto* score = uib::Label("Score", o, kLayout.score, "0");
  auto* stage = uib::Label(
      "Stage", o, {kLayout.stage, kLayout.stageFontSize, Content().stageIconActive}, "Stage 1");
  GameObject* best = uib::Rect("NewBest", o, kLayout.newBest);
  uib::AddImage(best, kLayout.newBestPicture);
  uib::Label("Text", &best->transform(), kLayout.newBestText, "NEW BEST!");
  GameObject* restart =
      uib::PictureButton("Restart", o, kLayout.restart, kLayout.restartPicture, Color::White(),
                         uib::Call(&gm, &GamePlayManager::RestartGame));
  uib::AddCaption(restart, kLayout.restartCaption, "RESTART");
  uib::PictureButton("Home", o, kLayout.home, kLayout.homePicture, Color::White(),
                     uib::Call(&gm, &GamePlayManager::BackToHome));
  over->SetActive(false);

  gm.gameOverView = over;
  gm.gameOverSocreLbl = score;
  gm.gameOverStageLbl = stage;
  gm.newBestScore = best;
  return over;
}

}  // namespace scenes
