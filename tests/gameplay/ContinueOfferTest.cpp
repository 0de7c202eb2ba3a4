// The end of a run on the real game scene: the continue offer with its countdown, the continue
// bought with a rewarded video, the game-over view with its best-score badge, and the restart and
// home buttons. The pretend ad networks are started the way the home screen starts them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ads/AdmobManager.h"
#include "ads/AdsManager.h"
#include "engine/core/Scene.h"
#include "engine/ui/UI.h"
#include "platform/adsim/AdSettings.h"
#include "platform/adsim/AdSimulation.h"
#include "scenes/LogBlocker.h"
#include "scenes/RunDriver.h"
#include "shell/NotificationCenter.h"
#include "shell/NotificationKey.h"
#include "support/QuickAds.h"

using namespace engine;
using adsim::AdFormat;
using adsim::AdNetworkId;
using adsim::AdsAvailability;
using adsim::ShowOutcome;

namespace adsim {
// Names the networks in parameter printouts.
void PrintTo(AdsAvailability a, std::ostream* os);
}  // namespace adsim

namespace {

// The names serve both the parameter printouts and the generated test names, so they must stay
// plain letters and digits, which gtest requires of a test name. The "?" is reached only by a
// value outside the four enumerators.
const char* NameOf(AdsAvailability a) {
  switch (a) {
    case AdsAvailability::Both:
      return "BothNetworks";
    case AdsAvailability::First:
      return "FirstNetwork";
    case AdsAvailability::Second:
      return "SecondNetwork";
    case AdsAvailability::None:
      return "NoNetwork";
  }
  return "?";
}

}  // namespace

// Lives in namespace adsim, beside the enum, because gtest finds PrintTo by argument-dependent
// lookup; in the unnamed namespace it would not be found for this type.
void adsim::PrintTo(AdsAvailability a, std::ostream* os) {
  *os << NameOf(a);
}

namespace {

class ContinueOfferTest : public RunDriver {
 protected:
  // Starts the ad networks with `ads` serving, lets their first loads end, then starts a run.
  void StartWithAds(AdsAvailability ads, int startStage = 1) {
    testsupport::InstallQuickAds(adsim::Viewer::WatchesToEnd, ads);
    AdsManager::Init();
    eng.RunSeconds(0.5);
    StartRun(startStage);
    if (HasFatalFailure()) return;
    eng.RunSeconds(0.4);  // the log has grown to its full size
  }

  adsim::AdSimulation& sim() { return adsim::AdSimulation::Get(); }
  GameObject& offer() { return *gm().sceneRefs().adsShowView; }
  GameObject& overView() { return *gm().sceneRefs().gameOverView; }
  std::string counterText() { return KnifeCounter::intance->countText->text; }
  int buttonSounds() { return audio->PlayCount("button"); }
  // The looping countdown tick: started and not stopped since.
  bool TickPlaying() {
    const RecordingAudioBackend::Voice* v = audio->Last("tick");
    return v && !v->stopped;
  }

  // Throws the knife in hand at a knife that came with the log, kept at the bottom of the log
  // (turning or not) until the throw meets it, and runs until the run has ended half a second
  // later (the continue offer or the game-over view is up).
  void Strike() {
    Circle* c = log();
    ASSERT_NE(c, nullptr);
    Ref<Knife> blocker = PlaceBlocker(c);
    ASSERT_TRUE(blocker) << "fixture: no knife placed on the log";

    ASSERT_NE(Throw(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return HoldBlockerUntilOver(c, blocker); }, 2.0))
        << "the throw met nothing";
    ASSERT_TRUE(RunUntil([&] { return offer().activeSelf() || overView().activeSelf(); }, 1.0))
        << "the run did not end";
  }

  // The game-over view is up with this run's score and stage, the offer is gone, play is over.
  void ExpectGameOverView(int score) {
    EXPECT_TRUE(overView().activeSelf());
    EXPECT_FALSE(offer().activeSelf());
    EXPECT_EQ(gm().sceneRefs().gameOverSocreLbl->text, std::to_string(score));
    EXPECT_EQ(gm().sceneRefs().gameOverStageLbl->text,
              "Stage " + std::to_string(GameManager::Stage()));
    EXPECT_TRUE(GameManager::isGameOver);
    EXPECT_FALSE(TickPlaying());
    EXPECT_EQ(ReadyKnife(), nullptr);
  }
};

// --- The offer comes up only with a video ready.

