// The sponsored break as a person meets it, through the engine's input and UI: the close button,
// the back key and, once the countdown has ended, a tap anywhere, Enter or Space; the banner strip
// under it.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "ads/AdsTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIInput.h"
#include "platform/adsim/SponsoredBreak.h"

using adsim::AdNetworkId;
using adsim::AdsAvailability;
using adsim::AdSimulation;
using adsim::SponsoredBreak;
using engine::Input;
using engine::KeyCode;
using engine::Vector2;

namespace {

// The centre of a UI object on the screen, in pixels from the bottom-left.
Vector2 ScreenCentre(const engine::GameObject* go) {
  auto* rect = go->GetComponent<engine::UIRect>();
  engine::Canvas* canvas = engine::Canvas::RootOf(go);
  EXPECT_TRUE(rect && canvas) << go->name();
  if (!rect || !canvas) return {};
  std::array<Vector2, 4> c = rect->WorldCorners();
  return canvas->WorldToScreen((c[0] + c[2]) * 0.5f);
}

enum class Way { CloseButton, BackKey, TapAnywhere, Enter, Space };

struct BreakCase {
  const char* name;
  AdsAvailability availability;
  AdNetworkId network;
  Way way;
  double closeAfter;  // seconds
  std::string countdownAtClose;
  std::string closeTextAtClose;
  bool closes;
  std::string post;  // after it closed; empty: none
};

// Names the case in test output.
void PrintTo(const BreakCase& c, std::ostream* os) {
  *os << c.name;
}

class SponsoredBreakTest : public adstest::AdsTest,
                           public ::testing::WithParamInterface<BreakCase> {
 protected:
  // A finger on the screen: down in one frame, up in the next.
  void TapAt(Vector2 pixels) {
    Input::ReportPointerDown(pixels);
    engine.Tick();
    Input::ReportPointerUp(pixels);
    engine.Tick();
  }
  // The back key: down in one frame, up in the next.
  void PressBack() {
    Input::ReportKeyDown(KeyCode::Escape);
    engine.Tick();
    Input::ReportKeyUp(KeyCode::Escape);
    engine.Tick();
  }
  void Use(Way way) {
    SponsoredBreak& overlay = Sim().overlay();
    switch (way) {
      case Way::CloseButton:
        TapAt(ScreenCentre(overlay.closeButton()->gameObject()));
        break;
      case Way::BackKey:
        PressBack();
        break;
      case Way::TapAnywhere:
        // Below the countdown, left of the middle: on the panel and nothing else.
        TapAt({300.0f, 700.0f});
        break;
      case Way::Enter:
      case Way::Space:
        Input::ReportKeyDown(way == Way::Enter ? KeyCode::Return : KeyCode::Space);
        engine.Tick();
        Input::ReportKeyUp(way == Way::Enter ? KeyCode::Return : KeyCode::Space);
        engine.Tick();
        break;
    }
  }
};

// A person in front of the break: the video plays 5 s; closing before is a skip. A tap anywhere
// closes it only once the countdown has ended.
TEST_P(SponsoredBreakTest, APersonClosesItAndBeforeTheCountdownEndsThatIsASkip) {
  const BreakCase& c = GetParam();
  AdSimulation::Configure(c.availability);
  AdsManager::Init();
  LetAdsLoad();

  AdsManager::PlayRewardVideoAd();
  SponsoredBreak& overlay = Sim().overlay();
  ASSERT_TRUE(overlay.IsOpen());
  EXPECT_EQ(Sim().breakNetwork(), c.network);
  EXPECT_EQ(overlay.title()->text, "Sponsored break");
  EXPECT_EQ(overlay.countdown()->text, "Reward in 5");
  EXPECT_EQ(overlay.closeLabel()->text, "Skip") << "closing now loses the reward";
  EXPECT_FALSE(overlay.hint()->visible());
  engine::Canvas* canvas = overlay.root()->GetComponent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingOrder, SponsoredBreak::kSortingOrder);
  EXPECT_EQ(overlay.root()->scene(), &engine.PersistentScene());

