// "Reset progress" in the home screen's settings: asked in a yes/no dialog, and a yes leaves every
// screen in the first-launch state, those already built included, but for the player's switches.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "engine/store/SettingsStore.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIFocus.h"
#include "records/GameManager.h"
#include "shell/DialogController.h"
#include "shell/SceneNames.h"
#include "shell/ScreenFader.h"
#include "shell/SettingUI.h"
#include "shell/Toast.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

class ResetProgressTest : public testsupport::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GameManager::SetApple(57);
    GameManager::SetHighScore(31);
    // The player's switches, each away from its first-launch setting.
    GameManager::SetSound(false);
    GameManager::SetVibration(false);
    GameManager::SetReducedMotion(true);
    Prefs::SetInt("music_enabled", 0);
    Prefs::SetInt("sound_enabled", 0);
    Prefs::SetInt("BTC_Money", 4321);
    LoadScene(scenes::kHomeScene);
    ASSERT_TRUE(Tap("Settings"));
    eng.Tick();
  }
  // Taps ResetProgress and waits for the question to be up.
  void Ask() {
    ASSERT_TRUE(Tap("ResetProgress"));
    ASSERT_TRUE(DialogController::instance);
    Dialog* d = DialogController::instance->current.Get();
    ASSERT_TRUE(d) << "no dialog";
    EXPECT_EQ(d->title->text, "Reset progress?");
    eng.Tick();
  }
  bool Asking() {
    return DialogController::instance && DialogController::instance->IsDialogShowing();
  }
};

TEST_F(ResetProgressTest, NoKeepsEverything) {
  ASSERT_NO_FATAL_FAILURE(Ask());
  // The dialog is modal: the panel under it takes no tap.
  EXPECT_FALSE(Tap("Close"));
  ASSERT_TRUE(Tap("No"));
  EXPECT_FALSE(Asking());
  RunUntil([] { return false; }, 1.0);
  EXPECT_EQ(GameManager::Apple(), 57);
  EXPECT_EQ(GameManager::HighScore(), 31);
  EXPECT_EQ(Prefs::GetInt("BTC_Money", 0), 4321);
  EXPECT_TRUE(Find("SettingUI/Panel")) << "the settings panel closed";
}

// The question starts with the keys on No: Enter pressed as soon as it takes keys keeps all.
TEST_F(ResetProgressTest, EnterAtOnceAnswersNo) {
  ASSERT_NO_FATAL_FAILURE(Ask());
  Component* focused = UIFocus::Get().Focused();
  ASSERT_TRUE(focused);
  EXPECT_EQ(focused->gameObject()->name(), "No");
  eng.RunSeconds(UIFocus::kSettleSeconds + 0.05);
  PressKey(KeyCode::Return);
  EXPECT_FALSE(Asking());
  RunUntil([] { return false; }, 1.0);
  EXPECT_EQ(GameManager::Apple(), 57);
  EXPECT_EQ(Prefs::GetInt("BTC_Money", 0), 4321);
}

TEST_F(ResetProgressTest, YesShowsTheFirstLaunchStateOnEveryScreen) {
  EXPECT_EQ(LabelText("Best"), "BEST 31");
  ASSERT_NO_FATAL_FAILURE(Ask());
  ASSERT_TRUE(Tap("Yes"));
  // The scene loads again (through the fader) and its screens are built anew.
  ASSERT_TRUE(RunUntil([&] { return Find("Best") && LabelText("Best") == "BEST 0"; }, 2.0))
      << "the best score still reads " << LabelText("Best");
  EXPECT_EQ(SceneName(), scenes::kHomeScene);
  EXPECT_EQ(GameManager::Apple(), 0);
  EXPECT_EQ(GameManager::HighScore(), 0);
  EXPECT_EQ(Prefs::GetInt("BTC_Money", 0), 0);
  // Progress only: the switches stay as the player set them.
  EXPECT_FALSE(GameManager::Sound());
  EXPECT_FALSE(GameManager::Vibration());
  EXPECT_TRUE(GameManager::ReducedMotion());
  EXPECT_EQ(Prefs::GetInt("music_enabled", 1), 0);
  EXPECT_EQ(Prefs::GetInt("sound_enabled", 1), 0);
  // The apple counter outlives the load: it shows the emptied balance too.
  EXPECT_EQ(LabelText("Apples/AppleLabel"), "0");
  EXPECT_FALSE(Find("SettingUI/Panel"));
  ASSERT_TRUE(Tap("Settings"));
  eng.Tick();
  EXPECT_FALSE(FindComponent<Toggle>("SoundSwitch")->isOn());
  EXPECT_TRUE(FindComponent<Toggle>("ReducedMotionSwitch")->isOn());
  EXPECT_FALSE(Asking());
}

