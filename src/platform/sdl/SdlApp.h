// The windowed game's frame loop. It ties together the window (SdlWindow.h), the events that
// become the engine's input (SdlEvents.h), the drawing (SceneRenderer.h), screenshots
// (SdlCapture.h) and scripted runs (Script.h).
//
// Every display frame it plays the script's input actions, reads the events, runs as many fixed
// frames (engine.Tick(), 1/60 s each) as real time asks, at most Options::maxTicksPerFrame, draws
// once, presents, then waits for the next frame of the engine's targetFrameRate (60 when unset);
// vertical sync is off. At rest it keeps the picture it shows instead (Options::skipUnchanged):
// a frame whose scene data would draw the same picture (SceneFingerprint.h) is neither drawn nor
// presented, once the same places and sizes have been drawn kSettleFrames times in a row (a new
// text or colour alone is drawn once); the fixed frames
// run all the same. Any change (a tap that presses a button, a tween, a new text, a window
// resize or expose) is drawn and presented in the display frame it happens in, and a resting
// picture is still drawn again every Options::restRedrawSeconds. The input read reaches the engine
// in the Input phase of the next fixed frame. Drawing happens in the engine's Render phase of the
// last fixed frame of the display frame, so the end-of-frame phase sees the finished picture
// (CapturePng works there). With a script, exactly one fixed frame runs per display frame, whatever
// the clock says.
//
// Closing the window, Platform::Quit or a script's quit ends the loop. Vibrate: a short rumble
// on the open gamepad, else a short shake of the picture (none when the game asks for a still
// picture).
//
// While the window has lost the input focus or is minimised, no fixed frame runs after the one
// in which it went (the game stands still, the log stops turning) and the sound is held
// (engine::HoldSound); when the window comes
// back the game goes on from where it stood, without catching up the time away. Scripted runs
// and the offscreen driver never pause this way (see Options::pauseWhenInactive).
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdl/Fonts.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/Script.h"
#include "platform/sdl/SdlCapture.h"
#include "platform/sdl/SdlEvents.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlWindow.h"

namespace engine {
class Engine;
}

namespace platform::sdl {

class SdlApp {
 public:
  struct Options {
    // The window: size in screen points, fullscreen, hidden (tests), title.
    SdlWindow::Options window;
    // A script to play (see Script.h); empty for none.
    std::string scriptPath;
    // No frame cap: frames follow each other at once (scripted and benchmark runs).
    bool unpaced = false;
    // Exactly one fixed frame per display frame, whatever the clock says (always so with a
    // script).
    bool lockstep = false;
    int maxTicksPerFrame = 5;
    // Pictures that change size are rasterised on a worker thread (see PictureCache); never
    // with a script, whose screenshots must not depend on the worker's timing.
    bool backgroundRasters = false;
    // Stop once this many fixed frames have run (the drawn frame is presented first); < 0: no
    // limit.
    int64_t maxTicks = -1;
    // Keep the shown picture, without drawing or presenting, while nothing on it changes (see
    // above). Unset: yes for a paced run without a script; scripts and unpaced runs (benchmarks,
    // the browser) draw every display frame.
    std::optional<bool> skipUnchanged;
    // At rest the picture is still drawn this often (seconds of real time): a raster a worker
    // finished meanwhile shows.
    double restRedrawSeconds = 1.0;
    // Stand still while the window is inactive. Unset: yes, but for scripted runs and the
    // offscreen video driver.
    std::optional<bool> pauseWhenInactive;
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
  // the exit status: 0, 1 when the window cannot open, 2 for a script that cannot be used or
  // names an object it cannot find (its errors are logged).
  int Run(engine::Engine& engine);
  // Run without its loop, for a host that calls RunFrame itself (the browser, once per display
  // frame): opens if needed and reads the script. nullopt when RunFrame may follow, else the exit
  // status Run would return.
  std::optional<int> Start(engine::Engine& engine);
  // One display frame (script inputs, events, fixed frames, drawing, presenting, waiting). False
  // once the app should stop.
  bool RunFrame();
  // Removes what Open installed and frees every SDL object. Also done by the destructor.
  void Close();

