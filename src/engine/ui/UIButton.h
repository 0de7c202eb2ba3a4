// A tappable button. UIInput presses and clicks it from pointer input; game code listens on
// onClick. A UIRect on the same object gives it the area that catches taps.
#pragma once

#include <functional>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/UIEvent.h"

namespace engine {

class Button : public Component {
 public:
  UIEvent<> onClick;
  bool interactable = true;
  // Visual state: true while a pointer is held down on the button (set by UIInput).
  bool pressed = false;

  // Shorthands for onClick.
  int AddListener(std::function<void()> handler) { return onClick.AddListener(std::move(handler)); }
  bool RemoveListener(int id) { return onClick.RemoveListener(id); }
  void RemoveAllListeners() { onClick.RemoveAllListeners(); }

  // interactable, active and enabled, and under no FadeGroup that forbids interaction.
  bool IsInteractable() const;
  // What a finished tap does: runs the handlers when IsInteractable(); returns whether it did.
  // A handler may destroy the button.
  bool Click();
};

}  // namespace engine
