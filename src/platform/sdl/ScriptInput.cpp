/*
 * Turns one script action into SDL events built by hand and passes them straight to
 * SdlEvents::Handle. PlayScriptInput works out the point, key or text, and the small helpers fill
 * in the event fields. Pad presses go through SdlEvents::PressScriptPad instead, and a resize
 * changes the real window before its event is sent. A returned string is the reason an action
 * failed; nullopt means there was nothing to report.
 */
#include "platform/sdl/ScriptInput.h"

#include <algorithm>

#include "platform/sdl/ScriptTarget.h"
#include "platform/sdl/SdlEvents.h"
#include "platform/sdl/SdlWindow.h"

namespace platform::sdl {

namespace {

// A name without a line here gives the space key. "shift+tab" gives plain tab, since the caller
// supplies the shift as a modifier.
SDL_Keycode KeyNamed(const std::string& name) {
  if (name == "enter") return SDLK_RETURN;
  if (name == "escape") return SDLK_ESCAPE;
  if (name == "f11") return SDLK_F11;
  if (name == "backspace") return SDLK_BACKSPACE;
  if (name == "left") return SDLK_LEFT;
  if (name == "right") return SDLK_RIGHT;
  if (name == "up") return SDLK_UP;
  if (name == "down") return SDLK_DOWN;
  if (name == "tab" || name == "shift+tab") return SDLK_TAB;
  if (name == "p") return SDLK_p;
  return SDLK_SPACE;
}

void Mouse(SdlEvents& events, SDL_Window* window, SDL_Point at, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.windowID = SDL_GetWindowID(window);
  e.button.x = at.x;
  e.button.y = at.y;
  events.Handle(e);
}

void Key(SdlEvents& events, SDL_Keycode key, Uint16 mod, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  events.Handle(e);
}

// One key press per character: the key goes down, the character arrives as text input, the key
// comes up. Characters outside ASCII have no key of their own here; they still arrive as text.
void Type(SdlEvents& events, const std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    size_t len = 1;
    // The lead byte of a UTF-8 sequence tells its length: 0xC3 starts two bytes, 0xE2 three, 0xF0
    // four.
    auto lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0xF0) {
      len = 4;
    } else if (lead >= 0xE0) {
      len = 3;
    } else if (lead >= 0xC0) {
      len = 2;
    }
    // A sequence cut off at the end of the text is shortened, so `i` never passes the end.
    len = std::min(len, text.size() - i);
    SDL_Keycode key = lead < 0x80 ? static_cast<SDL_Keycode>(lead) : SDLK_UNKNOWN;
    // SDL's letter keycodes are the lower-case ones: 'A' (65) becomes 97, SDLK_a. The text event
    // still carries the capital.
    if (key >= 'A' && key <= 'Z') key += 'a' - 'A';
    Key(events, key, KMOD_NONE, true);
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    text.copy(e.text.text, len, i);
    // std::string::copy writes no terminator. At most four bytes were copied, so there is room for
    // it.
    e.text.text[len] = '\0';
    events.Handle(e);
    Key(events, key, KMOD_NONE, false);
    i += len;
  }
}

Uint8 PadButtonNamed(const std::string& name) {
  if (name == "b") return SDL_CONTROLLER_BUTTON_B;
  if (name == "start") return SDL_CONTROLLER_BUTTON_START;
  return SDL_CONTROLLER_BUTTON_A;
}

}  // namespace

std::optional<std::string> PlayScriptInput(const ScriptAction& a, SdlWindow& window,
                                           SdlEvents& events) {
  using Kind = ScriptAction::Kind;
  switch (a.kind) {
    case Kind::Tap:
    case Kind::Down:
    case Kind::Up: {
      SDL_Point at;
      if (!a.target.empty()) {
        TapTarget target = FindTapTarget(a.target);
        // Leaves before any event is sent, so a failed lookup has no half-played press.
        if (!target.found) return target.error;
        at = window.ScreenToWindow(target.pixels);
      } else {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window.window(), &ww, &wh);
        // The action's x and y are fractions of the window, y from the top. In a window 800 wide,
        // 0.5 gives 400, and 1.0 gives 800, which is cut to 799, the last point inside.
        at = {std::min(static_cast<int>(a.x * static_cast<float>(ww)), ww - 1),
              std::min(static_cast<int>(a.y * static_cast<float>(wh)), wh - 1)};
      }
      // A tap passes both tests: press, then release at the same point.
      if (a.kind != Kind::Up) Mouse(events, window.window(), at, true);
      if (a.kind != Kind::Down) Mouse(events, window.window(), at, false);
      break;
    }
    case Kind::Key: {
      Uint16 mod = a.name == "shift+tab" ? KMOD_LSHIFT : KMOD_NONE;
      Key(events, KeyNamed(a.name), mod, true);
      Key(events, KeyNamed(a.name), mod, false);
      break;
    }
    case Kind::Type:
      Type(events, a.text);
      break;
    case Kind::Paste:
      // The clipboard is filled first, because the Ctrl+V below carries no text itself.
      if (SDL_SetClipboardText(a.text.c_str()) != 0)
        return std::string("cannot set the clipboard: ") + SDL_GetError();
      Key(events, SDLK_LCTRL, KMOD_LCTRL, true);
      Key(events, SDLK_v, KMOD_LCTRL, true);
      Key(events, SDLK_v, KMOD_LCTRL, false);
      Key(events, SDLK_LCTRL, KMOD_NONE, false);
      break;
    case Kind::Pad:
      // Through SDL's controller events, as a real pad's buttons come.
      if (auto error = events.PressScriptPad(PadButtonNamed(a.name))) return error;
      break;
    case Kind::Resize: {
      window.SetSize(a.width, a.height);
      SDL_Event e{};
      e.type = SDL_WINDOWEVENT;
      e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
      e.window.windowID = SDL_GetWindowID(window.window());
      events.Handle(e);
      break;
    }
    // These two produce no input; SdlApp::PlayScriptOutputs acts on them.
    case Kind::Shot:
    case Kind::Quit:
      break;
  }
  return std::nullopt;
}

}  // namespace platform::sdl
