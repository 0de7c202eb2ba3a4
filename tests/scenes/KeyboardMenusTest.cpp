// The game played with the keyboard alone, on the real scenes: no pointer event from the start
// on the home screen, through a run that ends, the continue offer, the game-over view, a
// restart, the way home and the settings panel. The pretend ad networks serve, so the offer
// comes up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "economy/KnifeShop.h"
#include "economy/ShopPages.h"
#include "economy/ShopWindow.h"
#include "engine/input/Input.h"
#include "engine/ui/PressGate.h"
#include "engine/ui/UI.h"
#include "platform/adsim/AdSettings.h"
#include "platform/adsim/AdSimulation.h"
#include "scenes/HomeScene.h"
#include "scenes/LogBlocker.h"
#include "scenes/RunDriver.h"
#include "shell/DialogController.h"
#include "support/QuickAds.h"

using namespace engine;

namespace {

class KeyboardMenusTest : public RunDriver {
 protected:
  void SetUp() override {
    RunDriver::SetUp();
    testsupport::InstallQuickAds(adsim::Viewer::WatchesToEnd, adsim::AdsAvailability::Both);
  }

  std::string Focused() {
    Component* c = UIFocus::Get().Focused();
    return c ? c->gameObject()->name() : "";
  }
  bool Showing(const char* name) {
    GameObject* go = Find(name);
    return go && go->activeInHierarchy();
  }

