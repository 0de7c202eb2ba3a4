// The player's state: what a first launch reads, how the switches are stored, what the next
// launch reads back, and the sizes and the gift moment worked out from it.
#include "records/GameManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/render/Camera.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UI.h"
#include "shell/GeneralFunction.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

// The keys that two tests below expect to be absent. A new setting is covered by those checks only
// once its key is listed here.
constexpr const char* kKeys[] = {"Player's Apple",   "Player's HighScore", "SelectedKnifeIndex",
                                 "GameSound",        "GameVibration",      "LastBonusTime",
                                 "GameReducedMotion"};
// Whole and half seconds around this value are exact in a double, which is why the gift times can
// be compared with EXPECT_EQ.
constexpr double kNow = 1.7e9;  // local seconds

class GameManagerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override { WallClock::SetFixed(kNow); }
};

TEST_F(GameManagerTest, AFirstLaunchReadsTheDefaultsAndWritesNothing) {
  EXPECT_EQ(GameManager::Apple(), 0);
  EXPECT_EQ(GameManager::HighScore(), 0);
  EXPECT_EQ(GameManager::SelectedKnifeIndex(), 0);
  EXPECT_TRUE(GameManager::Sound());
  EXPECT_TRUE(GameManager::Vibration());
  EXPECT_FALSE(GameManager::ReducedMotion());
  EXPECT_TRUE(GameManager::GiftAvalible()) << "the first gift is due at once";
  // With no moment stored the time left is exactly zero, not a large negative number.
  EXPECT_EQ(GameManager::RemendingTimeSpanForGift(), 0.0);
  for (const char* key : kKeys)
    EXPECT_FALSE(Prefs::HasKey(key)) << key;
}

TEST_F(GameManagerTest, ASwitchIsOnOnlyForAStoredOne) {
  struct Switch {
    const char* key;
    bool (*read)();
    void (*write)(bool);
    bool byDefault;
  };
  const Switch switches[] = {
      {"GameSound", GameManager::Sound, GameManager::SetSound, true},
      {"GameVibration", GameManager::Vibration, GameManager::SetVibration, true},
      {"GameReducedMotion", GameManager::ReducedMotion, GameManager::SetReducedMotion, false}};
  struct Case {
    std::optional<int> stored;  // nullopt: never stored, the switch's default
    bool on;
  };
  // Only a stored 1 is on; 2 and -1 read as off, so a plain nonzero test would fail here. The `on`
  // of the first row is not used, because an unstored switch is compared with its own default.
  const Case cases[] = {{std::nullopt, true}, {1, true}, {0, false}, {2, false}, {-1, false}};
  for (const Switch& sw : switches) {
    SCOPED_TRACE(sw.key);
    for (const Case& c : cases) {
      // Keeps the nullopt case truly unstored, wherever it stands in the table.
      Prefs::DeleteAll();
      if (c.stored) Prefs::SetInt(sw.key, *c.stored);
      EXPECT_EQ(sw.read(), c.stored ? c.on : sw.byDefault)
          << "stored " << (c.stored ? std::to_string(*c.stored) : "none");
    }
    sw.write(false);
    // The fallback -7 is neither 0 nor 1, so a key that was never written cannot pass for a stored
    // switch.
    EXPECT_EQ(Prefs::GetInt(sw.key, -7), 0);
    sw.write(true);
    EXPECT_EQ(Prefs::GetInt(sw.key, -7), 1);
  }
}

TEST_F(GameManagerTest, TheNextLaunchReadsBackWhatWasStored) {
  GameManager::SetApple(12);
  GameManager::SetHighScore(340);
  GameManager::SetSelectedKnifeIndex(3);
  GameManager::SetSound(false);
  GameManager::SetVibration(false);
  GameManager::SetReducedMotion(true);
  GameManager::SetNextGiftTime(kNow + 180.0);

  // Each value set above differs from what a first launch reads, so one lost in the reopening
  // would show below as its default.
  headless.ReopenStore();

  EXPECT_TRUE(GameManager::ReducedMotion());

  EXPECT_EQ(GameManager::Apple(), 12);
  EXPECT_EQ(GameManager::HighScore(), 340);
  EXPECT_EQ(GameManager::SelectedKnifeIndex(), 3);
  EXPECT_FALSE(GameManager::Sound());
  EXPECT_FALSE(GameManager::Vibration());
  EXPECT_EQ(GameManager::NextGiftTime(), kNow + 180.0);
  // Under the keys and in the forms the store is known by.
  EXPECT_EQ(Prefs::GetInt("Player's Apple", -1), 12);
  EXPECT_EQ(Prefs::GetInt("Player's HighScore", -1), 340);
  EXPECT_EQ(Prefs::GetInt("SelectedKnifeIndex", -1), 3);
  EXPECT_EQ(Prefs::GetInt("GameSound", -1), 0);
  EXPECT_EQ(Prefs::GetInt("GameVibration", -1), 0);
  // The moment is kept as the decimal text of a file time, not as local seconds.
  EXPECT_EQ(Prefs::GetString("LastBonusTime"),
            std::to_string(GameManager::LocalToFileTime(kNow + 180.0)));
}

TEST_F(GameManagerTest, TheGiftComesDueWhenItsMomentHasPassed) {
  GameManager::SetNextGiftTime(kNow + 180.0);
  EXPECT_FALSE(GameManager::GiftAvalible());
  EXPECT_EQ(GameManager::RemendingTimeSpanForGift(), 180.0);
  // Half a second is left here, and the next half second brings the time left to exactly zero,
  // which already counts as due.
  WallClock::Advance(179.5);
  EXPECT_FALSE(GameManager::GiftAvalible());
  WallClock::Advance(0.5);
  EXPECT_TRUE(GameManager::GiftAvalible()) << "due at the moment itself";
  WallClock::Advance(60.0);
  // The time left runs on below zero once the gift is due, so a caller that shows it has to expect
  // negative values.
  EXPECT_EQ(GameManager::RemendingTimeSpanForGift(), -60.0);
  EXPECT_TRUE(GameManager::GiftAvalible());
}

