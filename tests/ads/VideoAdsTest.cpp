/*
 * Checks how the second ad network's callbacks turn into ViewRewardAd posts, for the two classes
 * that listen to it. The first test calls each callback directly on both and compares the posts,
 * the warning and which of the two came first. The second runs VideoRewardedAds against the
 * simulated network, from its first frame until it is destroyed, and then shows an ad through
 * AdsManager.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/AdsTestSupport.h"
#include "ads/VideoAdsListener.h"
#include "ads/VideoRewardedAds.h"
#include "engine/core/GameObject.h"
#include "engine/ports/SecondAdNetwork.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::SecondAdListener;
using engine::SecondAdShowResult;

namespace {

constexpr const char* kFailed = "The ad did not finish due to an error.";
constexpr const char* kFinished = "The ad Finished.";

struct CallbackCase {
  const char* name;
  std::function<void(SecondAdListener&)> call;
  std::vector<std::string> posts;
  // For each listener class: the warning logged (empty: none) and whether it comes before the post.
  std::string listenerWarning;
  // Has a meaning only when listenerWarning is set. VideoAdsListener warns before the post for a
  // finished video and after it for a failed one.
  bool listenerWarningFirst;
  // VideoRewardedAds warns only about a failed video, and after the post. A finished one is not
  // logged.
  std::string componentWarning;
};

class VideoAdsTest : public adstest::AdsTest {};

TEST_F(VideoAdsTest, EachResultBecomesOneViewRewardAdTrueOnlyForAFinishedVideo) {
  // A finished video posts true whatever its placement. Skipped, failed and network error post
  // false, while ready and started post nothing.
  const std::vector<CallbackCase> cases = {
      {"finished",
       [](SecondAdListener& l) { l.OnShowFinished("rewardedVideo", SecondAdShowResult::Finished); },
       {"ViewRewardAd:true"},
       kFinished,
       true,
       ""},
      {"finished interstitial",
       [](SecondAdListener& l) { l.OnShowFinished("video", SecondAdShowResult::Finished); },
       {"ViewRewardAd:true"},
       kFinished,
       true,
       ""},
      {"skipped",
       [](SecondAdListener& l) { l.OnShowFinished("rewardedVideo", SecondAdShowResult::Skipped); },
       {"ViewRewardAd:false"},
       "",
       false,
       ""},
      {"failed",
       [](SecondAdListener& l) { l.OnShowFinished("rewardedVideo", SecondAdShowResult::Failed); },
       {"ViewRewardAd:false"},
       kFailed,
       false,
       kFailed},
      {"error",
       [](SecondAdListener& l) { l.OnNetworkError("Network error"); },
       {"ViewRewardAd:false"},
       "",
       false,
       ""},
      {"ready",
       [](SecondAdListener& l) { l.OnPlacementReady("rewardedVideo"); },
       {},
       "",
       false,
       ""},
      {"started", [](SecondAdListener& l) { l.OnShowStarted("rewardedVideo"); }, {}, "", false, ""},
  };
  VideoAdsListener listener;
  auto* component = engine::GameObject::Create("ads")->AddComponent<VideoRewardedAds>();
  for (const CallbackCase& c : cases) {
    for (bool isComponent : {false, true}) {
      SCOPED_TRACE(std::string(c.name) +
                   (isComponent ? ", VideoRewardedAds" : ", VideoAdsListener"));
      const std::string& warning = isComponent ? c.componentWarning : c.listenerWarning;
      // The same two listeners serve all cases, so posts from the pass before are removed first.
      recorder.posts.clear();
      LogCapture log;
      int linesAtPost = -1;
      // Notes how many lines were logged at the moment of the post, which gives the order: 1 means
      // the warning came first, 0 that it came later. It stays -1 when nothing is posted.
      recorder.onPost = [&] { linesAtPost = static_cast<int>(log.Lines().size()); };

      c.call(isComponent ? static_cast<SecondAdListener&>(*component) : listener);

      EXPECT_EQ(recorder.posts, c.posts);
      if (warning.empty()) {
        EXPECT_TRUE(log.Lines().empty());
      } else {
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Count(LogLevel::Warning, warning), 1);
        EXPECT_EQ(linesAtPost, !isComponent && c.listenerWarningFirst ? 1 : 0);
      }
    }
  }
  // The callback refers to variables of the loop that no longer exist, so it must not stay in the
  // recorder.
  recorder.onPost = nullptr;
}

TEST_F(VideoAdsTest, VideoRewardedAdsListensOnlyWhileItExists) {
  Sim().settings().viewer = adsim::Viewer::WatchesToEnd;
  auto* go = engine::GameObject::Create("rewarded video button");
  auto* ads = go->AddComponent<VideoRewardedAds>();
  ads->testMode = true;
  engine.Tick();  // starts: listens, then starts the network
  EXPECT_EQ(Sim().secondListenerCount(), 1);
  EXPECT_TRUE(Sim().secondTestMode());

  LogCapture log;
  // This early call must post nothing: the exact comparison of the posts after the second call
  // would show an extra entry.
  ads->ShowRewardedVideo();  // the placement has not loaded yet
  EXPECT_EQ(log.Count(LogLevel::Info,
                      "Rewarded video is not ready at the moment! Please try again later!"),
            1);
  LetAdsLoad();
  ads->ShowRewardedVideo();
  engine.RunSeconds(6.0);
  EXPECT_EQ(recorder.posts, std::vector<std::string>{"ViewRewardAd:true"});

  engine::Destroy(go);
  engine.Tick();
  // Checked before the facade is used, so the single post expected below cannot come from the
  // destroyed component.
  EXPECT_EQ(Sim().secondListenerCount(), 0);
  recorder.posts.clear();
  AdsManager::PlayRewardVideoAd();  // through a VideoAdsListener of the facade
  engine.RunSeconds(6.0);
  EXPECT_EQ(recorder.posts, std::vector<std::string>{"ViewRewardAd:true"});
}

}  // namespace
