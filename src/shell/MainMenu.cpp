/*
 * Turns the home screen's buttons into scene loads, the store page, the shop and the settings,
 * each with a click sound first. Both play buttons load the same scene and differ in whether the
 * daily challenge is entered or left beforehand. The shop and settings do nothing more when their
 * hook or instance is not set. The corner button runs on its own and follows the reduced-motion
 * switch.
 */
#include "shell/MainMenu.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenCreation.h"
#include "engine/tween/TweenManager.h"
#include "records/DailyChallenge.h"
#include "records/GameManager.h"
#include "records/RunRecorder.h"
#include "shell/CUtils.h"
#include "shell/CornerSlide.h"
#include "shell/SceneNames.h"
#include "shell/SettingUI.h"
#include "shell/ShopHooks.h"
#include "shell/SoundManager.h"
#include "shell/StartupHooks.h"

using namespace engine;

namespace {
void Click() {
  if (SoundManager::instance) SoundManager::instance->PlaybtnSfx();
}
}  // namespace

void MainMenu::Awake() {
  if (StartupHooks::startAds) StartupHooks::startAds();
  intance = this;
}

void MainMenu::Start() {
  // What was earned away from a run (every knife bought, a streak), or at the end of the last
  // one, is told as the screen opens.
  records::RunRecorder::CheckStanding();
}

void MainMenu::OnPlayClick() {
  Click();
  // Must come before the load, so that a challenge entered earlier does not carry over into an
  // ordinary run.
  records::DailyChallenge::Leave();
  Engine::Get().LoadScene(scenes::kGameScene);
}

void MainMenu::OnDailyClick() {
  Click();
  records::DailyChallenge::Enter();
  Engine::Get().LoadScene(scenes::kGameScene);
}

void MainMenu::RateGame() {
  Click();
  CUtils::OpenStore();
}

void MainMenu::OpenShopUI() {
  Click();
  if (ShopHooks::showShop) ShopHooks::showShop();
}

void MainMenu::OpenSettingUI() {
  Click();
  if (SettingUI::intance) SettingUI::intance->showUI();
}

void Left_Button::FollowReducedMotion() {
  bool still = GameManager::ReducedMotion();
  // _still starts false, which is also the value for normal motion, so without _following the
  // first call would return here and the spin would never start.
  if (_following && still == _still) return;
  _following = true;
  _still = still;
  for (auto* spin : {_rotary.Get(), _shadow.Get()}) {
    if (!spin) continue;
    engine::KillTweensOf(spin);
    if (still) {
      // Upright, as the picture is drawn.
      spin->transform().SetLocalRotation(0.0f);
      continue;
    }
    // One full turn in 5 s at a steady 72 degrees per second ends where it began, so the endless
    // restart shows no jump.
    DORotate(spin->transform(), -360.0f, 5.0f, RotateMode::LocalAxisAdd)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart);
  }
}

void MainMenu::HideGiftParticle() {
  if (giftBlackScreen) giftBlackScreen->SetActive(false);
}

void Left_Button::Start() {
  FollowReducedMotion();
  if (pos) CornerSlide::Glide(transform(), *pos, 0.8f);
  if (auto* b = gameObject()->GetComponent<Button>()) b->AddListener([] {});
}
