#include "platform/sdl/SdlApp.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <filesystem>
#include <thread>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/UI.h"

namespace platform::sdl {

namespace {

// A frame that comes this early still runs: display frames and fixed frames of the same rate
// would otherwise beat against each other (0, 2, 0, 2 fixed frames).
constexpr double kTickSlack = 0.002;
// Real time longer than this between two display frames (a stall, a debugger) is not caught up.
constexpr double kMaxCatchUp = 0.25;
constexpr double kShakeSeconds = 0.3;
// Errors of the frame loop logged before the rest are only counted.
constexpr int kMaxLoggedErrors = 20;

bool InvisibleDriver(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

std::string NoDisplayText(const std::string& why) {
  return "no display to open the game window on (" + why +
         "). Run with --headless to play without a window, or set SDL_VIDEODRIVER=offscreen to "
         "draw into an invisible window (with --script to take screenshots).";
}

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

std::optional<std::string> DisplayProblem() {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  std::string wanted = asked ? asked : "";
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return NoDisplayText(SDL_GetError());
  const char* driver = SDL_GetCurrentVideoDriver();
  std::string name = driver ? driver : "";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (InvisibleDriver(name.c_str()) && wanted.find(name) == std::string::npos)
    return NoDisplayText("SDL found none and fell back to its " + name + " driver");
  return std::nullopt;
}

SDL_Rect GameRect(int width, int height) {
  int w = std::max(width, 1), h = std::max(height, 1);
  // Wider than kMaxGameAspect: w / h > W / H.
  if (static_cast<int64_t>(w) * kMaxGameAspectH <= static_cast<int64_t>(h) * kMaxGameAspectW)
    return {0, 0, w, h};
  int gw = static_cast<int>((static_cast<int64_t>(h) * kMaxGameAspectW + kMaxGameAspectH / 2) /
                            kMaxGameAspectH);
  gw = std::clamp(gw, 1, w);
  return {(w - gw) / 2, 0, gw, h};
}

SDL_Color Pixels::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

SdlApp::SdlApp(Options options) : _options(std::move(options)) {}

SdlApp::~SdlApp() {
  Close();
}

std::optional<std::string> SdlApp::Open(engine::Engine& engine) {
  if (_open) return std::nullopt;
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return NoDisplayText(SDL_GetError());
  _videoInit = true;
  _padInit = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!_padInit) engine::Log::Info(std::string("No gamepad support: ") + SDL_GetError());
  _ttfInit = TTF_Init() == 0;

  // The asked size, shrunk (same shape) to fit the display's usable area; an invisible display
  // takes any size.
  int w = std::max(_options.width, 1), h = std::max(_options.height, 1);
  bool invisible = InvisibleDriver(SDL_GetCurrentVideoDriver());
  SDL_Rect usable;
  if (!invisible && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    double fit = std::min({1.0, 0.95 * usable.w / w, 0.92 * usable.h / h});
    w = std::max(1, static_cast<int>(w * fit));
    h = std::max(1, static_cast<int>(h * fit));
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= _options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (_options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  _window.reset(SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                 SDL_WINDOWPOS_CENTERED, w, h, flags));
  if (!_window) {
    std::string err = SDL_GetError();
    Close();
    return "cannot open the game window: " + err;
  }
  SDL_SetWindowMinimumSize(_window.get(), 90, 160);
  // The offscreen driver's GL surface keeps its first size; its software one follows resizes.
  bool software = invisible;
  _renderer.reset(SDL_CreateRenderer(_window.get(), -1,
                                     software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED));
  if (!_renderer && !software) {
    engine::Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() +
                         "); drawing in software");
    _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!_renderer) {
    std::string err = SDL_GetError();
    Close();
    return "cannot draw in the game window: " + err;
  }

  _engine = &engine;
  _fonts = std::make_unique<Fonts>(_ttfInit);
  if (_fonts->available()) engine::TextMeasurer::Install(_fonts.get());
  _scene = std::make_unique<SceneRenderer>(_renderer.get(), *_fonts);
  auto platform = std::make_unique<SdlPlatform>([this] { Vibrate(); });
  _platform = platform.get();
  engine::Platform::Install(std::move(platform));
  _inputHook = engine.AddFrameHook(engine::FramePhase::Input, [this] { DispatchInput(); });
  _renderHook = engine.AddFrameHook(engine::FramePhase::Render, [this] {
    if (_drawInHook) DrawNow();
  });
  SDL_StopTextInput();
  if (_padInit)
    for (int i = 0; i < SDL_NumJoysticks() && !_controller; ++i)
      OpenController(i);
  _open = true;
  _running = true;
  _lastTime = _nextFrame = Clock::now();
  UpdateScreenSize();
  return std::nullopt;
}

void SdlApp::Close() {
  if (_engine && engine::Engine::Current() == _engine) {
    _engine->RemoveFrameHook(_inputHook);
    _engine->RemoveFrameHook(_renderHook);
  }
  _inputHook = _renderHook = 0;
  if (_fonts && &engine::TextMeasurer::Current() == _fonts.get())
    engine::TextMeasurer::Install(nullptr);
  if (_platform && &engine::Platform::Current() == _platform) engine::Platform::Install(nullptr);
  _platform = nullptr;
  _scene.reset();
  _fonts.reset();
  _controller.reset();
  _renderer.reset();
  _window.reset();
  if (_ttfInit) TTF_Quit();
  if (_padInit) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (_videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  _ttfInit = _padInit = _videoInit = false;
  _open = false;
  _engine = nullptr;
  _pending.clear();
}

int SdlApp::Run(engine::Engine& engine) {
  if (!_open) {
    if (auto err = Open(engine)) {
      engine::Log::Error(*err);
      return 1;
    }
  }
  if (!_options.scriptPath.empty()) {
    Script script = LoadScript(_options.scriptPath);
    if (!script.ok()) {
      for (const std::string& e : script.errors)
        engine::Log::Error("Script " + _options.scriptPath + ", " + e);
      return 2;
    }
    _player = ScriptPlayer(std::move(script));
    _scripted = true;
  }
  _ticks = 0;
  _accumulator = 0.0;
  _lastTime = _nextFrame = Clock::now();
  _exitCode = 0;
  if (_scripted) {
    // The picture before any frame, for actions at frame 0.
    DrawNow();
    for (const ScriptAction& a : _player.Take(0, false))
      ApplyScriptOutput(a);
    SDL_RenderPresent(_renderer.get());
    _backBufferValid = false;
  }
  while (RunFrame()) {
  }
  return _exitCode;
}

bool SdlApp::RunFrame() {
  if (!_open || !_running || !_engine) return false;
  try {
    if (_scripted)
      for (const ScriptAction& a : _player.Take(_ticks, true))
        ApplyScriptInput(a);
    PollEvents();
    if (!_running) return false;
    UpdateScreenSize();
    int due = _scripted || _options.lockstep ? 1 : TicksDue();
    _drewThisFrame = false;
    for (int i = 0; i < due && _running; ++i) {
      _drawInHook = i == due - 1;
      try {
        _engine->Tick();
      } catch (const std::exception& e) {
        if (++_errorsLogged <= kMaxLoggedErrors)
          engine::Log::Error(std::string("A frame stopped on an error: ") + e.what());
      } catch (...) {
        if (++_errorsLogged <= kMaxLoggedErrors) engine::Log::Error("A frame stopped on an error");
      }
      ++_ticks;
      if (_platform && _platform->quitRequested()) _running = false;
    }
    _drawInHook = false;
    if (!_drewThisFrame && (due > 0 || _needRedraw)) DrawNow();
    if (_scripted)
      for (const ScriptAction& a : _player.Take(_ticks, false))
        ApplyScriptOutput(a);
    if (_drewThisFrame) {
      SDL_RenderPresent(_renderer.get());
      _backBufferValid = false;
      _needRedraw = false;
    }
    // A focused text field wants typed text (and the on-screen keyboard where there is one).
    bool editing = FocusedField() != nullptr;
    if (editing != (SDL_IsTextInputActive() == SDL_TRUE))
      editing ? SDL_StartTextInput() : SDL_StopTextInput();
    Pace();
  } catch (const std::exception& e) {
    if (++_errorsLogged <= kMaxLoggedErrors)
      engine::Log::Error(std::string("A display frame stopped on an error: ") + e.what());
  } catch (...) {
    if (++_errorsLogged <= kMaxLoggedErrors)
      engine::Log::Error("A display frame stopped on an error");
  }
  return _running;
}

int SdlApp::TicksDue() {
  Clock::time_point now = Clock::now();
  double dt = std::chrono::duration<double>(now - _lastTime).count();
  _lastTime = now;
  _accumulator += std::clamp(dt, 0.0, kMaxCatchUp);
  const double step = engine::kFixedStep;
  int n = 0;
  int cap = std::max(_options.maxTicksPerFrame, 1);
  while (_accumulator >= step - kTickSlack && n < cap) {
    _accumulator -= step;
    ++n;
  }
  // Too far behind: let the backlog go rather than spiral.
  if (n == cap && _accumulator > step) _accumulator = 0.0;
  return n;
}

void SdlApp::Pace() {
  if (_options.unpaced) return;
  int fps = _engine && _engine->targetFrameRate > 0 ? _engine->targetFrameRate : 60;
  auto frame =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
  Clock::time_point now = Clock::now();
  _nextFrame += frame;
  // Fell behind by more than a frame: start counting again from now.
  if (_nextFrame + frame < now) _nextFrame = now;
  if (_nextFrame > now) std::this_thread::sleep_until(_nextFrame);
}

void SdlApp::UpdateScreenSize() {
  if (!_renderer || !_platform) return;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(_renderer.get(), &w, &h) != 0 || w <= 0 || h <= 0) return;
  _game = GameRect(w, h);
  _platform->SetScreenSize(_game.w, _game.h);
  if (_scene) _scene->SetViewport(_game);
}

engine::Vector2 SdlApp::WindowToScreen(int x, int y) const {
  int ww = 1, wh = 1, dw = 0, dh = 0;
  SDL_GetWindowSize(_window.get(), &ww, &wh);
  if (!_renderer || SDL_GetRendererOutputSize(_renderer.get(), &dw, &dh) != 0 || dw <= 0 ||
      dh <= 0) {
    dw = ww;
    dh = wh;
  }
  // Window points to drawable pixels (the pixel's centre), into the game's rectangle, then y
  // from the bottom.
  float px =
      (static_cast<float>(x) + 0.5f) * static_cast<float>(dw) / static_cast<float>(std::max(ww, 1));
  float py =
      (static_cast<float>(y) + 0.5f) * static_cast<float>(dh) / static_cast<float>(std::max(wh, 1));
  px -= static_cast<float>(_game.x);
  py -= static_cast<float>(_game.y);
  return {px, static_cast<float>(_game.h) - py};
}

bool SdlApp::OnGameScreen(engine::Vector2 pixels) const {
  return pixels.x >= 0.0f && pixels.y >= 0.0f && pixels.x < static_cast<float>(_game.w) &&
         pixels.y < static_cast<float>(_game.h);
}

void SdlApp::PollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e))
    HandleEvent(e);
}

