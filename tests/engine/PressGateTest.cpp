#include "engine/ui/PressGate.h"

#include <gtest/gtest.h>

#include "engine/UITestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenCreation.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIFocus.h"
#include "engine/ui/UIInput.h"

using namespace engine;
using namespace engine::uitest;

namespace {

// An offer as the game shows one after a strike: a window that slides down 0.5 s into the
// middle of the screen, with one button, and the gate on the offer's root.
class PressGateTest : public UIFixture {
 protected:
  void SetUp() override {
    GameObject* hud = MakeCanvas("hud")->gameObject();
    offer = MakeRect("Offer", hud, {1080.0f, 1920.0f})->gameObject();
    window = MakeRect("Window", offer, {800.0f, 800.0f})->gameObject();
    Button* watch = MakeButton("Watch", window, {400.0f, 200.0f});
    watch->AddListener([this] { ++clicks; });
    FocusScope::DeclarePanel(offer, watch, nullptr);
    offer->AddComponent<PressGate>()->watch = window;
    offer->SetActive(false);
    engine.RunFrames(2);
  }
  // Shows the offer, its window starting 1000 above and sliding in over 0.5 s.
  void Show() {
    offer->SetActive(true);
    window->transform().SetLocalPosition({0.0f, 1000.0f});
    DOLocalMoveY(window->transform(), 0.0f, kSlide).SetEase(Ease::Linear);
    shownAt = engine.unscaledTime();
  }
  // A finger on the middle of the screen (where the window rests), down and up in one frame.
  void Tap() {
    UIInput::Get().PointerDown({540.0f, 960.0f});
    UIInput::Get().PointerUp({540.0f, 960.0f});
  }
  void RunUntil(double sinceShown) {
    while (engine.unscaledTime() - shownAt < sinceShown)
      engine.RunFrames(1);
  }

  static constexpr float kSlide = 0.5f;
  GameObject* offer = nullptr;
  GameObject* window = nullptr;
  double shownAt = 0.0;
  int clicks = 0;
};

TEST_F(PressGateTest, NoTapOrKeyWorksTheWindowUntilItHasStoodStillAWhile) {
  Show();
  // Taps and the throw key every few frames while it slides in and just after it stopped.
  while (engine.unscaledTime() - shownAt < kSlide + PressGate::kSettleSeconds - 0.05) {
    Tap();
    headless.PressKey(KeyCode::Space);
    engine.RunFrames(3);
  }
  EXPECT_EQ(clicks, 0);
  RunUntil(kSlide + PressGate::kSettleSeconds + 0.05);
  Tap();
  EXPECT_EQ(clicks, 1) << "a tap once it has settled";
  headless.PressKey(KeyCode::Space);
  EXPECT_EQ(clicks, 2) << "and the key";
}

TEST_F(PressGateTest, APressThatWentDownBeforeItOpenedNeverClicks) {
  Show();
  RunUntil(kSlide + 0.1);
  UIInput::Get().PointerDown({540.0f, 960.0f});
  RunUntil(kSlide + PressGate::kSettleSeconds + 0.2);
  UIInput::Get().PointerUp({540.0f, 960.0f});
  EXPECT_EQ(clicks, 0);
}

TEST_F(PressGateTest, ItShutsAgainEachTimeItIsShown) {
  Show();
  RunUntil(kSlide + PressGate::kSettleSeconds + 0.05);
  EXPECT_TRUE(offer->GetComponent<PressGate>()->IsOpen());
  offer->SetActive(false);
  engine.RunFrames(1);
  Show();
  engine.RunFrames(1);
  EXPECT_FALSE(offer->GetComponent<PressGate>()->IsOpen());
  Tap();
  EXPECT_EQ(clicks, 0);
}

TEST_F(PressGateTest, AFadeCountsAsComingIn) {
  auto* fade = offer->AddComponent<FadeGroup>();
  fade->alpha = 0.5f;
  offer->SetActive(true);
  shownAt = engine.unscaledTime();
  RunUntil(1.0);
  Tap();
  EXPECT_EQ(clicks, 0) << "half faded in, however long";
  fade->alpha = 1.0f;
  shownAt = engine.unscaledTime();
  RunUntil(PressGate::kSettleSeconds - 0.05);
  Tap();
  EXPECT_EQ(clicks, 0);
  RunUntil(PressGate::kSettleSeconds + 0.05);
  Tap();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
