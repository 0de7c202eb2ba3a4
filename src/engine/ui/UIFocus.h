// Menus without a pointer: a focus that the keyboard and the gamepad move between the controls
// of the screen or panel on top, and press.
//
// A screen or a panel takes part by declaring itself with a FocusScope on its root object (see
// FocusScope::DeclarePanel and DeclareScreen). The scope on top is the active, enabled scope
// drawn last: the highest root-canvas sortingOrder, then the later one in hierarchy order, as
// taps go (UIInput.h). Without one (the game's play area) the keys stay the game's.
//
// The controls of a scope are the interactable Buttons, Toggles and InputFields with a UIRect
// inside its subtree, in hierarchy order, leaving out subtrees that are inactive, see-through for
// taps (a FadeGroup that does not block raycasts) or under a scope of their own. When a scope
// comes on top its primary control gets the focus (the first control without one); when it goes,
// the scope below gets back the control it had.
//
// Keys (Input.h names the keyboard and gamepad keys behind them), while a scope is on top:
//   - Up, Down, Left, Right: to the nearest control in that direction, by the controls' centres
//     on the screen; none that way keeps the focus where it is (or the scope's onEdge turns a
//     page). A text field the focus moves to starts editing, so it takes letters at once.
//   - Tab, ShiftTab: to the next or previous control in hierarchy order, round the end.
//   - Space, Return, Start: press the focused control (a Button clicks, a Toggle flips, an
//   InputField
//     starts editing), once the scope has been on top for kSettleSeconds: a throw key still
//     going as a panel comes up does not press it; nor while a PressGate above the control is
//     shut (the continue offer sliding in).
//   - Escape: the scope's back action (its back button pressed, or onBack). A panel without one
//     keeps the key and does nothing; a screen without one leaves it to the game (the exit
//     prompt).
// Each of these is taken (Input::GetKeyDownOffUI is false for it), and so is its release.
//
// The ring: the renderer draws a focus ring around the focused control while ringVisible(). It
// shows on the first key the focus takes (a direction key that only brings the ring back does
// not move the focus) and hides when the pointer goes down, so a mouse or touch player never
// sees it.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"

namespace engine {

class Button;
class Canvas;
class GameObject;

class FocusScope : public Component {
 public:
  // The control focused when the scope comes on top; empty or not a control of the scope: the
  // first control.
  Ref<Component> primary;
  // What the back key presses while the scope is on top (a panel's close button), if it is
  // interactable; else onBack runs, if set.
  Ref<Button> backButton;
  std::function<void()> onBack;
  // A screen (the home screen): without a back action the back key is the game's. A panel
  // (false) keeps the back key even without one.
  bool screen = false;
  // A screen over play (the run's HUD): Space, Start, P and Escape stay the game's; Tab and
  // Shift+Tab (and the arrows) bring the ring up and move it among its buttons, and Enter presses
  // the one with the ring, but throws while the ring is down. The ring goes down each time the
  // scope comes on top.
  bool overPlay = false;
  // Other subtrees whose controls are this scope's too, after its own (a screen's wallet button,
  // which lives on a canvas of its own).
  std::vector<Ref<GameObject>> alsoReach;
  // Left (step -1) or Right (+1) from `from`: a paged grid turns its page when `from` is at the
  // page's edge and answers the control to focus on the new page; nullptr moves as usual.
  std::function<Component*(Component* from, int step)> turnPage;

  // Marks `root` as a panel: focus and the back key stay inside it while it is on top. `back` is
  // the button that closes it (nullptr: the back key does nothing on it, unless onBack is set).
  // A root that already has a scope keeps that one, with these settings.
  static FocusScope* DeclarePanel(GameObject* root, Component* primary, Button* back);
  // Marks `root` as a screen: its controls take the focus while nothing is open over it, and
  // the back key stays the game's.
  static FocusScope* DeclareScreen(GameObject* root, Component* primary);
  // Marks `root` as a screen over play (see overPlay).
  static FocusScope* DeclareOverPlay(GameObject* root);

 private:
  friend class UIFocus;
  Ref<Component> _lastFocused;  // the focus it had when another scope came on top
};

class UIFocus : public EngineModule {
 public:
  static constexpr double kSettleSeconds = 0.35;

  static UIFocus& Get() { return Engine::Get().Module<UIFocus>(); }
  // Notes the scope on top; the engine's input routing calls it every frame, so the time a
  // scope came on top is known (Input::RouteKeysToUI). Cheap: it looks at the scopes only.
  void Track();

  // The scope on top now, or nullptr.
  FocusScope* TopScope();
  // The focused control, brought up to date with the screen first; nullptr when no scope is on
  // top or it holds no control.
  Component* Focused();
  // The controls of the scope on top, in hierarchy order (valid until the next call here).
  const std::vector<Component*>& Controls();
  // Focuses one of the controls of the scope on top; false (and no change) for anything else.
  bool SetFocus(Component* control);

  bool ringVisible() const {
    const FocusScope* top = _scope.Get();
    return _ring && (!top || !top->overPlay || _playRing);
  }
  void ShowRing() { _ring = true; }

  // A key went down (Input::RouteKeysToUI calls this). Returns whether the focus took it.
  bool KeyDown(KeyCode key);
  // The pointer went down: the ring hides.
  void PointerUsed() { _ring = false; }

 private:
  // The scope on top now: of the scopes a walk of the root canvases in drawing order would meet,
  // the one met last at the highest sortingOrder.
  FocusScope* FindTop();
  // Track, then the controls of the scope on top and a focus among them.
  void Refresh();
  void CollectControls(GameObject* go, bool root);
  Component* Nearest(Component* from, Vector2 direction) const;

  Ref<FocusScope> _scope;
  Ref<Component> _focused;
  double _scopeSince = 0.0;  // unscaled time the scope on top came on top
  bool _ring = false;
  bool _playRing = false;  // a screen over play has shown the ring since it came on top
  // Kept between calls with their capacity: the renderer asks every frame.
  std::vector<Canvas*> _roots;
  std::vector<Component*> _controls;
};

}  // namespace engine
