// An on/off switch (sound, vibration). Click() flips it; the optional graphics are shown to
// match: graphicOn and alsoOn are active while on, graphicOff and alsoOff while off.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/UIEvent.h"

namespace engine {

class GameObject;

class Toggle : public Component {
 public:
  // Called with the new value, only when the value really changes through SetIsOn or Click.
  UIEvent<bool> onValueChanged;
  bool interactable = true;
  Ref<GameObject> graphicOn;
  Ref<GameObject> graphicOff;
  // More graphics that follow the value the same way, anywhere in the scene (an icon beside the
  // switch that tells its state too).
  std::vector<Ref<GameObject>> alsoOn;
  std::vector<Ref<GameObject>> alsoOff;

  bool isOn() const { return _isOn; }
  // Sets the value; fires onValueChanged when it changed. Allowed whether interactable or not.
  void SetIsOn(bool on);
  // Sets the value without firing (loading a saved setting); the graphics follow.
  void SetIsOnWithoutNotify(bool on);

  // interactable, active and enabled, and under no FadeGroup that forbids interaction.
  bool IsInteractable() const;
  // What a finished tap does: flips the value when IsInteractable(); returns whether it did.
  bool Click();

  void OnEnable() override { ShowGraphics(); }

 private:
  bool _isOn = false;
  void ShowGraphics();
};

}  // namespace engine
