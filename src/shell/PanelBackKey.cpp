#include "shell/PanelBackKey.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFocus.h"
#include "shell/BackKey.h"

void PanelBackKey::Awake() {
  // Keys move between the panel's own controls while it is on top, and the back key closes it
  // through the focus (the press is then taken, and Update leaves it alone).
  engine::Ref<PanelBackKey> self = this;
  engine::FocusScope* scope = gameObject()->GetComponent<engine::FocusScope>();
  if (!scope) scope = engine::FocusScope::DeclarePanel(gameObject(), nullptr, nullptr);
  if (!scope->onBack && !scope->backButton)
    scope->onBack = [self] {
      if (self) self->Back();
    };
}

void PanelBackKey::Back() {
  if (onBack) {
    onBack();
  } else {
    gameObject()->SetActive(false);
  }
}

void PanelBackKey::OnEnable() {
  BackKey::Opened(this);
}

void PanelBackKey::OnDisable() {
  BackKey::Closed(this);
}

void PanelBackKey::Update() {
  if (BackKey::TakePress(this)) Back();
}
