#include "gameplay/RunPause.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UIFocus.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/RunTape.h"
#include "records/GameManager.h"
#include "shell/BackKey.h"
#include "shell/SoundManager.h"

using namespace engine;

namespace {

void ButtonSound() {
  if (SoundManager::instance) SoundManager::instance->PlaybtnSfx();
}

}  // namespace

void RunPause::Awake() {
  if (!instance) instance = this;
}

void RunPause::OnDestroy() {
  // A scene load out of a pause (Home, a reset of progress) leaves the clock and sound running.
  if (_paused) Unfreeze();
  _paused = false;
}

bool RunPause::RunInPlay() {
  GamePlayManager* gm = GamePlayManager::instance.Get();
  return gm && !GameManager::isGameOver;
}

void RunPause::Update() {
  // Nothing to pause once the run has ended: the button goes with it.
  // A replay has its own hold (ReplayViewer) in the button's place.
  const bool shown = RunInPlay() && !RunTape::Playing();
  if (GameObject* b = button.Get(); b && b->activeSelf() != shown) b->SetActive(shown);
  bool pauseKey = Input::GetKeyDownOffUI(KeyCode::Pause) || Input::GetKeyDownOffUI(KeyCode::Start);
  if (_paused) {
    // The back key closed the panel (PanelBackKey): the run goes on.
    if (!panel || !panel->activeSelf()) {
      Resume();
      return;
    }
    // P again, while nothing is open over the panel (Start is the panel's own, as Enter).
    FocusScope* top = UIFocus::Get().TopScope();
    if (Input::GetKeyDownOffUI(KeyCode::Pause) && top && top->gameObject() == panel.Get())
      ResumeClick();
    return;
  }
  if (Input::FocusLost()) {
    Pause();
    return;
  }
  // The keys are the run's only while nothing is open over it.
  if (pauseKey && !BackKey::AnyOpen()) PauseClick();
}

void RunPause::Pause() {
  if (_paused || !RunInPlay()) return;
  _paused = true;
  Engine& engine = Engine::Get();
  _timeScale = engine.timeScale();
  engine.SetTimeScale(0.0f);
  HoldSound(SoundHold::Game, true);
  if (panel) panel->SetActive(true);
}

void RunPause::Resume() {
  if (!_paused) return;
  _paused = false;
  if (panel && panel->activeSelf()) panel->SetActive(false);
  Unfreeze();
}

void RunPause::Unfreeze() {
  Engine::Get().SetTimeScale(_timeScale);
  HoldSound(SoundHold::Game, false);
}

void RunPause::PauseClick() {
  if (_paused || !RunInPlay()) return;
  Pause();
  ButtonSound();  // after the hold, so the click is heard
}

void RunPause::ResumeClick() {
  ButtonSound();
  Resume();
}

void RunPause::SettingsClick() {
  if (GamePlayManager* gm = GamePlayManager::instance.Get()) gm->SettingClick();
}

void RunPause::HomeClick() {
  Resume();
  if (GamePlayManager* gm = GamePlayManager::instance.Get()) gm->BackToHome();
}
