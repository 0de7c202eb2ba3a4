#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/UI.h"

using namespace engine;

namespace {

int Frames(float seconds) {
  return static_cast<int>(std::lround(seconds / kFixedStep));
}

// Tweens without scene objects, driven by a manager of their own.
class TweenTest : public ::testing::Test {
 protected:
  void Run(int frames) {
    for (int i = 0; i < frames; ++i)
      tweens.Update(kFixedStep, kFixedStep);
  }
  void RunSeconds(float seconds) { Run(Frames(seconds)); }

  TweenManager tweens;
  float value = 0.0f;
  int completes = 0;
  int kills = 0;
  // A linear tween of `value` to `to`, counting its completions and kills.
  Tween& Linear(float to, float duration) {
    return To([this] { return value; }, [this](float v) { value = v; }, to, duration)
        .SetEase(Ease::Linear)
        .OnComplete([this] { ++completes; })
        .OnKill([this] { ++kills; });
  }
};

TEST_F(TweenTest, ValueTweenStepsThroughEasedValuesAndEndsOnTheLastFrame) {
  std::vector<float> steps;
  TweenHandle handle =
      DOTweenFloat(2, 12, 1, [&](float v) { steps.push_back(v); }).OnComplete([&] { ++completes; });

  Run(30);
  ASSERT_EQ(steps.size(), 30u);
  // Tweens ease out (quad) unless told otherwise: 2 + 10 * 0.75 at half time.
  EXPECT_NEAR(steps.back(), 9.5f, 1e-3f);
  for (size_t i = 1; i < steps.size(); ++i)
    EXPECT_GT(steps[i], steps[i - 1]);

  Run(29);
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(handle.IsActive());
  Run(1);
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
  EXPECT_EQ(value, 25.0f);
}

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
  tweens.Update(2.25f, 2.25f);
  EXPECT_NEAR(value, 2.5f, 1e-4f);
  EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, UnscaledTweensPlayWhileTimeIsStopped) {
  float scaled = 0, unscaled = 0;
  To([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 1);
  To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 1).SetUpdate(true);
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
    RunSeconds(1);
    EXPECT_NEAR(value, c.expected, 1e-3f);
    EXPECT_EQ(kills, 1);
  }
}

TEST_F(TweenTest, CompleteBeforeTheFirstUpdateReadsTheStartAndEndsAllLoops) {
  value = 3;
  Tween& t = Linear(10, 1).SetLoops(3, LoopType::Yoyo).SetDelay(2);
  t.Complete();
  EXPECT_EQ(value, 10.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());

  value = 3;
  TweenHandle endless = Linear(10, 1).SetLoops(-1);
  endless.Complete();  // an endless tween has no end to jump to
  EXPECT_TRUE(endless.IsActive());
  endless.Kill(true);
  EXPECT_FALSE(endless.IsActive());
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KillTweensOfMatchesTheTargetOnly) {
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

    EXPECT_EQ(KillTweensOf(&a, complete), 3);
    EXPECT_EQ(tweens.ActiveCount(), 1);
    EXPECT_EQ(completes, complete ? 3 : 0);
    EXPECT_EQ(value, complete ? 10.0f : 5.0f);
    RunSeconds(0.5f);
    EXPECT_EQ(other, 10.0f);
  }
}

