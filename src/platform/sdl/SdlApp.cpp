#include "platform/sdl/SdlApp.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <thread>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UI.h"
#include "platform/sdl/SceneFingerprint.h"
#include "platform/sdl/ScriptInput.h"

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
// Milliseconds a display frame spends making queued pictures when there is no worker thread to.
constexpr double kQueuedRasterMs = 6.0;

}  // namespace

SdlApp::SdlApp(Options options) : _options(std::move(options)) {}

SdlApp::~SdlApp() {
  Close();
}

std::optional<std::string> SdlApp::Open(engine::Engine& engine) {
  if (_open) return std::nullopt;
  if (auto err = _window.Open(_options.window)) return err;
  _ttfInit = TTF_Init() == 0;
  _events.Open();

  _engine = &engine;
  _fonts = std::make_unique<Fonts>(_ttfInit);
  if (_fonts->available()) engine::TextMeasurer::Install(_fonts.get());
  _scene = std::make_unique<SceneRenderer>(_window.renderer(), *_fonts);
  _scene->pictures().SetBackgroundRasters(_options.backgroundRasters &&
                                          _options.scriptPath.empty());
  auto platform = std::make_unique<SdlPlatform>([this](bool mayShake) { Vibrate(mayShake); });
  _platform = platform.get();
  engine::Platform::Install(std::move(platform));
  _inputHook = engine.AddFrameHook(engine::FramePhase::Input, [this] { _events.Dispatch(); });
  _loadedHook = engine.AddSceneLoaded([this](engine::Scene&) { _scene->Prewarm(); });
  _renderHook = engine.AddFrameHook(engine::FramePhase::Render, [this] {
    if (!_drawInHook) return;
    if (PictureUnchanged())
      _keptThisFrame = true;
    else
      DrawNow();
  });
  _open = true;
  _running = true;
  _lastTime = _nextFrame = Clock::now();
  UpdateScreenSize();
  return std::nullopt;
}

void SdlApp::FollowWindowState() {
  bool allowed = _options.pauseWhenInactive.value_or(
      !_scripted && SDL_strcasecmp(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "",
                                   "offscreen") != 0);
  bool pause = allowed && _events.inactive();
  if (pause == _paused) return;
  _paused = pause;
  _pausing = pause;
  engine::HoldSound(engine::SoundHold::Window, pause);
  if (!pause) {
    // Back from where it stood: the time away is not caught up.
    _lastTime = Clock::now();
    _accumulator = 0.0;
  }
}

void SdlApp::Close() {
  if (_engine && engine::Engine::Current() == _engine) {
    _engine->RemoveFrameHook(_inputHook);
    _engine->RemoveFrameHook(_renderHook);
    _engine->RemoveSceneLoaded(_loadedHook);
  }
  _inputHook = _renderHook = _loadedHook = 0;
  if (_fonts && &engine::TextMeasurer::Current() == _fonts.get())
    engine::TextMeasurer::Install(nullptr);
  if (_platform && &engine::Platform::Current() == _platform) engine::Platform::Install(nullptr);
  _platform = nullptr;
  _scene.reset();
  _fonts.reset();
  _events.Close();
  if (_ttfInit) TTF_Quit();
  _ttfInit = false;
  _window.Close();
  _open = false;
  _engine = nullptr;
}

int SdlApp::Run(engine::Engine& engine) {
  if (std::optional<int> failed = Start(engine)) return *failed;
  while (RunFrame()) {
  }
  return _exitCode;
}

std::optional<int> SdlApp::Start(engine::Engine& engine) {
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
    PlayScriptOutputs();
    SDL_RenderPresent(_window.renderer());
    _backBufferValid = false;
  }
  return std::nullopt;
}

