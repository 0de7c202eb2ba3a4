#include "shell/PanelBackKey.h"

#include "engine/GameObject.h"
#include "shell/BackKey.h"

void PanelBackKey::OnEnable() {
  BackKey::Opened(this);
}

void PanelBackKey::OnDisable() {
  BackKey::Closed(this);
}

void PanelBackKey::Update() {
  if (!BackKey::TakePress(this)) return;
  if (onBack) {
    onBack();
  } else {
    gameObject()->SetActive(false);
  }
}