struct ReadyCase {
  // Which networks serve, and whether the offer is then expected; when it is not, the game-over
  // view must come up in its place.
  AdsAvailability ads;
  bool offered;
};

void PrintTo(const ReadyCase& c, std::ostream* os) {
  *os << NameOf(c.ads);
}

class OfferReadinessTest : public ContinueOfferTest,
                           public ::testing::WithParamInterface<ReadyCase> {};

TEST_P(OfferReadinessTest, TheOfferShowsTheScoreOnlyWhenAVideoIsReady) {
  const ReadyCase& c = GetParam();
  StartWithAds(c.ads);
  ThrowClear();
  ASSERT_FALSE(HasFailure());
  GameManager::SetScore(6);
  EXPECT_EQ(gm().IsAdAvailable(), c.offered);
  const int clicks = buttonSounds();

  Strike();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(GameManager::isGameOver);
  EXPECT_EQ(offer().activeSelf(), c.offered);
  EXPECT_EQ(overView().activeSelf(), !c.offered);
  EXPECT_EQ(buttonSounds(), clicks);
  if (c.offered) {
    EXPECT_EQ(gm().sceneRefs().adSocreLbl->text, "6");
    EXPECT_FLOAT_EQ(gm().sceneRefs().adTimerImage->fillAmount, 1.0f);
    EXPECT_TRUE(TickPlaying());
  } else {
    ExpectGameOverView(6);
    EXPECT_EQ(audio->PlayCount("tick"), 0);
  }
}

// One serving network is enough for the offer; only with neither does the run go straight to the
// game-over view.
INSTANTIATE_TEST_SUITE_P(Networks, OfferReadinessTest,
                         ::testing::Values(ReadyCase{AdsAvailability::Both, true},
                                           ReadyCase{AdsAvailability::First, true},
                                           ReadyCase{AdsAvailability::Second, true},
                                           ReadyCase{AdsAvailability::None, false}),
                         [](const ::testing::TestParamInfo<ReadyCase>& info) {
                           return std::string(NameOf(info.param.ads));
                         });

// --- Declining, or letting the countdown run out.

enum class Answer { NoThanksButton, CancelCall, RunsOut };

// The three answers share one test because they must end alike: one button sound, the offer closed
// and the game-over view up.
struct DeclineCase {
  const char* name;
  Answer answer;
};

void PrintTo(const DeclineCase& c, std::ostream* os) {
  *os << c.name;
}

class DeclineTest : public ContinueOfferTest, public ::testing::WithParamInterface<DeclineCase> {};

TEST_P(DeclineTest, ClosesTheOfferWithTheButtonSoundAndShowsTheGameOverView) {
  const DeclineCase& c = GetParam();
  StartWithAds(AdsAvailability::Both);
  GameManager::SetScore(3);
  Strike();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(offer().activeSelf());
  const double offered = now();
  const int clicks = buttonSounds();
  Image& timer = *gm().sceneRefs().adTimerImage;

  // The ring empties by a hundredth every 0.1 s.
  eng.RunSeconds(5.0);
  EXPECT_NEAR(timer.fillAmount, 0.5f, 0.011f);
  EXPECT_TRUE(offer().activeSelf());
  EXPECT_TRUE(TickPlaying());
  EXPECT_EQ(buttonSounds(), clicks);

  if (c.answer == Answer::NoThanksButton) {
    ASSERT_TRUE(Click("NoThanks"));
  } else if (c.answer == Answer::CancelCall) {
    gm().CancleAdsShow();
  } else {
    ASSERT_TRUE(RunUntil([&] { return !offer().activeSelf(); }, 6.0)) << "the offer stays";
    EXPECT_NEAR(now() - offered, 10.1, 0.02);
    EXPECT_GT(timer.fillAmount, 0.0f);
    EXPECT_LT(timer.fillAmount, 0.011f);
  }
  EXPECT_EQ(buttonSounds(), clicks + 1);
  ExpectGameOverView(3);

  // The countdown is over for good: it neither runs out later nor sounds again.
  eng.RunSeconds(6.0);
  EXPECT_EQ(buttonSounds(), clicks + 1);
  ExpectGameOverView(3);
}

INSTANTIATE_TEST_SUITE_P(Answers, DeclineTest,
                         ::testing::Values(DeclineCase{"NoThanksButton", Answer::NoThanksButton},
                                           DeclineCase{"CancelCall", Answer::CancelCall},
                                           DeclineCase{"RunsOut", Answer::RunsOut}),
                         [](const ::testing::TestParamInfo<DeclineCase>& info) {
                           return std::string(info.param.name);
                         });

