// The run controller: starts the run, makes the log of each stage (a boss every fifth stage),
// hands out one knife at a time, throws it on a tap, advances the stage when a log breaks and
// keeps the stage label and icons current. When created it adds the throw control
// (ThrowControl.h) to its own object: that is what turns the player's press into a throw.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/core/Template.h"
#include "engine/ui/UI.h"
#include "gameplay/Bosses.h"

class Circle;
class Knife;

// The objects of the game scene the run controller drives. The scene hands them over once, with
// SetSceneRefs, which checks that each is there.
struct RunSceneRefs {
  engine::Ref<engine::GameObject> circleSpawnPoint;
  engine::Ref<engine::GameObject> KnifeSpawnPoint;
  engine::Ref<engine::TextLabel> lblStage;
  // The run's score in the HUD, and the best score on the game-over view.
  engine::Ref<engine::TextLabel> lblScore;
  std::vector<engine::Ref<engine::Image>> stageIcons;
  engine::Ref<engine::GameObject> bossFightStart;
  engine::Ref<engine::GameObject> bossFightEnd;
  engine::Ref<engine::GameObject> adsShowView;
  engine::Ref<engine::Image> adTimerImage;
  engine::Ref<engine::TextLabel> adSocreLbl;
  engine::Ref<engine::GameObject> gameOverView;
  engine::Ref<engine::TextLabel> gameOverSocreLbl;
  engine::Ref<engine::TextLabel> gameOverStageLbl;
  engine::Ref<engine::GameObject> newBestScore;
  engine::Ref<engine::TextLabel> gameOverBestLbl;

  // The names of the references that are not set, in the order above ("stageIcons" when there
  // are none, "stageIcons[2]" for an empty one).
  std::vector<std::string> Missing() const;
};

class GamePlayManager : public engine::Component {
 public:
  static inline engine::Ref<GamePlayManager> instance;

  // Set up with the game scene.
  std::vector<engine::Template> circleTemplates;
  std::vector<Bosses> BossTemplates;
  // The play area every screen shows whole (world units, see CameraFit). The log's width and the
  // knife's height are shares of it, so the world has the same size at every screen shape.
  engine::Vector2 playArea{9.0f, 16.0f};
  float circleWidthByScreen = 0.5f;
  engine::Template knifeTemplate;
  float knifeHeightByScreen = 0.1f;
  engine::Template AppleTemplate;
  engine::Color stageIconActiveColor;
  engine::Color stageIconNormalColor;
  std::vector<engine::AudioClipPtr> bossFightStartSounds;
  std::vector<engine::AudioClipPtr> bossFightEndSounds;
  int cLevel = 1;
  bool isDebug = false;

  // Takes the scene's objects, before the first frame. A missing one is a mistake of the scene
  // setup: one error line names each, and the run controller stays disabled (no run starts).
  // Returns whether all were there.
  bool SetSceneRefs(RunSceneRefs refs);
  const RunSceneRefs& sceneRefs() const { return _refs; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void startGame();
  void setupGame();
  void spawnCircle();
  engine::Task GenerateKnife();
  void KnifeShootBtnClick();
  // The knife in hand takes the latest choice of the shop (opened over the run); the throw control
  // calls it every frame.
  void FollowChosenKnife();
  void NextLevel();
  engine::Task OnBossFightStart();
  engine::Task OnBossFightEnd();
  void UpdateLable();
  // The end of the run: the continue offer (once per run, with a video ready) or the game-over
  // view.
  void GameOver();
  bool IsAdAvailable();
  engine::Task showAdPopup();
  void OnShowAds();
  void CancleAdsShow();
  void AdShowSucessfully();
  void showGameOverPopup();
  void RestartGame();
  void BackToHome();
  // The "ViewRewardAd" handler.
  void OnViewRewardAd(bool rewarded);

  // The game scene's buttons. None of them touches the run: the shop and the settings open over
  // the running game, and a share captures the frame as drawn (the game-over view too).
  void OpenShop();
  void SettingClick();
  void FBClick();
  void ShareClick();
  // Waits for the end of the frame, then saves the screen as "screenshot.png" in the data folder
  // and shares it.
  engine::Task CROneStepSharing();

  int totalSpawnKnife() const { return _totalSpawnKnife; }
  void SetTotalSpawnKnife(int v) { _totalSpawnKnife = v; }

  Circle* CurrentCircle() const;
  Knife* CurrentKnife() const;
  const std::string& CurrentBossName() const { return currentBossName; }
  // Called when the game-over view comes up (headless runs report it).
  std::function<void()> onRunEnded;
  // Called when the continue offer comes up (the bot answers it).
  std::function<void()> onContinueOffered;
  bool UsedAdContinue() const { return usedAdContinue; }
  bool IsWaitingForVideo() const { return _isViewAd; }

 private:
  RunSceneRefs _refs;
  std::string currentBossName;
  std::string _bossName;  // the boss of the current boss stage, as the content names it
  double _runStartTime = 0.0;
  bool _runEndRaised = false;
  bool _continued = false;  // a video bought the continue in this run
  engine::Ref<Circle> currentCircle;
  engine::Ref<Knife> currentKnife;
  bool usedAdContinue = false;
  int _totalSpawnKnife = 0;
  bool _isViewAd = false;
  bool _countdownEnded = false;  // the continue offer's countdown ran out (not the player's no)
  engine::TaskHandle currentShowingAdsPopup;
  std::string _handKnife;  // the template of the knife in hand

  engine::GameObject* MakeHandKnife(engine::Vector2 at);

  engine::Task ShowBanner(engine::Ref<engine::GameObject> banner,
                          std::vector<engine::AudioClipPtr> sounds);
};
