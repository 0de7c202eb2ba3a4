// Replays on the real game scene, headless: a run played with the keys is taped, and its file
// played back gives the same run (the same result line at the same run frame), in a store of its
// own that leaves the player's untouched; and what is kept of many runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "ads/AdsManager.h"
#include "engine/input/Input.h"
#include "engine/store/SettingsStore.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/RunTape.h"
#include "platform/adsim/AdSimulation.h"
#include "records/DailyChallenge.h"
#include "records/GameManager.h"
#include "records/RunRecorder.h"
#include "scenes/Content.h"
#include "scenes/GameScene.h"
#include "scenes/Replays.h"
#include "shell/ShopHooks.h"
#include "support/HeadlessEngine.h"
#include "wallet/BTC_Manager.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMaxFrames = 60 * 60 * 10;

// What a taped run left: its file and the replay the game kept of it.
struct Taped {
  std::string path;
  Replay replay;
  std::string knife;  // the knife in hand at the end
};

// One run from Play as the window has it: taped into `folder`, a Space press every few frames
// (a throw in play; on the continue offer it takes the video), until the game-over view; with
// `knifeAt` > 0, that many presses in the shop's knife 2 is chosen, as the shop over a run does.
Taped TapeARun(const fs::path& folder, uint64_t seed, int everyFrames, int knifeAt = 0,
               bool daily = false) {
  testsupport::HeadlessEngine headless(testsupport::HeadlessOptions{seed, false});
  adsim::InstallSimulatedNetworks();
  engine::Engine& eng = headless.engine();
  scenes::RegisterScenes(eng);
  AdsManager::Init();
  scenes::SetReplayFolder(folder.string());
  // What the player had before the run: the replay starts from it.
  GameManager::SetApple(7);
  GameManager::SetHighScore(3);
  if (daily) records::DailyChallenge::Enter();
  eng.LoadSceneImmediate(scenes::kGameScene);
  bool ended = false;
  GamePlayManager::instance->onRunEnded = [&ended] { ended = true; };
  for (int frames = 0, presses = 0; !ended && frames < kMaxFrames; frames += everyFrames) {
    if (++presses == knifeAt) {
      GameManager::SetSelectedKnifeIndex(2);
      ShopHooks::refreshShop();
    }
    headless.PressKey(engine::KeyCode::Space);
    headless.RunFrames(everyFrames - 2);
  }
  scenes::SetReplayFolder("");
  records::DailyChallenge::Leave();
  EXPECT_TRUE(ended) << "the run never ended";
  std::vector<scenes::ReplayEntry> kept = scenes::ListReplays(folder.string());
  EXPECT_EQ(kept.size(), 1u);
  EXPECT_TRUE(scenes::LastReplay());
  if (kept.empty() || !scenes::LastReplay()) return {};
  return {kept[0].path, *scenes::LastReplay(), GameManager::selectedKnifeTemplate.name};
}

TEST(ReplayRunTest, ATapedRunPlaysBackToTheSameResultInAStoreOfItsOwn) {
  testsupport::TempFolder folder;
  const Taped taped = TapeARun(folder.path(), 5, 9);
  const Replay& r = taped.replay;
  ASSERT_FALSE(taped.path.empty());
  // A run worth the check: thrown, offered the continue, taken, ended later.
  auto count = [&r](ReplayEventKind kind) {
    return std::count_if(r.events.begin(), r.events.end(),
                         [kind](const ReplayEvent& e) { return e.kind == kind; });
  };
  EXPECT_GT(count(ReplayEventKind::Throw), 10);
  EXPECT_EQ(count(ReplayEventKind::Offer), 1);
  EXPECT_EQ(count(ReplayEventKind::Watch), 1);
  EXPECT_EQ(count(ReplayEventKind::Reward), 1);
  EXPECT_NE(r.result.find("continued=1 ended=gameover"), std::string::npos) << r.result;
  EXPECT_EQ(r.start.apples, 7);
  EXPECT_EQ(r.start.highscore, 3);

  // Played in another process's engine and store, where the player has other balances.
  testsupport::HeadlessEngine headless(testsupport::HeadlessOptions{99, false});
  adsim::InstallSimulatedNetworks();
  GameManager::SetApple(500);
  GameManager::SetHighScore(1000);
  engine::Prefs::SetInt("BTC_Money", 123);
  auto loaded = scenes::LoadReplay(taped.path);
  ASSERT_TRUE(std::holds_alternative<Replay>(loaded)) << std::get<std::string>(loaded);
  scenes::RunReport played =
      scenes::PlayReplayHeadless(headless.engine(), std::get<Replay>(loaded), kMaxFrames);
  EXPECT_EQ(played.Line(), r.result);
  EXPECT_EQ(played.frames, r.endFrame);
  // Nothing of it reached the player's store: the scene's going gives it back.
  headless.engine().LoadSceneImmediate(scenes::kHomeScene);
  EXPECT_EQ(GameManager::Apple(), 500);
  EXPECT_EQ(GameManager::HighScore(), 1000);
  EXPECT_EQ(BTC::BTC_Manager::StoredMoney(), 123);
}

