/*
 * Holds one bool and mirrors it onto game objects. A permitted Click goes through SetIsOn, which
 * ignores an equal value and notifies only after the graphics have been switched.
 */
#include "engine/ui/UIToggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIFadeGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (on == _isOn) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  // No test for an equal value here, so calling this also puts graphics changed elsewhere back in
  // line.
  _isOn = on;
  ShowGraphics();
}

void Toggle::ShowGraphics() {
  if (GameObject* g = graphicOn.Get()) g->SetActive(_isOn);
  if (GameObject* g = graphicOff.Get()) g->SetActive(!_isOn);
  for (const Ref<GameObject>& g : alsoOn)
    if (g) g->SetActive(_isOn);
  for (const Ref<GameObject>& g : alsoOff)
    if (g) g->SetActive(!_isOn);
}

bool Toggle::IsInteractable() const {
  return interactable && isActiveAndEnabled() && FadeGroup::AllowsInteraction(gameObject());
}

bool Toggle::Click() {
  if (!IsInteractable()) return false;
  SetIsOn(!_isOn);
  return true;
}

}  // namespace engine
