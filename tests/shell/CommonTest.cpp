/*
 * Checks the clock texts, the rounded time stamp, the shared defaults, the praise words, the
 * network query and the picture objects of Common. The clock, the platform, the random seed and
 * the resource root are global, so a test sets the ones it depends on. The clock and the root are
 * put back afterwards. Only the picture tests need an engine and files, and they get a temporary
 * folder as the resource root.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/WallClock.h"
#include "engine/ports/Platform.h"
#include "engine/ui/UI.h"
#include "shell/Common.h"
#include "support/HeadlessEngine.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

TEST(CommonTest, ClockTexts) {
  struct Case {
    std::string (*format)(int);
    int seconds;
    const char* text;
  };
  // 3725 s is 1 h, 2 min and 5 s. The largest unit does not wrap: 360000 s gives 100 hours, and
  // without an hour field 3600 s gives 60 minutes. A field below ten gets a 0 in front, also when
  // negative, so -65 splits into -1 and -5 and reads "0-1:0-5".
  const Case cases[] = {
      {Common::FormatTime, 3725, "01:02:05"},
      {Common::FormatTime, 360000, "100:00:00"},
      {Common::FormatTime, 0, "00:00:00"},
      {Common::FormatTime, 36000, "10:00:00"},
      {Common::FormatTime, -5, "00:00:0-5"},
      {Common::FormatTwoTime, 3600, "60:00"},
      {Common::FormatTwoTime, 59, "00:59"},
      {Common::FormatTwoTime, 600, "10:00"},
      {Common::FormatTwoTime, -65, "0-1:0-5"},
      {Common::FormatDayTime, 90061, "01:01:01:01"},
      {Common::FormatDayTime, 864000, "10:00:00:00"},
      {Common::FormatDayTime, 86399, "00:23:59:59"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.format(c.seconds), c.text) << c.seconds;
}

TEST(CommonTest, TimeStampRoundsHalvesToEven) {
  // A half goes to the even neighbour: 100.5 down to 100 but 101.5 up to 102, where std::round
  // would give 101 for the first.
  const std::pair<double, int64_t> cases[] = {
      {100.4, 100}, {100.5, 100}, {100.6, 101}, {101.5, 102}, {1.7e9 + 0.5, 1700000000}};
  for (auto [now, stamp] : cases) {
    WallClock::SetFixed(now);
    EXPECT_EQ(Common::GetTimeStamp(), stamp) << now;
  }
  // No fixture restores the clock for a plain TEST, so the fixed time is removed here.
  WallClock::Set({});
}

TEST(CommonTest, SharedFieldsStartWithTheirDefaults) {
  Platform::Install(nullptr);  // the 1080x1920 headless screen
  Common::SharedFields& f = Common::Shared();
  EXPECT_EQ(f.AttentionGameTime, 80);
  EXPECT_EQ(f.LogicGameTime, 80);
  EXPECT_FALSE(f.IsPause);
  EXPECT_TRUE(f.isVibration);
  // Half of the 1080 x 1920 screen.
  EXPECT_EQ(f.centerPos, (Vector2{540.0f, 960.0f}));
  EXPECT_EQ(&Common::GetMiniGameNames(), &f.miniGameName) << "the table itself, not a copy";
  EXPECT_EQ(Common::GetMiniGameNames()[4], "GradientMemoryGame");
}

TEST(CommonTest, PraiseIsDrawnThroughTheSeededSource) {
  const auto& praise = Common::Shared().praiseString;
  Random::Seed(5);
  std::vector<std::string> drawn;
  for (int i = 0; i < 50; ++i)
    drawn.push_back(Common::GetPriseString());
  // Replaying the seed gives the same indices only if each word takes exactly one draw from the
  // ten.
  Random::Seed(5);
  for (const std::string& word : drawn)
    EXPECT_EQ(word, praise[Random::Range(0, 10)]);
}

TEST(CommonTest, InternetReachability) {
  Platform::Install(nullptr);
  const std::pair<NetworkReachability, bool> cases[] = {
      {NetworkReachability::NotReachable, false},
      {NetworkReachability::ViaCarrierDataNetwork, true},
      {NetworkReachability::ViaLocalAreaNetwork, true}};
  for (auto [reach, online] : cases) {
    HeadlessPlatformOrNull()->reachability = reach;
    EXPECT_EQ(Common::IsInternetConnection(), online) << static_cast<int>(reach);
  }
}

class ObjectPictureTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    // Saved before the root changes, so that TearDown can give later tests the old one back.
    previousRoot = Resources::Root();
    fs::create_directories(root.path() / "Object");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before anything reads it.
    std::ofstream(root.path() / "Object/apple.svg")
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"96\"></svg>";
    Resources::SetRoot(root.path().string());
  }
  void TearDown() override { Resources::SetRoot(previousRoot); }
  testsupport::TempFolder root;
  std::string previousRoot;
};

TEST_F(ObjectPictureTest, AnObjectSizedToItsPicture) {
  LogCapture log;
  GameObject* go = Common::GetObjectGO("apple");
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->name(), "object-apple");
  auto* rect = go->GetComponent<UIRect>();
  auto* image = go->GetComponent<Image>();
  ASSERT_TRUE(rect && image);
  // The size comes from the width and height written in the SVG.
  EXPECT_EQ(rect->sizeDelta, (Vector2{120.0f, 96.0f}));
  // The picture is named relative to the resource root and without its extension.
  EXPECT_EQ(image->picture, "Object/apple");
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
}

TEST_F(ObjectPictureTest, AMissingPictureGivesAnEmptyRectangleAndOneWarning) {
  LogCapture log;
  // A missing picture is no failure for the caller: the object is still made and keeps the
  // picture's name, with a size of zero.
  GameObject* go = Common::GetObjectGO("ghost");
  EXPECT_EQ(go->name(), "object-ghost");
  EXPECT_EQ(go->GetComponent<UIRect>()->sizeDelta, (Vector2{0.0f, 0.0f}));
  EXPECT_EQ(go->GetComponent<Image>()->picture, "Object/ghost");
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
}

}  // namespace