TEST(ReplayRunTest, AKnifeChosenOverTheRunIsChosenAgainInItsReplay) {
  testsupport::TempFolder folder;
  const Taped taped = TapeARun(folder.path(), 8, 9, 3);
  ASSERT_FALSE(taped.path.empty());
  const auto& events = taped.replay.events;
  auto knife = std::find_if(events.begin(), events.end(),
                            [](const ReplayEvent& e) { return e.kind == ReplayEventKind::Knife; });
  ASSERT_NE(knife, events.end());
  EXPECT_EQ(knife->value, 2);
  EXPECT_EQ(taped.replay.start.knife, 0);

  testsupport::HeadlessEngine headless(testsupport::HeadlessOptions{1, false});
  adsim::InstallSimulatedNetworks();
  auto loaded = scenes::LoadReplay(taped.path);
  ASSERT_TRUE(std::holds_alternative<Replay>(loaded)) << std::get<std::string>(loaded);
  scenes::RunReport played =
      scenes::PlayReplayHeadless(headless.engine(), std::get<Replay>(loaded), kMaxFrames);
  EXPECT_EQ(played.Line(), taped.replay.result);
  EXPECT_EQ(played.frames, taped.replay.endFrame);
  EXPECT_EQ(GameManager::selectedKnifeTemplate.name, taped.knife);
  headless.engine().LoadSceneImmediate(scenes::kHomeScene);
  EXPECT_EQ(GameManager::SelectedKnifeIndex(), 0) << "the player's own knife";
}

// A daily run starts on the day's seed once the run begins: its replay starts on it again, and the
// records stop listening while it plays.
TEST(ReplayRunTest, ADailyRunPlaysBackOnItsDaysSeedAndCountsNothing) {
  testsupport::TempFolder folder;
  const Taped taped = TapeARun(folder.path(), 6, 11, 0, true);
  ASSERT_FALSE(taped.path.empty());
  EXPECT_EQ(taped.replay.start.daily,
            records::DailyChallenge::SeedOf(records::DailyChallenge::Today()));

  testsupport::HeadlessEngine headless(testsupport::HeadlessOptions{2, false});
  adsim::InstallSimulatedNetworks();
  scenes::RegisterScenes(headless.engine());
  ASSERT_TRUE(records::RunRecorder::Connected());
  auto loaded = scenes::LoadReplay(taped.path);
  ASSERT_TRUE(std::holds_alternative<Replay>(loaded)) << std::get<std::string>(loaded);
  bool listening = true;
  headless.engine().AddFrameHook(engine::FramePhase::EndOfFrame, [&listening] {
    if (RunTape::Playing()) listening = listening && records::RunRecorder::Connected();
  });
  scenes::RunReport played =
      scenes::PlayReplayHeadless(headless.engine(), std::get<Replay>(loaded), kMaxFrames);
  EXPECT_EQ(played.Line(), taped.replay.result);
  EXPECT_EQ(played.frames, taped.replay.endFrame);
  EXPECT_FALSE(listening) << "the records counted a replay";
  headless.engine().LoadSceneImmediate(scenes::kHomeScene);
  EXPECT_TRUE(records::RunRecorder::Connected()) << "the records listen again after it";
}

TEST(ReplayRunTest, AReplayOfOtherContentOrAnotherVersionIsNotPlayed) {
  testsupport::TempFolder folder;
  Replay r;
  r.gameVersion = scenes::GameVersion();
  r.contentHash = ContentHash();
  r.date = "2027-01-05 10:00";
  r.endFrame = 10;
  r.result = "run: stage=1 score=0 apples=0 money=0 highscore=0 continued=0 ended=gameover";
  auto saved = scenes::SaveReplay(folder.path().string(), r);
  ASSERT_EQ(saved.index(), 0u) << std::get<1>(saved);
  EXPECT_TRUE(std::holds_alternative<Replay>(scenes::LoadReplay(std::get<0>(saved))));

  struct Case {
    Replay replay;
    std::string reason;
  };
  Replay otherContent = r;
  otherContent.contentHash =
      r.contentHash == "0000000000000000" ? "1111111111111111" : "0000000000000000";
  Replay otherVersion = r;
  otherVersion.gameVersion = r.gameVersion + ".1";
  for (const Case& c : {Case{otherContent, "other content"}, Case{otherVersion, "version"}}) {
    auto file = scenes::SaveReplay(folder.path().string(), c.replay);
    ASSERT_EQ(file.index(), 0u);
    auto loaded = scenes::LoadReplay(std::get<0>(file));
    ASSERT_TRUE(std::holds_alternative<std::string>(loaded));
    EXPECT_NE(std::get<std::string>(loaded).find(c.reason), std::string::npos)
        << std::get<std::string>(loaded);
  }
}

TEST(ReplayRunTest, TheLatestFiftyAndTheBestTenAreKept) {
  testsupport::TempFolder folder;
  const std::string dir = folder.path().string();
  constexpr int kRuns = 65;
  Replay r;
  r.gameVersion = "1.0";
  r.contentHash = "0123456789abcdef";
  r.date = "2027-01-05 10:00";
  for (int i = 0; i < kRuns; ++i) {
    // Every score once, in an order that mixes old and new.
    const int score = (i * 37) % kRuns;
    r.score = score;
    r.result = "run: stage=2 score=" + std::to_string(score) + " ended=gameover";
    ASSERT_EQ(scenes::SaveReplay(dir, r).index(), 0u);
  }
  std::set<int> expected;
  for (int i = kRuns - static_cast<int>(scenes::kKeptLatestReplays); i < kRuns; ++i)
    expected.insert((i * 37) % kRuns);
  for (int s = kRuns - static_cast<int>(scenes::kKeptBestReplays); s < kRuns; ++s)
    expected.insert(s);
  std::vector<scenes::ReplayEntry> kept = scenes::ListReplays(dir);
  std::set<int> scores;
  for (const auto& e : kept)
    scores.insert(e.score);
  EXPECT_EQ(scores, expected);
  EXPECT_EQ(kept.size(), expected.size());
  // Newest first, and no file half written left behind.
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept.front().score, ((kRuns - 1) * 37) % kRuns);
  for (const auto& entry : fs::directory_iterator(folder.path()))
    EXPECT_EQ(entry.path().extension(), ".replay") << entry.path();
}

}  // namespace
