// Heap allocations of a window frame: the home scene drawn into an offscreen window, frame after
// frame, with nothing happening on it. Every frame reads the events, runs the engine's frame and
// draws the whole scene, so this counts what the window and the renderer cost on top of the
// engine.
//
// This program replaces the global operator new and delete with ones that count the calls made
// by a thread while it has counting switched on (AllocationCount below); every other allocation,
// of the test framework or of other threads, goes uncounted, and so do SDL's own (malloc).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "ads/AdmobManager.h"
#include "ads/AdsManager.h"
#include "engine/Audio.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "platform/adsim/AdSimulation.h"
#include "platform/sdl/SdlFixture.h"
#include "scenes/GameScene.h"

namespace {

thread_local bool t_counting = false;
thread_local long t_allocations = 0;

void Count() {
  if (t_counting) ++t_allocations;
}

void* Allocate(std::size_t size) {
  Count();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  Count();
  auto a = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  if (void* p = std::aligned_alloc(a, (std::max<std::size_t>(size, 1) + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}

// Counts the allocations of this thread while it lives.
class AllocationCount {
 public:
  AllocationCount() : _start(t_allocations) { t_counting = true; }
  ~AllocationCount() { t_counting = false; }
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;
  long count() const { return t_allocations - _start; }

 private:
  long _start;
};

}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  Count();
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  Count();
  return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  try {
    return AllocateAligned(size, alignment);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  try {
    return AllocateAligned(size, alignment);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}

namespace {

using namespace engine;
using namespace sdltest;

class WindowFrameAllocationTest : public SdlFixture {
 protected:
  void SetUp() override {
    SdlFixture::SetUp();
    Resources::SetRoot(oldRoot);  // the game's own pictures
    Prefs::Install(nullptr);
    AudioBackend::Install(nullptr);
    RecordingAudioBackend::Install();
    Random::Seed(7);
    AdsManager::isInit = false;
    AdmobManager& admob = AdmobManager::instance();
    admob.bannerView.reset();
    admob.interstitial.reset();
    admob.rewardedAd.reset();
    adsim::InstallSimulatedNetworks();
  }
  void TearDown() override {
    SdlFixture::TearDown();
    AudioBackend::Install(nullptr);
  }
};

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