  // Puts a knife on the log where the knife in hand will meet it and throws with `key`; runs
  // until the run has ended and the continue offer or the game-over view is up.
  void StrikeWith(KeyCode key) {
    ASSERT_TRUE(RunUntil([this] { return KnifeReady(); }, 3.0)) << "no knife in hand";
    eng.RunSeconds(0.4);  // the log has grown
    Circle* c = log();
    Ref<Knife> blocker = PlaceBlocker(c);
    ASSERT_TRUE(blocker) << "fixture: no knife placed on the log";
    PressKey(key);
    ASSERT_TRUE(RunUntil([&] { return HoldBlockerUntilOver(c, blocker); }, 2.0))
        << "the throw met nothing";
    ASSERT_TRUE(RunUntil([&] { return Showing("ContinueOffer") || Showing("GameOverView"); }, 1.0))
        << "the run did not end";
    Settle();
  }
  // Frames until a panel that came up takes presses.
  void Settle() {
    eng.RunSeconds(UIFocus::kSettleSeconds + 0.05);
    ASSERT_TRUE(RunUntil([] { return !PressGate::AnyShut(); }, 2.0)) << "a panel never settled";
  }
};

TEST_F(KeyboardMenusTest, HomePlayStrikeDeclineRestartHomeSettingsCloseWithKeysAlone) {
  LoadScene(scenes::kHomeScene);
  eng.RunSeconds(0.5);  // the ad networks have loaded
  EXPECT_EQ(Focused(), "Play");
  EXPECT_FALSE(UIFocus::Get().ringVisible()) << "no key yet";

  PressKey(KeyCode::Return);
  ASSERT_TRUE(RunUntil([this] { return SceneName() == scenes::kGameScene && KnifeReady(); }, 3.0))
      << "Enter did not play";
  EXPECT_FALSE(UIFocus::Get().ringVisible()) << "in play the ring waits for Tab";
  ASSERT_TRUE(UIFocus::Get().TopScope());
  EXPECT_TRUE(UIFocus::Get().TopScope()->overPlay) << "the run's buttons, behind the throw";

  ASSERT_NO_FATAL_FAILURE(StrikeWith(KeyCode::Space));
  ASSERT_TRUE(Showing("ContinueOffer"));
  EXPECT_EQ(Focused(), "Watch");
  PressKey(KeyCode::Down);
  EXPECT_EQ(Focused(), "NoThanks");
  PressKey(KeyCode::Return);
  ASSERT_TRUE(Showing("GameOverView"));
  EXPECT_EQ(Focused(), "Restart");
  Settle();

  Ref<GamePlayManager> first = &gm();
  PressKey(KeyCode::Space);
  ASSERT_TRUE(RunUntil(
      [&] { return !first && KnifeReady() && !adsim::AdSimulation::Get().IsBreakShowing(); }, 8.0))
      << "no fresh run";
  ASSERT_NO_FATAL_FAILURE(StrikeWith(KeyCode::Return));
  ASSERT_TRUE(Showing("ContinueOffer"));
  PressKey(KeyCode::Escape);
  ASSERT_TRUE(Showing("GameOverView")) << "the back key declines the offer";
  Settle();
  EXPECT_EQ(ToastText(), "") << "a back key that closed something arms no exit";
  PressKey(KeyCode::Down);
  EXPECT_EQ(Focused(), "Home");
  PressKey(KeyCode::Return);
  ASSERT_TRUE(RunUntil(
      [this] {
        return SceneName() == scenes::kHomeScene && !adsim::AdSimulation::Get().IsBreakShowing();
      },
      8.0))
      << "not home";
  Settle();

  EXPECT_EQ(Focused(), "Play");
  PressKey(KeyCode::Down);
  EXPECT_EQ(Focused(), "Settings");
  PressKey(KeyCode::Return);
  ASSERT_TRUE(Showing("SettingUI/Panel"));
  EXPECT_EQ(Focused(), "SoundSwitch");
  Settle();
  // Past the effects volume's two steps, the music switch and its two steps, and vibration.
  for (int i = 0; i < 7; ++i)
    PressKey(KeyCode::Tab);
  EXPECT_EQ(Focused(), "ReducedMotionSwitch");
  PressKey(KeyCode::Space);
  EXPECT_TRUE(GameManager::ReducedMotion());
  PressKey(KeyCode::Escape);
  EXPECT_FALSE(Showing("SettingUI/Panel")) << "the back key closes the panel";
  EXPECT_EQ(ToastText(), "");
  EXPECT_EQ(Focused(), "Settings") << "back where the panel was opened";

  PressKey(KeyCode::Escape);
  EXPECT_EQ(ToastText(), "Press again to exit game") << "nothing open: the exit prompt";
  EXPECT_FALSE(platform->quitRequested);
}

// The panels over the home screen take the keys while they are on top: the focus stays among
// their own controls, and the back key closes the one on top only (the video shop over the
// knife shop, the reset question over the settings), never arming the exit prompt.
TEST_F(KeyboardMenusTest, PanelsOverTheHomeScreenKeepTheKeysAndCloseOneAtATime) {
  LoadScene(scenes::kHomeScene);
  Settle();
  auto inside = [this](const char* panel) {
    Component* c = UIFocus::Get().Focused();
    for (Transform* t = c ? &c->transform() : nullptr; t; t = t->Parent())
      if (t->gameObject()->name() == panel) return true;
    return false;
  };
  ASSERT_TRUE(Tap("Shop"));
  Settle();
  PressKey(KeyCode::Tab);
  PressKey(KeyCode::Down);
  EXPECT_TRUE(inside("KnifeShop")) << "focused: " << Focused();
  ASSERT_TRUE(Tap("FreeKnife"));
  eng.RunSeconds(1.5);  // slid in
  PressKey(KeyCode::Tab);
  EXPECT_TRUE(inside("ShopWindow")) << "focused: " << Focused();
  PressKey(KeyCode::Escape);
  eng.RunSeconds(1.5);  // slid out
  EXPECT_FALSE(ShopWindow::intance->IsOpen());
  EXPECT_TRUE(KnifeShop::intance->IsOpen()) << "one press closed both shops";
  PressKey(KeyCode::Escape);
  EXPECT_FALSE(KnifeShop::intance->IsOpen());
  EXPECT_EQ(ToastText(), "");

  ASSERT_TRUE(Tap("Settings"));
  ASSERT_TRUE(Tap("ResetProgress"));
  Settle();
  PressKey(KeyCode::Tab);
  EXPECT_TRUE(inside("YesNoDialog")) << "focused: " << Focused();
  PressKey(KeyCode::Escape);
  eng.RunSeconds(1.0);
  EXPECT_FALSE(DialogController::instance->IsDialogShowing());
  EXPECT_TRUE(Showing("SettingUI/Panel")) << "one press closed the settings under the dialog too";
  PressKey(KeyCode::Escape);
  EXPECT_FALSE(Showing("SettingUI/Panel"));
  EXPECT_EQ(ToastText(), "");
  EXPECT_FALSE(platform->quitRequested);
}

// The wallet button, on its own canvas, is one of the home screen's controls: keys reach it, open
// the wallet window and close it again.
TEST_F(KeyboardMenusTest, KeysReachTheWalletFromTheHomeScreen) {
  LoadScene(scenes::kHomeScene);
  Settle();
  PressKey(KeyCode::Tab);  // the ring shows
  for (int i = 0; i < 20 && Focused() != "Wallet"; ++i)
    PressKey(KeyCode::Tab);
  ASSERT_EQ(Focused(), "Wallet");
  PressKey(KeyCode::Return);
  ASSERT_TRUE(Showing("WalletWindow"));
  Settle();
  PressKey(KeyCode::Tab);
  EXPECT_TRUE(Focused() == "CashOut" || Focused() == "CloseWallet") << Focused();
  PressKey(KeyCode::Escape);
  EXPECT_FALSE(Showing("WalletWindow"));
  EXPECT_EQ(ToastText(), "");
}

// Tab reaches the run's buttons and the wallet; Space throws whatever the ring shows, Enter
// throws until Tab brings the ring up, then presses the button it is on.
TEST_F(KeyboardMenusTest, TabReachesTheRunsButtonsAndTheKeysStillThrow) {
  LoadScene(scenes::kGameScene);
  ASSERT_TRUE(RunUntil([this] { return KnifeReady(); }, 3.0));
  eng.RunSeconds(0.5);
  Settle();
  PressKey(KeyCode::Return);
  ASSERT_TRUE(RunUntil([this] { return KnifeReady(); }, 3.0));
  EXPECT_EQ(gm().totalSpawnKnife(), 2) << "Enter threw";

  std::vector<std::string> reached;
  PressKey(KeyCode::Tab);  // brings the ring up where the focus is
  EXPECT_TRUE(UIFocus::Get().ringVisible());
  for (int i = 0; i < 6; ++i) {
    reached.push_back(Focused());
    PressKey(KeyCode::Tab);
  }
  std::sort(reached.begin(), reached.end());
  EXPECT_EQ(reached,
            (std::vector<std::string>{"Pause", "Settings", "Share", "ShareFB", "Shop", "Wallet"}));
  PressKey(KeyCode::Space);
  ASSERT_TRUE(RunUntil([this] { return KnifeReady(); }, 3.0));
  EXPECT_EQ(gm().totalSpawnKnife(), 3) << "Space throws with the ring up";
  while (Focused() != "Pause")
    PressKey(KeyCode::Tab);
  PressKey(KeyCode::Return);
  EXPECT_TRUE(Showing("PausePanel")) << "Enter presses the button with the ring";
  EXPECT_EQ(gm().totalSpawnKnife(), 3);
}

// A text field the keys move to starts editing: it takes letters at once, without Enter first.
TEST_F(KeyboardMenusTest, AFieldTheKeysReachTakesLettersAtOnce) {
  LoadScene(scenes::kHomeScene);
  ASSERT_TRUE(Tap("Wallet"));
  eng.RunSeconds(0.5);
  ASSERT_TRUE(Tap("CashOut"));
  Settle();
  auto* email = FindComponent<InputField>("Email");
  ASSERT_TRUE(email);
  PressKey(KeyCode::Tab);  // the ring shows
  for (int i = 0; i < 6 && Focused() != "Email"; ++i)
    PressKey(KeyCode::Tab);
  ASSERT_EQ(Focused(), "Email");
  EXPECT_TRUE(email->isFocused()) << "editing, so typed letters go in";
}

// Left and Right at a page's side edge turn the shop's page, the focus on the same row.
TEST_F(KeyboardMenusTest, ArrowsTurnTheShopsPageAtItsEdges) {
  LoadScene(scenes::kHomeScene);
  ASSERT_TRUE(Tap("Shop"));
  Settle();
  auto* pages = eng.FindObjectOfType<ShopPages>();
  ASSERT_TRUE(pages && pages->pageCount() > 1);
  GameObject* grid = pages->content.Get();
  auto cell = [&](int i) {
    return grid->transform()
        .Children()[static_cast<size_t>(i)]
        ->gameObject()
        ->GetComponent<Button>();
  };
  PressKey(KeyCode::Right);  // the ring shows
  // The right end of the second row.
  int perRow = pages->columns;
  ASSERT_TRUE(UIFocus::Get().SetFocus(cell(2 * perRow - 1)));
  PressKey(KeyCode::Right);
  EXPECT_EQ(pages->page(), 1);
  EXPECT_EQ(UIFocus::Get().Focused(), cell(pages->perPage() + perRow)) << "the second row's first";
  PressKey(KeyCode::Left);
  EXPECT_EQ(pages->page(), 0);
  EXPECT_EQ(UIFocus::Get().Focused(), cell(2 * perRow - 1));
  PressKey(KeyCode::Left);
  EXPECT_EQ(pages->page(), 0) << "inside the page the arrows move between cells";
  EXPECT_EQ(UIFocus::Get().Focused(), cell(2 * perRow - 2));
}

}  // namespace