// --- Watching the video to the end.

class WatchedVideoTest : public ContinueOfferTest,
                         public ::testing::WithParamInterface<AdsAvailability> {};

TEST_P(WatchedVideoTest, GivesTheKnifeBackOnTheSameTurningLogOnceARun) {
  StartWithAds(GetParam());
  GameManager::SetScore(4);
  // Held through a Ref so that the test can tell after the continue that the very same log is
  // still there, not a new one in its place.
  Ref<Circle> theLog = log();
  ASSERT_TRUE(theLog);
  Strike();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(offer().activeSelf());
  // These baselines are taken after the strike, so they describe the state the player sees on the
  // offer; the continue is measured against them.
  const size_t stuck = theLog->hitedKnife.size();
  const std::string counterBefore = counterText();
  const int spawned = gm().totalSpawnKnife();
  const int clicks = buttonSounds();

  eng.RunSeconds(1.0);
  ASSERT_TRUE(Click("Watch"));
  EXPECT_EQ(buttonSounds(), clicks + 1);
  EXPECT_FALSE(TickPlaying());
  EXPECT_TRUE(gm().UsedAdContinue());
  EXPECT_TRUE(gm().IsWaitingForVideo());
  EXPECT_TRUE(offer().activeSelf()) << "the offer waits for the video";
  // A second tap while the video is awaited asks for nothing more.
  EXPECT_TRUE(Click("Watch"));
  EXPECT_EQ(buttonSounds(), clicks + 1);
  // The tap only asks for the video; the break is looked for after one more tick.
  eng.Tick();
  ASSERT_TRUE(sim().IsBreakShowing());
  EXPECT_EQ(sim().breakFormat(), AdFormat::Rewarded);
  const double watchedFrom = now();

  // isGameOver turning false is the sign that the reward has arrived and play goes on. The views,
  // the score and the log are checked at that moment, before a new knife is in hand.
  ASSERT_TRUE(RunUntil([] { return !GameManager::isGameOver; }, 8.0)) << "no continue";
  EXPECT_FALSE(sim().IsBreakShowing());
  EXPECT_FALSE(gm().IsWaitingForVideo());
  EXPECT_FALSE(offer().activeSelf());
  EXPECT_FALSE(overView().activeSelf());
  EXPECT_EQ(log(), theLog.Get());
  EXPECT_EQ(theLog->hitedKnife.size(), stuck);
  EXPECT_EQ(GameManager::score(), 4);
  // The continue takes one knife off the spawned total, and the knife then put in hand brings it
  // back to the old value. With 5 spawned at the offer this reads 4 here and 5 a little later.
  EXPECT_EQ(gm().totalSpawnKnife(), spawned - 1);
  // Drops the leading "x" to get the number: a counter of "x3" before the video must read "x4"
  // after it.
  const int left = std::stoi(counterBefore.substr(1));
  EXPECT_EQ(counterText(), "x" + std::to_string(left + 1));

  ASSERT_TRUE(RunUntil([this] { return KnifeReady(); }, 1.0)) << "no knife in hand";
  EXPECT_EQ(gm().totalSpawnKnife(), spawned);
  // The log turns on: over two seconds its angle moves.
  const float angle = theLog->transform().localRotation();
  // Waits for the first frame with a different angle instead of comparing after a fixed time, so a
  // log that happens to be standing still in its pattern has two seconds to move on.
  EXPECT_TRUE(RunUntil([&] { return theLog->transform().localRotation() != angle; }, 2.0));

  // The countdown stopped when the player accepted: nothing ends the run 10 s on.
  ASSERT_TRUE(RunUntil([&] { return now() - watchedFrom > 11.0; }, 12.0));
  // Eleven seconds outlast the full countdown of about 10.1 s, so a countdown left running would
  // have shown the game-over view by now.
  EXPECT_FALSE(overView().activeSelf());
  EXPECT_FALSE(GameManager::isGameOver);
  EXPECT_EQ(buttonSounds(), clicks + 1);

  // A second strike ends the run at once, though a video is ready again.
  ASSERT_TRUE(gm().IsAdAvailable());
  Strike();
  ASSERT_FALSE(HasFatalFailure());
  ExpectGameOverView(4);
  // One start of the tick in the whole test means that the second strike did not bring up another
  // offer, not even briefly.
  EXPECT_EQ(audio->PlayCount("tick"), 1);
}