  engine.RunSeconds(c.closeAfter);
  EXPECT_EQ(overlay.countdown()->text, c.countdownAtClose);
  EXPECT_EQ(overlay.closeLabel()->text, c.closeTextAtClose);
  EXPECT_EQ(overlay.hint()->visible(), Sim().breakPlayed());
  EXPECT_TRUE(recorder.posts.empty()) << "a person has not closed it yet";

  Use(c.way);
  EXPECT_EQ(overlay.IsOpen(), !c.closes);
  EXPECT_EQ(Sim().IsBreakShowing(), !c.closes);
  engine.RunFrames(2);
  EXPECT_EQ(recorder.posts,
            c.post.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.post});
}

INSTANTIATE_TEST_SUITE_P(
    Overlay, SponsoredBreakTest,
    ::testing::Values(
        BreakCase{"CloseButtonEarlySkips", AdsAvailability::First, AdNetworkId::First,
                  Way::CloseButton, 2.0, "Reward in 3", "Skip", true, "ViewRewardAd:false"},
        BreakCase{"BackKeyEarlySkips", AdsAvailability::Second, AdNetworkId::Second, Way::BackKey,
                  4.5, "Reward in 1", "Skip", true, "ViewRewardAd:false"},
        BreakCase{"TapAnywhereEarlyDoesNothing", AdsAvailability::First, AdNetworkId::First,
                  Way::TapAnywhere, 2.0, "Reward in 3", "Skip", false, ""},
        BreakCase{"CloseButtonAfterEarns", AdsAvailability::Second, AdNetworkId::Second,
                  Way::CloseButton, 5.0, "Reward earned", "Close", true, "ViewRewardAd:true"},
        BreakCase{"BackKeyAfterEarns", AdsAvailability::First, AdNetworkId::First, Way::BackKey,
                  5.0, "Reward earned", "Close", true, "ViewRewardAd:true"},
        BreakCase{"TapAnywhereAfterEarnsFirst", AdsAvailability::First, AdNetworkId::First,
                  Way::TapAnywhere, 5.0, "Reward earned", "Close", true, "ViewRewardAd:true"},
        BreakCase{"TapAnywhereAfterEarnsSecond", AdsAvailability::Second, AdNetworkId::Second,
                  Way::TapAnywhere, 27.0, "Reward earned", "Close", true, "ViewRewardAd:true"},
        BreakCase{"EnterEarlyDoesNothing", AdsAvailability::First, AdNetworkId::First, Way::Enter,
                  2.0, "Reward in 3", "Skip", false, ""},
        BreakCase{"SpaceEarlyDoesNothing", AdsAvailability::Second, AdNetworkId::Second, Way::Space,
                  2.0, "Reward in 3", "Skip", false, ""},
        BreakCase{"EnterAfterEarns", AdsAvailability::First, AdNetworkId::First, Way::Enter, 5.0,
                  "Reward earned", "Close", true, "ViewRewardAd:true"},
        BreakCase{"SpaceAfterEarns", AdsAvailability::Second, AdNetworkId::Second, Way::Space, 27.0,
                  "Reward earned", "Close", true, "ViewRewardAd:true"}),
    [](const ::testing::TestParamInfo<BreakCase>& info) { return info.param.name; });

class InterstitialBreakTest : public SponsoredBreakTest {};

TEST_F(InterstitialBreakTest, AnInterstitialThatIsNotClosableAtOnceWaitsUntilItHasPlayed) {
  Sim().settings().first.interstitialClosableAtOnce = false;
  Sim().settings().first.interstitialLength = 3.0f;
  AdmobManager::instance().Init();
  LetAdsLoad();
  AdsManager::PlayInterstitial();
  SponsoredBreak& overlay = Sim().overlay();
  ASSERT_TRUE(overlay.IsOpen());
  EXPECT_EQ(overlay.countdown()->text, "Ends in 3");
  EXPECT_FALSE(overlay.closeButton()->gameObject()->activeInHierarchy())
      << "no close button to offer yet";
  EXPECT_FALSE(overlay.closeButton()->Click());

  engine.RunSeconds(1.0);
  Sim().Close();
  PressBack();
  Use(Way::TapAnywhere);
  EXPECT_TRUE(overlay.IsOpen()) << "nothing closes it before it has played";
  engine.RunSeconds(2.0);
  EXPECT_EQ(overlay.countdown()->text, "");
  EXPECT_EQ(overlay.closeLabel()->text, "Close");
  EXPECT_TRUE(overlay.closeButton()->gameObject()->activeInHierarchy());
  EXPECT_TRUE(overlay.hint()->visible());
  Use(Way::CloseButton);
  EXPECT_FALSE(overlay.IsOpen());
}

