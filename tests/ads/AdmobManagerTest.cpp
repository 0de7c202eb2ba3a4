#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdmobAdType.h"
#include "ads/AdmobManager.h"
#include "ads/AdsTestSupport.h"
#include "engine/ports/FirstAdRequest.h"
#include "platform/adsim/FirstNetAd.h"
#include "shell/CommonConfigs.h"

using adsim::AdFormat;
using adsim::AdNetworkId;
using adsim::FirstNetAd;
using adsim::LoadOutcome;
using adsim::ShowOutcome;
using adstest::Simulated;
using adstest::SimulatedBanner;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// Reduces the captured lines to their texts in logging order, so a test can compare them with one
// list.
std::vector<std::string> Texts(const LogCapture& log) {
  std::vector<std::string> out;
  for (const auto& line : log.Lines())
    out.push_back(line.text);
  return out;
}

class AdmobManagerTest : public adstest::AdsTest {
 protected:
  AdmobManager& admob = AdmobManager::instance();

  // The network started and every format loaded.
  void StartAndLoad() {
    // Init alone creates no ads; they appear once the network reports ready, and the loads finish
    // during the wait that follows.
    admob.Init();
    LetAdsLoad();
  }
};

TEST_F(AdmobManagerTest, OnceReadyItLoadsInterstitialThenRewardedThenBannerAndShowsTheBanner) {
  LogCapture log;
  // No frame runs between this call and the next check, which shows that the ready answer does not
  // arrive inside Init.
  admob.Init();
  EXPECT_FALSE(admob.interstitial || admob.rewardedAd || admob.bannerView)
      << "nothing exists before the network reports ready";

  // One frame brings the ready answer. The three ad objects exist after it, but their loads are
  // still under way, so showBanner is false here.
  engine.Tick();
  ASSERT_TRUE(admob.interstitial && admob.rewardedAd && admob.bannerView);
  EXPECT_EQ(Simulated(admob.interstitial).adUnitId(), CommonConfigs::Admob_Android_Interstitial);
  EXPECT_EQ(Simulated(admob.rewardedAd).adUnitId(), CommonConfigs::Admob_Android_RewardViedio);
  EXPECT_EQ(Simulated(admob.bannerView).adUnitId(), CommonConfigs::Admob_Android_Banner);
  EXPECT_FALSE(admob.showBanner);

  LetAdsLoad();
  // The order of the lines is the order of loading: interstitial, rewarded, banner.
  EXPECT_EQ(Texts(log), (std::vector<std::string>{
                            "Interstitial HandleInterstitialLoaded event received",
                            "HandleRewardedAdLoaded event received",
                            "Banner HandleAdLoaded event received",
                        }));
  // Three lines in all and three at Info level, so none of them is a warning or an error.
  EXPECT_EQ(log.CountLevel(LogLevel::Info), 3);
  EXPECT_TRUE(admob.showBanner);
  // The manager's flag, the banner object and the overlay on screen are checked separately, since
  // they could disagree.
  EXPECT_TRUE(SimulatedBanner(admob.bannerView).IsVisible());
  EXPECT_TRUE(Sim().overlay().IsBannerVisible());

  // Every load carries the game's request.
  const auto& request = Simulated(admob.rewardedAd).lastRequest();
  ASSERT_TRUE(request.has_value());
  EXPECT_EQ(request->testDevices, std::vector<std::string>{"SIMULATOR"});
  EXPECT_EQ(request->keywords, std::vector<std::string>{"game"});
  EXPECT_EQ(request->gender, engine::FirstAdRequest::Gender::Male);
  ASSERT_TRUE(request->birthday.has_value());
  EXPECT_EQ(
      (std::vector<int>{request->birthday->year, request->birthday->month, request->birthday->day}),
      (std::vector<int>{1985, 1, 1}));
  EXPECT_EQ(request->childDirected, true);
  EXPECT_EQ(request->extras, (std::map<std::string, std::string>{{"color_bg", "9B30FF"}}));
}

