// The lucky wheel on the real home screen: opened from its button, a spin bought with a watched
// video, where the wheel comes to rest, what is paid, and the videos and tables that must turn
// and pay nothing.
#include "economy/RotaryTableWindow.h"
#include "records/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include "economy/HomeRewards.h"
#include "engine/core/Random.h"
#include "shell/Toast.h"

using namespace engine;

namespace {

// Drives the wheel as a player would: open the window, buy a spin, wait for the payout. The
// helpers assert inside void functions, which leaves only the helper on failure, so the tests wrap
// their calls in ASSERT_NO_FATAL_FAILURE.
class RotaryTableWindowTest : public HomeRewards {
 protected:
  // Opens the home screen, with `table` in the wheel when given, and the wheel's window.
  void OpenWheel(RotaryTableDataHandler* table = nullptr,
                 adsim::AdsAvailability ads = adsim::AdsAvailability::Both,
                 adsim::Viewer viewer = adsim::Viewer::WatchesToEnd) {
    OpenHome(ads, viewer);
    ASSERT_TRUE(window());
    // Set after the scene has loaded, when the window exists, and before it is opened, when it
    // fills its labels. It is a plain pointer, so the table has to live as long as the window
    // reads it. Null leaves the wheel on the shipped table.
    window()->table = table;
    ASSERT_TRUE(Tap("Wheel"));
    ASSERT_TRUE(Find("LuckyWheel"));
    eng.RunFrames(1);
  }
  // Inactive objects are included because the window is needed before it has been opened.
  RotaryTableWindow* window() { return FindComponent<RotaryTableWindow>("LuckyWheel", true); }
  Button* go() { return window()->_goButton.Get(); }
  float angle() { return window()->_content->transform().localRotation(); }
  // Brings an angle into one turn counted from 0. fmod keeps the sign of its argument, so -450
  // becomes -90 and then 270.
  static float Wrapped(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
  }
  // Taps Go and watches the video; the wheel is turning afterwards.
  void BuySpin() {
    ASSERT_TRUE(Tap("Go"));
    // Go is locked from the tap on, before the wheel moves, so a second tap cannot ask for another
    // video.
    EXPECT_FALSE(go()->interactable) << "waiting for the video";
    ASSERT_TRUE(WatchVideo());
  }
  // Runs until the spin has ended and the wallet's count-up with it.
  void AwaitPayout() {
    // The limit leaves a second beyond the five of a spin. If the wheel is not turning, this
    // passes at once.
    ASSERT_TRUE(RunUntil([&] { return !window()->isRotare(); }, 6.0));
    eng.RunSeconds(1.2);
  }
};

// A row id and the rotation, within one turn, at which the wheel should stop for it.
struct RestCase {
  int id;
  float degrees;
};

void PrintTo(const RestCase& c, std::ostream* os) {
  *os << "id " << c.id;
}

class WheelRest : public RotaryTableWindowTest, public ::testing::WithParamInterface<RestCase> {};

// Each id is worth 45 degrees, so id 2 rests at 90. Id 8 comes to 360, which is the same place as
// id 0. The table has a single row, so the draw is certain.
TEST_P(WheelRest, TheWheelComesToRestAtTheDrawnSectorAndPaysItsLabel) {
  const RestCase c = GetParam();
  RotaryTableDataHandler table("[{\"id\": " + std::to_string(c.id) +
                               ", \"weight\": 1, \"reward\": \"70\"}]");
  ASSERT_NO_FATAL_FAILURE(OpenWheel(&table));
  // The label goes by the row's position in the table, not by its id, so even id 8 appears in the
  // first sector here.
  EXPECT_EQ(LabelText("Sector0/Text"), "70");
  int money = Money();
  ASSERT_NO_FATAL_FAILURE(BuySpin());
  ASSERT_TRUE(window()->isRotare());
  EXPECT_FALSE(window()->_closeBtn->gameObject()->activeSelf()) << "no leaving mid-spin";
  eng.RunSeconds(4.5);
  EXPECT_TRUE(window()->isRotare()) << "a spin lasts five seconds";
  ASSERT_NO_FATAL_FAILURE(AwaitPayout());
  // The 0.01 keeps a rest just short of 0 from wrapping: -0.001 alone would become 359.999, but
  // with the shift it is 0.009 and compares well with 0.01.
  EXPECT_NEAR(Wrapped(angle() + 0.01f), c.degrees + 0.01f, 0.05f);
  // The wheel turns towards negative angles and keeps its full count of turns. For id 2 a rest at
  // -2070 is 5.75 turns, inside the bounds, and wraps to 90.
  float turned = -angle();
  EXPECT_GE(turned, 5 * 360.0f - 0.1f);
  EXPECT_LE(turned, 7 * 360.0f + 0.1f);
  EXPECT_EQ(Money() - money, 70);
  // The prize is told at info level (no error line: TearDown fails on any).
  EXPECT_EQ(lines.Count(LogLevel::Info, "70"), 1);
  EXPECT_TRUE(go()->interactable);
  EXPECT_TRUE(window()->_closeBtn->gameObject()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Ids, WheelRest,
                         ::testing::Values(RestCase{2, 90.0f}, RestCase{0, 0.0f},
                                           RestCase{8, 0.0f}),
                         [](const auto& info) { return "Id" + std::to_string(info.param.id); });

// With reduced motion the wheel does not spin: the video's reward puts it at the drawn sector at
// once and pays.
TEST_F(RotaryTableWindowTest, WithReducedMotionTheResultShowsAtOnce) {
  // Set before the window opens, so that the whole visit to the wheel runs with the setting on.
  GameManager::SetReducedMotion(true);
  RotaryTableDataHandler table("[{\"id\": 2, \"weight\": 1, \"reward\": \"70\"}]");
  acceptedErrors = {"70"};
  ASSERT_NO_FATAL_FAILURE(OpenWheel(&table));
  int money = Money();
  ASSERT_NO_FATAL_FAILURE(BuySpin());
  // Read straight after the video, with no spin time in between: the wheel has to be in place
  // already.
  EXPECT_FALSE(window()->isRotare()) << "no spin";
  EXPECT_NEAR(Wrapped(angle() + 0.01f), 90.0f + 0.01f, 0.05f);
  eng.RunSeconds(1.2);  // the wallet's count-up
  EXPECT_EQ(Money() - money, 70);
  EXPECT_TRUE(window()->_closeBtn->gameObject()->activeSelf());
}

TEST_F(RotaryTableWindowTest, TheShippedWheelPaysWhatTheSectorUnderThePointerShows) {
  ASSERT_NO_FATAL_FAILURE(OpenWheel());
  Random::Seed(5);
  const auto& rows = RotaryTableDataHandler::Instance().GetRotaryTableDatas();
  // Later spins start from wherever the last one stopped, so this also checks that the earlier
  // rest is not added to the next result.
  for (int spin = 0; spin < 3; ++spin) {
    int money = Money();
    ASSERT_NO_FATAL_FAILURE(BuySpin());
    ASSERT_NO_FATAL_FAILURE(AwaitPayout());
    // Turns the resting angle back into an id by rounding to the nearest 45 degrees. An angle of
    // 359.9 rounds to 8, which the remainder makes 0 again.
    int under = static_cast<int>(std::lround(Wrapped(angle()) / 45.0f)) % 8;
    std::string shown;
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].id == under) shown = LabelText("Sector" + std::to_string(i) + "/Text");
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(std::to_string(Money() - money), shown) << "spin " << spin;
  }
}

