// A fixture that runs the real game headless: the game's scenes registered with a headless engine
// (see HeadlessEngine.h), a scene loaded by name, and the player's hands: taps on UI objects by
// name, keys and the back key, and what the screen says (the toast, the labels).
//
// Objects are named by path: "Play" is the first active object of that name, "Play/Icon" the child
// "Icon" of it, and so on down.
//
// Nothing a test plays through may log an error line, but for the lines it accepts (each once).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ports/Platform.h"
#include "support/HeadlessEngine.h"

namespace testsupport {

class GameTest : public ::testing::Test {
 protected:
  // The log stays off the console: the error check below reports what matters.
  GameTest() : headless(HeadlessOptions{0, false}) {}
  void SetUp() override;
  void TearDown() override;

  // Loads the scene at once and runs its first frame, so its objects have started and its
  // canvases are laid out for taps.
  void LoadScene(std::string_view name);
  std::string SceneName() { return eng.ActiveScene().name(); }

  // The object at `path` (see above); inactive objects only when asked. nullptr when none.
  engine::GameObject* Find(std::string_view path, bool includeInactive = false);
  // The component on the object at `path`, or nullptr.
  template <class T>
  T* FindComponent(std::string_view path, bool includeInactive = false) {
    engine::GameObject* go = Find(path, includeInactive);
    return go ? go->GetComponent<T>() : nullptr;
  }

  // Taps the middle of the UI object at `path` the way a finger does, through the UI's pointer
  // routing: whatever is drawn on top there takes the tap. True when the tap reached the widget
  // of that object (on it or on a parent) and the widget was interactable.
  bool Tap(std::string_view path);
  // Runs the handlers of the button or toggle at `path` directly, whatever covers it. False when
  // there is none or it is not interactable.
  bool Click(std::string_view path);

  // The back key (escape): down in one frame, up in the next.
  void PressBack() { headless.PressKey(engine::KeyCode::Escape); }
  void PressKey(engine::KeyCode key) { headless.PressKey(key); }

  // The message the toast banner shows now, or empty while it shows none.
  std::string ToastText();
  // The text of the label on the object at `path` (or the first one below it, hidden ones too).
  // Empty when there is none; a failure is added then.
  std::string LabelText(std::string_view path, bool includeInactive = false);

  // Runs frames until `done` holds; false when `maxSeconds` of frames pass first.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
    return headless.RunUntilSeconds(done, maxSeconds);
  }
  double now() { return eng.time(); }

  engine::LogCapture lines;
  // Error lines (their exact text) the test expects; TearDown lets each through once.
  std::vector<std::string> acceptedErrors;
  HeadlessEngine headless;
  engine::Engine& eng = headless.engine();
  engine::RecordingAudioBackend* audio = &headless.audio();
  engine::HeadlessPlatform* platform = &headless.platform();
};

}  // namespace testsupport