TEST_F(TweenTest, CallbacksMayCreateAndKillTweens) {
  float chained = 0;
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
    if (v > 0.25f) selfKill.Kill();
  });
  TweenHandle selfComplete;
  int selfCompletes = 0;
  float completedValue = 0;
  selfComplete = DOTweenFloat(0, 1, 1, [&](float v) {
                   completedValue = v;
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
  RunSeconds(0.5f);
  EXPECT_EQ(chained, 1.0f);
  EXPECT_EQ(selfKilled.size(), selfKilledSteps);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, OnCompleteMayKillEverythingAndRestartItself) {
  TweenHandle other = Linear(5, 10);
  int restarts = 0;
  std::function<void()> again = [&] {
    tweens.KillAll();
    if (++restarts < 3) DOTweenFloat(0, 1, 0.1f, [](float) {}).OnComplete(again);
  };
  DOTweenFloat(0, 1, 0.1f, [](float) {}).OnComplete(again);
  RunSeconds(1);
  EXPECT_EQ(restarts, 3);
  EXPECT_FALSE(other.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

// ---------------------------------------------------------------- sequences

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

// ---------------------------------------------------------------- scene objects

class TweenSceneTest : public ::testing::Test {
 protected:
  Engine engine;
};

void ExpectNear(Vector2 a, Vector2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST_F(TweenSceneTest, MovesAndScalesInWorldAndLocalSpace) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", &parent->transform());
  parent->transform().SetPosition({10, 0});
  parent->transform().SetLocalScale(2);
  Transform& t = child->transform();
  t.SetLocalPosition({1, 1});

  DOMove(t, {20, 5}, 1).SetEase(Ease::Linear);
  engine.RunSeconds(0.5f);
  ExpectNear(t.position(), {16, 3.5f});  // from (12, 2)
  engine.RunSeconds(0.5f);
  EXPECT_EQ(t.position(), Vector2(20, 5));

  DOLocalMoveX(t, 3, 1);
  DOScale(t, {2, 4}, 1);
  engine.RunSeconds(1);
  ExpectNear(t.localPosition(), {3, 2.5f});  // y keeps the local value the world move left
  EXPECT_EQ(t.localScale(), Vector2(2, 4));
  DOScale(t, 0.5f, 0.5f);
  DOMoveY(t, -2, 0.5f);
  engine.RunSeconds(0.5f);
  EXPECT_EQ(t.localScale(), Vector2(0.5f, 0.5f));
  ExpectNear(t.position(), {16, -2});
}

TEST_F(TweenSceneTest, RotatesTheShortWayBeyondAFullTurnOrByAnAmount) {
  struct Case {
    const char* what;
    bool world;
    float from;
    float to;
    RotateMode mode;
    float half;
    float end;
  };
  const Case cases[] = {
      {"350 to 10 goes up through 360", false, 350, 10, RotateMode::Fast, 360, 370},
      {"10 to 350 goes down through 0", false, 10, 350, RotateMode::Fast, 0, -10},
      {"many turns read in one turn", false, 1070, 10, RotateMode::Fast, 360, 370},
      {"negative angle read in one turn", false, -30, 40, RotateMode::Fast, 365, 400},
      {"a wheel spin", false, 90, 45 * 3 - 2520, RotateMode::FastBeyond360, -1147.5f, -2385},
      {"add a segment", false, 30, 90, RotateMode::LocalAxisAdd, 75, 120},
      {"world, short way", true, 350, 10, RotateMode::Fast, 360, 370},
      {"world, add", true, 10, -40, RotateMode::WorldAxisAdd, -10, -30},
  };
  auto* parent = GameObject::Create("parent");
  parent->transform().SetLocalRotation(30);
  auto* child = GameObject::Create("child", &parent->transform());
  Transform& t = child->transform();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto angle = [&] { return c.world ? t.rotation() : t.localRotation(); };
    c.world ? t.SetRotation(c.from) : t.SetLocalRotation(c.from);
    (c.world ? DORotate(t, c.to, 1, c.mode) : DOLocalRotate(t, c.to, 1, c.mode))
        .SetEase(Ease::Linear);
    engine.RunSeconds(0.5f);
    EXPECT_NEAR(angle(), c.half, 1e-2f);
    engine.RunSeconds(0.5f);
    EXPECT_NEAR(angle(), c.end, 1e-3f);
    EXPECT_EQ(engine.tweens().ActiveCount(), 0);
  }
}

TEST_F(TweenSceneTest, FadesWidgetsAndAnyAlpha) {
  auto* go = GameObject::Create("ui");
  auto* image = go->AddComponent<Image>();
  auto* label = go->AddComponent<TextLabel>();
  float groupAlpha = 1;
  DOFade(*image, 0, 1).SetEase(Ease::Linear);
  DOFade(*label, 0.5f, 1).SetEase(Ease::Linear);
  DOFade([&] { return groupAlpha; }, [&](float a) { groupAlpha = a; }, go, 0.25f, 1);
  engine.RunSeconds(0.5f);
  EXPECT_NEAR(image->color.a, 0.5f, 1e-3f);
  EXPECT_NEAR(label->color.a, 0.75f, 1e-3f);
  EXPECT_EQ(image->color.r, 1.0f);

  // Fades are keyed by what they fade.
  EXPECT_EQ(KillTweensOf(image, true), 1);
  EXPECT_EQ(image->color.a, 0.0f);
  EXPECT_EQ(KillTweensOf(go), 1);
  engine.RunSeconds(0.5f);
  EXPECT_EQ(label->color.a, 0.5f);
  EXPECT_LT(groupAlpha, 1.0f);
  EXPECT_GT(groupAlpha, 0.25f);
}

TEST_F(TweenSceneTest, ColourTweenReachesTheEndColour) {
  auto* go = GameObject::Create("ui");
  auto* image = go->AddComponent<Image>();
  Color end = Color::FromBytes(255, 128, 0, 64);
  To([&] { return image->color; }, [&](Color c) { image->color = c; }, end, 1)
      .SetLink(image)
      .SetEase(Ease::InOutCirc);
  engine.RunSeconds(0.5f);
  EXPECT_NEAR(image->color.g, (1.0f + end.g) / 2, 1e-3f);
  engine.RunSeconds(0.5f);
  EXPECT_EQ(image->color, end);
}

TEST_F(TweenSceneTest, TweensDieSilentlyWithTheirObject) {
  auto* go = GameObject::Create("go");
  auto* other = GameObject::Create("other");
  auto* image = other->AddComponent<Image>();
  int callbacks = 0;
  auto count = [&] { ++callbacks; };
  DOMove(go->transform(), {5, 5}, 1).OnUpdate(count).OnComplete(count).OnKill(count);
  DOFade(*image, 0, 1).SetDelay(0.5f).OnKill(count);
  // In a sequence the dead object's tween drops out and the rest plays on.
  float rest = 0;
  NewSequence()
      .Append(DOLocalRotate(go->transform(), 90, 0.5f).OnComplete(count))
      .Append(To([&] { return rest; }, [&](float v) { rest = v; }, 1, 0.5f));
  engine.RunFrames(10);
  callbacks = 0;

  Destroy(go);
  DestroyImmediate(image);
  engine.RunSeconds(1);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(rest, 1.0f);
  EXPECT_EQ(engine.tweens().ActiveCount(), 0);
}

TEST_F(TweenSceneTest, TransformTweensAreKeyedByTheirObject) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  DOMove(a->transform(), {1, 1}, 1);
  DORotate(a->transform(), 90, 1);
  DOScale(b->transform(), 3, 1);
  EXPECT_EQ(KillTweensOf(a, true), 2);
  EXPECT_EQ(a->transform().position(), Vector2(1, 1));
  EXPECT_EQ(a->transform().rotation(), 90.0f);
  EXPECT_EQ(KillTweensOf(a), 0);
  EXPECT_EQ(engine.tweens().ActiveCount(), 1);
}

TEST_F(TweenSceneTest, UnscaledTweensIgnoreTheEnginesTimeScale) {
  auto* go = GameObject::Create("go");
  engine.SetTimeScale(0);
  DOLocalMoveY(go->transform(), 10, 1).SetUpdate(true);
  DOLocalMoveX(go->transform(), 10, 1);
  engine.RunSeconds(1);
  EXPECT_EQ(go->transform().localPosition(), Vector2(0, 10));
  engine.SetTimeScale(0.5f);
  engine.RunSeconds(1);
  EXPECT_NEAR(go->transform().localPosition().x, 7.5f, 1e-3f);  // half way, eased out
}

}  // namespace