// Each network serves alone here, so the reward has to come through that network and cannot be
// covered by the other.
INSTANTIATE_TEST_SUITE_P(Networks, WatchedVideoTest,
                         ::testing::Values(AdsAvailability::First, AdsAvailability::Second),
                         [](const ::testing::TestParamInfo<AdsAvailability>& info) {
                           return std::string(NameOf(info.param));
                         });

// The bot takes the offer the moment it comes up; the countdown must stop all the same.
TEST_F(ContinueOfferTest, TakingTheOfferAsItComesUpStopsTheCountdown) {
  // The callback must be set before the strike, as it runs while the offer is being brought up.
  // Strike can still finish, because the offer stays visible while the video is awaited.
  StartWithAds(AdsAvailability::First);
  bool offered = false;
  gm().onContinueOffered = [&] {
    offered = true;
    gm().OnShowAds();
  };
  Strike();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(offered);
  ASSERT_TRUE(RunUntil([] { return !GameManager::isGameOver; }, 8.0)) << "no continue";
  eng.RunSeconds(6.0);
  EXPECT_FALSE(overView().activeSelf());
  EXPECT_FALSE(GameManager::isGameOver);
  // The one sound is that of accepting. A countdown that ran out would have added a second, since
  // running out sounds the button as well.
  EXPECT_EQ(buttonSounds(), 1);
}

// --- A video that does not play to its end.

struct FailCase {
  // `ads` says which networks serve and `network` which one gets the queued outcome; the two must
  // match, or the outcome would wait on a network that shows nothing.
  const char* name;
  AdsAvailability ads;
  AdNetworkId network;
  ShowOutcome outcome;
};

void PrintTo(const FailCase& c, std::ostream* os) {
  *os << c.name;
}

class FailedVideoTest : public ContinueOfferTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(FailedVideoTest, ClosesTheOfferAndShowsTheGameOverView) {
  const FailCase& c = GetParam();
  StartWithAds(c.ads);
  // StartWithAds sets a viewer who watches to the end, so the failing outcome is queued for this
  // network's rewarded show before Watch is tapped.
  sim().QueueShow(c.network, AdFormat::Rewarded, c.outcome);
  GameManager::SetScore(2);
  Strike();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(offer().activeSelf());
  const int spawned = gm().totalSpawnKnife();

  ASSERT_TRUE(Click("Watch"));
  // Taken after the tap on Watch, so its sound is already counted: unlike declining, closing the
  // offer after a failed video must be silent.
  const int clicks = buttonSounds();
  ASSERT_TRUE(RunUntil([&] { return overView().activeSelf(); }, 3.0)) << "no game-over view";
  ExpectGameOverView(2);
  EXPECT_FALSE(gm().IsWaitingForVideo());
  // No knife is given back: a continue would have lowered the total by one and then spawned a new
  // knife.
  EXPECT_EQ(gm().totalSpawnKnife(), spawned);

  // Longer than the whole countdown, so neither a leftover countdown nor a second video can turn
  // up later unnoticed.
  eng.RunSeconds(11.0);
  EXPECT_FALSE(sim().IsBreakShowing());
  EXPECT_EQ(buttonSounds(), clicks);
  ExpectGameOverView(2);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, FailedVideoTest,
    ::testing::Values(
        FailCase{"FirstSkipped", AdsAvailability::First, AdNetworkId::First, ShowOutcome::Skip},
        FailCase{"FirstFailsToShow", AdsAvailability::First, AdNetworkId::First,
                 ShowOutcome::FailToShow},
        FailCase{"SecondSkipped", AdsAvailability::Second, AdNetworkId::Second, ShowOutcome::Skip},
        FailCase{"SecondFailsToShow", AdsAvailability::Second, AdNetworkId::Second,
                 ShowOutcome::FailToShow},
        FailCase{"SecondError", AdsAvailability::Second, AdNetworkId::Second, ShowOutcome::Error}),
    [](const ::testing::TestParamInfo<FailCase>& info) { return std::string(info.param.name); });

// --- An outcome posted for a video some other screen asked for.

class ForeignOutcomeTest : public ContinueOfferTest, public ::testing::WithParamInterface<bool> {};