void SdlApp::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      _running = false;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_EXPOSED) {
        UpdateScreenSize();
        _needRedraw = true;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      if (_scene) _scene->DropTextures();
      _needRedraw = true;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.button != SDL_BUTTON_LEFT) break;
      engine::Vector2 at = WindowToScreen(e.button.x, e.button.y);
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        // A press on a bar is not the game's.
        _pressOnGame = OnGameScreen(at);
        if (_pressOnGame) _pending.push_back({Pending::Type::PointerDown, at});
      } else if (_pressOnGame) {
        // Released anywhere, even over a bar, so a pressed button lets go.
        _pressOnGame = false;
        _pending.push_back({Pending::Type::PointerUp, at});
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = e.type == SDL_KEYDOWN;
      SDL_Keycode k = e.key.keysym.sym;
      if (down && k == SDLK_F11 && !e.key.repeat) {
        ToggleFullscreen();
      } else if (down && k == SDLK_BACKSPACE) {
        _pending.push_back({Pending::Type::Backspace, {}});
      } else if (down && (k == SDLK_LEFT || k == SDLK_RIGHT)) {
        _pending.push_back({k == SDLK_LEFT ? Pending::Type::Left : Pending::Type::Right, {}});
      } else if (auto key = KeyOf(k); key && !e.key.repeat) {
        _pending.push_back({down ? Pending::Type::KeyDown : Pending::Type::KeyUp, {}, *key});
      }
      break;
    }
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
    case SDL_CONTROLLERBUTTONUP: {
      bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      auto type = down ? Pending::Type::KeyDown : Pending::Type::KeyUp;
      if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A)
        _pending.push_back({type, {}, engine::KeyCode::Space});
      else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B)
        _pending.push_back({type, {}, engine::KeyCode::Escape});
      break;
    }
    default:
      break;
  }
}

