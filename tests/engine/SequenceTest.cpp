#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/TweenTestSupport.h"
#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCreation.h"
#include "engine/tween/TweenManager.h"

using namespace engine;
using namespace engine::tweentest;

namespace {

TEST_F(TweenTest, SequencePlacesAppendJoinInsertIntervalAndCallbacks) {
  float a = 0, b = 0, c = 0;
  bool bTouched = false;
  std::vector<std::string> calls;
  Sequence& s = NewSequence();
  s.Append(To([&] { return a; }, [&](float v) { a = v; }, 1, 1).SetEase(Ease::Linear))
      .AppendInterval(0.5f)
      .AppendCallback([&] { calls.push_back("1.5"); })
      .Append(To([&] { return b; },
                 [&](float v) {
                   b = v;
                   bTouched = true;
                 },
                 1, 1)
                  .SetEase(Ease::Linear))
      .Join(To([&] { return c; }, [&](float v) { c = v; }, 1, 0.5f).SetEase(Ease::Linear))
      .InsertCallback(0.25f, [&] { calls.push_back("0.25"); })
      .OnComplete([&] { ++completes; });
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  EXPECT_EQ(tweens.ActiveCount(), 1);  // the nested tweens are the sequence's

  RunSeconds(0.5f);
  EXPECT_NEAR(a, 0.5f, 1e-3f);
  EXPECT_FALSE(bTouched);
  EXPECT_EQ(calls, std::vector<std::string>{"0.25"});

  RunSeconds(0.75f);  // 1.25: in the interval
  EXPECT_EQ(a, 1.0f);
  EXPECT_FALSE(bTouched);
  EXPECT_EQ(calls.size(), 1u);

  RunSeconds(0.5f);  // 1.75
  EXPECT_NEAR(b, 0.25f, 1e-3f);
  EXPECT_NEAR(c, 0.5f, 1e-3f);
  EXPECT_EQ(calls, (std::vector<std::string>{"0.25", "1.5"}));

  RunSeconds(0.75f);  // 2.5
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(c, 1.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

// Two tweens of one value in a row: the second starts from where the first ended, and loops
// rewind both to the very start.
TEST_F(TweenTest, SequenceChainsStartValuesAndLoops) {
  struct Case {
    LoopType type;
    float seconds;
    float expected;
    int callbacks;
  };
  const Case cases[] = {
      {LoopType::Restart, 1.5f, 15.0f, 1},
      {LoopType::Restart, 2.5f, 5.0f, 2},  // second loop, from 0 again
      {LoopType::Yoyo, 3.5f, 5.0f, 1},     // coming back: at 0.5 of the timeline
      {LoopType::Yoyo, 4.5f, 0.0f, 2},     // back at the start; the callback fired backwards
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " at " << c.seconds);
    tweens.KillAll();
    value = 0;
    completes = 0;
    int callbacks = 0;
    NewSequence()
        .Append(Linear(10, 1))
        .InsertCallback(0, [&] { ++callbacks; })
        .Append(Linear(20, 1))
        .SetLoops(2, c.type);
    RunSeconds(c.seconds);
    EXPECT_NEAR(value, c.expected, 1e-3f);
    EXPECT_EQ(callbacks, c.callbacks);
  }
}

// A looping sequence inside a looping sequence plays all its loops in every loop of the outer.
TEST_F(TweenTest, NestedLoopingSequenceReplaysInEveryOuterLoop) {
  int innerStarts = 0;
  Sequence& inner =
      NewSequence().InsertCallback(0, [&] { ++innerStarts; }).Append(Linear(10, 0.5f)).SetLoops(2);
  NewSequence().Append(inner).SetLoops(2).OnComplete([&] { ++completes; });
  RunSeconds(1.25f);
  EXPECT_NEAR(value, 5.0f, 1e-3f);
  EXPECT_EQ(innerStarts, 3);
  RunSeconds(0.75f);
  EXPECT_EQ(innerStarts, 4);
  EXPECT_EQ(value, 10.0f);
  EXPECT_EQ(completes, 4 + 1);  // the innermost tween once per inner loop, then the outer
}

TEST_F(TweenTest, EndlessSequenceNeverCompletesAndKillsItsTweensWithIt) {
  int loops = 0;
  TweenHandle s = NewSequence()
                      .Append(Linear(10, 0.5f))
                      .AppendCallback([&] { ++loops; })
                      .SetLoops(-1)
                      .OnComplete([&] { ++completes; });
  RunSeconds(5.25f);
  EXPECT_EQ(loops, 10);
  EXPECT_NEAR(value, 5.0f, 1e-3f);
  EXPECT_EQ(completes, 10);  // the nested tween completes every loop
  EXPECT_TRUE(s.IsActive());
  s.Kill();
  EXPECT_EQ(kills, 1);
  RunSeconds(1);
  EXPECT_NEAR(value, 5.0f, 1e-3f);
}

TEST_F(TweenTest, SequenceRefusesTweensThatAlreadyRan) {
  LogCapture log;
  Tween& running = Linear(10, 1);
  Run(1);
  Sequence& s = NewSequence().Append(running);
  EXPECT_EQ(s.Duration(), 0.0f);
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
  Run(59);
  EXPECT_EQ(value, 10.0f);  // still runs on its own
  Sequence& started = NewSequence().AppendInterval(1);
  Run(1);
  started.Append(Linear(0, 1));
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 2);
  EXPECT_EQ(started.Duration(), 1.0f);

  // Sequences nest, unless one would end up inside itself.
  value = 0;
  Sequence& inner = NewSequence().Append(Linear(5, 1));
  Sequence& outer = NewSequence().AppendInterval(0.5f).Append(inner);
  inner.Append(outer);
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 3);
  EXPECT_EQ(outer.Duration(), 1.5f);
  TweenHandle outerHandle = outer;
  RunSeconds(1.5f);
  EXPECT_EQ(value, 5.0f);
  EXPECT_FALSE(outerHandle.IsActive());
}

}  // namespace
