/*
 * Checks delayed callbacks that are tied to a host component, on an engine stepped by hand. The
 * cases set scaled game time against real time, and try a zero delay, a host lost during the wait
 * and a null host. Counting callbacks write to locals captured by reference, so no frame may run
 * them after their case has returned.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "shell/Timer.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

// Adds nothing to Component; it only gives the timer a host to be bound to.
class Host : public Component {};

class TimerTest : public testsupport::EngineTest {
 protected:
  Host* host = GameObject::Create("host")->AddComponent<Host>();
};

TEST_F(TimerTest, RunsOnceAfterTheDelayOnItsHost) {
  int calls = 0;
  Timer::Schedule(host, 0.5f, [&] { ++calls; });
  EXPECT_EQ(Timer::behaviour.Get(), host);

  // 29 frames make about 0.483 s, just short of the delay; the next one completes 0.5 s.
  engine.RunFrames(29);
  EXPECT_EQ(calls, 0);
  engine.Tick();  // 30 frames of 1/60 s
  EXPECT_EQ(calls, 1);
  engine.RunSeconds(2.0);
  EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, TheDelayIsGameTime) {
  int calls = 0;
  Time::SetTimeScale(0.5f);
  Timer::Schedule(host, 0.5f, [&] { ++calls; });
  // At half speed 0.9 s is 0.45 s of game time, and the further 0.1 s brings it to 0.5 s.
  engine.RunSeconds(0.9);
  EXPECT_EQ(calls, 0);
  engine.RunSeconds(0.1);
  EXPECT_EQ(calls, 1);
  Time::SetTimeScale(1.0f);
}

TEST_F(TimerTest, TheRealtimeDelayRunsWhileTheGameIsPaused) {
  int calls = 0, gameCalls = 0;
  Time::SetTimeScale(0.0f);
  Timer::ScheduleRealtime(host, 0.5f, [&] { ++calls; });
  Timer::Schedule(host, 0.5f, [&] { ++gameCalls; });
  engine.RunSeconds(0.45);
  EXPECT_EQ(calls, 0);
  engine.RunSeconds(0.1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(gameCalls, 0) << "game time stands";
  Time::SetTimeScale(1.0f);
}

TEST_F(TimerTest, ADelayOfZeroRunsOnTheNextFrame) {
  // Scheduled from inside a frame, the way game code does it.
  struct Scheduler : Component {
    int64_t scheduledIn = -1;
    int64_t ranIn = -1;
    void Update() override {
      // Schedules once only. Without this the second frame would overwrite scheduledIn and spoil
      // the comparison with ranIn.
      if (scheduledIn >= 0) return;
      scheduledIn = Time::frameCount();
      Timer::Schedule(this, 0.0f, [this] { ranIn = Time::frameCount(); });
    }
  };
  auto* s = GameObject::Create("scheduler")->AddComponent<Scheduler>();
  engine.Tick();
  EXPECT_EQ(s->ranIn, -1) << "not in the frame that scheduled it";
  engine.Tick();
  EXPECT_EQ(s->ranIn, s->scheduledIn + 1);

  int calls = 0;
  Timer::Schedule(host, 0.0f, [&] { ++calls; });  // between frames
  EXPECT_EQ(calls, 0);
  engine.Tick();
  EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, AHostThatGoesAwayTakesTheCallbackWithIt) {
  enum class Gone { Destroyed, Deactivated };
  for (Gone gone : {Gone::Destroyed, Gone::Deactivated}) {
    auto* h = GameObject::Create("short-lived")->AddComponent<Host>();
    int calls = 0;
    Timer::Schedule(h, 1.0f, [&] { ++calls; });
    // The host is lost halfway through the delay. The next second passes the due time, and the
    // last one, after reactivation, shows that the callback was dropped and not merely held back.
    engine.RunSeconds(0.5);
    if (gone == Gone::Destroyed) {
      Destroy(h->gameObject());
    } else {
      h->gameObject()->SetActive(false);
    }
    engine.RunSeconds(1.0);
    if (gone == Gone::Deactivated) h->gameObject()->SetActive(true);
    engine.RunSeconds(1.0);
    EXPECT_EQ(calls, 0) << (gone == Gone::Destroyed ? "destroyed" : "deactivated");
  }
}

TEST_F(TimerTest, WithoutAHostNothingIsScheduled) {
  LogCapture log;
  // With a zero delay the two frames below would be enough to run the callback, had it been
  // scheduled.
  Timer::Schedule(nullptr, 0.0f, [] { FAIL() << "ran without a host"; });
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
  EXPECT_FALSE(Timer::behaviour);
  engine.RunFrames(2);
}

}  // namespace
