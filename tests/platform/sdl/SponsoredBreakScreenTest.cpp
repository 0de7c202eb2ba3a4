// The sponsored break as the window draws it: a close control with a visible cross, the banner
// hidden under the break, and a script that taps the control by name.
#include <algorithm>
#include <array>
#include <ostream>
#include <string>

#include "ads/AdmobManager.h"
#include "ads/AdsManager.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/store/SettingsStore.h"
#include "platform/adsim/AdSimulation.h"
#include "platform/sdl/ScriptTarget.h"
#include "platform/sdl/SdlFixture.h"
#include "support/QuickAds.h"

using namespace engine;
using namespace sdltest;

namespace {

// A rectangle on the picture, in pixels from the top-left: x0, y0, x1, y1.
using Box = std::array<int, 4>;

struct WindowSize {
  int width, height;
};

// Names the case in test output.
void PrintTo(const WindowSize& s, std::ostream* os) {
  *os << s.width << "x" << s.height;
}

class SponsoredBreakScreenTest : public SdlFixture,
                                 public ::testing::WithParamInterface<WindowSize> {
 protected:
  void SetUp() override {
    SdlFixture::SetUp();
    Prefs::Install(nullptr);
    testsupport::InstallQuickAds(adsim::Viewer::Person, adsim::AdsAvailability::First);
    AdmobManager::instance().showBanner = false;
  }

  adsim::SponsoredBreak& overlay() { return adsim::AdSimulation::Get().overlay(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i)
      ASSERT_TRUE(app->RunFrame());
  }

  // Where a UI object lies in the picture.
  Box BoxOf(const GameObject* go) {
    auto* rect = go->GetComponent<UIRect>();
    Canvas* canvas = Canvas::RootOf(go);
    EXPECT_TRUE(rect && canvas) << go->name();
    if (!rect || !canvas) return {};
    auto corners = rect->WorldCorners();
    Vector2 bl = canvas->WorldToScreen(corners[0]), tr = canvas->WorldToScreen(corners[2]);
    SDL_Rect game = app->gameRect();
    return {game.x + static_cast<int>(bl.x), game.h - static_cast<int>(tr.y),
            game.x + static_cast<int>(tr.x), game.h - static_cast<int>(bl.y)};
  }
  // Pixels in the box within `tolerance` of the colour.
  static int Count(const platform::sdl::Pixels& px, const Box& b, Color c, int tolerance = 24) {
    int n = 0;
    for (int y = b[1]; y < b[3]; ++y)
      for (int x = b[0]; x < b[2]; ++x)
        if (Near(px.At(x, y), c, tolerance)) ++n;
    return n;
  }
  static int Area(const Box& b) { return std::max(0, b[2] - b[0]) * std::max(0, b[3] - b[1]); }
};

TEST_P(SponsoredBreakScreenTest, TheCloseControlShowsACrossAndTheBannerStaysUnderTheBreak) {
  const WindowSize size = GetParam();
  OpenApp(size.width, size.height);
  Resources::SetRoot(oldRoot);
  MakeCamera(8.0f);
  AdsManager::Init();
  Frames(40);
  ASSERT_TRUE(overlay().IsBannerVisible());
  const Box banner = BoxOf(overlay().banner());
  platform::sdl::Pixels px = app->ReadPixels();
  EXPECT_GT(Count(px, banner, Color::FromBytes(242, 237, 219)), Area(banner) / 2)
      << "the banner strip is drawn";

  AdsManager::PlayRewardVideoAd();
  Frames(2);
  ASSERT_TRUE(overlay().IsOpen());
  px = app->ReadPixels();
  const Color panel = Color::FromBytes(12, 12, 18);
  EXPECT_GT(Count(px, banner, panel, 8), Area(banner) * 9 / 10) << "the break covers the banner";

  // The cross: white bars over the dark face, in its square at the control's left.
  GameObject* cross = overlay().closeButton()->transform().Find("Cross")->gameObject();
  const Box crossBox = BoxOf(cross);
  const int white = Count(px, crossBox, Color::White(), 40);
  EXPECT_GT(white, Area(crossBox) / 6) << "the cross is drawn";
  EXPECT_LT(white, Area(crossBox) * 2 / 3) << "as two bars, not a filled box";
  EXPECT_TRUE(Near(px.At((crossBox[0] + crossBox[2]) / 2, (crossBox[1] + crossBox[3]) / 2),
                   Color::White(), 40))
      << "the bars cross in the middle";
  EXPECT_FALSE(Near(px.At(crossBox[0] + 1, (crossBox[1] + crossBox[3]) / 2), Color::White(), 60))
      << "the face shows between the bars' ends";
  const Box label = BoxOf(overlay().closeLabel()->gameObject());
  EXPECT_GT(Count(px, label, Color::White(), 60), 30) << "the word is drawn";

  // A script reaches it by name, and a tap on it closes the break (a skip at this point).
  platform::sdl::TapTarget target = platform::sdl::FindTapTarget({"Sponsored break", "Close"});
  ASSERT_TRUE(target.found) << target.error;
  SDL_Point at = app->gameWindow().ScreenToWindow(target.pixels);
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = at.x;
    e.button.y = at.y;
    SDL_PushEvent(&e);
  }
  Frames(2);
  EXPECT_FALSE(overlay().IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Windows, SponsoredBreakScreenTest,
                         ::testing::Values(WindowSize{540, 960}, WindowSize{1600, 900}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
