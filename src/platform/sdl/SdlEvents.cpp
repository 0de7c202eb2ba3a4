#include "platform/sdl/SdlEvents.h"

#include <optional>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "platform/sdl/SdlWindow.h"

namespace platform::sdl {

namespace {

engine::InputField* FocusedField() {
  engine::Engine* e = engine::Engine::Current();
  if (!e) return nullptr;
  for (engine::InputField* f : e->FindObjectsOfType<engine::InputField>())
    if (f->isFocused()) return f;
  return nullptr;
}

std::optional<engine::KeyCode> KeyOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_SPACE:
      return engine::KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return engine::KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return engine::KeyCode::Escape;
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
  if (_padInit)
    for (int i = 0; i < SDL_NumJoysticks() && !_controller; ++i)
      OpenController(i);
  SDL_StopTextInput();
}

void SdlEvents::Close() {
  _controller.reset();
  if (_padInit) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  _padInit = false;
  _pending.clear();
  _pressOnGame = false;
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
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_EXPOSED)
        _signals.screenChanged = true;
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      _signals.texturesLost = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      HandleMouse(e.button, e.type == SDL_MOUSEBUTTONDOWN);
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
                             e.cdevice.which)
        _controller.reset();
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      HandlePad(e.cbutton, e.type == SDL_CONTROLLERBUTTONDOWN);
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
  if (down && k == SDLK_F11 && !e.repeat) {
    _window.ToggleFullscreen();
    _signals.screenChanged = true;
  } else if (down && ((k == SDLK_v && (e.keysym.mod & KMOD_CTRL) != 0) ||
                      (k == SDLK_INSERT && (e.keysym.mod & KMOD_SHIFT) != 0))) {
    _pending.push_back({Pending::Type::Paste});
  } else if (down && k == SDLK_BACKSPACE) {
    _pending.push_back({Pending::Type::Backspace});
  } else if (down && (k == SDLK_LEFT || k == SDLK_RIGHT)) {
    _pending.push_back({k == SDLK_LEFT ? Pending::Type::Left : Pending::Type::Right});
  } else if (auto key = KeyOf(k); key && !e.repeat) {
    _pending.push_back({down ? Pending::Type::KeyDown : Pending::Type::KeyUp, {}, *key});
  }
}

void SdlEvents::HandlePad(const SDL_ControllerButtonEvent& e, bool down) {
  auto type = down ? Pending::Type::KeyDown : Pending::Type::KeyUp;
  if (e.button == SDL_CONTROLLER_BUTTON_A)
    _pending.push_back({type, {}, engine::KeyCode::Space});
  else if (e.button == SDL_CONTROLLER_BUTTON_B)
    _pending.push_back({type, {}, engine::KeyCode::Escape});
}

void SdlEvents::OpenController(int joystickIndex) {
  if (!_padInit || !SDL_IsGameController(joystickIndex)) return;
  _controller.reset(SDL_GameControllerOpen(joystickIndex));
  if (_controller)
    engine::Log::Info(std::string("Gamepad: ") + SDL_GameControllerName(_controller.get()));
}

bool SdlEvents::Rumble() {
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
      case Pending::Type::KeyDown:
        if (field) {
          // The field's keys: Space arrives as text, Enter and Escape end the editing.
          if (p.key != engine::KeyCode::Space) field->Unfocus();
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
      case Pending::Type::Left:
      case Pending::Type::Right:
        if (field) field->MoveCaret(p.type == Pending::Type::Left ? -1 : 1);
        break;
    }
  }
}

void SdlEvents::SyncTextInput() {
  bool editing = FocusedField() != nullptr;
  if (editing != (SDL_IsTextInputActive() == SDL_TRUE))
    editing ? SDL_StartTextInput() : SDL_StopTextInput();
}

}  // namespace platform::sdl
