#include "shell/Dialog.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "shell/BackKey.h"
#include "shell/Sound.h"
#include "shell/SoundManager.h"
#include "shell/Timer.h"

void Dialog::Awake() {
  if (!anim) anim = gameObject()->GetComponent<engine::Animator>();
}

void Dialog::Start() {
  _completeClosedId = onDialogCompleteClosed.AddListener([this] { OnDialogCompleteClosed(); });
}

void Dialog::Update() {
  if (!enableEscape || !isShowing || !engine::Input::GetKeyDownOffUI(engine::KeyCode::Escape))
    return;
  // The press is this dialog's: it must not also arm the exit prompt or close a panel below.
  BackKey::Claim();
  Close();
}

void Dialog::OnDisable() {
  BackKey::Closed(this);
}

bool Dialog::IsIdle() {
  info = anim ? anim->CurrentStateName() : std::string();
  return info == "Idle";
}

void Dialog::Show() {
  gameObject()->SetActive(true);
  _closing = false;
  bool atRest = anim && IsIdle();
  // Open even when the animation is elsewhere (or missing): a dialog that could never close would
  // keep the overlay, and the taps, for good.
  isShowing = true;
  BackKey::Opened(this);
  if (atRest) anim->SetTrigger("show");
  onDialogOpened.Invoke(*this);
}

void Dialog::Close() {
  if (!isShowing) return;
  isShowing = false;
  _closing = true;
  BackKey::Closed(this);
  if (anim && IsIdle() && hidingAnimation) {
    anim->SetTrigger("hide");
    engine::Ref<Dialog> self = this;
    Timer::ScheduleRealtime(this, hidingAnimation->length, [self] {
      if (self) self->DoClose();
    });
    onDialogClosed.Invoke(*this);
  } else {
    // Called before the destruction: outside a frame it happens at once.
    onDialogClosed.Invoke(*this);
    DoClose();
  }
}

void Dialog::DoClose() {
  // Within a frame the object goes at its end, so the callbacks run first: that way they never
  // meet a dialog already gone.
  if (onDialogCompleteClosed.listenerCount() > 0) onDialogCompleteClosed.Invoke();
  engine::Destroy(gameObject());
}

void Dialog::Hide() {
  gameObject()->SetActive(false);
  isShowing = false;
}

void Dialog::OnDialogCompleteClosed() {
  onDialogCompleteClosed.RemoveListener(_completeClosedId);
  _completeClosedId = 0;
}

void Dialog::PlayButton() {
  // The scenes play clicks through SoundManager; a dialog player in the scene takes precedence.
  if (Sound* sound = Sound::instance.Get()) {
    sound->PlayButton(Sound::Button::Default);
  } else if (SoundManager* sm = SoundManager::instance.Get()) {
    sm->PlaybtnSfx();
  }
}
