// SDL's events turned into the engine's input state. Events are queued as they arrive and handed
// to the engine by Dispatch, in the input phase of the next fixed frame:
//   - Left mouse button down/up (touch arrives as the mouse): engine::Input's pointer press and
//     release at the matching game screen pixel; the UI sees the press first. Presses on the
//     letterbox bars are dropped, and so is the release of such a press.
//   - Space, Enter, Escape (or the Android back key) down/up: engine::Input's keys
//     (KeyCode::Space, Return, Escape); gamepad A counts as Space and B as Escape. Key repeats are
//     dropped.
//   - While an InputField is focused: typed text goes into it, Ctrl+V (or Shift+Insert) pastes
//     the clipboard's text into it, Backspace and Left/Right edit, Enter or Escape end the
//     editing; those keys reach nothing else.
//   - The mouse wheel: engine::Input's scroll, in notches (up positive), where the mouse is.
//   - F11 toggles fullscreen at once.
// What the platform does with the input is the game's business: nothing here calls game code.
// Quitting, a changed window and lost textures are left for the frame loop (TakeSignals).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"
#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {

class SdlWindow;

class SdlEvents {
 public:
  // What the events asked of the frame loop since it last looked.
  struct Signals {
    bool quit = false;           // the window was closed
    bool screenChanged = false;  // resized, exposed or toggled: lay out and draw again
    bool texturesLost = false;   // the renderer lost its textures
  };

  explicit SdlEvents(SdlWindow& window) : _window(window) {}
  ~SdlEvents();
  SdlEvents(const SdlEvents&) = delete;
  SdlEvents& operator=(const SdlEvents&) = delete;

  // Starts SDL's gamepad support and opens the first gamepad found; later ones are opened as
  // they are plugged in, while none is open.
  void Open();
  // Closes the gamepad, stops gamepad support and drops queued input.
  void Close();

  // Handles every event SDL has waiting.
  void Poll();
  // Handles one event: queues its input, or notes its signal.
  void Handle(const SDL_Event& e);
  // The signals since the last call, which are then cleared.
  Signals TakeSignals() { return std::exchange(_signals, {}); }

  // Hands the queued input to the engine (engine::Input, the focused InputField). Call in the
  // engine's input phase.
  void Dispatch();
  // Starts SDL's text input (and the on-screen keyboard where there is one) while an InputField
  // is focused, and stops it when none is.
  void SyncTextInput();
  // A short rumble on the open gamepad; false when there is none or it cannot rumble.
  bool Rumble();

 private:
  struct Pending {
    enum class Type {
      PointerDown,
      PointerUp,
      KeyDown,
      KeyUp,
      Text,
      Paste,
      Backspace,
      Left,
      Right,
      Scroll
    };
    Pending(Type t, engine::Vector2 px = {}, engine::KeyCode k = engine::KeyCode::Space,
            std::string s = {})
        : type(t), pixels(px), key(k), text(std::move(s)) {}
    Type type;
    engine::Vector2 pixels;
    engine::KeyCode key = engine::KeyCode::Space;
    std::string text;
    float notches = 0.0f;  // Scroll
  };

  void HandleMouse(const SDL_MouseButtonEvent& e, bool down);
  void HandleKey(const SDL_KeyboardEvent& e, bool down);
  void HandleWheel(const SDL_MouseWheelEvent& e);
  void HandlePad(const SDL_ControllerButtonEvent& e, bool down);
  void OpenController(int joystickIndex);

  SdlWindow& _window;
  bool _padInit = false;
  ControllerPtr _controller;
  Signals _signals;
  std::vector<Pending> _pending;
  bool _pressOnGame = false;  // the last press went to the game (not a bar)
  // A key whose press a focused field took: its release is the field's too.
  bool _consumed[static_cast<int>(engine::KeyCode::Count)] = {};
};

}  // namespace platform::sdl
