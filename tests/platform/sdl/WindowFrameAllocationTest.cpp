// Heap allocations of a window frame: the home scene drawn into an offscreen window, frame after
// frame, with nothing happening on it. Every frame reads the events, runs the engine's frame and
// draws the whole scene, so this counts what the window and the renderer cost on top of the
// engine.
//
// The counts come from support/AllocationCount.h: only this thread's operator new calls while a
// count lives; the test framework's and other threads' allocations go uncounted, and so do SDL's
// own (malloc).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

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

using testsupport::AllocationCount;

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

}  // namespace