TEST_F(AdmobManagerTest, FailedLoadsAreLoggedWithTheMessageAndNotTriedAgain) {
  // The outcomes are queued before the start, because the first loads follow from it without a
  // further request.
  Sim().QueueLoad(AdNetworkId::First, AdFormat::Interstitial, LoadOutcome::NoFill);
  Sim().QueueLoad(AdNetworkId::First, AdFormat::Rewarded, LoadOutcome::Error);
  Sim().QueueLoad(AdNetworkId::First, AdFormat::Banner, LoadOutcome::NoFill);
  LogCapture log;
  StartAndLoad();
  // Leaves time for a second attempt to show itself; its result would add a fourth line to the
  // log.
  engine.RunSeconds(5.0);

  EXPECT_EQ(Texts(log),
            (std::vector<std::string>{
                "Interstitial HandleInterstitialFailedToLoad event received with message: No fill",
                "HandleRewardedAdFailedToLoad event received with message: Network error",
                "Banner HandleFailedToReceiveAd event received with message: No fill",
            }));
  EXPECT_FALSE(admob.showBanner);
  // A failed ad stays in its field, so it can still be asked whether it is loaded.
  EXPECT_FALSE(admob.rewardedAd->IsLoaded());
  EXPECT_FALSE(admob.interstitial->IsLoaded());
  EXPECT_FALSE(admob.IsGetReward());
  EXPECT_FALSE(Sim().overlay().IsBannerVisible());
}

TEST_F(AdmobManagerTest, ANewBannerReplacesTheOldOneAndAFailedOneClearsShowBanner) {
  StartAndLoad();
  // Kept so that the old banner's state can be read after the manager's field holds the new one.
  auto first = admob.bannerView;
  ASSERT_TRUE(admob.showBanner);

  // Queued after the first banner has loaded, so the failure meets the replacement.
  Sim().QueueLoad(AdNetworkId::First, AdFormat::Banner, LoadOutcome::NoFill);
  admob.RequestBanner();
  // Checked before a frame runs: the old banner is destroyed within RequestBanner, not when its
  // successor's load is answered.
  EXPECT_EQ(Simulated(first).state(), FirstNetAd::State::Destroyed);
  EXPECT_NE(admob.bannerView, first);
  EXPECT_FALSE(Sim().overlay().IsBannerVisible()) << "the destroyed banner's strip is gone";
  LetAdsLoad();
  // The flag was true for the first banner, so this false comes from the replacement.
  EXPECT_FALSE(admob.showBanner);
}

// A click on the banner: opening, leaving the application, closed; on closed a fresh banner
// replaces it and shows itself once loaded.
TEST_F(AdmobManagerTest, ABannerClickIsLoggedAndTheBannerIsReplacedWhenTheUserComesBack) {
  StartAndLoad();
  auto clicked = admob.bannerView;
  LogCapture log;
  Sim().ClickBanner();
  // Gives the replacement time to load, which adds the fourth line below.
  LetAdsLoad();

  EXPECT_EQ(Texts(log), (std::vector<std::string>{
                            "Banner HandleAdOpened event received",
                            "Banner HandleAdLeftApplication event received",
                            "Banner HandleAdClosed event received",
                            "Banner HandleAdLoaded event received",
                        }));
  EXPECT_EQ(Simulated(clicked).state(), FirstNetAd::State::Destroyed);
  EXPECT_NE(admob.bannerView, clicked);
  EXPECT_TRUE(SimulatedBanner(admob.bannerView).IsVisible());
}

// One showing of a rewarded ad: how the viewer behaves, the reward on offer, and the log and post
// that should follow.
struct RewardedCase {
  const char* name;
  adsim::Viewer viewer;
  std::string rewardType;
  // Logged without needless decimals: 10.0 appears as "10" and 2.5 as "2.5".
  double rewardAmount;
  // The lines up to and including the closing one; the test itself adds the line for the next ad's
  // load.
  std::vector<std::string> lines;
  std::string post;
};

