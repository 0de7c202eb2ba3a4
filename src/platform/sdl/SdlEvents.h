// SDL's events turned into the engine's input state. Events are queued as they arrive and handed
// to the engine by Dispatch, in the input phase of the next fixed frame:
//   - Left mouse button down/up (touch arrives as the mouse): engine::Input's pointer press and
//     release at the matching game screen pixel; the UI sees the press first. Presses on the
//     letterbox bars are dropped, and so is the release of such a press.
//   - The player's keys and pad buttons (engine/input/KeyBindings.h: throw Space / A, back Escape /
//   B,
//     pause P / Back, mute M / Y by default) as their engine keys; Enter, the Android back key
//     (Escape), the arrow keys (and W, A, S, D unless an action has them), Tab and Shift+Tab:
//     engine::Input's keys. Gamepad Start is Start (it pauses a run, presses in menus), the D-pad
//     and the left stick (past half its travel) as the arrow keys. Key repeats are dropped, but for
//     the arrows and Tab, which move the focus again. While the controls page waits for a key (or
//     button), the next one pressed is its answer and reaches nothing else (Escape cancels a wait
//     for a button).
//   - While an InputField is focused: typed text goes into it, Ctrl+V (or Shift+Insert) pastes
//     the clipboard's text into it, Backspace and Left/Right edit, Tab, Shift+Tab, Up and Down
//     end the editing and move the focus on, other keys (Space and P aside, which arrive as
//     text) end the editing; those keys reach nothing else.
//   - Gamepads: the first one found is open; when it is unplugged, any other still connected
//     takes over, and one plugged in while none is open is opened.
//   - The window losing the input focus or being minimised makes it inactive (see inactive());
//     losing the focus is also told to engine::Input (ReportFocusLost), so a run can pause.
//   - The mouse moving hides the focus ring (engine::UIFocus), as a press does.
//   - The mouse wheel: engine::Input's scroll, in notches (up positive), where the mouse is.
//   - F11 and Alt+Enter toggle fullscreen at once (neither reaches the game as a key).
// What the platform does with the input is the game's business: nothing here calls game code.
// Quitting, a changed window and lost textures are left for the frame loop (TakeSignals).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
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
  // A text field of the page stands in for the focused InputField (the browser build: a phone's
  // keyboard types into it). Its whole text replaces the field's, caret at the end, and it can
  // submit or end the editing; each arrives in the next input phase, like a key.
  void ReplaceFieldText(std::string utf8);
  void EndFieldEditing(bool submit);
  // A short rumble on the open gamepad; false when there is none or it cannot rumble.
  bool Rumble();
  // The window has lost the input focus or is minimised, as SDL last said (active until then).
  bool inactive() const { return !_hasFocus || _minimized; }
  // A script's gamepad button (SDL_CONTROLLER_BUTTON_*) pressed and released on the script's own
  // virtual gamepad, attached and made the open pad on first use, so the press comes back as
  // SDL's controller events, the way a real pad's does. Returns what went wrong, or nullopt.
  std::optional<std::string> PressScriptPad(Uint8 button);

 private:
  struct Pending {
    enum class Type {
      PointerDown,
      PointerUp,
      PointerMoved,
      KeyDown,
      KeyUp,
      Text,
      Paste,
      Backspace,
      Scroll,
      Replace,
      Submit,
      EndEdit
    };
    Pending(Type t, engine::Vector2 px = {}, engine::KeyCode k = engine::KeyCode::Space,
            std::string s = {})
        : type(t), pixels(px), key(k), text(std::move(s)) {}
    Type type;
    engine::Vector2 pixels;
    engine::KeyCode key = engine::KeyCode::Space;
    std::string text;
    float notches = 0.0f;    // Scroll
    bool typesText = false;  // KeyDown/KeyUp of a character key (a text field takes it as text)
  };

  void HandleMouse(const SDL_MouseButtonEvent& e, bool down);
  void HandleKey(const SDL_KeyboardEvent& e, bool down);
  void HandleWheel(const SDL_MouseWheelEvent& e);
  void HandlePad(const SDL_ControllerButtonEvent& e, bool down);
  void HandleStick(const SDL_ControllerAxisEvent& e);
  // Lets go of a direction the stick was holding (its pad went away).
  void ReleaseStick();
  void OpenController(int joystickIndex);
  // Opens the first connected gamepad other than `except` (an instance id), while none is open.
  void OpenAnyController(SDL_JoystickID except);

  SdlWindow& _window;
  bool _padInit = false;
  ControllerPtr _controller;
  int _stick[2] = {0, 0};  // the left stick's x and y as a direction: -1, 0 or 1
  SDL_JoystickID _scriptPad = -1;
  bool _hasFocus = true;
  bool _minimized = false;
  bool _pageFieldShown = false;  // the browser's stand-in text field is up
  Signals _signals;
  std::vector<Pending> _pending;
  bool _pressOnGame = false;  // the last press went to the game (not a bar)
  // The key or pad button that answered the controls page: its release is no one else's.
  SDL_Keycode _answered = SDLK_UNKNOWN;
  int _answeredPad = SDL_CONTROLLER_BUTTON_INVALID;
  // A key whose press a focused field took: its release is the field's too.
  bool _consumed[static_cast<int>(engine::KeyCode::Count)] = {};
};

}  // namespace platform::sdl
