/*
 * Checks stored flags and numbers, number parsing, outside links, action waits, random picks and
 * scene loads on a headless engine. Many cases write through Prefs and read through CUtils, or the
 * other way round, which fixes the key names and stored texts as well as the results. Waits are
 * measured on a wall clock held at a set time, so their limits can be tested to the tenth of a
 * second. The scene test builds two small scenes and counts frames to tell a direct load from one
 * that waits for the fader.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "engine/ports/Platform.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UI.h"
#include "records/GameConfig.h"
#include "shell/CUtils.h"
#include "shell/FormatError.h"
#include "shell/ScreenFader.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

class CUtilsTest : public testsupport::EngineTest {
 protected:
  // Every test starts at 1000 s, which is why a time stored without a clock change reads "1000".
  // Setting it here also undoes the clock a previous test left.
  void SetUp() override { WallClock::SetFixed(1000.0); }

  // A reference to the platform's own list: links add up over a test in the order they were
  // opened.
  const std::vector<std::string>& OpenedUrls() { return headless.platform().openedUrls; }
};

TEST_F(CUtilsTest, BooleansAreTrueOnlyForAStoredOne) {
  struct Case {
    const char* stored;  // nullptr: key absent
    int value;
    bool defaultValue;
    bool expected;
  };
  // The default counts only when the key is absent. A stored 2 or -1 is false even with a default
  // of true.
  const Case cases[] = {
      {"k", 1, false, true},  {"k", 0, true, false},    {"k", 2, true, false},
      {"k", -1, true, false}, {nullptr, 0, true, true}, {nullptr, 0, false, false},
  };
  for (const Case& c : cases) {
    Prefs::DeleteAll();
    if (c.stored) Prefs::SetInt(c.stored, c.value);
    EXPECT_EQ(CUtils::GetBool("k", c.defaultValue), c.expected)
        << (c.stored ? "stored " + std::to_string(c.value) : "absent") << ", default "
        << c.defaultValue;
  }
  CUtils::SetBool("on", true);
  CUtils::SetBool("off", false);
  // The default -7 is neither 0 nor 1, so a key that was never written cannot pass.
  EXPECT_EQ(Prefs::GetInt("on", -7), 1);
  EXPECT_EQ(Prefs::GetInt("off", -7), 0);
}

TEST_F(CUtilsTest, DoublesSurviveTheStoreExactly) {
  // Includes the smallest positive double, one that needs all its digits, a negative zero and
  // infinity, where a fixed number of decimals would lose the value.
  const double values[] = {0.1,
                           1.0 / 3.0,
                           -2.5e300,
                           5e-324,
                           123456789.123456789,
                           1e21,
                           -0.0,
                           std::numeric_limits<double>::infinity()};
  for (double v : values) {
    CUtils::SetDouble("d", v);
    double back = CUtils::GetDouble("d", 42.0);
    EXPECT_EQ(back, v) << Prefs::GetString("d");
    // -0.0 == 0.0 is true, so the comparison above cannot see a lost sign.
    EXPECT_EQ(std::signbit(back), std::signbit(v));
  }
  CUtils::SetDouble("d", 0.1);
  EXPECT_EQ(Prefs::GetString("d"), "0.1") << "shortest text that reads back the same";
}

TEST_F(CUtilsTest, ReadingDoublesWithDefaultsAndEmptyTexts) {
  EXPECT_EQ(CUtils::GetDouble("absent", 2.5), 2.5);
  EXPECT_EQ(CUtils::GetDouble("absent"), 0.0);
  Prefs::SetString("empty", "");
  EXPECT_EQ(CUtils::GetDouble("empty", 2.5), 0.0) << "an empty text is 0, not the default";
  Prefs::SetString("broken", "twelve");
  // A text that is no number throws; the default does not stand in for it.
  EXPECT_THROW(CUtils::GetDouble("broken", 2.5), FormatError);
}

TEST_F(CUtilsTest, StringToDoubleParsesDecimalsAndRejectsTheRest) {
  struct Good {
    const char* text;
    double value;
  };
  // Blank text is 0, spaces around a number are ignored, and a value too large for a double
  // becomes infinity instead of an error.
  const Good good[] = {
      {"", 0.0},       {"   ", 0.0}, {"1.5", 1.5},
      {" 1.5 ", 1.5},  {"+2", 2.0},  {"-0.25", -0.25},
      {"1e3", 1000.0}, {".5", 0.5},  {"1e400", std::numeric_limits<double>::infinity()}};
  for (const Good& g : good)
    EXPECT_EQ(CUtils::StringToDouble(g.text), g.value) << '"' << g.text << '"';

  // The whole text must be one decimal number. std::stod would read 12 from "12abc" and 16 from
  // "0x10"; here both throw.
  for (const char* bad : {"abc", "1.2.3", "1,5", "+-1", "++1", "12abc", "+", "0x10", "1 2"})
    EXPECT_THROW(CUtils::StringToDouble(bad), FormatError) << '"' << bad << '"';
}

TEST_F(CUtilsTest, RatingAndSocialPageFlags) {
  EXPECT_FALSE(CUtils::IsGameRated());
  CUtils::SetRateGame();
  EXPECT_TRUE(CUtils::IsGameRated());
  EXPECT_EQ(Prefs::GetInt("rate_game"), 1);

  EXPECT_FALSE(CUtils::IsLikedFbPage("42"));
  CUtils::LikeFacebookPage("42");
  EXPECT_EQ(OpenedUrls(), (std::vector<std::string>{"fb://page/42"}));
  EXPECT_TRUE(CUtils::IsLikedFbPage("42"));
  EXPECT_EQ(Prefs::GetInt("like_page_42"), 1);
  EXPECT_FALSE(CUtils::IsLikedFbPage("43"));

  // Only a stored 1 counts as liked, the same rule as for GetBool, and each page has its own key.
  Prefs::SetInt("like_page_43", 2);
  EXPECT_FALSE(CUtils::IsLikedFbPage("43"));
}

TEST_F(CUtilsTest, StorePageOfTheConfiguredPackage) {
  {
    LogCapture log;
    // With no GameConfig in the scene there is no package to show: one warning and no link.
    CUtils::OpenStore();
    EXPECT_TRUE(OpenedUrls().empty());
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
  }
  auto* config = GameObject::Create("config")->AddComponent<GameConfig>();
  config->androidPackageID = "com.timberstrike.game";
  CUtils::OpenStore();
  // An id passed in replaces the configured one and is escaped, so its & and = stay part of the id
  // instead of starting another query parameter.
  CUtils::OpenStore("odd id&x=1");
  EXPECT_EQ(OpenedUrls(), (std::vector<std::string>{
                              "https://play.google.com/store/apps/details?id=com.timberstrike.game",
                              "https://play.google.com/store/apps/details?id=odd%20id%26x%3D1"}));
}

TEST_F(CUtilsTest, ClockReadings) {
  // Two and a half days are 216000 seconds, or 216000000 milliseconds.
  WallClock::SetFixed(2.5 * 86400.0);
  EXPECT_EQ(CUtils::GetCurrentTime(), 216000.0);
  EXPECT_EQ(CUtils::GetCurrentTimeInDays(), 2.5);
  EXPECT_EQ(CUtils::GetCurrentTimeInMills(), 216000000.0);
}

TEST_F(CUtilsTest, AnActionWaitStartsWithTheFirstQuery) {
  // With false as the last argument the first query answers no and stores the current time, and
  // the wait counts from there.
  EXPECT_FALSE(CUtils::IsActionAvailable("A", 60, false));
  ASSERT_TRUE(Prefs::HasKey("A_time"));
  EXPECT_EQ(Prefs::GetString("A_time"), "1000");

  WallClock::SetFixed(1059.9);
  EXPECT_FALSE(CUtils::IsActionAvailable("A", 60, false)) << "59.9 s truncates to 59";
  WallClock::SetFixed(1060.0);
  // 1060 - 1000 is exactly 60, and a full wait is already enough.
  EXPECT_TRUE(CUtils::IsActionAvailable("A", 60, false));
  EXPECT_EQ(Prefs::GetString("A_time"), "1000") << "a query after the first stores nothing";
}

TEST_F(CUtilsTest, AnActionTimeAheadOfTheClockWaitsNoLongerThanItsTime) {
  // Stored by a run with the clock 60 years ahead.
  CUtils::SetActionTime("D", 1000.0 + 60.0 * 365 * 86400.0);
  LogCapture log;
  // A time in the future would block the action until the clock caught up, here for 60 years. The
  // query stores the current time instead, so the wait ends at 1060.
  EXPECT_FALSE(CUtils::IsActionAvailable("D", 60, false));
  EXPECT_EQ(
      log.Count(LogLevel::Warning,
                "The time stored for D is ahead of the clock; the wait starts again from now"),
      1);
  EXPECT_EQ(Prefs::GetString("D_time"), "1000");
  WallClock::SetFixed(1060.0);
  EXPECT_TRUE(CUtils::IsActionAvailable("D", 60, false));
  // The second query finds the corrected time and adds no warning.
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(CUtilsTest, AnActionAvailableTheFirstTimeStaysAvailableUntilATimeIsStored) {
  for (int i = 0; i < 3; ++i) {
    // With true as the last argument a query stores nothing, so the action stays available until
    // SetActionTime is called.
    EXPECT_TRUE(CUtils::IsActionAvailable("B", 60, true));
    WallClock::Advance(1.0);
  }
  EXPECT_FALSE(Prefs::HasKey("B_time"));

  // Without a time argument the clock is stored. Three steps of one second have brought it to
  // 1003, so the wait ends at 1063.
  CUtils::SetActionTime("B");
  EXPECT_FALSE(CUtils::IsActionAvailable("B", 60, true));
  WallClock::Advance(60.0);
  EXPECT_TRUE(CUtils::IsActionAvailable("B", 60, true));
}

TEST_F(CUtilsTest, ActionTimesAndDeltas) {
  EXPECT_EQ(CUtils::GetActionTime("C"), 0.0);
  EXPECT_EQ(CUtils::GetActionDeltaTime("C"), 0.0) << "never stored";

  CUtils::SetActionTime("C", 909.5);
  EXPECT_EQ(CUtils::GetActionTime("C"), 909.5);
  // 1000 - 909.5 = 90.5 seconds since the action.
  EXPECT_EQ(CUtils::GetActionDeltaTime("C"), 90.5);

  CUtils::SetActionTime("C", 0.0);
  EXPECT_EQ(CUtils::GetActionDeltaTime("C"), 0.0) << "a stored 0 reads as never";
}

TEST_F(CUtilsTest, GetRandomDrawsThroughTheSeededSource) {
  // An empty list has nothing to return, so it throws before any index is used.
  EXPECT_THROW(CUtils::GetRandom(std::vector<int>{}), std::invalid_argument);

  const std::array<std::string, 4> words{"w0", "w1", "w2", "w3"};
  Random::Seed(11);
  std::vector<std::string> drawn;
  for (int i = 0; i < 200; ++i)
    drawn.push_back(CUtils::GetRandom(words));
  // The same seed replays the same draws. Each pick must use exactly one Range(0, 4), whose upper
  // end is excluded, or the two sequences drift apart.
  Random::Seed(11);
  std::set<std::string> seen;
  for (const std::string& w : drawn) {
    EXPECT_EQ(w, words[Random::Range(0, 4)]);
    seen.insert(w);
  }
  EXPECT_EQ(seen.size(), words.size()) << "every index is reachable";
}

// A screen fader as a scene holds one: a covering image, shown only while it fades.
void MakeFader() {
  GameObject* go = GameObject::Create("ScreenFader");
  go->AddComponent<Image>()->SetEnabled(false);
  go->AddComponent<ScreenFader>();
}

TEST_F(CUtilsTest, SceneLoadsWithAndWithoutTheFader) {
  int builtB = 0;
  engine.RegisterScene("A", [](Scene&) { MakeFader(); });
  engine.RegisterScene("B", [&](Scene&) {
    ++builtB;
    MakeFader();
  });
  // With the fader the load waits for the fade out: 0.37 s, the 23rd frame at 60 per second.
  const int fadeFrames = 23;
  for (bool fader : {false, true}) {
    SCOPED_TRACE(fader ? "with the fader" : "without the fader");
    builtB = 0;
    engine.LoadSceneImmediate("A");
    ASSERT_TRUE(ScreenFader::instance) << "both scenes hold a fader";
    Ref<Image> cover = ScreenFader::instance->gameObject()->GetComponent<Image>();

    // Scenes are numbered from 0 in the order of registration, so 1 is B.
    CUtils::LoadScene(1, fader);
    engine.Tick();
    if (fader) {
      EXPECT_TRUE(cover && cover->enabled()) << "the screen is covered at once";
      // One frame has run already and 21 more make 22, the last frame in which A must still be
      // showing.
      engine.RunFrames(fadeFrames - 2);
      EXPECT_EQ(engine.ActiveScene().name(), "A") << "not before the fade out has ended";
      EXPECT_EQ(builtB, 0);
      engine.Tick();
    }
    EXPECT_EQ(engine.ActiveScene().name(), "B") << "fader " << fader;
    EXPECT_EQ(builtB, 1);

    // B built a fader of its own, so the image is looked up again: the earlier reference belongs
    // to A's.
    cover = ScreenFader::instance->gameObject()->GetComponent<Image>();
    CUtils::ReloadScene(fader);
    engine.Tick();
    if (fader) {
      EXPECT_TRUE(cover && cover->enabled());
      engine.RunFrames(fadeFrames - 2);
      EXPECT_EQ(builtB, 1) << "not before the fade out has ended";
      engine.Tick();
    }
    EXPECT_EQ(engine.ActiveScene().name(), "B");
    EXPECT_EQ(builtB, 2) << "reloading builds the shown scene again";
  }
}

}  // namespace