TEST_F(GameManagerTest, AGiftMomentNamesTheSameInstantInAnotherTimeZone) {
  const char* old = std::getenv("TZ");
  // Copied before the first setenv, which may invalidate the pointer getenv returned. The optional
  // keeps an unset TZ apart from an empty one, so that it can be unset again at the end.
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  auto setZone = [](const char* zone) {
    setenv("TZ", zone, 1);
    // Makes the C library take up the changed TZ.
    tzset();
  };
  setZone("UTC0");
  GameManager::SetNextGiftTime(kNow + 3600.0);
  const std::string stored = Prefs::GetString("LastBonusTime");

  setZone("EST5");  // five hours behind, no summer time
  // The stored instant is one hour after kNow in UTC. Five hours behind, the local clock shows
  // 3600 - 18000 = -14400 seconds from kNow for that same instant.
  EXPECT_EQ(GameManager::NextGiftTime(), kNow + 3600.0 - 5 * 3600.0) << "read as local time";
  EXPECT_EQ(Prefs::GetString("LastBonusTime"), stored) << "the stored instant is untouched";

  // The environment belongs to the whole process, so a zone left behind would shift local times in
  // later tests. The checks above are EXPECT, not ASSERT, so a failed one still gets here.
  if (saved) {
    setZone(saved->c_str());
  } else {
    unsetenv("TZ");
    tzset();
  }
}

TEST_F(GameManagerTest, AStoredGiftMomentThatIsNotAFileTimeMakesTheGiftDue) {
  Prefs::SetString("LastBonusTime", "soon");
  // Set up before the first read, or the single warning would be missed.
  LogCapture log;
  EXPECT_TRUE(GameManager::GiftAvalible());
  // The gift button reads it every second: one warning in all, not one a read.
  for (int second = 0; second < 3; ++second) {
    WallClock::Advance(1.0);
    EXPECT_TRUE(GameManager::GiftAvalible());
    // An unreadable moment reads as the current time, so it moves with the clock: kNow + 1 on the
    // first pass, kNow + 3 on the last.
    EXPECT_EQ(GameManager::NextGiftTime(), kNow + second + 1.0);
  }
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
}

TEST_F(GameManagerTest, TheAppleBalanceReachesTheLabelOfTheLiveGeneralFunction) {
  GameManager::SetApple(3);  // no label anywhere: only the store
  EXPECT_EQ(GameManager::Apple(), 3);

  GameObject* go = GameObject::Create("AppleCounter");
  auto* label = go->AddComponent<TextLabel>();
  go->AddComponent<GeneralFunction>()->appleLbl = label;
  GameManager::SetApple(7);
  EXPECT_EQ(label->text, "7");

  // A screen whose GeneralFunction has no label: only the store.
  Destroy(go);
  GameObject::Create("No label")->AddComponent<GeneralFunction>();
  // Without a live instance the next call would only repeat the first case of this test, the one
  // with no GeneralFunction at all.
  ASSERT_TRUE(GeneralFunction::intance);
  GameManager::SetApple(8);
  EXPECT_EQ(GameManager::Apple(), 8);
}

TEST_F(GameManagerTest, AppleSumsStopAtTheEndsOfTheStoredRange) {
  struct Case {
    int stored;
    int delta;
    int expected;
  };
  // The second row would reach 2147483700, 53 past the largest int, and stops at 2147483647. The
  // lowest int is written as a subtraction because 2147483648 alone does not fit an int.
  const Case cases[] = {
      {2147483600, 1, 2147483601},
      {2147483600, 100, 2147483647},
      {2147483647, 1, 2147483647},
      {-2147483647 - 1, -1, -2147483647 - 1},
      {5, -3, 2},
  };
  for (const Case& c : cases) {
    // Written straight to the store, so AddApple has to start from the stored balance and not from
    // one it remembers.
    Prefs::SetInt("Player's Apple", c.stored);
    GameManager::AddApple(c.delta);
    EXPECT_EQ(GameManager::Apple(), c.expected) << c.stored << " + " << c.delta;
  }
}

TEST_F(GameManagerTest, ScoreAndStageWithoutARunOnlyKeepTheirValues) {
  GameManager::SetScore(5);
  GameManager::SetStage(2);
  EXPECT_EQ(GameManager::score(), 5);
  EXPECT_EQ(GameManager::Stage(), 2);
  for (const char* key : kKeys)
    EXPECT_FALSE(Prefs::HasKey(key)) << key << ": run state stays in memory";
}

TEST_F(GameManagerTest, TheScreenInWorldUnitsComesFromTheMainCamera) {
  EXPECT_EQ(GameManager::ScreenHeight(), 0.0f) << "no camera";
  EXPECT_EQ(GameManager::ScreenWidth(), 0.0f);

  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  // orthographicSize is half the visible height, so 8 gives 16 world units.
  cam->AddComponent<Camera>()->orthographicSize = 8.0f;
  EXPECT_FLOAT_EQ(GameManager::ScreenHeight(), 16.0f);
  EXPECT_FLOAT_EQ(GameManager::ScreenWidth(), 9.0f) << "16 / 1920 * 1080";
  // The width follows the platform's current size without a new camera: 16 / 1000 * 2000 = 32.
  headless.platform().width = 2000;
  headless.platform().height = 1000;
  EXPECT_FLOAT_EQ(GameManager::ScreenWidth(), 32.0f);
}

}  // namespace
