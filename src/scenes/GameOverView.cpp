#include "scenes/GameOverView.h"

#include "engine/ui/PressGate.h"
#include "engine/ui/UI.h"
#include "gameplay/RunTape.h"
#include "scenes/Content.h"
#include "scenes/Replays.h"
#include "scenes/UIBuilder.h"
#include "shell/MainMenu.h"
#include "shell/SoundManager.h"

using namespace engine;

namespace scenes {

namespace {

constexpr Color kInk = Color::FromBytes(40, 44, 62);

// Layout, in canvas reference pixels (1080 x 1920; positions from the anchor, y up). The stage
// line takes the content's active stage-icon colour.
struct Layout {
  Color dimColor = Color::FromBytes(0, 0, 0, 150);
  // The column starts under the game's stage label and icons, which show dimmed behind it.
  uib::Text score{{uib::kCentre, {0.0f, 330.0f}, {900.0f, 220.0f}}, 200.0f, Color::White()};
  uib::Box stage{uib::kCentre, {0.0f, 170.0f}, {900.0f, 100.0f}};
  float stageFontSize = 72.0f;
  // The badge's art is 300 x 120 with a star near each end; its text keeps between the stars
  // (the middle 280 of the 540).
  // The best score, always; the badge above says when this run made it.
  uib::Box best{uib::kCentre, {0.0f, 60.0f}, {900.0f, 80.0f}};
  float bestFontSize = 60.0f;
  uib::Box newBest{uib::kCentre, {0.0f, 560.0f}, {540.0f, 216.0f}};
  const char* newBestPicture = "Sprites/badge_new_best";
  uib::Text newBestText{{uib::kCentre, {0.0f, 10.0f}, {280.0f, 90.0f}}, 56.0f, kInk};
  uib::Box restart{uib::kCentre, {0.0f, -120.0f}, {600.0f, 180.0f}};
  const char* restartPicture = "Sprites/button_wide";
  uib::Caption restartCaption{{0.0f, 4.0f}, {40.0f, 30.0f}, 56.0f, kInk};
  uib::Box home{uib::kCentre, {0.0f, -330.0f}, {160.0f, 160.0f}};
  const char* homePicture = "Sprites/home";
  // Between the run's corner buttons, which stand over this view.
  uib::Box watchReplay{uib::kCentre, {0.0f, -520.0f}, {360.0f, 130.0f}};
  uib::Caption watchReplayCaption{{0.0f, 4.0f}, {30.0f, 24.0f}, 40.0f, kInk};
};
constexpr Layout kLayout;

}  // namespace

GameObject* MakeGameOverView(Transform* parent, GamePlayManager& gm, RunSceneRefs& refs) {
  GameObject* over = uib::Stretch("GameOverView", parent);
  uib::AddImage(over, "", kLayout.dimColor);
  Transform* o = &over->transform();
  auto* score = uib::Label("Score", o, kLayout.score, "0");
  auto* stage = uib::Label(
      "Stage", o, {kLayout.stage, kLayout.stageFontSize, Content().stageIconActive}, "Stage 1");
  auto* bestScore =
      uib::Label("Best", o, {kLayout.best, kLayout.bestFontSize, Color::White()}, "BEST 0");
  GameObject* best = uib::Rect("NewBest", o, kLayout.newBest);
  uib::AddImage(best, kLayout.newBestPicture);
  uib::Label("Text", &best->transform(), kLayout.newBestText, "NEW BEST!");
  GameObject* restart =
      uib::PictureButton("Restart", o, kLayout.restart, kLayout.restartPicture, Color::White(),
                         uib::Call(&gm, &GamePlayManager::RestartGame));
  uib::AddCaption(restart, kLayout.restartCaption, "RESTART");
  GameObject* home =
      uib::PictureButton("Home", o, kLayout.home, kLayout.homePicture, Color::White(),
                         uib::Call(&gm, &GamePlayManager::BackToHome));
  home->AddComponent<Home_Button>();
  // A taped or replayed run can be watched (again) from here.
  if (RunTape::instance) {
    GameObject* watch = uib::PictureButton("WatchReplay", o, kLayout.watchReplay,
                                           kLayout.restartPicture, Color::White(), [] {
                                             if (SoundManager::instance)
                                               SoundManager::instance->PlaybtnSfx();
                                             if (const auto& replay = LastReplay())
                                               WatchReplay(*replay);
                                           });
    uib::AddCaption(watch, kLayout.watchReplayCaption, "WATCH REPLAY");
  }
  // It comes up in the middle of a run's taps and keys: nothing counts until it has been seen.
  over->AddComponent<PressGate>();
  // Keys start on Restart; the back key goes home.
  FocusScope::DeclarePanel(over, restart->GetComponent<Button>(), home->GetComponent<Button>());
  over->SetActive(false);

  refs.gameOverView = over;
  refs.gameOverSocreLbl = score;
  refs.gameOverStageLbl = stage;
  refs.newBestScore = best;
  refs.gameOverBestLbl = bestScore;
  return over;
}

}  // namespace scenes
