#include "platform/sdl/SdlEvents.h"

#include <algorithm>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/KeyBindings.h"
#include "engine/ui/UI.h"
#include "platform/sdl/SdlWindow.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// The page's stand-in text field (web/shell.js); a page without one ignores these.
// clang-format off
EM_JS(void, ts_web_show_field, (float x, float y, float w, float h, const char* text, int kind), {
  if (Module.tsWeb && Module.tsWeb.showField)
    Module.tsWeb.showField(x, y, w, h, UTF8ToString(text), ["text", "email", "number"][kind] || "text");
});
EM_JS(void, ts_web_hide_field, (), {
  if (Module.tsWeb && Module.tsWeb.hideField) Module.tsWeb.hideField();
});
// clang-format on

namespace {
platform::sdl::SdlEvents* g_pageEvents = nullptr;
}

// What the page's field calls: its text after every change, and Return or leaving it.
extern "C" EMSCRIPTEN_KEEPALIVE void ts_web_field_text(const char* utf8) {
  if (g_pageEvents && utf8) g_pageEvents->ReplaceFieldText(utf8);
}
extern "C" EMSCRIPTEN_KEEPALIVE void ts_web_field_end(int submit) {
  if (g_pageEvents) g_pageEvents->EndFieldEditing(submit != 0);
}
#endif

namespace platform::sdl {

namespace {

// The first focused field found among the current engine's objects; null when there is no engine
// or no field has the focus.
engine::InputField* FocusedField() {
  engine::Engine* e = engine::Engine::Current();
  if (!e) return nullptr;
  for (engine::InputField* f : e->FindObjectsOfType<engine::InputField>())
    if (f->isFocused()) return f;
  return nullptr;
}

// The stick counts as a direction key past this much of its travel, and lets go under the other.
constexpr Sint16 kStickPress = 16000;
constexpr Sint16 kStickRelease = 8000;

// The player's keys first (throw, back, pause, mute: KeyBindings.h), then the menus' own.
std::optional<engine::KeyCode> KeyOf(SDL_Keycode k, Uint16 mod) {
  if (auto action = engine::KeyBindings::ActionOfKey(SDL_GetKeyName(k)))
    return engine::KeyBindings::KeyOf(*action);
  switch (k) {
    case SDLK_UP:
    case SDLK_w:
      return engine::KeyCode::Up;
    case SDLK_DOWN:
    case SDLK_s:
      return engine::KeyCode::Down;
    case SDLK_LEFT:
    case SDLK_a:
      return engine::KeyCode::Left;
    case SDLK_RIGHT:
    case SDLK_d:
      return engine::KeyCode::Right;
    case SDLK_TAB:
      return (mod & KMOD_SHIFT) ? engine::KeyCode::ShiftTab : engine::KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return engine::KeyCode::Return;
    case SDLK_AC_BACK:
      return engine::KeyCode::Escape;
    default:
      return std::nullopt;
  }
}

// A key that types a character: while a text field has the focus it types, and plays no action.
bool TypesText(SDL_Keycode k) {
  return k > SDLK_SPACE && k < 127;
}

// Keys that repeat while held: moving the focus, and the caret in a field.
bool Repeats(engine::KeyCode k) {
  using engine::KeyCode;
  return k == KeyCode::Up || k == KeyCode::Down || k == KeyCode::Left || k == KeyCode::Right ||
         k == KeyCode::Tab || k == KeyCode::ShiftTab;
}

std::optional<engine::KeyCode> PadKeyOf(Uint8 button) {
  const char* name =
      SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
  if (auto action = engine::KeyBindings::ActionOfPad(name ? name : ""))
    return engine::KeyBindings::KeyOf(*action);
  switch (button) {
    case SDL_CONTROLLER_BUTTON_START:
      return engine::KeyCode::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return engine::KeyCode::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return engine::KeyCode::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return engine::KeyCode::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return engine::KeyCode::Right;
    default:
      return std::nullopt;
  }
}

}  // namespace

SdlEvents::~SdlEvents() {
  Close();
}

void SdlEvents::Open() {
  if (!_padInit) {
    _padInit = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_padInit) engine::Log::Info(std::string("No gamepad support: ") + SDL_GetError());
  }
  OpenAnyController(-1);
  SDL_StopTextInput();
#if defined(__EMSCRIPTEN__)
  g_pageEvents = this;
#endif
}

void SdlEvents::OpenAnyController(SDL_JoystickID except) {
  if (!_padInit) return;
  for (int i = 0; i < SDL_NumJoysticks() && !_controller; ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) != except) OpenController(i);
}