// Posts the same notification that reports a finished video, once with a reward and once without,
// at two moments when this screen is not waiting for one. Neither may change the run.
TEST_P(ForeignOutcomeTest, DoesNothingHere) {
  const bool rewarded = GetParam();
  auto post = [rewarded] {
    Notification::NotificationCenter::Default().Post(NotificationKey::ViewRewardAd, rewarded);
  };
  StartWithAds(AdsAvailability::Both);

  // During play.
  Ref<Knife> inHand = ReadyKnife();
  ASSERT_TRUE(inHand);
  const int spawned = gm().totalSpawnKnife();
  const std::string counter = counterText();
  post();
  eng.RunSeconds(0.5);
  // Compares the knife itself and not just that one is ready, so a knife replaced by an equal one
  // would be noticed.
  EXPECT_EQ(ReadyKnife(), inHand.Get());
  EXPECT_EQ(gm().totalSpawnKnife(), spawned);
  EXPECT_EQ(counterText(), counter);
  EXPECT_FALSE(overView().activeSelf());

  // While the offer counts down.
  Strike();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(offer().activeSelf());
  // Fresh baselines, because the strike lies between them and the ones taken during play.
  const int spawnedAtOffer = gm().totalSpawnKnife();
  const std::string counterAtOffer = counterText();
  post();
  // One second is far short of the countdown's 10.1 s, so if the offer closes here the posted
  // outcome closed it.
  eng.RunSeconds(1.0);
  EXPECT_TRUE(offer().activeSelf());
  EXPECT_FALSE(overView().activeSelf());
  EXPECT_TRUE(GameManager::isGameOver);
  EXPECT_TRUE(TickPlaying());
  EXPECT_EQ(gm().totalSpawnKnife(), spawnedAtOffer);
  EXPECT_EQ(counterText(), counterAtOffer);
  EXPECT_EQ(ReadyKnife(), nullptr);
  // A foreign reward must not use up the run's only continue either.
  EXPECT_FALSE(gm().UsedAdContinue());
}

INSTANTIATE_TEST_SUITE_P(Payloads, ForeignOutcomeTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Rewarded" : "NotRewarded");
                         });

// --- The game-over view.

struct BestCase {
  // `badge` is whether the new-best badge is expected, and `storedAfter` the best score that must
  // be stored once the run has ended.
  const char* name;
  int stage;
  int best;  // stored before the run
  int score;
  bool badge;
  int storedAfter;
};

void PrintTo(const BestCase& c, std::ostream* os) {
  *os << c.name;
}

class GameOverViewTest : public ContinueOfferTest,
                         public ::testing::WithParamInterface<BestCase> {};

TEST_P(GameOverViewTest, ShowsStageScoreAndTheNewBestBadge) {
  const BestCase& c = GetParam();
  GameManager::SetHighScore(c.best);
  StartWithAds(AdsAvailability::None, c.stage);
  ASSERT_EQ(GameManager::Stage(), c.stage);
  GameManager::SetScore(c.score);
  Strike();
  ASSERT_FALSE(HasFatalFailure());
  ExpectGameOverView(c.score);
  EXPECT_EQ(gm().sceneRefs().gameOverStageLbl->text, "Stage " + std::to_string(c.stage));
  EXPECT_EQ(gm().sceneRefs().newBestScore->activeSelf(), c.badge);
  EXPECT_EQ(GameManager::HighScore(), c.storedAfter);
}

// Equalling the best counts as a new best: 5 against 5 shows the badge, and so does 0 against 0 on
// a first run. With 3 against 8 there is no badge and the stored 8 stays.
INSTANTIATE_TEST_SUITE_P(Scores, GameOverViewTest,
                         ::testing::Values(BestCase{"FirstRunAtZero", 1, 0, 0, true, 0},
                                           BestCase{"EqualsTheBest", 3, 5, 5, true, 5},
                                           BestCase{"BelowTheBest", 2, 8, 3, false, 8},
                                           BestCase{"AboveTheBest", 4, 2, 9, true, 9}),
                         [](const ::testing::TestParamInfo<BestCase>& info) {
                           return std::string(info.param.name);
                         });

// --- The game-over view's buttons.

