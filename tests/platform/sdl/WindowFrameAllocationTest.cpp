// Heap allocations of a window frame: the home scene drawn into an offscreen window, frame after
// frame, with nothing happening on it. Every frame reads the events, runs the engine's frame and
// draws the whole scene, so this counts what the window and the renderer cost on top of the
// engine.
//
// The first count comes from support/AllocationCount.h: only this thread's operator new calls
// while a count lives. The second, from support/MallocCount.h, is every malloc call of the
// process, SDL's and the other threads' included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "ads/AdmobManager.h"
#include "ads/AdsManager.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/store/SettingsStore.h"
#include "platform/adsim/AdSimulation.h"
#include "platform/sdl/GameWindowFixture.h"
#include "scenes/GameScene.h"
#include "support/AllocationCount.h"
#include "support/MallocCount.h"

using testsupport::AllocationCount;
using testsupport::MallocCount;

namespace {

using namespace engine;
using namespace sdltest;

class WindowFrameAllocationTest : public GameWindowFixture {};

constexpr long kFrames = 300;

TEST_F(WindowFrameAllocationTest, ASteadyHomeScreenFrameAllocatesNothing) {
  OpenApp(540, 960);
  scenes::RegisterScenes(eng);
  eng.LoadSceneImmediate(scenes::kHomeScene);
  // The fade in, the first rasters of every picture and label, the lists' capacity.
  for (int frame = 0; frame < 300; ++frame)
    ASSERT_TRUE(app->RunFrame());
  ASSERT_EQ(eng.ActiveScene().name(), scenes::kHomeScene);

  const int64_t firstFrame = eng.frameCount();
  long allocations = 0;
  {
    AllocationCount count;
    for (long frame = 0; frame < kFrames; ++frame)
      ASSERT_TRUE(app->RunFrame());
    allocations = count.count();
  }
  ASSERT_EQ(eng.ActiveScene().name(), scenes::kHomeScene);
  ASSERT_EQ(eng.frameCount() - firstFrame, kFrames) << "a window frame runs one engine frame";
  // The renderer's lists keep their capacity, the components are visited in place and the
  // picture cache looks its textures up without making a key string.
  EXPECT_EQ(allocations, 0) << "heap allocations in " << kFrames << " window frames";
}

// Nor does any library on any thread: every picture and label at rest has a raster of the size
// it is drawn at, so SDL copies it unscaled, without a scratch surface per copy.
class WindowFrameMallocTest : public GameWindowFixture,
                              public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(WindowFrameMallocTest, ASteadyHomeScreenFrameCallsMallocNowhereInTheProcess) {
  if (!MallocCount::available) GTEST_SKIP() << "no counting allocator in this build";
  OpenApp(GetParam().first, GetParam().second);
  scenes::RegisterScenes(eng);
  eng.LoadSceneImmediate(scenes::kHomeScene);
  for (int frame = 0; frame < 300; ++frame)
    ASSERT_TRUE(app->RunFrame());
  long calls = 0;
  {
    MallocCount count;
    for (long frame = 0; frame < kFrames; ++frame)
      ASSERT_TRUE(app->RunFrame());
    calls = count.count();
  }
  EXPECT_EQ(calls, 0) << "malloc calls in " << kFrames << " window frames";
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowFrameMallocTest,
                         testing::Values(std::pair{540, 960}, std::pair{1080, 1920}));

}  // namespace
