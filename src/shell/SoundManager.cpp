#include "shell/SoundManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "records/GameManager.h"
#include "shell/SoundLevels.h"

void SoundManager::Awake() {
  if (instance && instance.Get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  engine::Engine::Get().DontDestroyOnLoad(gameObject());
}

void SoundManager::PlaySingle(const engine::AudioClipPtr& clip, float vol) {
  if (!GameManager::Sound() || !clip) return;
  engine::Camera* cam = engine::Camera::main();
  engine::Vector2 at = cam ? cam->transform().position() : engine::Vector2{};
  const float gain = SoundLevels::EffectsGain();
  if (gain <= 0.0f) return;  // muted, or the effects volume is at 0
  engine::AudioSource* voice = engine::AudioSource::PlayClipAtPoint(clip, at, vol * gain);
  // The voice goes with the sound manager, not the scene: a click on a control that loads another
  // scene, or the last knock of a run, plays to its end.
  if (voice) engine::Engine::Get().DontDestroyOnLoad(voice->gameObject());
}

void SoundManager::PlaybtnSfx() {
  PlaySingle(btnSfx, 1.0f);
}

void SoundManager::PlayTimerSound() {
  if (!GameManager::Sound() || !efxSource) return;
  efxSource->Stop();
  efxSource->clip = timeSfx;
  efxSource->SetVolume(SoundLevels::EffectsGain());
  efxSource->Play();
}

void SoundManager::StopTimerSound() {
  // The sound switch is not tested, so a timer sound can still be stopped after sound is turned
  // off.
  if (!efxSource) return;
  efxSource->Stop();
  efxSource->clip = nullptr;
}

void SoundManager::Update() {
  // The mute key, wherever the player is (a focused text field types the letter instead).
  if (engine::Input::GetKeyDownOffUI(engine::KeyCode::Mute)) SoundLevels::ToggleMute();
}

void SoundManager::playVibrate() {
  if (GameManager::Vibration()) engine::Handheld::Vibrate(!GameManager::ReducedMotion());
}
