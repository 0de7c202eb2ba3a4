#include "gameplay/ReplayViewer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "gameplay/RunTape.h"
#include "shell/BackKey.h"
#include "shell/SceneNames.h"
#include "shell/SoundManager.h"

using namespace engine;

namespace {

void ButtonSound() {
  if (SoundManager::instance) SoundManager::instance->PlaybtnSfx();
}

}  // namespace

void ReplayViewer::Update() {
  RunTape* tape = RunTape::Playing();
  // At the end the game-over view is the replay's last picture, at the normal speed.
  if (tape && tape->finished()) {
    Engine::Get().fastForward = 1;
    gameObject()->SetActive(false);
    return;
  }
  if (progress && tape) progress->fillAmount = tape->Progress();
  if (pauseCaption && tape) pauseCaption->text = tape->held() ? "PLAY" : "PAUSE";
  // The back key leaves the replay when nothing is open over it (a panel closes first).
  if (Input::GetKeyDownOffUI(KeyCode::Escape) && !BackKey::AnyOpen()) ExitClick();
}

void ReplayViewer::OnDestroy() {
  if (Engine* engine = Engine::Current()) engine->fastForward = 1;
}

void ReplayViewer::PauseClick() {
  ButtonSound();
  if (RunTape* tape = RunTape::Playing()) tape->Hold(!tape->held());
}

void ReplayViewer::SetSpeed(int speed) {
  ButtonSound();
  _speed = speed;
  Engine::Get().fastForward = speed;
}

void ReplayViewer::ExitClick() {
  ButtonSound();
  Engine::Get().fastForward = 1;
  Engine::Get().LoadScene(scenes::kHomeScene);
}