  // Draws the current state now, into the frame not yet presented.
  void DrawNow();
  // Writes the frame being drawn (drawn now if there is none yet) as a PNG of the whole window
  // (bars included), making the folders. False, with a log line, when it cannot.
  bool CapturePng(const std::string& path);
  // The whole drawable area, bars included.
  Pixels ReadPixels() { return platform::sdl::ReadPixels(_window.renderer()); }
  // The game's rectangle in drawable pixels (see GameRect).
  SDL_Rect gameRect() const { return _window.gameRect(); }

  void SetWindowSize(int width, int height);
  void ToggleFullscreen();
  // A rumble on the open gamepad, else a screen shake if `mayShake`.
  void Vibrate(bool mayShake = true);
  // The game stands still because the window is inactive.
  bool paused() const { return _paused; }
  // The screen shake is running.
  bool shaking() const { return _shaking; }

  bool isOpen() const { return _open; }
  SDL_Window* window() const { return _window.window(); }
  // The window layer: sizes and the mapping between window points and game screen pixels.
  const SdlWindow& gameWindow() const { return _window; }
  SDL_Renderer* renderer() const { return _window.renderer(); }
  SceneRenderer* scene() const { return _scene.get(); }
  SdlPlatform* sdlPlatform() const { return _platform; }
  // Fixed frames run by this app.
  int64_t ticks() const { return _ticks; }
  // Pictures presented, and display frames that kept the shown picture (at rest), so far.
  int64_t presents() const { return _presents; }
  int64_t keptFrames() const { return _keptFrames; }

  // Drawn frames of one unchanged picture before the window rests on it: the pictures and labels
  // of a new size settle into their exact-size rasters over the first frames they are drawn.
  static constexpr int kSettleFrames = 20;

 private:
  void ReadEvents();
  void UpdateScreenSize();
  int TicksDue();
  void Pace();
  // The script's actions at the current frame; false when one names what is not there (the run
  // then stops with exit status 2).
  bool PlayScriptInputs();
  void PlayScriptOutputs();
  // Pauses or resumes the game as the window's state asks.
  void FollowWindowState();
  bool SkipsUnchanged() const;
  // True when this display frame may keep the shown picture (see skipUnchanged).
  bool PictureUnchanged();

  Options _options;
  engine::Engine* _engine = nullptr;
  bool _open = false;
  bool _running = false;
  bool _ttfInit = false;
  SdlWindow _window;
  SdlEvents _events{_window};
  std::unique_ptr<Fonts> _fonts;
  std::unique_ptr<SceneRenderer> _scene;
  SdlPlatform* _platform = nullptr;  // owned by engine::Platform
  int _inputHook = 0;
  int _renderHook = 0;
  int _loadedHook = 0;

  bool _drawInHook = false;
  bool _drewThisFrame = false;
  bool _backBufferValid = false;
  bool _needRedraw = true;
  bool _keptThisFrame = false;
  uint64_t _shownLayout = 0;
  uint64_t _shownLook = 0;
  int _sameFrames = 0;
  int64_t _presents = 0;
  int64_t _keptFrames = 0;

  using Clock = std::chrono::steady_clock;
  Clock::time_point _lastTime;
  Clock::time_point _nextFrame;
  double _accumulator = 0.0;
  int64_t _ticks = 0;
  Clock::time_point _lastDrawn;
  Clock::time_point _shakeStart;
  bool _shaking = false;

  bool _paused = false;
  bool _pausing = false;  // paused since this display frame: one more fixed frame runs
  bool _scripted = false;
  ScriptPlayer _player;
  int _exitCode = 0;
  int _errorsLogged = 0;
};

}  // namespace platform::sdl
