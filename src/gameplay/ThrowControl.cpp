#include "gameplay/ThrowControl.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "gameplay/GamePlayManager.h"

using engine::Input;
using engine::KeyCode;

bool ThrowControl::ThrowPressed() {
  return Input::PressedOffUI() || Input::GetKeyDownOffUI(KeyCode::Space) ||
         Input::GetKeyDownOffUI(KeyCode::Return);
}

void ThrowControl::Update() {
  if (!ThrowPressed()) return;
  if (auto* gm = gameObject()->GetComponent<GamePlayManager>()) gm->KnifeShootBtnClick();
}