bool SdlApp::RunFrame() {
  if (!_open || !_running || !_engine) return false;
  try {
    if (_scripted && !PlayScriptInputs()) {
      _exitCode = 2;
      _running = false;
      return false;
    }
    ReadEvents();
    if (!_running) return false;
    FollowWindowState();
    UpdateScreenSize();
    // The frame the window goes inactive in still runs: the game sees the focus go (a run
    // pauses) and its last picture shows that.
    int due = _paused                          ? (std::exchange(_pausing, false) ? 1 : 0)
              : _scripted || _options.lockstep ? 1
                                               : TicksDue();
    _drewThisFrame = false;
    _keptThisFrame = false;
    due *= std::clamp(_engine->fastForward, 1, 8);
    if (_options.maxTicks >= 0)
      due = static_cast<int>(std::min<int64_t>(due, _options.maxTicks - _ticks));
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
    if (!_drewThisFrame && !_keptThisFrame && (due > 0 || _needRedraw)) DrawNow();
    if (_scripted) PlayScriptOutputs();
    if (_drewThisFrame) {
      SDL_RenderPresent(_window.renderer());
      ++_presents;
      _backBufferValid = false;
      _needRedraw = false;
    } else if (_keptThisFrame) {
      ++_keptFrames;
    }
    // Without a worker thread, the pictures queued to be made ahead are made now, between frames.
    if (_scene) _scene->pictures().RasteriseQueued(kQueuedRasterMs);
    _events.SyncTextInput();
    if (_options.maxTicks >= 0 && _ticks >= _options.maxTicks) _running = false;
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

void SdlApp::ReadEvents() {
  _events.Poll();
  SdlEvents::Signals s = _events.TakeSignals();
  if (s.quit) _running = false;
  if (s.texturesLost && _scene) _scene->DropTextures();
  if (s.screenChanged) UpdateScreenSize();
  if (s.screenChanged || s.texturesLost) _needRedraw = true;
}

bool SdlApp::SkipsUnchanged() const {
  return _options.skipUnchanged.value_or(!_options.unpaced && !_scripted);
}

bool SdlApp::PictureUnchanged() {
  if (!SkipsUnchanged() || !_scene || _needRedraw || _shaking) {
    _sameFrames = 0;
    return false;
  }
  SceneFingerprint f = TakeSceneFingerprint();
  // A raster the picture worker finished since changes what the same scene data draws (what the
  // drawing makes itself it draws at once).
  const uint64_t look =
      (f.look ^ static_cast<uint64_t>(_scene->pictures().rastersMade())) * 1099511628211ULL;
  if (f.moving || f.layout != _shownLayout) {
    // Sizes may have changed: drawn again until the rasters of the new sizes have settled.
    _shownLayout = f.layout;
    _shownLook = look;
    _sameFrames = 0;
    return false;
  }
  if (look != _shownLook) {
    // Same places and sizes, another look (a text, a colour): that picture once.
    _shownLook = look;
    return false;
  }
  if (_sameFrames < kSettleFrames) {
    ++_sameFrames;
    return false;
  }
  return std::chrono::duration<double>(Clock::now() - _lastDrawn).count() <
         _options.restRedrawSeconds;
}

int SdlApp::TicksDue() {
  Clock::time_point now = Clock::now();
  double dt = std::chrono::duration<double>(now - _lastTime).count();
  _lastTime = now;
  _accumulator += std::clamp(dt, 0.0, kMaxCatchUp);
  const double step = engine::kFixedStep;
  int n = 0;
  int cap = std::max(_options.maxTicksPerFrame, 1);
  // With a step of 0.02 s, for example, 0.019 s already earns a tick and leaves -0.001 s, so the
  // early start is paid back later. A long stall adds 0.25 s; with a cap of 5, 0.10 s of it is
  // used and the remaining 0.15 s is dropped.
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
  // Counted from the last deadline, not from now, so sleeping a little too long does not add up
  // over the frames.
  _nextFrame += frame;
  // Fell behind by more than a frame: start counting again from now.
  if (_nextFrame + frame < now) _nextFrame = now;
  if (_nextFrame > now) std::this_thread::sleep_until(_nextFrame);
}

void SdlApp::UpdateScreenSize() {
  if (!_platform) return;
  SDL_Rect game = _window.UpdateGameRect();
  _platform->SetScreenSize(game.w, game.h);
  if (_scene) _scene->SetViewport(game);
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
  _lastDrawn = Clock::now();
  _drewThisFrame = true;
  _backBufferValid = true;
}

bool SdlApp::CapturePng(const std::string& path) {
  if (!_window.renderer()) return false;
  // RunFrame clears the flag after a present, so a later capture draws the picture again before
  // reading it.
  if (!_backBufferValid) DrawNow();
  return WritePng(ReadPixels(), path);
}

void SdlApp::SetWindowSize(int width, int height) {
  _window.SetSize(width, height);
  UpdateScreenSize();
  _needRedraw = true;
}

void SdlApp::ToggleFullscreen() {
  _window.ToggleFullscreen();
  UpdateScreenSize();
  _needRedraw = true;
}

void SdlApp::Vibrate(bool mayShake) {
  if (_events.Rumble() || !mayShake) return;
  _shaking = true;
  _shakeStart = Clock::now();
}

bool SdlApp::PlayScriptInputs() {
  // The coming tick is not counted yet, so an action at frame 5 is played after five ticks and
  // handled in the sixth. The first failure makes RunFrame end the run with exit code 2.
  for (const ScriptAction& a : _player.Take(_ticks, true)) {
    if (auto error = PlayScriptInput(a, _window, _events)) {
      engine::Log::Error("Script " + _options.scriptPath + ", line " + std::to_string(a.line) +
                         ": " + *error);
      return false;
    }
  }
  return true;
}

void SdlApp::PlayScriptOutputs() {
  // Here the tick is already counted, so a shot at frame 5 gets the picture of the fifth tick. A
  // quit just clears _running; later actions in the list still play.
  for (const ScriptAction& a : _player.Take(_ticks, false)) {
    if (a.kind == ScriptAction::Kind::Shot) {
      if (CapturePng(a.path)) engine::Log::Info("Screenshot " + a.path);
    } else if (a.kind == ScriptAction::Kind::Quit) {
      _running = false;
    }
  }
}

}  // namespace platform::sdl