TEST_F(AdmobManagerTest, ARewardedAdIsLoggedThroughItsLifeAndPostsWhetherItsRewardWasEarned) {
  const std::vector<RewardedCase> cases = {
      {"watched",
       adsim::Viewer::WatchesToEnd,
       "coins",
       10.0,
       {"HandleRewardedAdOpening event received",
        "HandleRewardedAdRewarded event received for 10 coins",
        "HandleRewardedAdClosed event received"},
       "ViewRewardAd:true"},
      {"watched, fractional reward",
       adsim::Viewer::WatchesToEnd,
       "gems",
       2.5,
       {"HandleRewardedAdOpening event received",
        "HandleRewardedAdRewarded event received for 2.5 gems",
        "HandleRewardedAdClosed event received"},
       "ViewRewardAd:true"},
      {"skipped",
       adsim::Viewer::SkipsAtOnce,
       "coins",
       10.0,
       {"HandleRewardedAdOpening event received", "HandleRewardedAdClosed event received"},
       "ViewRewardAd:false"},
  };
  // Started once for all cases, so each later case shows the ad that was loaded at the end of the
  // one before. The skipped case comes after two earned rewards and would post true if the earned
  // flag were carried over.
  StartAndLoad();
  for (const RewardedCase& c : cases) {
    SCOPED_TRACE(c.name);
    Sim().settings().viewer = c.viewer;
    Sim().settings().first.rewardType = c.rewardType;
    Sim().settings().first.rewardAmount = c.rewardAmount;
    // The recorder is shared by the cases, so earlier posts have to be cleared.
    recorder.posts.clear();
    auto shown = admob.rewardedAd;
    ASSERT_TRUE(shown->IsLoaded());
    LogCapture log;
    // Stays -1 if nothing is posted; otherwise it holds the number of lines logged by the time of
    // the post.
    int linesAtPost = -1;
    recorder.onPost = [&] { linesAtPost = static_cast<int>(log.Lines().size()); };

    admob.ShowRewardedAd();
    // Long enough for the ad to run, close and be followed by a loaded successor.
    engine.RunSeconds(6.0);
    // The hook refers to this round's log and counter, so it is taken off before they go out of
    // scope.
    recorder.onPost = nullptr;

    std::vector<std::string> expected = c.lines;
    expected.push_back("HandleRewardedAdLoaded event received");  // the next one
    EXPECT_EQ(Texts(log), expected);
    EXPECT_EQ(recorder.posts, std::vector<std::string>{c.post});
    // Two lines for the skipped ad and three for a watched one; the successor's loaded line comes
    // after the post.
    EXPECT_EQ(linesAtPost, static_cast<int>(c.lines.size())) << "posted after the closed line";
    EXPECT_FALSE(admob.IsGetReward()) << "never carried over";
    EXPECT_NE(admob.rewardedAd, shown);
    EXPECT_NE(Simulated(shown).state(), FirstNetAd::State::Destroyed) << "replaced, not destroyed";
    EXPECT_TRUE(admob.rewardedAd->IsLoaded());
  }
}

