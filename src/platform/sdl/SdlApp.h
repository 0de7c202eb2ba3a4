// The windowed game: an SDL window and renderer, the fixed-step frame loop, input, screenshots
// and scripted runs.
//
// The loop: every display frame it reads the events, runs as many fixed frames
// (engine.Tick(), 1/60 s each) as real time asks, at most Options::maxTicksPerFrame, draws once,
// presents, then waits for the next frame of the engine's targetFrameRate (60 when unset);
// vertical sync is off. Drawing happens in the engine's Render phase of the last fixed frame of
// the display frame, so the end-of-frame phase sees the finished picture (CapturePng works
// there). With a script, exactly one fixed frame runs per display frame, whatever the clock says.
//
// Input: events are queued and handed to the engine in the Input phase of the next fixed frame.
//   - Left mouse button (and touch, which SDL turns into mouse events) down/up: UIInput's
//     PointerDown/PointerUp at the matching screen pixel (origin bottom-left). A press the UI
//     does not take calls Options::onPlayAreaTap. Presses on the letterbox bars are dropped
//     (and so is the release of such a press).
//
// The screen: the window's drawable area, except that one wider than kMaxGameAspect is
// letterboxed (see GameRect); the game then sees only the centred rectangle, and screenshots
// still hold the whole window.
//   - Space or Enter, gamepad A: onPlayAreaTap. Escape or gamepad B: the back key.
//     Every one of them is also reported to engine::Input (KeyCode::Space, Return, Escape) in
//     the frame that handles it; gamepad A counts as Space and B as Escape. A release of the
//     back key also calls Options::onBack.
//   - While an InputField is focused: typed text goes into it, Backspace and Left/Right edit,
//     Enter or Escape end the editing; those keys do nothing else.
//   - F11 toggles fullscreen; closing the window or Platform::Quit ends the loop.
//   - Vibrate: a short rumble on the open gamepad, else a short shake of the picture.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/Script.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlPlatform.h"

namespace engine {
class Engine;
}

namespace platform::sdl {

// The widest game screen allowed, width / height (3:4). The game is portrait and sizes its
// world from the screen's width, so on a landscape screen things grow over the HUD; a wider
// drawable area shows the game in a centred rectangle of this shape instead, bars on the sides.
inline constexpr int kMaxGameAspectW = 3;
inline constexpr int kMaxGameAspectH = 4;
inline constexpr double kMaxGameAspect =
    static_cast<double>(kMaxGameAspectW) / static_cast<double>(kMaxGameAspectH);

// The game's rectangle in a drawable area of width x height pixels (SDL coordinates, from the
// top-left): the whole area when it is at most kMaxGameAspect wide, else the centred rectangle of
// full height and kMaxGameAspect times that width.
SDL_Rect GameRect(int width, int height);

// Why no game window can open here, with how to run anyway (--headless, or
// SDL_VIDEODRIVER=offscreen); nullopt when there is a display. SDL falling back to its
// invisible offscreen driver without being asked counts as no display.
std::optional<std::string> DisplayProblem();

// The screen as RGBA bytes, rows from the top.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  // The pixel at (x, y) from the top-left; transparent black outside.
  SDL_Color At(int x, int y) const;
};

class SdlApp {
 public:
  struct Options {
    int width = 540;  // window size in screen points (shrunk to fit the display)
    int height = 960;
    bool fullscreen = false;
    bool hidden = false;  // no visible window (tests)
    std::string title = "Timber Strike";
    // A script to play (see Script.h); empty for none.
    std::string scriptPath;
    // No frame cap: frames follow each other at once (scripted and benchmark runs).
    bool unpaced = false;
    // Exactly one fixed frame per display frame, whatever the clock says (always so with a
    // script).
    bool lockstep = false;
    int maxTicksPerFrame = 5;
    // A press on no UI, Space, Enter or gamepad A.
    std::function<void()> onPlayAreaTap;
    // Escape or gamepad B released (engine::Input has it too).
    std::function<void()> onBack;
  };

  explicit SdlApp(Options options);
  ~SdlApp();
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;

