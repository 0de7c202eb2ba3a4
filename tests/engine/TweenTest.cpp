/*
 * Drives tweens through time and checks the values they write, the callbacks they fire and whether
 * they are still alive afterwards. Most tests step whole frames of a sixtieth of a second, so a
 * one second tween takes 60 updates; others hand the manager a single step of their own. The
 * fixture's Linear helper tweens a shared `value` and counts into shared counters, so a test that
 * plays several cases has to reset them between cases. The later tests create, kill and complete
 * tweens from inside callbacks, while an update is still running.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/TweenTestSupport.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCreation.h"
#include "engine/tween/TweenManager.h"

using namespace engine;
using namespace engine::tweentest;

namespace {

TEST_F(TweenTest, ValueTweenStepsThroughEasedValuesAndEndsOnTheLastFrame) {
  std::vector<float> steps;
  TweenHandle handle =
      DOTweenFloat(2, 12, 1, [&](float v) { steps.push_back(v); }).OnComplete([&] { ++completes; });

  // The first update already moves the tween, so 30 frames give 30 steps and the start value 2 is
  // not among them: the first step is about 2.33.
  Run(30);
  ASSERT_EQ(steps.size(), 30u);
  // Tweens ease out (quad) unless told otherwise: 2 + 10 * 0.75 at half time.
  EXPECT_NEAR(steps.back(), 9.5f, 1e-3f);
  for (size_t i = 1; i < steps.size(); ++i)
    EXPECT_GT(steps[i], steps[i - 1]);

  // This makes 59 of 60 frames, one short of the end; the single frame after it must both write
  // the end value and complete.
  Run(29);
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(handle.IsActive());
  Run(1);
  // Compared exactly, because the last step has to be the end value itself and not an eased result
  // close to it.
  EXPECT_EQ(steps.back(), 12.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(handle.IsActive());

  Run(10);
  EXPECT_EQ(steps.size(), 60u);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, OvershootingFrameLandsExactlyOnTheEndValueOnce) {
  value = 0.1f;
  Linear(0.3f, 0.25f).SetEase(Ease::OutBounce);
  // The first argument is scaled time, the second unscaled. Five seconds on a 0.25 second tween
  // overshoots it 20 times over, yet it may complete and be killed only once.
  tweens.Update(5.0f, 5.0f);
  EXPECT_EQ(value, 0.3f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);
  tweens.Update(1.0f, 1.0f);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, StartValueIsReadAfterTheDelay) {
  value = 0;
  Linear(10, 1).SetDelay(0.5f);
  RunSeconds(0.25f);
  EXPECT_EQ(value, 0.0f);  // untouched while waiting
  value = 4;               // moved by someone else before the tween starts
  // One second has now passed, 0.5 of it delay. Half way from 4 to 10 is 7; a start read at
  // creation would have given 5.
  RunSeconds(0.75f);       // 0.5 s into the tween
  EXPECT_NEAR(value, 7.0f, 1e-3f);
  RunSeconds(0.5f);
  EXPECT_EQ(value, 10.0f);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, RelativeEndIsAddedToTheStart) {
  value = 10;
  Linear(5, 1).SetRelative();
  value = 20;  // the start is read at the first update, not at creation
  RunSeconds(1);
  // 20 + 5 = 25; a start taken at creation would end at 15.
  EXPECT_EQ(value, 25.0f);
}

// One run of a one second linear tween from 0 to 10. A loop count of -1 means endless, and
// `expected` is the value after `seconds` of play. With Yoyo, 1.25 s is a quarter of the way back
// from 10, so 7.5; with Incremental the second loop starts at 10, so 12.5. Two Yoyo loops end back
// at 0, three end at 10.
struct LoopCase {
  int loops;
  LoopType type;
  float seconds;
  float expected;
  bool completed;
};

TEST_F(TweenTest, LoopsRestartPingPongAndAccumulate) {
  const LoopCase cases[] = {
      {2, LoopType::Restart, 1.25f, 2.5f, false},
      {2, LoopType::Restart, 2.5f, 10.0f, true},
      {2, LoopType::Yoyo, 1.25f, 7.5f, false},
      {2, LoopType::Yoyo, 2.5f, 0.0f, true},
      {3, LoopType::Yoyo, 3.5f, 10.0f, true},
      {2, LoopType::Incremental, 1.25f, 12.5f, false},
      {2, LoopType::Incremental, 2.5f, 20.0f, true},
      {-1, LoopType::Restart, 10.25f, 2.5f, false},
      {-1, LoopType::Yoyo, 11.25f, 7.5f, false},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.loops << " loops, type " << static_cast<int>(c.type)
                                    << ", " << c.seconds << " s");
    // Cases that stop before completion leave a live tween behind, which would go on writing
    // `value` during the next case.
    tweens.KillAll();
    value = 0;
    completes = 0;
    TweenHandle h = Linear(10, 1).SetLoops(c.loops, c.type);
    RunSeconds(c.seconds);
    EXPECT_NEAR(value, c.expected, 1e-3f);
    EXPECT_EQ(completes, c.completed ? 1 : 0);
    EXPECT_EQ(h.IsActive(), !c.completed);
  }
}

TEST_F(TweenTest, LongFrameSkipsWholeLoops) {
  Linear(10, 1).SetLoops(4, LoopType::Yoyo);
  // One step passes two whole loops and lands a quarter into the third, which runs forwards again:
  // 2.5. The fourth loop is still to come, so nothing completes.
  tweens.Update(2.25f, 2.25f);
  EXPECT_NEAR(value, 2.5f, 1e-4f);
  EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, UnscaledTweensPlayWhileTimeIsStopped) {
  float scaled = 0, unscaled = 0;
  To([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 1);
  To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 1).SetUpdate(true);
  // Scaled time stands still while unscaled time advances by a full second, so only the tween set
  // to unscaled time ends and the other stays active at its start.
  for (int i = 0; i < 60; ++i)
    tweens.Update(0.0f, kFixedStep);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_EQ(unscaled, 1.0f);
  EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST_F(TweenTest, KillStopsInPlaceOrCompletes) {
  struct Case {
    bool complete;
    float expected;
    int completes;
  };
  for (Case c : {Case{false, 5.0f, 0}, Case{true, 10.0f, 1}}) {
    SCOPED_TRACE(c.complete);
    value = 0;
    completes = kills = 0;
    TweenHandle h = Linear(10, 1);
    RunSeconds(0.5f);
    h.Kill(c.complete);
    EXPECT_NEAR(value, c.expected, 1e-3f);
    EXPECT_EQ(completes, c.completes);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(h.IsActive());
    // A second more of play shows that the killed tween writes nothing further and does not report
    // its kill again.
    RunSeconds(1);
    EXPECT_NEAR(value, c.expected, 1e-3f);
    EXPECT_EQ(kills, 1);
  }
}

TEST_F(TweenTest, CompleteBeforeTheFirstUpdateReadsTheStartAndEndsAllLoops) {
  value = 3;
  Tween& t = Linear(10, 1).SetLoops(3, LoopType::Yoyo).SetDelay(2);
  // Neither the start has been read nor the delay served at this point. Three Yoyo loops finish on
  // the far end, hence 10 and not 3.
  t.Complete();
  EXPECT_EQ(value, 10.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());

  value = 3;
  TweenHandle endless = Linear(10, 1).SetLoops(-1);
  endless.Complete();  // an endless tween has no end to jump to
  EXPECT_TRUE(endless.IsActive());
  // Asking for completion still kills an endless tween but does not complete it, so the count
  // stays at the 1 left by the first tween.
  endless.Kill(true);
  EXPECT_FALSE(endless.IsActive());
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KillTweensOfMatchesTheTargetOnly) {
  // Only the addresses matter: they serve as targets to match.
  int a = 0, b = 0;
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    tweens.KillAll();
    value = 0;
    completes = 0;
    Linear(10, 1).SetTarget(&a);
    float second = 0, other = 0;
    To([&] { return second; }, [&](float v) { second = v; }, 10, 1).SetTarget(&a).OnComplete([&] {
      ++completes;
    });
    To([&] { return other; }, [&](float v) { other = v; }, 10, 1).SetTarget(&b);
    NewSequence().AppendInterval(1).SetTarget(&a).OnComplete([&] { ++completes; });
    RunSeconds(0.5f);

    // The count covers both tweens and the sequence set to this target, and each of the three has
    // its own completion callback.
    EXPECT_EQ(KillTweensOf(&a, complete), 3);
    EXPECT_EQ(tweens.ActiveCount(), 1);
    EXPECT_EQ(completes, complete ? 3 : 0);
    EXPECT_EQ(value, complete ? 10.0f : 5.0f);
    // The tween with the other target must reach its end on time, untouched by the kill.
    RunSeconds(0.5f);
    EXPECT_EQ(other, 10.0f);
  }
}

TEST_F(TweenTest, CallbacksMayCreateAndKillTweens) {
  float chained = 0;
  // Empty for now. The callback below captures the handle by reference, so it sees the tween
  // assigned later, before the first update runs.
  TweenHandle victim;
  // Completing starts a follow-up, and kills a tween that comes later in the update.
  Linear(10, 0.5f).OnComplete([&] {
    ++completes;
    To([&] { return chained; }, [&](float v) { chained = v; }, 1, 0.5f);
    victim.Kill();
  });
  float victimValue = 0;
  victim = To([&] { return victimValue; }, [&](float v) { victimValue = v; }, 100, 1)
               .SetEase(Ease::Linear);
  // A tween that kills itself from its own update, and one that completes itself.
  std::vector<float> selfKilled;
  TweenHandle selfKill;
  selfKill = DOTweenFloat(0, 1, 1, [&](float v) {
    selfKilled.push_back(v);
    // With the default ease the eighth step is about 0.249 and the ninth about 0.278, so the ninth
    // is the last one recorded.
    if (v > 0.25f) selfKill.Kill();
  });
  TweenHandle selfComplete;
  int selfCompletes = 0;
  float completedValue = 0;
  selfComplete = DOTweenFloat(0, 1, 1, [&](float v) {
                   completedValue = v;
                   // Completing writes the end value through this same setter, which calls
                   // Complete again from within; the completion callback must still fire once.
                   selfComplete.Complete();
                 }).OnComplete([&] { ++selfCompletes; });

  RunSeconds(0.5f);
  EXPECT_EQ(value, 10.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(victim.IsActive());
  // Killed before its turn in the 30th update: its last step was the 29th.
  EXPECT_NEAR(victimValue, 100.0f * 29 / 60, 1e-3f);
  EXPECT_EQ(chained, 0.0f);  // a tween made in a callback starts next frame
  EXPECT_GT(selfKilled.back(), 0.25f);
  EXPECT_FALSE(selfKill.IsActive());
  EXPECT_EQ(completedValue, 1.0f);
  EXPECT_EQ(selfCompletes, 1);

  size_t selfKilledSteps = selfKilled.size();
  // The follow-up tween gets its full 30 frames here, because it did not advance in the update
  // that created it.
  RunSeconds(0.5f);
  EXPECT_EQ(chained, 1.0f);
  EXPECT_EQ(selfKilled.size(), selfKilledSteps);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, OnCompleteMayKillEverythingAndRestartItself) {
  // Lasts far longer than the test runs, so only KillAll can end it.
  TweenHandle other = Linear(5, 10);
  int restarts = 0;
  std::function<void()> again = [&] {
    // Kills the tween whose callback is running as well. It has to come before the next tween is
    // created, or that one would die too.
    tweens.KillAll();
    if (++restarts < 3) DOTweenFloat(0, 1, 0.1f, [](float) {}).OnComplete(again);
  };
  DOTweenFloat(0, 1, 0.1f, [](float) {}).OnComplete(again);
  RunSeconds(1);
  EXPECT_EQ(restarts, 3);
  EXPECT_FALSE(other.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

}  // namespace
