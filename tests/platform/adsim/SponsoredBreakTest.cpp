#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ads/AdsTestSupport.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "platform/adsim/SponsoredBreak.h"

using adsim::AdNetworkId;
using adsim::AdsAvailability;
using adsim::AdSimulation;
using adsim::SponsoredBreak;

namespace {

struct BreakCase {
  const char* name;
  AdsAvailability availability;
  AdNetworkId network;
  double closeAfter;  // seconds
  std::string countdownAtClose;
  std::string closeTextAtClose;
  std::string post;
};

// Names the case in test output.
void PrintTo(const BreakCase& c, std::ostream* os) {
  *os << c.name;
}

class SponsoredBreakTest : public adstest::AdsTest,
                           public ::testing::WithParamInterface<BreakCase> {};

// A person in front of the break: the video plays 5 s; closing before is a skip.
TEST_P(SponsoredBreakTest, ClosingBeforeTheCountdownEndsIsASkipAfterItTheRewardIsEarned) {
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
  EXPECT_EQ(overlay.closeLabel()->text, "✕");
  engine::Canvas* canvas = overlay.root()->GetComponent<engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingOrder, SponsoredBreak::kSortingOrder);
  EXPECT_EQ(overlay.root()->scene(), &engine.PersistentScene());

  engine.RunSeconds(c.closeAfter);
  EXPECT_EQ(overlay.countdown()->text, c.countdownAtClose);
  EXPECT_EQ(overlay.closeLabel()->text, c.closeTextAtClose);
  EXPECT_TRUE(recorder.posts.empty()) << "a person has not closed it yet";

  EXPECT_TRUE(overlay.closeButton()->Click());
  EXPECT_FALSE(overlay.IsOpen());
  engine.RunFrames(2);
  EXPECT_EQ(recorder.posts, std::vector<std::string>{c.post});
  EXPECT_FALSE(Sim().IsBreakShowing());
}

INSTANTIATE_TEST_SUITE_P(
    Overlay, SponsoredBreakTest,
    ::testing::Values(BreakCase{"FirstNetworkSkipped", AdsAvailability::First, AdNetworkId::First,
                                2.0, "Reward in 3", "✕", "ViewRewardAd:false"},
                      BreakCase{"FirstNetworkWatched", AdsAvailability::First, AdNetworkId::First,
                                5.0, "Reward earned", "Close", "ViewRewardAd:true"},
                      BreakCase{"SecondNetworkSkipped", AdsAvailability::Second,
                                AdNetworkId::Second, 4.5, "Reward in 1", "✕", "ViewRewardAd:false"},
                      BreakCase{"SecondNetworkWatched", AdsAvailability::Second,
                                AdNetworkId::Second, 5.0, "Reward earned", "Close",
                                "ViewRewardAd:true"}),
    [](const ::testing::TestParamInfo<BreakCase>& info) { return info.param.name; });

class InterstitialBreakTest : public adstest::AdsTest {};

TEST_F(InterstitialBreakTest, AnInterstitialThatIsNotClosableAtOnceIgnoresCloseUntilItHasPlayed) {
  Sim().settings().first.interstitialClosableAtOnce = false;
  Sim().settings().first.interstitialLength = 3.0f;
  AdmobManager::instance().Init();
  LetAdsLoad();
  AdsManager::PlayInterstitial();
  SponsoredBreak& overlay = Sim().overlay();
  ASSERT_TRUE(overlay.IsOpen());
  EXPECT_EQ(overlay.countdown()->text, "Ends in 3");
  EXPECT_FALSE(overlay.closeButton()->Click());

  engine.RunSeconds(1.0);
  Sim().Close();
  EXPECT_TRUE(overlay.IsOpen());
  engine.RunSeconds(2.0);
  EXPECT_EQ(overlay.closeLabel()->text, "Close");
  EXPECT_TRUE(overlay.closeButton()->Click());
  EXPECT_FALSE(overlay.IsOpen());
}

}  // namespace
