// The throw control on the real game scene with the sponsored screens up, pressed through the
// engine's input as the window does: a press on the banner strip is the banner's, and while a
// break is up no key or press reaches the game, not even the back key that closes it.
#include <gtest/gtest.h>

#include <array>

#include "ads/AdmobManager.h"
#include "ads/AdsManager.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "platform/adsim/AdSimulation.h"
#include "scenes/RunDriver.h"
#include "support/QuickAds.h"

using namespace engine;

namespace {

class ThrowControlAdsTest : public RunDriver {
 protected:
  void SetUp() override {
    RunDriver::SetUp();
    testsupport::InstallQuickAds(adsim::Viewer::Person, adsim::AdsAvailability::Both);
    AdsManager::Init();
    eng.RunSeconds(0.5);
    StartRun();
  }

  adsim::SponsoredBreak& overlay() { return adsim::AdSimulation::Get().overlay(); }

  static Vector2 ScreenCentre(const GameObject* go) {
    auto* rect = go->GetComponent<UIRect>();
    Canvas* canvas = Canvas::RootOf(go);
    EXPECT_TRUE(rect && canvas) << go->name();
    if (!rect || !canvas) return {};
    std::array<Vector2, 4> c = rect->WorldCorners();
    return canvas->WorldToScreen((c[0] + c[2]) * 0.5f);
  }
  // Down in one frame, up in the next.
  void TapAt(Vector2 pixels) {
    Input::ReportPointerDown(pixels);
    eng.Tick();
    Input::ReportPointerUp(pixels);
    eng.Tick();
  }
  void Press(KeyCode key) {
    Input::ReportKeyDown(key);
    eng.Tick();
    Input::ReportKeyUp(key);
    eng.Tick();
  }
};

TEST_F(ThrowControlAdsTest, APressOnTheBannerIsTheBannersNotAThrow) {
  ASSERT_TRUE(overlay().IsBannerVisible()) << "the game screen shows the banner";
  Ref<Knife> knife = ReadyKnife();
  ASSERT_TRUE(knife);
  TapAt(ScreenCentre(overlay().banner()));
  EXPECT_FALSE(knife->isFire) << "no knife thrown";
  EXPECT_EQ(lines.Count(LogLevel::Info, "Banner HandleAdOpened event received"), 1);

  // The play area still throws.
  TapAt({810.0f, 900.0f});
  EXPECT_TRUE(knife->isFire);
}

TEST_F(ThrowControlAdsTest, WhileABreakIsUpNothingThrowsAndItsBackKeyIsNotTheGames) {
  Ref<Knife> knife = ReadyKnife();
  ASSERT_TRUE(knife);
  AdsManager::PlayRewardVideoAd();
  ASSERT_TRUE(overlay().IsOpen());

  Press(KeyCode::Space);
  Press(KeyCode::Return);
  TapAt({810.0f, 900.0f});
  EXPECT_FALSE(knife->isFire) << "the game behind the break got a throw";

  PressBack();
  eng.Tick();
  EXPECT_FALSE(overlay().IsOpen()) << "the back key closes the break";
  EXPECT_EQ(ToastText(), "") << "the back key that closed the break asked the game to exit";

  // The game's own back key, once the break is gone.
  PressBack();
  eng.Tick();
  EXPECT_EQ(ToastText(), "Press again to exit game");
  Press(KeyCode::Space);
  EXPECT_TRUE(knife->isFire);
}

}  // namespace