  // Opens the window and renderer and installs the SDL platform and the font measurer in the
  // engine. Returns what went wrong, or nullopt. Open before loading the first scene, so its
  // layout sees the real screen.
  std::optional<std::string> Open(engine::Engine& engine);
  // Opens if needed, plays until the window closes, Platform::Quit or a script's quit. Returns
  // the exit status: 0, 1 when the window cannot open, 2 for a script that cannot be used (its
  // errors are logged).
  int Run(engine::Engine& engine);
  // One display frame (events, fixed frames, drawing, presenting, waiting). False once the app
  // should stop.
  bool RunFrame();
  // Removes what Open installed and frees every SDL object. Also done by the destructor.
  void Close();

  // Draws the current state now, into the frame not yet presented.
  void DrawNow();
  // Writes the frame being drawn (drawn now if there is none yet) as a PNG of the whole window
  // (bars included), making the folders. False, with a log line, when it cannot.
  bool CapturePng(const std::string& path);
  // The whole drawable area, bars included.
  Pixels ReadPixels();
  // The game's rectangle in drawable pixels (see GameRect).
  SDL_Rect gameRect() const { return _game; }

  void SetWindowSize(int width, int height);
  void ToggleFullscreen();
  // A rumble on the open gamepad, else a screen shake.
  void Vibrate();

  bool isOpen() const { return _open; }
  SDL_Window* window() const { return _window.get(); }
  SDL_Renderer* renderer() const { return _renderer.get(); }
  SceneRenderer* scene() const { return _scene.get(); }
  SdlPlatform* sdlPlatform() const { return _platform; }
  // Fixed frames run by this app.
  int64_t ticks() const { return _ticks; }

 private:
  struct Pending {
    enum class Type { PointerDown, PointerUp, KeyDown, KeyUp, Text, Backspace, Left, Right };
    Pending(Type t, engine::Vector2 px = {}, engine::KeyCode k = engine::KeyCode::Space,
            std::string s = {})
        : type(t), pixels(px), key(k), text(std::move(s)) {}
    Type type;
    engine::Vector2 pixels;
    engine::KeyCode key = engine::KeyCode::Space;
    std::string text;
  };

  void PollEvents();
  void HandleEvent(const SDL_Event& e);
  void DispatchInput();
  void Throw();
  int TicksDue();
  void Pace();
  void UpdateScreenSize();
  void ApplyScriptInput(const ScriptAction& a);
  void ApplyScriptOutput(const ScriptAction& a);
  // Window points to game screen pixels (origin bottom-left); outside [0, size) on the bars.
  engine::Vector2 WindowToScreen(int x, int y) const;
  bool OnGameScreen(engine::Vector2 pixels) const;
  void OpenController(int joystickIndex);

  Options _options;
  engine::Engine* _engine = nullptr;
  bool _open = false;
  bool _running = false;
  bool _videoInit = false;
  bool _padInit = false;
  bool _ttfInit = false;
  WindowPtr _window;
  RendererPtr _renderer;
  ControllerPtr _controller;
  std::unique_ptr<Fonts> _fonts;
  std::unique_ptr<SceneRenderer> _scene;
  SdlPlatform* _platform = nullptr;  // owned by engine::Platform
  int _inputHook = 0;
  int _renderHook = 0;

  SDL_Rect _game{0, 0, 540, 960};  // the game's rectangle in drawable pixels
  bool _pressOnGame = false;       // the last press went to the game (not a bar)

  std::vector<Pending> _pending;
  bool _consumed[static_cast<int>(engine::KeyCode::Count)] = {};
  bool _drawInHook = false;
  bool _drewThisFrame = false;
  bool _backBufferValid = false;
  bool _needRedraw = true;

  using Clock = std::chrono::steady_clock;
  Clock::time_point _lastTime;
  Clock::time_point _nextFrame;
  double _accumulator = 0.0;
  int64_t _ticks = 0;
  Clock::time_point _shakeStart;
  bool _shaking = false;

  bool _scripted = false;
  ScriptPlayer _player;
  int _exitCode = 0;
  int _errorsLogged = 0;
};

}  // namespace platform::sdl