// Whichever sector is drawn, every label reads level on the screen through the spin and at rest,
// its box stays inside its own sector of the art, and the label nearest the pointer shows what is
// paid.
class WheelLabels : public RotaryTableWindowTest, public ::testing::WithParamInterface<int> {
 protected:
  // The wheel art's sectors end 346 of its 800 pixels from the middle; the wheel is 760 across.
  static constexpr float kSectorRim = 346.0f * 760.0f / 800.0f;
  // Degrees away from level, in either direction: 359 becomes 539, wraps to 179, and 179 - 180 is
  // -1, so the tilt is 1.
  static float Tilt(float degrees) { return std::fabs(Wrapped(degrees + 180.0f) - 180.0f); }
  float WorstTilt() {
    float worst = 0.0f;
    // Uses the rotation on the screen, with the wheel's own turn included; the local rotation
    // alone would not tell whether the label reads level.
    for (const Ref<RotaryTableItem>& item : window()->items)
      worst = std::max(worst, Tilt(item->transform().rotation()));
    return worst;
  }
};

// Only the wanted row has a weight, so the draw is certain while all eight labels are still shown.
// The rewards run from 101 to 108 and are all different, so an amount identifies its sector.
TEST_P(WheelLabels, ReadLevelStayInTheirSectorsAndTheTopOnePays) {
  const int drawn = GetParam();
  std::string json = "[";
  for (int id = 0; id < 8; ++id)
    json += std::string(id ? ", " : "") + "{\"id\": " + std::to_string(id) +
            ", \"weight\": " + (id == drawn ? "1" : "0") +
            ", \"reward\": " + std::to_string(101 + id) + "}";
  RotaryTableDataHandler table(json + "]");
  ASSERT_NO_FATAL_FAILURE(OpenWheel(&table));
  int money = Money();
  ASSERT_NO_FATAL_FAILURE(BuySpin());
  float worstInSpin = 0.0f;
  // The predicate both measures the tilt and reports the end of the spin, so a label that leans
  // only while turning is caught as well.
  ASSERT_TRUE(RunUntil(
      [&] {
        worstInSpin = std::max(worstInSpin, WorstTilt());
        return !window()->isRotare();
      },
      6.0));
  eng.RunSeconds(1.2);
  EXPECT_LT(worstInSpin, 0.5f) << "degrees off level in a frame of the spin";
  EXPECT_LT(WorstTilt(), 0.5f) << "degrees off level at rest";

  Transform& wheel = window()->_content->transform();
  const auto& rows = table.GetRotaryTableDatas();
  std::string top;
  // Starts below any position on the screen, so the first label is taken. The highest one counts
  // as the label at the pointer.
  float topY = -1e9f;
  for (size_t i = 0; i < window()->items.size(); ++i) {
    SCOPED_TRACE("label " + std::to_string(i));
    RotaryTableItem* item = window()->items[i].Get();
    ASSERT_TRUE(item && item->textPro());
    // The middle of the sector in the wheel's own axes: id 0 points up at 90 degrees and ids go
    // clockwise, so id 2 lies at 0, to the right. Turning the wheel by its rest angle of 90 brings
    // that sector to the top.
    float sector = 90.0f - 45.0f * static_cast<float>(rows[i].id);
    for (Vector2 corner : item->textPro()->gameObject()->GetComponent<UIRect>()->WorldCorners()) {
      // Measured in the wheel's own space, so the check does not depend on where the wheel came to
      // rest.
      Vector2 at = wheel.InverseTransformPoint(corner);
      EXPECT_LT(std::hypot(at.x, at.y), kSectorRim);
      // The difference is brought into -180 to 180 before it is compared, so a sector near the
      // seam of atan2 is not seen as almost a full turn away. Half a sector is 22.5 degrees.
      float off = Wrapped(std::atan2(at.y, at.x) * 180.0f / 3.14159265f - sector + 180.0f) - 180.0f;
      EXPECT_LT(std::fabs(off), 22.5f) << "degrees from the sector's middle";
    }
    if (item->transform().position().y > topY) {
      topY = item->transform().position().y;
      top = item->textPro()->text;
    }
  }
  EXPECT_EQ(top, std::to_string(101 + drawn));
  EXPECT_EQ(std::to_string(Money() - money), top);
}

