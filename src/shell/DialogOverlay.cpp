/*
 * Switches the dimming image on and off as the dialog controller reports dialogs opened or closed,
 * and off after a scene load. Start keeps the controller and the two listener ids, which OnDestroy
 * needs to unsubscribe. The scene-load listener instead follows enabling and disabling.
 */
#include "shell/DialogOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "shell/DialogController.h"

using namespace engine;

void DialogOverlay::Awake() {
  overlay = gameObject()->GetComponent<Image>();
}

void DialogOverlay::Start() {
  _controller = DialogController::instance;
  DialogController* c = _controller.Get();
  if (!c) return;
  Ref<DialogOverlay> self = this;
  _openedId = c->onDialogsOpened.AddListener([self] {
    if (self) self->OnDialogOpened();
  });
  _closedId = c->onDialogsClosed.AddListener([self] {
    if (self) self->OnDialogClosed();
  });
}

void DialogOverlay::OnEnable() {
  Ref<DialogOverlay> self = this;
  _loadedId = Engine::Get().AddSceneLoaded([self](Scene&) {
    if (self) self->OnDialogClosed();
  });
}

void DialogOverlay::OnDisable() {
  // OnEnable uses Get, but here Current is tested, so a disable with no engine left just clears
  // the id.
  if (Engine* e = Engine::Current()) e->RemoveSceneLoaded(_loadedId);
  _loadedId = 0;
}

void DialogOverlay::OnDestroy() {
  if (DialogController* c = _controller.Get()) {
    c->onDialogsOpened.RemoveListener(_openedId);
    c->onDialogsClosed.RemoveListener(_closedId);
  }
}

void DialogOverlay::OnDialogOpened() {
  if (overlay) overlay->SetEnabled(true);
}

void DialogOverlay::OnDialogClosed() {
  if (overlay) overlay->SetEnabled(false);
}