TEST_F(AdmobManagerTest, ARewardedAdThatFailsToShowAnswersTheWaitingScreenWithFalse) {
  StartAndLoad();
  // The ad loads normally and fails when it is shown, so the manager takes it for ready.
  Sim().QueueShow(AdNetworkId::First, AdFormat::Rewarded, ShowOutcome::FailToShow);
  LogCapture log;
  int linesAtPost = -1;
  recorder.onPost = [&] { linesAtPost = static_cast<int>(log.Lines().size()); };

  // Goes through AdsManager, the way a waiting screen asks for a video.
  AdsManager::PlayRewardVideoAd();
  EXPECT_TRUE(recorder.posts.empty()) << "the network answers in a frame, not inside the call";
  EXPECT_FALSE(Sim().IsBreakShowing());
  engine.RunSeconds(6.0);

  EXPECT_EQ(Texts(log), std::vector<std::string>{"HandleRewardedAdFailedToShow event received with "
                                                 "message: Simulated failure to show"});
  EXPECT_EQ(recorder.posts, std::vector<std::string>{"ViewRewardAd:false"});
  // The failure line is already in the log when false is posted, the reverse of the order for an
  // ad that is not loaded.
  EXPECT_EQ(linesAtPost, 1);
  EXPECT_FALSE(admob.IsGetReward());
}

// Nothing is started here, so the ad fields are still empty when the shows are asked for.
TEST_F(AdmobManagerTest, ShowingWhatIsNotLoadedLogsItAndARewardedAdAlsoPostsFalseFirst) {
  LogCapture log;
  int linesAtPost = -1;
  recorder.onPost = [&] { linesAtPost = static_cast<int>(log.Lines().size()); };

  admob.ShowAd(AdmobAdType::RewardVideo);
  // No frame has run, so the answer is posted inside the call.
  EXPECT_EQ(recorder.posts, std::vector<std::string>{"ViewRewardAd:false"});
  EXPECT_EQ(linesAtPost, 0) << "the post comes before the log line";
  admob.ShowAd(AdmobAdType::Interstitial);
  admob.ShowAd(AdmobAdType::Banner);
  // All is not a format that can be shown: the four calls leave three log lines and a single post.
  admob.ShowAd(AdmobAdType::All);

  EXPECT_EQ(Texts(log), (std::vector<std::string>{"Rewarded ad is not ready yet",
                                                  "Interstitial is not ready yet",
                                                  "BannerView ad is not ready yet"}));
  EXPECT_EQ(recorder.posts.size(), 1u);
  EXPECT_FALSE(admob.IsGetReward());
}

TEST_F(AdmobManagerTest, AnInterstitialIsReplacedByAFreshOneWhenItCloses) {
  StartAndLoad();
  // Held on to, since closing puts another ad in the manager's field.
  auto shown = admob.interstitial;
  ASSERT_TRUE(shown->IsLoaded());
  LogCapture log;
  admob.ShowInterstitial();
  ASSERT_TRUE(Sim().IsBreakShowing());
  EXPECT_EQ(Sim().breakFormat(), AdFormat::Interstitial);
  engine.Tick();
  // Ends the ad by hand instead of waiting for the viewer; the wait after it loads the successor.
  Sim().Close();
  LetAdsLoad();

  EXPECT_EQ(Texts(log), (std::vector<std::string>{
                            "Interstitial HandleInterstitialOpened event received",
                            "Interstitial HandleInterstitialClosed event received",
                            "Interstitial HandleInterstitialLoaded event received",
                        }));
  // Differs from the rewarded ad, which is replaced without being destroyed.
  EXPECT_EQ(Simulated(shown).state(), FirstNetAd::State::Destroyed);
  EXPECT_TRUE(admob.interstitial->IsLoaded());
  EXPECT_TRUE(recorder.posts.empty()) << "an interstitial posts nothing";
}

// Ads are requested without Init, so they do not wait for the ready answer. The banner comes first
// here, whereas the start-up order puts it last.
TEST_F(AdmobManagerTest, RequesAdAllLoadsBannerInterstitialAndRewardedInThisOrder) {
  LogCapture log;
  admob.RequesAd(AdmobAdType::All);
  LetAdsLoad();
  EXPECT_EQ(Texts(log), (std::vector<std::string>{
                            "Banner HandleAdLoaded event received",
                            "Interstitial HandleInterstitialLoaded event received",
                            "HandleRewardedAdLoaded event received",
                        }));
}

}  // namespace
