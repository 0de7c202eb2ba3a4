// The base of every dialog: shown and hidden through its animation state machine (its layer-0
// state "Idle" is at rest; the triggers "show" and "hide" start the animations), closed by the
// back key when enableEscape is set, destroyed once the hide animation has played.
//
// A dialog is made by DialogController::GetDialog and shown by DialogController::ShowDialog;
// scene controls bind to PlayButton and Close.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/UIEvent.h"
#include "engine/tween/Animator.h"
#include "engine/ui/UI.h"
#include "shell/DialogTypes.h"

class Dialog : public engine::Component {
 public:
  // An animation's name and its length in seconds.
  struct AnimationClip {
    std::string name;
    float length = 0.0f;
  };

  // Drives "show" and "hide"; taken from the dialog's own object when the scene leaves it unset.
  engine::Ref<engine::Animator> anim;
  // The hide animation; its length is the wait before the dialog is destroyed. None: at once.
  std::optional<AnimationClip> hidingAnimation;
  engine::Ref<engine::TextLabel> title;    // may be absent
  engine::Ref<engine::TextLabel> message;  // may be absent

  engine::UIEvent<Dialog&> onDialogOpened;        // when the dialog starts showing
  engine::UIEvent<Dialog&> onDialogClosed;        // when it starts closing
  engine::UIEvent<> onDialogCompleteClosed;       // after its object was destroyed
  engine::UIEvent<Dialog&> onButtonCloseClicked;  // offered to scene controls; nothing calls it

  DialogType dialogType = DialogType::QuitGame;
  bool enableAd = true;
  bool enableEscape = true;

  // Makes the object visible. Only when the animation rests in "Idle" does it fire "show"; either
  // way the dialog is then open, so a Close always works (its overlay never stays behind).
  virtual void Show();
  // Fires "hide" and destroys the dialog once the hide animation has played (at once when there
  // is none, or the animation is not at rest), then calls onDialogClosed. Nothing when not open.
  virtual void Close();
  // Runs once after the object was destroyed, then removes itself.
  virtual void OnDialogCompleteClosed();
  // Makes the object invisible and not open: no callbacks, no animation.
  void Hide();
  bool IsShowing() const { return isShowing; }
  // Close was called since the last Show: the dialog is on its way out (or gone).
  bool IsClosing() const { return _closing; }
  bool IsIdle();
  // The button click, for the dialog's controls.
  void PlayButton();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void DoClose();

  std::string info;  // the state last read from anim
  bool isShowing = false;
  bool _closing = false;
  int _completeClosedId = 0;
};
