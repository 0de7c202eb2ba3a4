// Pointer input for the UI, fed through engine::Input by the platform backend: it finds the
// element a tap lands on and presses and clicks widgets. One pointer; screen points are pixels
// with the origin at the bottom-left (flip SDL's y before calling).
//
// What may catch a tap: an active object under a root Canvas with an enabled UIRect containing
// the point, which holds an enabled Button, Toggle or InputField, or an enabled Image with
// raycastTarget. The top-most one wins: the highest canvas sortingOrder (a Canvas inside the tree
// sets the order for its subtree), then the later one in hierarchy order (later siblings and
// children are drawn over earlier ones); canvases with the same order go by creation. Subtrees
// under a FadeGroup that does not block raycasts are skipped, and an Image with `mask` stops
// taps outside its rectangle from reaching its children.
//
// Who keeps the tap it caught:
//   - a control: a Button, Toggle or InputField, or a picture on one or inside one (a button's
//     icon forwards to the button);
//   - a panel: a picture that holds controls somewhere below it (a dialog's backdrop keeps taps
//     between its buttons), or that carries an enabled FadeGroup blocking raycasts;
//   - a picture drawn over a control or a panel at that point (a dim overlay).
// Any other picture is decoration (a flying coin, an icon, a background): the tap passes through
// it to the game, as if it landed on no UI.
//
// The widget a tap works is the first Button, Toggle or InputField on the element that caught it
// or above it. A widget that is not interactable, or under a shut PressGate (a panel still coming
// in), still takes the tap, and does nothing with it.
#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class UIRect;

class UIInput : public EngineModule {
 public:
  // The module of the current engine.
  static UIInput& Get() { return Engine::Get().Module<UIInput>(); }

  // The element that keeps a tap at this point, or nullptr when the tap goes to the game (no UI
  // there, or only decoration).
  GameObject* Raycast(Vector2 pixels) const;

  // A pointer went down (Input::ReportPointerDown calls this; call it directly only where no
  // game code needs to see the press). Ends editing in a focused InputField the tap is not on,
  // presses the widget under the point when it is interactable (a Button shows `pressed`). Returns
  // whether the UI took the pointer; when it did, the game must not also act on this tap.
  bool PointerDown(Vector2 pixels);
  // The pointer went up: releases the press, and clicks (a Button), flips (a Toggle) or focuses
  // (an InputField) the pressed widget if it is still the one under the point. Returns whether
  // the UI took the press this release ends.
  bool PointerUp(Vector2 pixels);

  // The widget held down right now, or nullptr.
  Component* pressedWidget() const { return _pressed.Get(); }

 private:
  Ref<Component> _pressed;
  bool _downTaken = false;
  // Raycast's lists, kept between taps.
  mutable std::vector<Canvas*> _roots;
  mutable std::vector<const UIRect*> _masks;
  void Release();
};

}  // namespace engine