class BreakInputTest : public SponsoredBreakTest {};

// While the break is up the game behind it gets no input: not the keys, not the presses, not
// the release of the back key that closed it.
TEST_F(BreakInputTest, TheBreakTakesEveryKeyAndPressWhileItIsUp) {
  struct Seen {
    int keyDowns = 0, keyUps = 0, presses = 0;
  } seen;
  engine.AddFrameHook(engine::FramePhase::Physics, [&seen] {
    for (KeyCode k : {KeyCode::Escape, KeyCode::Space, KeyCode::Return}) {
      seen.keyDowns += Input::GetKeyDown(k) ? 1 : 0;
      seen.keyUps += Input::GetKeyUp(k) ? 1 : 0;
    }
    seen.presses += static_cast<int>(Input::PointerPresses().size());
  });
  AdsManager::Init();
  LetAdsLoad();
  AdsManager::PlayRewardVideoAd();
  ASSERT_TRUE(Sim().IsBreakShowing());

  for (KeyCode k : {KeyCode::Space, KeyCode::Return}) {
    Input::ReportKeyDown(k);
    engine.Tick();
    Input::ReportKeyUp(k);
    engine.Tick();
  }
  TapAt({300.0f, 700.0f});
  PressBack();
  EXPECT_FALSE(Sim().IsBreakShowing()) << "the back key closed it";
  EXPECT_EQ(seen.keyDowns, 0);
  EXPECT_EQ(seen.keyUps, 0);
  EXPECT_EQ(seen.presses, 0);

  // With the break gone the keys are the game's again.
  PressBack();
  EXPECT_EQ(seen.keyDowns, 1);
  EXPECT_EQ(seen.keyUps, 1);
}

// The banner strip is a control: a tap on it is the banner's (the UI keeps it), and the strip is
// drawn and hit under the break.
TEST_F(BreakInputTest, TheBannerTakesItsTapsAndLiesUnderTheBreak) {
  engine::LogCapture lines;
  AdsManager::Init();
  LetAdsLoad();
  SponsoredBreak& overlay = Sim().overlay();
  ASSERT_TRUE(overlay.IsBannerVisible()) << "the first network's banner is up";
  ASSERT_NE(overlay.bannerButton(), nullptr);
  const Vector2 strip = ScreenCentre(overlay.banner());
  EXPECT_EQ(engine::UIInput::Get().Raycast(strip), overlay.banner());

  Input::ReportPointerDown(strip);
  ASSERT_EQ(Input::PointerPresses().size(), 1u);
  EXPECT_TRUE(Input::PointerPresses()[0].onUI) << "the UI keeps a press on the banner";
  EXPECT_FALSE(Input::PressedOffUI());
  Input::ReportPointerUp(strip);
  engine.RunFrames(2);
  EXPECT_EQ(lines.Count(engine::LogLevel::Info, "Banner HandleAdOpened event received"), 1)
      << "the click reached the banner";
  EXPECT_EQ(lines.Count(engine::LogLevel::Info, "Banner HandleAdLeftApplication event received"),
            1);

  AdsManager::PlayRewardVideoAd();
  ASSERT_TRUE(overlay.IsOpen());
  engine::GameObject* top = engine::UIInput::Get().Raycast(strip);
  ASSERT_NE(top, nullptr);
  EXPECT_NE(top, overlay.banner()) << "the break lies over the banner";
  const auto& siblings = overlay.root()->transform().Children();
  ASSERT_EQ(siblings.size(), 2u);
  EXPECT_EQ(siblings.front()->gameObject(), overlay.banner()) << "drawn first, so under";
  EXPECT_EQ(siblings.back()->gameObject(), overlay.panel());
}

}  // namespace
