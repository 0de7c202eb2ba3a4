// Heap allocations of the game scene's frames. A steady frame (the log turning, a knife in hand,
// nothing thrown) makes none; a knife that sticks makes a few, for what the hit creates.
//
// The counts come from support/AllocationCount.h: only this thread's operator new calls while a
// count lives; the test framework's and other threads' allocations go uncounted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "scenes/RunDriver.h"
#include "support/AllocationCount.h"

using testsupport::AllocationCount;

namespace {

class SteadyFrameAllocationTest : public RunDriver {
 protected:
  // One frame; true when the log began a new rotation segment in it (the last one was ending).
  bool TickSeesNewSegment() {
    bool ending = log()->SegmentEndsWithin(0.0f);
    eng.Tick();
    return ending && !log()->SegmentEndsWithin(0.0f);
  }

  // Runs until the log has begun `segments` new rotation segments.
  bool RunSegments(int segments, int maxFrames) {
    for (int frame = 0; frame < maxFrames && segments > 0; ++frame)
      segments -= TickSeesNewSegment() ? 1 : 0;
    return segments <= 0;
  }
};

TEST_F(SteadyFrameAllocationTest, ASteadyFrameAllocatesNothing) {
  StartRun();
  // The first frames fill what is reused later (the tween blocks, the lists' capacity); two
  // segment changes of the turning log cover every kind of frame that follows.
  ASSERT_TRUE(RunSegments(2, 1200)) << "the log does not turn through its segments";
  const Knife* inHand = ReadyKnife();
  ASSERT_NE(inHand, nullptr);

  int segmentChanges = 0;
  long allocations = 0;
  {
    AllocationCount count;
    for (int frame = 0; frame < 600; ++frame)
      segmentChanges += TickSeesNewSegment() ? 1 : 0;
    allocations = count.count();
  }
  EXPECT_EQ(allocations, 0) << "heap allocations in 600 steady frames";
  // Those frames were the steady kind: the same knife in hand, the log turning on.
  EXPECT_EQ(ReadyKnife(), inHand);
  EXPECT_FALSE(GameManager::isGameOver);
  EXPECT_GT(segmentChanges, 0) << "the log began no new rotation segment";
}

// What a knife that sticks costs, measured: about 125 allocations, nearly all for the objects the
// hit makes. The two coins flying to the wallet button (template copies, their move tweens,
// sequences and callbacks) take about 30, the next knife copied from its template 23, the two
// particle effects 14, destroying the finished effects 12, the contact's handlers (the reward
// callback, the log's list of knives) 12, the throw 8 and the sounds 4. The first hit of a run
// also fills the tween blocks and lists that later hits reuse, so it is not counted.
constexpr long kAllocationsPerHit = 128;

TEST_F(SteadyFrameAllocationTest, AKnifeThatSticksAllocatesOnlyForWhatTheHitMakes) {
  StartRun();
  ASSERT_TRUE(RunSegments(2, 1200));
  ASSERT_GE(log()->totalKnife, 5) << "the stage must need more knives than this test throws";
  for (int hit = 0; hit < 4; ++hit) {
    HoldLog(ClearTurn());
    ASSERT_TRUE(RunUntil([this] { return KnifeReady(); }, 3.0));
    engine::Ref<Knife> thrown = ReadyKnife();
    long allocations = 0;
    {
      AllocationCount count;
      gm().KnifeShootBtnClick();
      // Through the stick, the coins' flight and the next knife sliding into the hand.
      for (int frame = 0; frame < 120; ++frame)
        eng.Tick();
      allocations = count.count();
    }
    ASSERT_TRUE(thrown && StuckInLog(thrown.Get())) << "hit " << hit << " did not stick";
    ASSERT_TRUE(KnifeReady()) << "no knife in hand after hit " << hit;
    if (hit > 0) {
      EXPECT_LE(allocations, kAllocationsPerHit) << "heap allocations for hit " << hit;
      // A hit makes objects: a count of 0 would mean the counting operator new is not in use.
      EXPECT_GT(allocations, 0) << "nothing counted for hit " << hit;
    }
  }
}

}  // namespace
