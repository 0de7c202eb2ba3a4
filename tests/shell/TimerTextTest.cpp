/*
 * Checks a clock component that writes its value into a text label and moves it by one each
 * second, up or down. The fixture puts both on one object but runs no frame, so a case can set
 * fields before StartClock; the cases that read the text start the clock first. Run begins the
 * stepping, Stop or disabling ends it, and completions counts the calls of the completion
 * callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"
#include "shell/TimerText.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

class TimerTextTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    GameObject* go = GameObject::Create("clock");
    label = go->AddComponent<TextLabel>();
    clock = go->AddComponent<TimerText>();
    clock->onCountDownComplete = [this] { ++completions; };
  }
  // Lets the clock start (it takes its label then).
  void StartClock() { engine.Tick(); }

  TextLabel* label = nullptr;
  TimerText* clock = nullptr;
  int completions = 0;
};

TEST_F(TimerTextTest, ACountdownFromThreeCallsBackAfterFourSeconds) {
  clock->countUp = false;
  clock->timeValue = 3;
  StartClock();
  EXPECT_EQ(label->text, "00:03");

  clock->Run();
  std::vector<std::string> shown{label->text};
  // Splitting each second into 59 frames and one pins the step to its exact frame: the text
  // changes at frames 60, 120 and 180 after Run, and the callback comes at frame 240.
  for (int second = 1; second <= 3; ++second) {
    engine.RunFrames(59);
    EXPECT_EQ(label->text, shown.back()) << "a second is not over yet";
    engine.Tick();
    shown.push_back(label->text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"00:03", "00:02", "00:01", "00:00"}));

  engine.RunFrames(59);
  EXPECT_EQ(completions, 0);
  engine.Tick();
  EXPECT_EQ(completions, 1) << "one second after showing 00:00";

  engine.RunSeconds(3.0);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(clock->timeValue, 0);
  EXPECT_EQ(label->text, "00:00");
}

TEST_F(TimerTextTest, RunWithNothingToCountCallsBackAtOnce) {
  for (bool countUp : {true, false}) {
    completions = 0;
    clock->countUp = countUp;
    clock->timeValue = 0;
    // On the first pass Run is called before the clock has had any frame, and the callback must
    // still come before Run returns.
    clock->Run();
    EXPECT_EQ(completions, 1) << "countUp " << countUp;
    // A clock that did tick would stand at 2 or -2 after these two seconds.
    engine.RunSeconds(2.0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(clock->timeValue, 0) << "it does not tick";
  }
}

TEST_F(TimerTextTest, SetTimeHasAFloorButAddTimeDoesNot) {
  StartClock();
  clock->SetTime(-5);
  EXPECT_EQ(clock->timeValue, 0);
  EXPECT_EQ(label->text, "00:00");

  clock->countUp = false;
  clock->SetTime(2);
  clock->Run();
  // 2 - 5 gives -3, so the value jumps past zero without landing on it. One step makes -4 and ten
  // more make -14; being below zero does not count as complete.
  clock->AddTime(-5);
  EXPECT_EQ(clock->timeValue, -3);
  EXPECT_EQ(label->text, "00:-03");

  engine.RunSeconds(1.0);
  EXPECT_EQ(label->text, "00:-04");
  engine.RunSeconds(10.0);
  EXPECT_EQ(clock->timeValue, -14) << "the countdown goes on below zero";
  EXPECT_EQ(completions, 0) << "and never calls back";
}

TEST_F(TimerTextTest, ClockTextForms) {
  StartClock();
  struct Case {
    int value;
    bool hour, minute, second;
    const char* text;
  };
  // 90061 is 86400 + 3600 + 60 + 1, hence 01:01:01, and 3725 is 1 h 2 min 5 s. Hours show only
  // together with minutes: with minutes off, the text falls back to minutes and seconds. Negative
  // values carry the sign in each nonzero part, as division truncates towards zero.
  const Case cases[] = {
      {90061, true, true, true, "01:01:01"},  // whole days dropped
      {3725, false, true, true, "02:05"},    {3725, true, true, false, "01:02"},
      {3725, true, false, true, "02:05"},    {3725, false, false, false, "02:05"},
      {59, true, true, true, "00:00:59"},    {-3725, true, true, true, "-01:-02:-05"},
      {-3, false, true, true, "00:-03"},
  };
  for (const Case& c : cases) {
    clock->showHour = c.hour;
    clock->showMinute = c.minute;
    clock->showSecond = c.second;
    clock->timeValue = c.value;
    // The fields are set directly and no clock is running, so the label is refreshed by hand.
    clock->UpdateText();
    EXPECT_EQ(label->text, c.text)
        << c.value << " h" << c.hour << " m" << c.minute << " s" << c.second;
  }
}

TEST_F(TimerTextTest, CountingUpNeverEnds) {
  clock->timeValue = 58;
  // Has to be set before StartClock, whose frame then also starts the counting; 58 plus two steps
  // is 60, shown as 01:00.
  clock->runOnStart = true;
  StartClock();
  engine.RunSeconds(2.0);
  EXPECT_EQ(label->text, "01:00");
  engine.RunSeconds(100.0);
  EXPECT_EQ(clock->timeValue, 160);
  EXPECT_EQ(completions, 0);
}

TEST_F(TimerTextTest, StopThenRunKeepsOneStepPerSecond) {
  clock->timeValue = 10;
  StartClock();
  clock->Run();
  engine.RunSeconds(0.5);
  clock->Stop();
  // The first task would have stepped at 1.0 s. The new one starts at 0.5 s and steps at 1.5 s and
  // 2.5 s, so the value is still 10 at 1.0 s; a surviving old task would show 11 there.
  clock->Run();  // before the old task's next step
  engine.RunSeconds(0.5);
  EXPECT_EQ(clock->timeValue, 10) << "the stopped task took no step";
  engine.RunSeconds(0.5);
  EXPECT_EQ(clock->timeValue, 11);
  engine.RunSeconds(1.0);
  EXPECT_EQ(clock->timeValue, 12);
}

TEST_F(TimerTextTest, DisablingStopsTheClockUntilItIsRunAgain) {
  clock->countUp = false;
  clock->timeValue = 1;
  StartClock();
  clock->Run();
  clock->SetEnabled(false);
  clock->SetEnabled(true);
  engine.RunSeconds(5.0);
  EXPECT_EQ(clock->timeValue, 1);
  EXPECT_EQ(completions, 0);

  clock->Run();
  // One second takes the value from 1 to 0, and a second one leads to the callback.
  engine.RunSeconds(2.0);
  EXPECT_EQ(completions, 1);
}

}  // namespace