void SdlApp::OpenController(int joystickIndex) {
  if (!SDL_IsGameController(joystickIndex)) return;
  _controller.reset(SDL_GameControllerOpen(joystickIndex));
  if (_controller)
    engine::Log::Info(std::string("Gamepad: ") + SDL_GameControllerName(_controller.get()));
}

void SdlApp::Throw() {
  if (_options.onPlayAreaTap) _options.onPlayAreaTap();
}

void SdlApp::DispatchInput() {
  if (_pending.empty() || !_engine) return;
  std::vector<Pending> batch;
  batch.swap(_pending);
  for (const Pending& p : batch) {
    engine::InputField* field = FocusedField();
    auto k = static_cast<int>(p.key);
    switch (p.type) {
      case Pending::Type::PointerDown:
        if (!engine::UIInput::Get().PointerDown(p.pixels)) Throw();
        break;
      case Pending::Type::PointerUp:
        engine::UIInput::Get().PointerUp(p.pixels);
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
        if (p.key == engine::KeyCode::Space || p.key == engine::KeyCode::Return) Throw();
        break;
      case Pending::Type::KeyUp:
        if (_consumed[k]) {
          _consumed[k] = false;
          break;
        }
        engine::Input::ReportKeyUp(p.key);
        if (p.key == engine::KeyCode::Escape && _options.onBack) _options.onBack();
        break;
      case Pending::Type::Text:
        if (field) field->InsertText(p.text);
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

void SdlApp::DrawNow() {
  if (!_scene) return;
  UpdateScreenSize();
  float ox = 0.0f, oy = 0.0f;
  if (_shaking) {
    double t = std::chrono::duration<double>(Clock::now() - _shakeStart).count();
    if (t >= kShakeSeconds) {
      _shaking = false;
    } else {
      float amp = 0.012f * static_cast<float>(_platform ? _platform->ScreenHeight() : 960) *
                  static_cast<float>(1.0 - t / kShakeSeconds);
      ox = amp * static_cast<float>(std::sin(t * 2.0 * engine::kPi * 23.0));
      oy = 0.5f * amp * static_cast<float>(std::cos(t * 2.0 * engine::kPi * 17.0));
    }
  }
  _scene->SetOffset(ox, oy);
  _scene->Draw();
  _drewThisFrame = true;
  _backBufferValid = true;
}

Pixels SdlApp::ReadPixels() {
  Pixels out;
  if (!_renderer) return out;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(_renderer.get(), &w, &h) != 0 || w <= 0 || h <= 0) return out;
  // SDL reads within the viewport: make it the whole window.
  SDL_RenderSetViewport(_renderer.get(), nullptr);
  out.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  if (SDL_RenderReadPixels(_renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(),
                           w * 4) != 0) {
    engine::Log::Warning(std::string("Cannot read the screen: ") + SDL_GetError());
    out.rgba.clear();
    return out;
  }
  out.width = w;
  out.height = h;
  return out;
}

bool SdlApp::CapturePng(const std::string& path) {
  if (!_renderer) return false;
  if (!_backBufferValid) DrawNow();
  Pixels px = ReadPixels();
  if (px.rgba.empty()) return false;
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(px.rgba.data(), px.width, px.height, 32,
                                                        px.width * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
    engine::Log::Warning("Cannot write the screenshot " + path + ": " + SDL_GetError());
    return false;
  }
  return true;
}

void SdlApp::SetWindowSize(int width, int height) {
  if (!_window) return;
  SDL_SetWindowSize(_window.get(), std::max(width, 1), std::max(height, 1));
  UpdateScreenSize();
  _needRedraw = true;
}

void SdlApp::ToggleFullscreen() {
  if (!_window) return;
  bool full = (SDL_GetWindowFlags(_window.get()) & SDL_WINDOW_FULLSCREEN) != 0;
  if (SDL_SetWindowFullscreen(_window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    engine::Log::Warning(std::string("Cannot switch fullscreen: ") + SDL_GetError());
  UpdateScreenSize();
  _needRedraw = true;
}

void SdlApp::Vibrate() {
  if (_controller && SDL_GameControllerRumble(_controller.get(), 0xA000, 0xC000, 200) == 0) return;
  _shaking = true;
  _shakeStart = Clock::now();
}

void SdlApp::ApplyScriptInput(const ScriptAction& a) {
  using Kind = ScriptAction::Kind;
  int ww = 1, wh = 1;
  SDL_GetWindowSize(_window.get(), &ww, &wh);
  auto mouse = [&](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.windowID = SDL_GetWindowID(_window.get());
    e.button.x = std::min(static_cast<int>(a.x * static_cast<float>(ww)), ww - 1);
    e.button.y = std::min(static_cast<int>(a.y * static_cast<float>(wh)), wh - 1);
    HandleEvent(e);
  };
  auto key = [&](engine::KeyCode k, bool down) {
    _pending.push_back({down ? Pending::Type::KeyDown : Pending::Type::KeyUp, {}, k});
  };
  switch (a.kind) {
    case Kind::Tap:
      mouse(SDL_MOUSEBUTTONDOWN);
      mouse(SDL_MOUSEBUTTONUP);
      break;
    case Kind::Down:
      mouse(SDL_MOUSEBUTTONDOWN);
      break;
    case Kind::Up:
      mouse(SDL_MOUSEBUTTONUP);
      break;
    case Kind::Key:
    case Kind::Pad: {
      engine::KeyCode k = a.name == "escape" || a.name == "b" ? engine::KeyCode::Escape
                          : a.name == "enter"                 ? engine::KeyCode::Return
                                                              : engine::KeyCode::Space;
      key(k, true);
      key(k, false);
      break;
    }
    case Kind::Resize:
      SetWindowSize(a.width, a.height);
      break;
    case Kind::Shot:
    case Kind::Quit:
      break;
  }
}

void SdlApp::ApplyScriptOutput(const ScriptAction& a) {
  if (a.kind == ScriptAction::Kind::Shot) {
    if (CapturePng(a.path)) engine::Log::Info("Screenshot " + a.path);
  } else if (a.kind == ScriptAction::Kind::Quit) {
    _running = false;
  }
}

}  // namespace platform::sdl