TEST_F(ContinueOfferTest, RestartStartsAFreshRunWithItsOwnContinueAndAnInterstitial) {
  // Starts at stage 3 with a score of 7, so the fresh run's stage 1 and score 0 can be told from
  // values merely carried over.
  StartWithAds(AdsAvailability::Both, 3);
  GameManager::SetScore(7);
  Strike();
  ASSERT_FALSE(HasFatalFailure());
  // Uses up the continue first. The next strike then ends the run without an offer, and the flag
  // is known to be set before the restart has to clear it.
  ASSERT_TRUE(Click("Watch"));
  ASSERT_TRUE(RunUntil([] { return !GameManager::isGameOver; }, 8.0)) << "no continue";
  Strike();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(overView().activeSelf());
  ASSERT_TRUE(gm().UsedAdContinue());
  // No ad may be showing yet, so the break seen after Restart is the one the restart asked for.
  ASSERT_FALSE(sim().IsBreakShowing());
  // Follows the old manager without keeping it alive: the Ref turns false once the scene is
  // rebuilt, which shows that the scene was really loaded anew.
  Ref<GamePlayManager> old = &gm();
  const int clicks = buttonSounds();

  ASSERT_TRUE(Click("Restart"));
  EXPECT_EQ(buttonSounds(), clicks + 1);
  eng.Tick();
  EXPECT_FALSE(old) << "the old run's controller is gone";
  ASSERT_TRUE(GamePlayManager::instance);
  EXPECT_EQ(eng.ActiveScene().name(), scenes::kGameScene);
  EXPECT_TRUE(sim().IsBreakShowing());
  EXPECT_EQ(sim().breakFormat(), AdFormat::Interstitial);
  ASSERT_TRUE(RunUntil([this] { return KnifeReady(); }, 3.0)) << "no knife in hand";
  EXPECT_EQ(GameManager::Stage(), 1);
  EXPECT_EQ(GameManager::score(), 0);
  EXPECT_FALSE(GameManager::isGameOver);
  EXPECT_FALSE(gm().UsedAdContinue());
  EXPECT_FALSE(overView().activeSelf());
  EXPECT_FALSE(offer().activeSelf());
  // The old run's 7 was stored as the best and outlives the restart, while the score itself starts
  // again at 0.
  EXPECT_EQ(GameManager::HighScore(), 7);

  // The new run has its own continue.
  ASSERT_TRUE(RunUntil([this] { return !sim().IsBreakShowing(); }, 5.0));
  // The interstitial has to be over before the new run is struck; the offer that follows also
  // needs a rewarded video ready again.
  eng.RunSeconds(0.5);
  ASSERT_TRUE(RunUntil([this] { return KnifeReady(); }, 3.0));
  Strike();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(offer().activeSelf());
  EXPECT_FALSE(overView().activeSelf());
}

TEST_F(ContinueOfferTest, HomeAsksForTheHomeScreenAndAnInterstitial) {
  StartWithAds(AdsAvailability::Both);
  GameManager::SetScore(1);
  Strike();
  ASSERT_FALSE(HasFatalFailure());
  // Declining is the short way to the game-over view here, as both networks serve and the offer
  // comes first.
  ASSERT_TRUE(Click("NoThanks"));
  ASSERT_TRUE(overView().activeSelf());
  const int clicks = buttonSounds();
  // Asked before the click, since the expected result depends on whether the home scene is
  // registered in the running program.
  const bool haveHome = eng.HasScene(scenes::kHomeScene);
  const std::string refused = "Cannot load scene \"" + std::string(scenes::kHomeScene) +
                              "\": no scene of that name; staying in \"" +
                              std::string(scenes::kGameScene) + "\"";
  // The line is accepted before the click that causes it. The text must match the engine's message
  // exactly, as the same string is used below to count it.
  if (!haveHome) acceptedErrors.push_back(refused);

  ASSERT_TRUE(Click("Home"));
  EXPECT_EQ(buttonSounds(), clicks + 1);
  eng.Tick();
  // The interstitial is expected in both cases, so it does not depend on the home scene having
  // loaded.
  EXPECT_TRUE(sim().IsBreakShowing());
  EXPECT_EQ(sim().breakFormat(), AdFormat::Interstitial);
  if (haveHome) {
    EXPECT_EQ(eng.ActiveScene().name(), scenes::kHomeScene);
    // Leaving the game scene must also clear the manager's static instance, or later code would
    // reach a run that is gone.
    EXPECT_FALSE(GamePlayManager::instance);
  } else {
    // No home screen in this build: the request is refused with an error line, the game-over
    // view stays.
    EXPECT_EQ(lines.Count(LogLevel::Error, refused), 1);
    EXPECT_EQ(eng.ActiveScene().name(), scenes::kGameScene);
    // Checked before overView() is called, because that accessor goes through the manager.
    ASSERT_TRUE(GamePlayManager::instance);
    EXPECT_TRUE(overView().activeSelf());
  }
}

}  // namespace