// Range leaves out its end, so the ids drawn are 0 to 7.
INSTANTIATE_TEST_SUITE_P(EachSector, WheelLabels, ::testing::Range(0, 8),
                         [](const auto& info) { return "Id" + std::to_string(info.param); });

// A row without a reward reads as 0 and still takes a full spin. Go has to come back even though
// there is nothing to pay.
TEST_F(RotaryTableWindowTest, ASectorWithoutARewardShowsAndPaysNothing) {
  RotaryTableDataHandler table(std::string(R"([{"id": 1, "weight": 1}])"));
  ASSERT_NO_FATAL_FAILURE(OpenWheel(&table));
  EXPECT_EQ(LabelText("Sector0/Text"), "0");
  int money = Money();
  ASSERT_NO_FATAL_FAILURE(BuySpin());
  ASSERT_NO_FATAL_FAILURE(AwaitPayout());
  EXPECT_EQ(Money(), money);
  EXPECT_TRUE(go()->interactable);
}

// The successful outcome is posted directly, as the disabled Go button cannot ask for one during
// the spin.
TEST_F(RotaryTableWindowTest, AnOutcomeWhileTheWheelTurnsStartsNoSecondSpin) {
  RotaryTableDataHandler table(std::string(R"([{"id": 3, "weight": 1, "reward": 40}])"));
  ASSERT_NO_FATAL_FAILURE(OpenWheel(&table));
  int money = Money();
  ASSERT_NO_FATAL_FAILURE(BuySpin());
  eng.RunSeconds(1.0);
  EXPECT_FALSE(Tap("Go")) << "Go waits for the spin";
  PostVideoOutcome(true);
  ASSERT_NO_FATAL_FAILURE(AwaitPayout());
  // Longer than a whole spin, so a second one queued behind the first would have ended and paid by
  // now, making 80 instead of 40.
  eng.RunSeconds(6.0);
  EXPECT_FALSE(window()->isRotare());
  EXPECT_EQ(Money() - money, 40) << "one spin, one payout";
}