void SdlEvents::Close() {
  _controller.reset();
  _stick[0] = _stick[1] = 0;
  for (int i = 0; _scriptPad >= 0 && i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == _scriptPad) SDL_JoystickDetachVirtual(i);
  _scriptPad = -1;
  if (_padInit) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  _padInit = false;
  _pending.clear();
  _pressOnGame = false;
  _hasFocus = true;
  _minimized = false;
#if defined(__EMSCRIPTEN__)
  if (g_pageEvents == this) g_pageEvents = nullptr;
  if (_pageFieldShown) ts_web_hide_field();
#endif
  _pageFieldShown = false;
}

void SdlEvents::Poll() {
  SDL_Event e;
  while (SDL_PollEvent(&e))
    Handle(e);
}

void SdlEvents::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      _signals.quit = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
          _signals.screenChanged = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          _hasFocus = false;
          engine::Input::ReportFocusLost();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          _hasFocus = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          _minimized = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          _minimized = false;
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      _signals.texturesLost = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      HandleMouse(e.button, e.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.xrel != 0 || e.motion.yrel != 0)
        _pending.push_back({Pending::Type::PointerMoved});
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(e.key, e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEWHEEL:
      HandleWheel(e.wheel);
      break;
    case SDL_TEXTINPUT:
      _pending.push_back({Pending::Type::Text, {}, engine::KeyCode::Space, e.text.text});
      break;
    case SDL_CONTROLLERDEVICEADDED:
      if (!_controller) OpenController(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (_controller && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(_controller.get())) ==
                             e.cdevice.which) {
        _controller.reset();
        ReleaseStick();
        // Another pad still plugged in takes over at once.
        OpenAnyController(e.cdevice.which);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      HandlePad(e.cbutton, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      HandleStick(e.caxis);
      break;
    default:
      break;
  }
}

void SdlEvents::HandleMouse(const SDL_MouseButtonEvent& e, bool down) {
  if (e.button != SDL_BUTTON_LEFT) return;
  engine::Vector2 at = _window.WindowToScreen(e.x, e.y);
  if (down) {
    // A press on a bar is not the game's.
    _pressOnGame = _window.OnGameScreen(at);
    if (_pressOnGame) _pending.push_back({Pending::Type::PointerDown, at});
  } else if (_pressOnGame) {
    // Released anywhere, even over a bar, so a pressed button lets go.
    _pressOnGame = false;
    _pending.push_back({Pending::Type::PointerUp, at});
  }
}

void SdlEvents::HandleWheel(const SDL_MouseWheelEvent& e) {
  int x = 0, y = 0;
#if SDL_VERSION_ATLEAST(2, 26, 0)
  x = e.mouseX;
  y = e.mouseY;
#else
  SDL_GetMouseState(&x, &y);
#endif
  float notches = static_cast<float>(e.y);
  if (e.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
  if (notches == 0.0f) return;
  Pending p{Pending::Type::Scroll, _window.WindowToScreen(x, y)};
  p.notches = notches;
  _pending.push_back(p);
}

void SdlEvents::HandleKey(const SDL_KeyboardEvent& e, bool down) {
  SDL_Keycode k = e.keysym.sym;
  // The controls page waits for a key: this one is its answer, not a key the game plays.
  if (engine::KeyBindings::waiting() != engine::KeyBindings::Waiting::None) {
    if (down && !e.repeat) {
      if (engine::KeyBindings::waiting() == engine::KeyBindings::Waiting::Key)
        engine::KeyBindings::Capture(SDL_GetKeyName(k));
      else if (k == SDLK_ESCAPE)
        engine::KeyBindings::CancelCapture();  // no button pressed after all
      _answered = k;
    }
    return;
  }
  if (!down && k == _answered) {
    _answered = SDLK_UNKNOWN;
    return;
  }
  const bool altEnter = (k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.keysym.mod & KMOD_ALT) != 0;
  if (altEnter) {
    // Alt+Enter is the desktop's other fullscreen key; its release is not Enter either.
    if (down && !e.repeat) {
      _window.ToggleFullscreen();
      _signals.screenChanged = true;
    }
  } else if (down && k == SDLK_F11 && !e.repeat) {
    _window.ToggleFullscreen();
    _signals.screenChanged = true;
  } else if (down && ((k == SDLK_v && (e.keysym.mod & KMOD_CTRL) != 0) ||
                      (k == SDLK_INSERT && (e.keysym.mod & KMOD_SHIFT) != 0))) {
    _pending.push_back({Pending::Type::Paste});
  } else if (down && k == SDLK_BACKSPACE) {
    _pending.push_back({Pending::Type::Backspace});
  } else if (auto key = KeyOf(k, e.keysym.mod); key && (!e.repeat || (down && Repeats(*key)))) {
    Pending p{down ? Pending::Type::KeyDown : Pending::Type::KeyUp, {}, *key};
    p.typesText = TypesText(k);
    _pending.push_back(p);
  }
}

void SdlEvents::HandlePad(const SDL_ControllerButtonEvent& e, bool down) {
  if (engine::KeyBindings::waiting() == engine::KeyBindings::Waiting::Pad) {
    if (down) {
      const char* name =
          SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.button));
      engine::KeyBindings::Capture(name ? name : "");
      _answeredPad = e.button;
    }
    return;
  }
  if (!down && e.button == _answeredPad) {
    _answeredPad = SDL_CONTROLLER_BUTTON_INVALID;
    return;
  }
  if (auto key = PadKeyOf(e.button))
    _pending.push_back({down ? Pending::Type::KeyDown : Pending::Type::KeyUp, {}, *key});
}

