// The home screen's controls, tapped on the real home scene.
#include "shell/MainMenu.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UI.h"
#include "records/GameManager.h"
#include "scenes/GameScene.h"
#include "scenes/SceneTunables.h"
#include "shell/ScreenFader.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

class MainMenuTest : public testsupport::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The flag is static and keeps its value from one test to the next. It has to be cleared
    // before the home scene loads, because creating the menu is what starts the ads.
    AdsManager::isInit = false;  // as in a fresh process
    LoadScene(scenes::kHomeScene);
  }
  int clicks() { return audio->PlayCount("button"); }
  // The panel starts inactive; passing true lets the search find it all the same.
  GameObject* settingsPanel() { return Find("SettingUI/Panel", true); }
};

TEST_F(MainMenuTest, CreatingTheHomeScreenStartsTheAdFacade) {
  ASSERT_TRUE(MainMenu::intance);
  EXPECT_TRUE(AdsManager::isInit);
  // No date has day 0, so the default of 0 can only mean that nothing was stored.
  EXPECT_EQ(Prefs::GetInt("AdDay", 0), WallClock::Today().day);
  EXPECT_NE(Prefs::GetInt("Frist_LoginTime", 0), 0);

  LoadScene(scenes::kGameScene);
  EXPECT_FALSE(MainMenu::intance) << "gone with the home scene";
}

TEST_F(MainMenuTest, PlayClicksThenLoadsTheGameSceneAtOnceWithoutAFade) {
  ASSERT_TRUE(Tap("Play"));
  EXPECT_EQ(clicks(), 1) << "the click comes first";
  // The tap only asks for the load; the scene changes in the Tick below.
  EXPECT_EQ(SceneName(), scenes::kHomeScene);
  // The home scene does hold a fader, so its disabled image shows that play does not use it, not
  // that there is none.
  ASSERT_TRUE(ScreenFader::instance);
  EXPECT_FALSE(ScreenFader::instance->gameObject()->GetComponent<Image>()->enabled()) << "no fade";
  eng.Tick();
  EXPECT_EQ(SceneName(), scenes::kGameScene) << "loaded at the end of the same frame";
}

TEST_F(MainMenuTest, RateClicksThenOpensTheStorePageOfThisGame) {
  ASSERT_TRUE(Tap("Rate"));
  EXPECT_EQ(clicks(), 1);
  EXPECT_EQ(
      platform->openedUrls,
      (std::vector<std::string>{std::string("https://play.google.com/store/apps/details?id=") +
                                tunables::kAndroidPackageId}));
  EXPECT_EQ(SceneName(), scenes::kHomeScene);
}

TEST_F(MainMenuTest, RateSaysSoWhenTheStorePageCannotBeOpened) {
  const std::string url =
      std::string("https://play.google.com/store/apps/details?id=") + tunables::kAndroidPackageId;
  struct Case {
    const char* name;
    std::optional<std::string> failure;  // what the device answers
  };
  // The same tap is tried on a device that opens the page and on one that answers with a reason.
  // The address is recorded in both cases, so openedUrls shows the attempt and not its success.
  for (const Case& c : {Case{"opened", std::nullopt}, Case{"no opener", "cannot run xdg-open"}}) {
    SCOPED_TRACE(c.name);
    LoadScene(scenes::kHomeScene);
    // The recorded addresses add up over the cases; without clearing, the second case would see
    // two.
    platform->openedUrls.clear();
    platform->openUrlFailure = c.failure;
    // The captured lines also run on through both cases, so only the warnings added by this tap
    // are counted.
    const int warningsBefore = lines.CountLevel(LogLevel::Warning);
    ASSERT_TRUE(Tap("Rate"));
    eng.Tick();
    EXPECT_EQ(platform->openedUrls, std::vector<std::string>{url});
    const int warnings = lines.CountLevel(LogLevel::Warning) - warningsBefore;
    if (!c.failure) {
      EXPECT_EQ(warnings, 0);
      EXPECT_EQ(ToastText(), "");
      // The checks below read the failure text, which the successful case does not have.
      continue;
    }
    EXPECT_EQ(warnings, 1);
    // The log line carries the address and the device's reason, while the player sees only the
    // short message.
    EXPECT_EQ(lines.Count(LogLevel::Warning, "OpenStore: cannot open " + url + ": " + *c.failure),
              1);
    EXPECT_EQ(ToastText(), "Could not open the store page");
    EXPECT_EQ(SceneName(), scenes::kHomeScene);
  }
}

TEST_F(MainMenuTest, SettingsClicksThenShowsTheSettingsPanel) {
  ASSERT_NE(settingsPanel(), nullptr);
  EXPECT_FALSE(settingsPanel()->activeSelf());
  ASSERT_TRUE(Tap("Settings"));
  EXPECT_EQ(clicks(), 1);
  EXPECT_TRUE(settingsPanel()->activeSelf());

  // The panel lies over the menu: a tap on the play control now lands on the panel.
  EXPECT_FALSE(Tap("Play"));
  // Tap answers false when something else lies on top at that point. Close belongs to the open
  // panel and can be reached, and hiding the panel uncovers the menu again.
  ASSERT_TRUE(Tap("Close"));
  EXPECT_FALSE(settingsPanel()->activeSelf());
  EXPECT_EQ(SceneName(), scenes::kHomeScene);
}

TEST_F(MainMenuTest, ShopOnlyClicksUntilTheKnifeShopJoinsTheHomeScreen) {
  ASSERT_TRUE(Tap("Shop"));
  EXPECT_EQ(clicks(), 1);
  // A scene load would only show after a frame, so one has to pass before the scene is checked.
  eng.Tick();
  EXPECT_EQ(SceneName(), scenes::kHomeScene);
  EXPECT_TRUE(platform->openedUrls.empty());
  EXPECT_FALSE(settingsPanel()->activeSelf());
}

TEST_F(MainMenuTest, WithTheSoundOffTheControlsStillWorkSilently) {
  // Switched off after the home scene was built, so the controls have to look at the setting when
  // they are tapped.
  GameManager::SetSound(false);
  ASSERT_TRUE(Tap("Rate"));
  // Rate leaves the menu in place, so play can still be tapped in the same frame; its load waits
  // for the Tick.
  ASSERT_TRUE(Tap("Play"));
  eng.Tick();
  EXPECT_EQ(clicks(), 0);
  EXPECT_EQ(platform->openedUrls.size(), 1u);
  EXPECT_EQ(SceneName(), scenes::kGameScene);
}

}  // namespace
