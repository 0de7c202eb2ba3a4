// The pause of a run. The HUD's Pause button, P and a gamepad's Start (engine::Input's Pause and
// Start keys, when no panel over the game takes them) pause a run in play, and so does the window
// losing the input focus: the pause panel comes up and stays until the player resumes. While
// paused the game's clock stands (timeScale 0: the log, the knives, tweens, delayed calls and
// tasks on game time, particles) and the sound is held (engine::HoldSound); the menus over it
// (the settings panel, its dialog, the fader) run on the unscaled clock. The panel's Resume, the
// back key (the panel is a PanelBackKey layer) or P again go on where the run stood; Settings
// opens the settings panel over it; Home leaves the run for the home screen.
//
// A run that has ended (the continue offer, the game-over view) does not pause.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class RunPause : public engine::Component {
 public:
  static inline engine::Ref<RunPause> instance;

  // The pause panel's root, shown while paused, and the HUD's Pause button, shown only while a
  // run is in play; set up with the scene.
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::GameObject> button;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Whether a run is in play that may pause: a run controller whose run is not over.
  static bool RunInPlay();
  bool IsPaused() const { return _paused; }
  // Pauses a run in play (nothing otherwise, or when already paused).
  void Pause();
  // Goes on where the run stood.
  void Resume();

  // The buttons: the HUD's Pause, and the panel's Resume, Settings and Home. Each plays the
  // button sound.
  void PauseClick();
  void ResumeClick();
  void SettingsClick();
  void HomeClick();

 private:
  bool _paused = false;
  float _timeScale = 1.0f;  // the scale the pause put aside
  void Unfreeze();
};