TEST_F(ResetProgressTest, AResetTheStoreCannotMakeSaysSoAndReloadsNothing) {
  // Another connection holds the write lock: the delete fails, as on a full disk.
  sqlite3* blocker = nullptr;
  ASSERT_EQ(sqlite3_open(headless.storePath().c_str(), &blocker), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  acceptedErrors = {"Settings store settings.db could not delete all keys (database is locked)"};
  ASSERT_NO_FATAL_FAILURE(Ask());
  ASSERT_TRUE(Tap("Yes"));
  eng.RunSeconds(1.0);
  Toast* toast = Toast::instance.Get();
  ASSERT_TRUE(toast);
  EXPECT_EQ(toast->CurrentMessage(), SettingUI::kResetFailedMessage);
  EXPECT_EQ(toast->QueueLength(), 0u) << "told once, in its own words";
  EXPECT_TRUE(Find("SettingUI/Panel")) << "the scene was not loaded again";
  EXPECT_EQ(LabelText("Best"), "BEST 31");
  sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(blocker);
  EXPECT_EQ(GameManager::Apple(), 57) << "the progress is still there";
}

TEST_F(ResetProgressTest, TheBackKeyClosesTheDialogThenThePanelWithoutTheExitPrompt) {
  headless.RunSeconds(3.5);
  ASSERT_NO_FATAL_FAILURE(Ask());
  PressBack();
  EXPECT_FALSE(Asking());
  EXPECT_TRUE(Find("SettingUI/Panel")) << "one press closed the panel under the dialog too";
  EXPECT_EQ(ToastText(), "");
  PressBack();
  EXPECT_FALSE(Find("SettingUI/Panel"));
  EXPECT_EQ(ToastText(), "");
  EXPECT_EQ(GameManager::Apple(), 57);
  PressBack();
  EXPECT_EQ(ToastText(), "Press again to exit game");
}

// The reload fades out and the new scene fades in, over the fader's time each way.
TEST_F(ResetProgressTest, TheReloadFadesInAgain) {
  ASSERT_NO_FATAL_FAILURE(Ask());
  ASSERT_TRUE(Tap("Yes"));
  GameObject* first = Find("ScreenFader");
  ASSERT_TRUE(RunUntil([&] { return Find("ScreenFader") && Find("ScreenFader") != first; }, 2.0))
      << "no reload";
  auto* cover = FindComponent<FadeGroup>("ScreenFader");
  ASSERT_TRUE(cover);
  EXPECT_GT(cover->alpha, 0.9f) << "the new scene starts covered";
  eng.RunSeconds(ScreenFader::DURATION * 0.5);
  EXPECT_GT(cover->alpha, 0.2f);
  EXPECT_LT(cover->alpha, 0.8f) << "half way";
  eng.RunSeconds(ScreenFader::DURATION * 0.5 + 0.1);
  EXPECT_EQ(cover->alpha, 0.0f);
  EXPECT_FALSE(FindComponent<Image>("ScreenFader")->enabled()) << "it takes no taps after";
}

}  // namespace
