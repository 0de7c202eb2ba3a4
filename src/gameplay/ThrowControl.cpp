#include "gameplay/ThrowControl.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/RunTape.h"
#include "shell/BackKey.h"

using engine::Input;
using engine::KeyCode;

bool ThrowControl::ThrowPressed() {
  // A panel or dialog over the game (the wallet window) takes the keys too.
  if (BackKey::AnyOpen()) return false;
  return Input::PressedOffUI() || Input::GetKeyDownOffUI(KeyCode::Space) ||
         Input::GetKeyDownOffUI(KeyCode::Return);
}

void ThrowControl::OnEnable() {
  if (_hook == 0)
    _hook = engine::Engine::Get().AddFrameHook(engine::FramePhase::Controls, [this] { Act(); });
}

void ThrowControl::OnDisable() {
  if (_hook != 0) engine::Engine::Get().RemoveFrameHook(_hook);
  _hook = 0;
}

void ThrowControl::Act() {
  auto* gm = gameObject()->GetComponent<GamePlayManager>();
  if (!gm) return;
  gm->FollowChosenKnife();
  // A replay throws where the recorded run did, whatever is pressed now.
  if (RunTape* tape = RunTape::Playing()) {
    tape->PlayDue(*gm);
    return;
  }
  if (ThrowPressed()) gm->KnifeShootBtnClick();
}