// A way for the video to bring no reward: none is available, or the viewer skips it.
struct RefusedCase {
  const char* name;
  adsim::AdsAvailability ads;
  adsim::Viewer viewer;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
  *os << c.name;
}

class RefusedVideo : public RotaryTableWindowTest,
                     public ::testing::WithParamInterface<RefusedCase> {};

// Both cases end without a reward, so the pending request must be dropped and Go released;
// otherwise the player could not try again.
TEST_P(RefusedVideo, TurnsNothingAndLeavesGoUsable) {
  const RefusedCase c = GetParam();
  ASSERT_NO_FATAL_FAILURE(OpenWheel(nullptr, c.ads, c.viewer));
  int money = Money();
  ASSERT_TRUE(Tap("Go"));
  eng.RunSeconds(1.0);
  EXPECT_FALSE(window()->isViewAd());
  EXPECT_FALSE(window()->isRotare());
  EXPECT_TRUE(go()->interactable) << "not stuck";
  // Compared exactly because the rotation should not have been written at all, rather than turned
  // and brought back.
  EXPECT_EQ(angle(), 0.0f);
  EXPECT_EQ(Money(), money);
}

INSTANTIATE_TEST_SUITE_P(Videos, RefusedVideo,
                         ::testing::Values(RefusedCase{"NoVideo", adsim::AdsAvailability::None,
                                                       adsim::Viewer::WatchesToEnd},
                                           RefusedCase{"Skipped", adsim::AdsAvailability::Both,
                                                       adsim::Viewer::SkipsAtOnce}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RotaryTableWindowTest, ATableThatCannotBeDrawnFromTurnsNothing) {
  // TearDown fails on any error line that is not listed here, and building the table below logs
  // this one.
  acceptedErrors = {"Configs/Json/rotaryTable: its root is not an array; the wheel is off"};
  RotaryTableDataHandler table(std::string(R"({"id": 1, "weight": 1})"));
  ASSERT_NO_FATAL_FAILURE(OpenWheel(&table));
  int money = Money();
  // The video itself is watched to the end, so it is the draw that comes back empty. The wheel has
  // to release Go and the close button without starting a spin.
  ASSERT_NO_FATAL_FAILURE(BuySpin());
  EXPECT_FALSE(window()->isRotare());
  // Outlasts a five-second spin, so a late start or a late payout would show in the checks below.
  eng.RunSeconds(5.5);
  EXPECT_EQ(angle(), 0.0f);
  EXPECT_EQ(Money(), money);
  EXPECT_TRUE(go()->interactable);
  EXPECT_TRUE(window()->_closeBtn->gameObject()->activeSelf());
}

TEST_F(RotaryTableWindowTest, RowsBeyondTheSectorsAreReportedOnceAndNotShown) {
  std::string rows;
  for (int id = 0; id < 9; ++id)
    rows += std::string(id ? "," : "") + "{\"id\": " + std::to_string(id) +
            ", \"weight\": 1, \"reward\": " + std::to_string(100 + id) + "}";
  RotaryTableDataHandler table("[" + rows + "]");
  // Starts after the table is built, so only what the window logs about it is counted.
  LogCapture log;
  ASSERT_NO_FATAL_FAILURE(OpenWheel(&table));
  EXPECT_EQ(
      log.Count(LogLevel::Warning,
                "Configs/Json/rotaryTable row 9: the wheel has 8 sectors; the row is left out"),
      1);
  // The last label kept is that of row 8: id 7 with a reward of 100 + 7.
  EXPECT_EQ(LabelText("Sector7/Text"), "107");
  // The window trims the caller's own table, so the ninth row can no longer be drawn and the wheel
  // cannot stop for a row without a label.
  EXPECT_EQ(table.GetRotaryTableDatas().size(), 8u);
  ASSERT_TRUE(Tap("CloseWheel"));
  ASSERT_TRUE(Tap("Wheel"));
  eng.RunFrames(1);
  // Opening the window again must not go through the setup a second time, or the same warning
  // would be repeated.
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1) << "set up once";
}

