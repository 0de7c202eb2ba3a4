#include "engine/ui/UIButton.h"

#include "engine/ui/UIFadeGroup.h"

namespace engine {

bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && FadeGroup::AllowsInteraction(gameObject());
}

bool Button::Click() {
  if (!IsInteractable()) return false;
  onClick.Invoke();  // may destroy this button: nothing of it is read afterwards
  return true;
}

}  // namespace engine
