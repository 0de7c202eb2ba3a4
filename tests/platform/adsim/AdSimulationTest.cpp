/*
 * Checks that the second ad network's callbacks reach the game on the main thread, inside a tick
 * and in a predictable frame, though a worker thread takes part, and that ad loads draw random
 * numbers only when the fill rate leaves the outcome open. The fixture raises a flag around each
 * tick, and the recorder reads that flag whenever a callback arrives. The tests then compare the
 * recorded calls by position, so their order is checked too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdsTestSupport.h"
#include "engine/core/Random.h"
#include "engine/ports/SecondAdNetwork.h"
#include "platform/adsim/FirstNetInterstitial.h"

using adsim::AdSimulation;
using engine::SecondAdShowResult;

namespace {

// Notes every callback with the thread and the frame it ran in, and whether the test was inside
// Engine::Tick at that moment.
class CallRecorder : public engine::SecondAdListener {
 public:
  struct Call {
    std::string what;
    std::thread::id thread;
    int64_t frame;
    bool insideTick;
  };
  // Keeps a reference, not a copy, so each note sees the flag as it is at that moment. The flag
  // must outlive the recorder.
  explicit CallRecorder(const bool& insideTick) : _insideTick(insideTick) {}

  void OnPlacementReady(const std::string& placementId) override { Note("ready " + placementId); }
  void OnNetworkError(const std::string& message) override { Note("error " + message); }
  void OnShowStarted(const std::string& placementId) override { Note("started " + placementId); }
  void OnShowFinished(const std::string& placementId, SecondAdShowResult result) override {
    Note("finished " + placementId + " " +
         (result == SecondAdShowResult::Finished  ? "finished"
          : result == SecondAdShowResult::Skipped ? "skipped"
                                                  : "failed"));
  }

  std::vector<Call> calls;

 private:
  void Note(std::string what) {
    calls.push_back(
        {std::move(what), std::this_thread::get_id(), engine::Time::frameCount(), _insideTick});
  }
  const bool& _insideTick;
};

class AdSimulationTest : public adstest::AdsTest {
 protected:
  // Frames must be stepped through this wrapper in tests that use the recorder; a direct engine
  // tick would leave the flag false and its callbacks would count as outside.
  void Tick() {
    insideTick = true;
    engine.Tick();
    insideTick = false;
  }
  bool insideTick = false;
};

TEST_F(AdSimulationTest, SecondNetworkResultsComeFromTheWorkerButRunOnTheMainThreadInTheirFrame) {
  // A slow worker must not change the frame a result arrives in.
  Sim().settings().workerMillis = 30;
  CallRecorder listener(insideTick);
  engine::SecondAdNetwork::Current().AddListener(&listener);
  engine::SecondAdNetwork::Current().Initialize("1234567", true);
  for (int i = 0; i < 30; ++i)
    Tick();
  ASSERT_EQ(listener.calls.size(), 2u);
  EXPECT_EQ(listener.calls[0].what, "ready rewardedVideo");
  EXPECT_EQ(listener.calls[1].what, "ready video");

  const int64_t showFrame = engine.frameCount();  // the frame the next Tick runs
  engine::SecondAdNetwork::Current().Show("rewardedVideo");
  EXPECT_EQ(listener.calls.size(), 2u) << "nothing inside the call";
  Tick();
  ASSERT_EQ(listener.calls.size(), 3u);
  EXPECT_EQ(listener.calls[2].what, "started rewardedVideo");
  // If the counter read 30 before the show, the call must carry 30 and not 31, however long the
  // worker took.
  EXPECT_EQ(listener.calls[2].frame, showFrame);

  for (int i = 0; i < 60; ++i)
    Tick();
  const int64_t closeFrame = engine.frameCount();
  Sim().Close();  // after 1 s of 5: a skip
  EXPECT_EQ(listener.calls.size(), 3u);
  Tick();
  ASSERT_EQ(listener.calls.size(), 4u);
  EXPECT_EQ(listener.calls[3].what, "finished rewardedVideo skipped");
  EXPECT_EQ(listener.calls[3].frame, closeFrame);

  // A default id would mean that no worker ever ran. The loop below then shows that the callbacks
  // still ran on this thread.
  const std::thread::id worker = Sim().workerThreadId();
  EXPECT_NE(worker, std::thread::id()) << "the results went through the worker thread";
  EXPECT_NE(worker, std::this_thread::get_id());
  for (const auto& call : listener.calls) {
    SCOPED_TRACE(call.what);
    EXPECT_EQ(call.thread, std::this_thread::get_id());
    EXPECT_TRUE(call.insideTick);
  }
  engine::SecondAdNetwork::Current().RemoveListener(&listener);
}

TEST_F(AdSimulationTest, DrawsComeFromTheGameRandomSourceOnlyForChancesStrictlyBetween0And1) {
  auto loadOnce = [&] {
    auto ad = adsim::FirstNetInterstitial::Create("unit");
    ad->Load({});
    engine.RunSeconds(0.2);
    return ad->IsLoaded();
  };

  // Fill rate 1: no draw, the game's sequence is untouched.
  engine::Random::Seed(42);
  // The first number after the seed. A single draw during the load would make the later call
  // return the second number instead.
  const uint64_t untouched = engine::Random::Next();
  engine::Random::Seed(42);
  EXPECT_TRUE(loadOnce());
  EXPECT_EQ(engine::Random::Next(), untouched);

  // Fill rate 0.5: one draw per load, the same outcomes for the same seed.
  Sim().settings().first.fillRate = 0.5f;
  auto outcomes = [&] {
    // Seeding inside the lambda starts both rounds of 16 loads from the same point, so their
    // strings can be compared.
    engine::Random::Seed(42);
    std::string out;
    for (int i = 0; i < 16; ++i)
      out += loadOnce() ? 'L' : '-';
    return out;
  };
  const std::string first = outcomes();
  EXPECT_EQ(outcomes(), first);
  // Both letters must occur, or a load that ignored the rate and always gave one result would pass
  // the comparison above.
  EXPECT_NE(first.find('L'), std::string::npos) << first;
  EXPECT_NE(first.find('-'), std::string::npos) << first;
}

}  // namespace