void SdlEvents::HandleStick(const SDL_ControllerAxisEvent& e) {
  int axis = e.axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : e.axis == SDL_CONTROLLER_AXIS_LEFTY ? 1 : -1;
  if (axis < 0) return;
  int was = _stick[axis];
  int now = e.value >= kStickPress ? 1 : e.value <= -kStickPress ? -1 : was;
  if (e.value > -kStickRelease && e.value < kStickRelease) now = 0;
  if (now == was) return;
  // SDL's y axis points down.
  auto keyOf = [axis](int dir) {
    if (axis == 0) return dir > 0 ? engine::KeyCode::Right : engine::KeyCode::Left;
    return dir > 0 ? engine::KeyCode::Down : engine::KeyCode::Up;
  };
  if (was != 0) _pending.push_back({Pending::Type::KeyUp, {}, keyOf(was)});
  if (now != 0) _pending.push_back({Pending::Type::KeyDown, {}, keyOf(now)});
  _stick[axis] = now;
}

void SdlEvents::ReleaseStick() {
  for (int axis = 0; axis < 2; ++axis) {
    if (_stick[axis] == 0) continue;
    SDL_ControllerAxisEvent e{};
    e.axis = axis == 0 ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_LEFTY;
    e.value = 0;
    HandleStick(e);
  }
}

std::optional<std::string> SdlEvents::PressScriptPad(Uint8 button) {
  if (!_padInit) return std::string("no gamepad support");
  if (_scriptPad < 0) {
    // A hidden window never has the input focus, and SDL drops a pad's presses without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Script gamepad";
    int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) return std::string("no script gamepad: ") + SDL_GetError();
    _scriptPad = SDL_JoystickGetDeviceInstanceID(index);
    // The script's pad is the one the game listens to, as if the player had picked it up.
    _controller.reset();
    OpenController(index);
  }
  SDL_Joystick* joystick = SDL_JoystickFromInstanceID(_scriptPad);
  if (!joystick) return std::string("the script gamepad is not open");
  // Down and up, each through SDL's own update, as a real pad's report would come.
  for (Uint8 state : {Uint8{1}, Uint8{0}}) {
    SDL_JoystickSetVirtualButton(joystick, button, state);
    SDL_JoystickUpdate();
  }
  return std::nullopt;
}

void SdlEvents::OpenController(int joystickIndex) {
  if (!_padInit || !SDL_IsGameController(joystickIndex)) return;
  _controller.reset(SDL_GameControllerOpen(joystickIndex));
  if (_controller)
    engine::Log::Info(std::string("Gamepad: ") + SDL_GameControllerName(_controller.get()));
}

bool SdlEvents::Rumble() {
  // The low-frequency motor runs at 0xA000 and the high-frequency one at 0xC000, out of 0xFFFF,
  // for 200 ms.
  return _controller && SDL_GameControllerRumble(_controller.get(), 0xA000, 0xC000, 200) == 0;
}

