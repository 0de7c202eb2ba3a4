// The throw control on the real game scene, pressed through the engine's input as the window
// does: a press on the play area throws at once, keys throw on their press, a press on a control
// is the UI's, and the pictures of the HUD (flying coins, stage icons, the knife counter's icon)
// let a tap through to the throw.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "gameplay/ThrowControl.h"
#include "scenes/RunDriver.h"

using namespace engine;

namespace {

class ThrowControlTest : public RunDriver {
 protected:
  // The centre of a UI element on the screen, in pixels from the bottom-left.
  static Vector2 ScreenCentre(const GameObject* go) {
    auto* rect = go->GetComponent<UIRect>();
    Canvas* canvas = Canvas::RootOf(go);
    EXPECT_TRUE(rect && canvas) << go->name();
    if (!rect || !canvas) return {};
    auto c = rect->WorldCorners();
    return canvas->WorldToScreen((c[0] + c[2]) * 0.5f);
  }

  // An empty spot of the play area, right of the log's centre line and above the knife.
  static Vector2 PlayArea() {
    Vector2 at{810.0f, 900.0f};
    EXPECT_EQ(UIInput::Get().Raycast(at), nullptr) << "the spot is not free of UI";
    return at;
  }

  // Runs until a knife is in hand, holds the log with a clear spot at the bottom (where a thrown
  // knife lands) and returns the knife.
  Knife* AwaitKnife() {
    Knife* k = nullptr;
    EXPECT_TRUE(RunUntil([&] { return (k = ReadyKnife()) != nullptr; }, 3.0)) << "no knife";
    if (k) HoldLog(ClearTurn());
    return k;
  }

  // Presses (and with `release`, also lets go) at `pixels`, then runs one frame.
  void Press(Vector2 pixels, bool release = true) {
    Input::ReportPointerDown(pixels);
    if (release) Input::ReportPointerUp(pixels);
    eng.Tick();
  }
};

TEST_F(ThrowControlTest, ThePlayAreaThrowsOnThePressNotTheRelease) {
  StartRun();
  ASSERT_TRUE(gm().gameObject()->GetComponent<ThrowControl>())
      << "the run controller brings its throw control";
  Ref<Knife> knife = AwaitKnife();
  ASSERT_TRUE(knife);
  Vector2 at = PlayArea();

  Press(at, /*release=*/false);
  EXPECT_TRUE(knife->isFire) << "thrown in the frame of the press";

  // The next knife comes once the thrown one has stuck; letting go of the old press throws
  // nothing.
  Ref<Knife> next = AwaitKnife();
  ASSERT_TRUE(next && next.Get() != knife.Get());
  Input::ReportPointerUp(at);
  eng.Tick();
  EXPECT_FALSE(next->isFire) << "a release is not a throw";
}

TEST_F(ThrowControlTest, SpaceAndEnterThrowOnTheirPressAndOtherKeysDoNot) {
  struct Case {
    const char* name;
    KeyCode key;
    bool down;  // reported as pressed, else only as released
    bool throws;
  };
  const Case cases[] = {
      {"space down", KeyCode::Space, true, true},
      {"enter down", KeyCode::Return, true, true},
      {"space up", KeyCode::Space, false, false},
      {"escape down", KeyCode::Escape, true, false},
  };
  StartRun();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<Knife> knife = AwaitKnife();
    ASSERT_TRUE(knife);
    c.down ? Input::ReportKeyDown(c.key) : Input::ReportKeyUp(c.key);
    eng.Tick();
    EXPECT_EQ(knife->isFire, c.throws);
    if (knife->isFire) {
      ASSERT_TRUE(RunUntil([&] { return !knife || StuckInLog(knife.Get()); }, 2.0));
    }
  }
}

// No frame of lag between a press and the picture: the knife thrown by a press read in a frame has
// already left the hand in what that frame's render phase draws.
TEST_F(ThrowControlTest, APressMovesTheKnifeInThePictureOfItsOwnFrame) {
  struct Case {
    const char* name;
    std::function<void(Vector2)> press;
  };
  const Case cases[] = {
      {"a press on the play area", [](Vector2 at) { Input::ReportPointerDown(at); }},
      {"space", [](Vector2) { Input::ReportKeyDown(KeyCode::Space); }},
  };
  StartRun();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<Knife> knife = AwaitKnife();
    ASSERT_TRUE(knife);
    const Vector2 inHand = knife->transform().position();
    // What the renderer reads of the knife in this frame's render phase.
    std::optional<Vector2> drawn;
    const int hook = eng.AddFrameHook(FramePhase::Render, [&] {
      if (knife) drawn = knife->transform().position();
    });
    c.press(PlayArea());
    eng.Tick();
    eng.RemoveFrameHook(hook);
    ASSERT_TRUE(knife && knife->isFire) << "thrown in the frame of the press";
    ASSERT_TRUE(drawn);
    EXPECT_GT(drawn->y - inHand.y, 0.01f) << "the frame's picture still shows the knife in hand";
    Input::ReportPointerUp(PlayArea());
    Input::ReportKeyUp(KeyCode::Space);
    ASSERT_TRUE(RunUntil([&] { return !knife || StuckInLog(knife.Get()); }, 2.0));
  }
}

// Pictures drawn over the play area are decoration: a tap on one throws.
TEST_F(ThrowControlTest, ATapOnAHudPictureThrows) {
  struct Case {
    const char* name;
    std::function<GameObject*()> find;
  };
  const Case cases[] = {
      {"a flying coin",
       [] {
         // Coins fly from where a knife stuck to the wallet; take one that has grown in.
         for (Transform* t : GameObject::Find("RewardEffect")->transform().Children())
           if (t->localScale().y > 0.99f) return t->gameObject();
         return static_cast<GameObject*>(nullptr);
       }},
      {"a stage icon", [] { return GameObject::Find("Icon2"); }},
      {"the knife counter's icon", [] { return GameObject::Find("KnifeIcon"); }},
  };
  StartRun();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A knife stuck a moment ago sends coins flying; the next knife comes at once.
    ThrowClear();
    Ref<Knife> knife = AwaitKnife();
    ASSERT_TRUE(knife);
    GameObject* target = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (target = c.find()) != nullptr; }, 0.5));
    Vector2 at = ScreenCentre(target);
    ASSERT_TRUE(target->GetComponent<UIRect>()->ContainsScreenPoint(at));
    Press(at);
    EXPECT_TRUE(knife->isFire) << "the tap at (" << at.x << ", " << at.y << ") threw nothing";
    // A knife left in hand is thrown by the next case's ThrowClear.
    if (knife->isFire) {
      ASSERT_TRUE(RunUntil([&] { return !knife || StuckInLog(knife.Get()); }, 2.0));
    }
  }
}

TEST_F(ThrowControlTest, APressOnAHudButtonIsTheButtonsAndThrowsNothing) {
  StartRun();
  Ref<Knife> knife = AwaitKnife();
  ASSERT_TRUE(knife);
  GameObject* wallet = GameObject::Find("Wallet");
  ASSERT_TRUE(wallet && wallet->GetComponent<Button>());
  int clicks = 0;
  wallet->GetComponent<Button>()->AddListener([&] { ++clicks; });

  Vector2 at = ScreenCentre(wallet);
  EXPECT_TRUE(Input::ReportPointerDown(at)) << "the UI takes the press";
  eng.Tick();
  EXPECT_FALSE(knife->isFire);
  Input::ReportPointerUp(at);
  eng.Tick();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(knife->isFire) << "nor does its release throw";
}

}  // namespace
