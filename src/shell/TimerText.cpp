#include "shell/TimerText.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UI.h"

namespace {

// At least two digits; the sign goes before the padding ("-03", not "-3").
std::string TwoDigits(int part) {
  std::string digits = std::to_string(std::abs(part));
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return part < 0 ? "-" + digits : digits;
}

// The clock saturates at the int limits rather than overflow.
int ClampedSum(int value, int64_t delta) {
  int64_t sum = static_cast<int64_t>(value) + delta;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

}  // namespace

void TimerText::Start() {
  textUI = gameObject()->GetComponent<engine::TextLabel>();
  if (!textUI) engine::Log::Warning("TimerText on \"" + gameObject()->name() + "\" has no label");
  UpdateText();
  if (runOnStart) Run();
}

void TimerText::OnDisable() {
  Stop();
}

void TimerText::Run() {
  if (isRunning) return;
  if (timeValue > 0) {
    isRunning = true;
    _ticking = StartTask(Ticking());
  } else if (onCountDownComplete) {
    onCountDownComplete();
  }
}

void TimerText::Stop() {
  isRunning = false;
  // Stopping the task itself, not only clearing the flag, keeps a Stop followed by Run before
  // the old task's next step from leaving two tasks ticking.
  StopTask(_ticking);
}

void TimerText::SetTime(int value) {
  timeValue = value < 0 ? 0 : value;
  UpdateText();
}

void TimerText::AddTime(int value) {
  timeValue = ClampedSum(timeValue, value);
  UpdateText();
}

void TimerText::UpdateText() {
  if (engine::TextLabel* label = textUI.Get()) label->text = ClockText(timeValue);
}

std::string TimerText::ClockText(int value) const {
  const int hours = value / 3600 % 24;
  const int minutes = value / 60 % 60;
  const int seconds = value % 60;
  if (showHour && showMinute && showSecond)
    return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
  if (showHour && showMinute) return TwoDigits(hours) + ":" + TwoDigits(minutes);
  return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

engine::Task TimerText::Ticking() {
  while (isRunning) {
    UpdateText();
    co_await engine::WaitForSeconds{1.0f};
    if (!isRunning) break;
    if (countUp) {
      timeValue = ClampedSum(timeValue, 1);
    } else if (timeValue == 0) {
      if (onCountDownComplete) onCountDownComplete();
      isRunning = false;
      break;
    } else {
      timeValue = ClampedSum(timeValue, -1);
    }
  }
}