void SdlEvents::Dispatch() {
  if (_pending.empty() || !engine::Engine::Current()) return;
  std::vector<Pending> batch;
  batch.swap(_pending);
  for (const Pending& p : batch) {
    // Looked up again for every event: a press may end the editing, a release start it.
    engine::InputField* field = FocusedField();
    auto k = static_cast<int>(p.key);
    switch (p.type) {
      case Pending::Type::PointerDown:
        engine::Input::ReportPointerDown(p.pixels);
        break;
      case Pending::Type::PointerUp:
        engine::Input::ReportPointerUp(p.pixels);
        break;
      case Pending::Type::Scroll:
        engine::Input::ReportScroll(p.notches, p.pixels);
        break;
      case Pending::Type::PointerMoved:
        engine::UIFocus::Get().PointerUsed();
        break;
      case Pending::Type::KeyDown:
        if (field && p.typesText) {
          // A letter or digit bound to an action types into the field instead (as text).
          _consumed[k] = true;
          break;
        }
        if (field) {
          // The field's keys: Space and P arrive as text, Left and Right move the caret,
          // Return submits, the others end the editing.
          if (p.key == engine::KeyCode::Left || p.key == engine::KeyCode::Right) {
            field->MoveCaret(p.key == engine::KeyCode::Left ? -1 : 1);
          } else if (p.key == engine::KeyCode::Return) {
            field->Submit();
          } else if (p.key == engine::KeyCode::Tab || p.key == engine::KeyCode::ShiftTab ||
                     p.key == engine::KeyCode::Up || p.key == engine::KeyCode::Down) {
            // Out of the field and on to the next control: the focus takes the key.
            field->Unfocus();
            _consumed[k] = false;
            engine::Input::ReportKeyDown(p.key);
            break;
          } else if (p.key != engine::KeyCode::Space && p.key != engine::KeyCode::Pause) {
            field->Unfocus();
          }
          _consumed[k] = true;
          break;
        }
        _consumed[k] = false;
        engine::Input::ReportKeyDown(p.key);
        break;
      case Pending::Type::KeyUp:
        if (_consumed[k]) {
          _consumed[k] = false;
          break;
        }
        engine::Input::ReportKeyUp(p.key);
        break;
      case Pending::Type::Text:
        if (field) field->InsertText(p.text);
        break;
      case Pending::Type::Paste:
        // Read when the paste is handed over, as a player's Ctrl+V would read it.
        if (field && SDL_HasClipboardText() == SDL_TRUE) {
          char* clip = SDL_GetClipboardText();
          if (clip) field->InsertText(clip);
          SDL_free(clip);
        }
        break;
      case Pending::Type::Backspace:
        if (field) field->Backspace();
        break;
      case Pending::Type::Replace:
        if (field) {
          field->SetText(p.text);
          field->SetCaretPosition(field->length());
        }
        break;
      case Pending::Type::Submit:
        if (field) field->Submit();
        break;
      case Pending::Type::EndEdit:
        if (field) field->Unfocus();
        break;
    }
  }
}

void SdlEvents::ReplaceFieldText(std::string utf8) {
  _pending.push_back({Pending::Type::Replace, {}, engine::KeyCode::Space, std::move(utf8)});
}

void SdlEvents::EndFieldEditing(bool submit) {
  _pending.push_back({submit ? Pending::Type::Submit : Pending::Type::EndEdit});
}

void SdlEvents::SyncTextInput() {
  engine::InputField* field = FocusedField();
  bool editing = field != nullptr;
#if defined(__EMSCRIPTEN__)
  // The page's text field takes the typing (and opens a phone's keyboard): SDL's own text input
  // would type every letter a second time.
  if (editing == _pageFieldShown) return;
  _pageFieldShown = editing;
  if (!editing) {
    ts_web_hide_field();
    return;
  }
  // Where the field is drawn, as fractions of the canvas from its top left.
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_window.renderer(), &w, &h);
  const SDL_Rect game = _window.gameRect();
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
  engine::Canvas* canvas = engine::Canvas::RootOf(field->gameObject());
  if (auto* rect = field->gameObject()->GetComponent<engine::UIRect>();
      rect && canvas && w > 0 && h > 0) {
    auto corners = rect->WorldCorners();
    for (engine::Vector2& c : corners)
      c = canvas->WorldToScreen(c);
    left = right = corners[0].x;
    top = bottom = corners[0].y;
    for (const engine::Vector2& c : corners) {
      left = std::min(left, c.x);
      right = std::max(right, c.x);
      bottom = std::min(bottom, c.y);
      top = std::max(top, c.y);
    }
    left = (static_cast<float>(game.x) + left) / static_cast<float>(w);
    right = (static_cast<float>(game.x) + right) / static_cast<float>(w);
    top = (static_cast<float>(game.y + game.h) - top) / static_cast<float>(h);
    bottom = (static_cast<float>(game.y + game.h) - bottom) / static_cast<float>(h);
  }
  // The keyboard a phone shows: letters, an e-mail address's, or digits.
  ts_web_show_field(left, top, right - left, bottom - top, field->text.c_str(),
                    static_cast<int>(field->contentType));
#else
  (void)_pageFieldShown;
  if (editing != (SDL_IsTextInputActive() == SDL_TRUE))
    editing ? SDL_StartTextInput() : SDL_StopTextInput();
#endif
}

}  // namespace platform::sdl
