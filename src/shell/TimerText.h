// A clock label that counts whole seconds up or down, one step per second of game time, and can
// call back when a countdown ends. It writes into the TextLabel on its own object.
//
// Clock text: timeValue split into hours (0..23, whole days dropped), minutes and seconds, each
// written with at least two digits (a negative part as "-" and two digits, e.g. "00:-03"):
//   showHour, showMinute and showSecond  -> "hh:mm:ss"
//   showHour and showMinute only          -> "hh:mm"
//   anything else                         -> "mm:ss"
//
// Running: Run shows the value and waits a second; then counting up adds 1, counting down calls
// onCountDownComplete and stops if the value is exactly 0, else subtracts 1; and so on. A countdown
// from N thus shows N..0 and calls back N + 1 seconds after Run; one pushed below 0 by AddTime
// goes on downwards and never calls back. At most one ticking task runs at a time.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {
class TextLabel;
}

class TimerText : public engine::Component {
 public:
  bool countUp = true;
  bool runOnStart = false;
  int timeValue = 0;
  bool showHour = false;
  bool showMinute = true;
  bool showSecond = true;
  // Called when a countdown ends, or when Run finds nothing to count (timeValue <= 0).
  std::function<void()> onCountDownComplete;

  // Takes the label on this object, shows the value and runs if runOnStart. Without a label the
  // clock logs one warning and writes nowhere.
  void Start() override;
  // Stops ticking (the same as Stop).
  void OnDisable() override;

  // Starts ticking unless already running; with timeValue <= 0 it calls onCountDownComplete at
  // once instead (in either direction) and does not run.
  void Run();
  // Stops ticking without a further step or callback.
  void Stop();
  // Sets the value (negative values become 0) and shows it.
  void SetTime(int value);
  // Adds to the value, with no lower bound, and shows it.
  void AddTime(int value);
  // Writes the clock text of timeValue into the label.
  void UpdateText();

  // The clock text of `value` in this clock's display form.
  std::string ClockText(int value) const;

 private:
  engine::Task Ticking();

  bool isRunning = false;
  engine::Ref<engine::TextLabel> textUI;
  engine::TaskHandle _ticking;
};
