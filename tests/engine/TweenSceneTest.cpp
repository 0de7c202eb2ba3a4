/*
 * Checks tweens that act on transforms, widgets and plain values while a whole engine runs. Each
 * test creates tweens, advances the engine by a set time and reads the animated value, often half
 * way and again at the end. Tweens are registered under the object they animate, which is how they
 * are killed as a group and how they end when that object is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenCreation.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UI.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

// Tweens of scene objects, driven by a whole engine.
class TweenSceneTest : public testsupport::EngineTest {};

void ExpectNear(Vector2 a, Vector2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
}

TEST_F(TweenSceneTest, MovesAndScalesInWorldAndLocalSpace) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", &parent->transform());
  // The child's world position is the parent's offset plus twice its local position, so local (1,
  // 1) is world (12, 2).
  parent->transform().SetPosition({10, 0});
  parent->transform().SetLocalScale(2);
  Transform& t = child->transform();
  t.SetLocalPosition({1, 1});

  DOMove(t, {20, 5}, 1).SetEase(Ease::Linear);
  engine.RunSeconds(0.5f);
  ExpectNear(t.position(), {16, 3.5f});  // from (12, 2)
  engine.RunSeconds(0.5f);
  // Compared exactly: a finished tween must land on its end value without rounding left over.
  EXPECT_EQ(t.position(), Vector2(20, 5));

  DOLocalMoveX(t, 3, 1);
  DOScale(t, {2, 4}, 1);
  engine.RunSeconds(1);
  ExpectNear(t.localPosition(), {3, 2.5f});  // y keeps the local value the world move left
  EXPECT_EQ(t.localScale(), Vector2(2, 4));
  DOScale(t, 0.5f, 0.5f);
  // Only y is driven. World x stays at 10 + 2 * 3 = 16 from the local move before.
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
  // Fast first brings the start into one turn, then takes the shorter way: 1070 becomes 350, and
  // going to 10 adds 20, ending at 370. From -30, read as 330, to 40 adds 70 and ends at 400.
  // FastBeyond360 goes straight to the given number: 90 to 135 - 2520 = -2385, passing -1147.5
  // half way. The add modes treat the target as an amount, so 30 plus 90 ends at 120. Results are
  // not wrapped back into one turn.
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
  // A turned parent makes local and world angles differ, so a case that used the wrong space would
  // fail.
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
    // The cases share one transform, so a tween left over from one would disturb the next.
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
  // Passing true completes the tween as it is killed, so the alpha jumps from 0.5 to its end
  // value.
  EXPECT_EQ(image->color.a, 0.0f);
  // Only the getter and setter fade is registered under the game object. The label's fade is keyed
  // by the label and runs on to 0.5, while the group alpha stops part way.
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
  // InOutCirc is symmetric, so at half time the value is the plain mean of the start, 1, and the
  // end.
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
  // Still waiting out its delay when the image is destroyed: ten frames are well short of half a
  // second.
  DOFade(*image, 0, 1).SetDelay(0.5f).OnKill(count);
  // In a sequence the dead object's tween drops out and the rest plays on.
  float rest = 0;
  NewSequence()
      .Append(DOLocalRotate(go->transform(), 90, 0.5f).OnComplete(count))
      .Append(To([&] { return rest; }, [&](float v) { rest = v; }, 1, 0.5f));
  engine.RunFrames(10);
  // The move's OnUpdate has been counting during these frames; from here on, only calls made after
  // the objects are destroyed would show.
  callbacks = 0;

  Destroy(go);
  // Destroys just the component; its game object stays alive, so the fade has to end with the
  // image itself.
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
  // The move and the rotation were made from the transform but are found through its game object.
  // Both are completed, while the scale tween on b stays active.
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
  // Only the tween with SetUpdate(true) has moved, as it runs on unscaled time.
  EXPECT_EQ(go->transform().localPosition(), Vector2(0, 10));
  engine.SetTimeScale(0.5f);
  engine.RunSeconds(1);
  // One second at half speed is 0.5 s of game time, and the default ease gives 1 - 0.5 * 0.5 =
  // 0.75 of the way to 10.
  EXPECT_NEAR(go->transform().localPosition().x, 7.5f, 1e-3f);  // half way, eased out
}

}  // namespace
