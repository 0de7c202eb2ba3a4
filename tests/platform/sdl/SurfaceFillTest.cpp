// The renderer's own translucent fill: the very pixels SDL's software renderer blends for a
// filled rectangle, for every channel value, in both 32-bit formats, inside the viewport and the
// clip of a window's renderer.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/sdl/SurfaceFill.h"

using platform::sdl::BlendFillRow;
using platform::sdl::BlendFillWindow;

namespace {

// A pixel whose four channels run through every value along a row, each on its own beat.
uint32_t Pattern(int x, int y) {
  // Each row starts three steps further along the pattern, so pixels one above the other differ.
  const uint32_t i = static_cast<uint32_t>(x + 3 * y);
  // The multipliers 13 and 7 are odd, so modulo 256 each channel takes all 256 values over any 256
  // neighbouring pixels. With i = 0 the pixel is 0x0700ff03.
  return ((i * 13u + 7u) & 0xffu) << 24 | (i & 0xffu) << 16 | ((255u - i) & 0xffu) << 8 |
         ((i * 7u + 3u) & 0xffu);
}

// Red, green, blue, alpha. The alphas reach from 1 to 254, the two ends of what is still
// translucent.
const SDL_Color kColours[] = {{20, 10, 40, 170}, {0, 0, 0, 110},    {255, 255, 255, 80},
                              {250, 3, 128, 1},  {34, 20, 46, 254}, {90, 200, 10, 215}};

TEST(BlendFillRowTest, GivesSdlsOwnBlendForEveryChannelValue) {
  // 259 pixels: every value of each channel, and a tail past the last group of four.
  constexpr int kW = 259, kH = 2;
  // RGB888 has no alpha, yet Pattern fills its top byte too and the comparison below takes all 32
  // bits, so that byte has to match SDL's as well.
  for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
    for (SDL_Color c : kColours) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
      ASSERT_NE(s, nullptr);
      std::vector<uint32_t> mine(kW * kH);
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          // The pitch counts bytes and may exceed the row's pixels, so the row is found through a
          // byte pointer; mine is packed at kW pixels a row.
          auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
          row[x] = Pattern(x, y);
          mine[y * kW + x] = Pattern(x, y);
        }
      SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
      ASSERT_NE(r, nullptr);
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
      SDL_RenderFillRect(r, nullptr);
      // SDL queues draw commands. The surface is read directly below, so the queue has to be run
      // first or the pattern could still be there unfilled.
      SDL_RenderFlush(r);
      for (int y = 0; y < kH; ++y)
        BlendFillRow(mine.data() + y * kW, kW, c, format == SDL_PIXELFORMAT_ARGB8888);
      int wrong = 0;
      for (int y = 0; y < kH; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        // Every mismatch is counted, but only the first three are printed.
        for (int x = 0; x < kW; ++x)
          if (row[x] != mine[y * kW + x] && wrong++ < 3)
            ADD_FAILURE() << SDL_GetPixelFormatName(format) << " alpha " << int(c.a) << " at " << x
                          << "," << y << ": SDL " << std::hex << row[x] << ", ours "
                          << mine[y * kW + x];
      }
      EXPECT_EQ(wrong, 0);
      // The renderer draws into the surface, so it goes before it.
      SDL_DestroyRenderer(r);
      SDL_FreeSurface(s);
    }
  }
}

class BlendFillWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL picks its video driver during initialisation, so this has to be set before
    // SDL_InitSubSystem.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("fill", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    pattern =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kW, kH);
    ASSERT_NE(pattern, nullptr);
    std::vector<uint32_t> px(kW * kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        px[y * kW + x] = Pattern(x, y) | 0xff000000u;
    SDL_UpdateTexture(pattern, nullptr, px.data(), kW * 4);
    SDL_SetTextureBlendMode(pattern, SDL_BLENDMODE_NONE);
  }
  // GoogleTest runs this even when an assertion in SetUp failed, hence the null checks. The
  // texture goes first because destroying a renderer frees its textures too.
  void TearDown() override {
    if (pattern) SDL_DestroyTexture(pattern);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // The pattern over the whole window, then the viewport and clip set.
  void Start(const SDL_Rect& view, const SDL_Rect* clip) {
    // A viewport or clip left by the previous case would confine the copy and leave old pixels
    // around it.
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderCopy(renderer, pattern, nullptr, nullptr);
    SDL_RenderSetViewport(renderer, &view);
    // SDL takes the clip relative to the viewport: {20, 11, 17, 30} in a view at 10,5 starts at
    // window pixel 30,16. Null turns clipping off.
    SDL_RenderSetClipRect(renderer, clip);
  }
  std::vector<uint32_t> Read() {
    // SDL reads back only the viewport when given no rectangle, so it is widened to the whole
    // window first. Pixels changed outside the view then show up too.
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    std::vector<uint32_t> px(kW * kH);
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), kW * 4),
              0);
    return px;
  }
  static constexpr int kW = 90, kH = 70;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* pattern = nullptr;
};

TEST_F(BlendFillWindowTest, FillsWhatSdlFillsInsideTheViewportAndTheClip) {
  struct Case {
    SDL_Rect view, fill;
    bool clipped;
    SDL_Rect clip;
  };
  const SDL_Color c{30, 200, 90, 150};
  for (const Case& k : {
           // In order: the whole window; a fill past every edge of its view; a single row of 13
           // pixels; a clip inside a view; a clip wholly off the window, where nothing may change;
           // and a fill of which only the last 10 x 10 pixels are in the window.
           Case{{0, 0, kW, kH}, {0, 0, kW, kH}, false, {}},
           Case{{10, 5, 60, 50}, {-4, -3, 100, 100}, false, {}},
           Case{{10, 5, 60, 50}, {7, 9, 13, 1}, false, {}},
           Case{{10, 5, 60, 50}, {0, 0, 60, 50}, true, {20, 11, 17, 30}},
           Case{{0, 0, kW, kH}, {3, 3, 50, 50}, true, {-2, -2, 1, 1}},
           Case{{0, 0, kW, kH}, {80, 60, 40, 40}, false, {}},
       }) {
    Start(k.view, k.clipped ? &k.clip : nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer, &k.fill);
    const std::vector<uint32_t> want = Read();
    // The same background again, since the first fill has already blended into the window.
    Start(k.view, k.clipped ? &k.clip : nullptr);
    ASSERT_TRUE(BlendFillWindow(renderer, k.fill, c));
    const std::vector<uint32_t> got = Read();
    int wrong = 0;
    for (size_t i = 0; i < want.size(); ++i)
      wrong += want[i] != got[i];
    EXPECT_EQ(wrong, 0) << "fill " << k.fill.x << "," << k.fill.y << " " << k.fill.w << "x"
                        << k.fill.h << " in view " << k.view.x << "," << k.view.y;
  }
}

TEST_F(BlendFillWindowTest, LeavesARenderTargetToSdl) {
  SDL_Texture* target =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 8, 8);
  ASSERT_NE(target, nullptr);
  SDL_SetRenderTarget(renderer, target);
  // The rectangle fits the target exactly, so the refusal comes from the target and not from the
  // fill's size.
  EXPECT_FALSE(BlendFillWindow(renderer, {0, 0, 8, 8}, {0, 0, 0, 128}));
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_DestroyTexture(target);
}

}  // namespace