TEST_F(RotaryTableWindowTest, TheWindowHoldsTheTapsAndTheBackKeyUntilItCloses) {
  ASSERT_NO_FATAL_FAILURE(OpenWheel());
  // The Go button pulses.
  float biggest = 0.0f;
  // The predicate never holds, so this samples the button's scale for the full second; the result
  // of RunUntil carries nothing.
  RunUntil(
      [&] {
        biggest = std::max(biggest, go()->transform().localScale().x);
        return false;
      },
      1.0);
  EXPECT_GT(biggest, 1.15f);
  // Nothing behind it takes a tap.
  EXPECT_FALSE(Tap("Settings"));
  EXPECT_FALSE(Tap("Gift"));
  eng.RunSeconds(0.5);
  EXPECT_FALSE(Find("SettingUI/Panel"));
  // No request for a video is pending, so the taps did not reach Go either.
  EXPECT_FALSE(window()->isViewAd());
  // The back key closes it, and only a second one asks about quitting.
  PressBack();
  EXPECT_FALSE(Find("LuckyWheel"));
  // The first press is used up by the window. If it also reached the home screen, the question
  // about quitting would already show.
  EXPECT_EQ(ToastText(), "");
  PressBack();
  EXPECT_EQ(ToastText(), "Press again to exit game");
  // The close button closes it too, and it opens again as it was.
  ASSERT_TRUE(Tap("Wheel"));
  eng.RunFrames(1);
  ASSERT_TRUE(Tap("CloseWheel"));
  EXPECT_FALSE(Find("LuckyWheel"));
}

// During a spin the back key has to be swallowed: the window stays, and the press must not pass to
// the home screen and raise the quit message. Once the payout is over the same key closes the
// window.
TEST_F(RotaryTableWindowTest, TheBackKeyWaitsForTheSpinToEnd) {
  RotaryTableDataHandler table(std::string(R"([{"id": 1, "weight": 1, "reward": 15}])"));
  ASSERT_NO_FATAL_FAILURE(OpenWheel(&table));
  ASSERT_NO_FATAL_FAILURE(BuySpin());
  PressBack();
  EXPECT_TRUE(Find("LuckyWheel"));
  EXPECT_EQ(ToastText(), "");
  ASSERT_NO_FATAL_FAILURE(AwaitPayout());
  PressBack();
  EXPECT_FALSE(Find("LuckyWheel"));
}

}  // namespace
