// Every button that asks for a rewarded video, with no network able to show one: the toast says
// so, once however often it is tapped, and nothing is paid.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "ads/AdsManager.h"
#include "engine/core/WallClock.h"
#include "engine/store/SettingsStore.h"
#include "platform/adsim/AdSettings.h"
#include "records/GameManager.h"
#include "scenes/RunDriver.h"
#include "shell/SceneNames.h"
#include "shell/Toast.h"
#include "support/QuickAds.h"

using namespace engine;

namespace {

// Declared ahead because Asker names the fixture in its callback type, while the fixture in turn
// takes Asker as its parameter type.
class NoVideoToastTest;

// One button and the way to reach it. The name also becomes part of the test's name, so it has to
// be unique and free of spaces.
struct Asker {
  const char* name;
  // Brings up the screen that holds the button. It runs before the balances are read, so nothing
  // it does to them counts as a payment.
  std::function<void(NoVideoToastTest&)> open;
  const char* ask;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Asker.
void PrintTo(const Asker& a, std::ostream* os) {
  *os << a.name;
}

class NoVideoToastTest : public RunDriver, public ::testing::WithParamInterface<Asker> {
 public:
  using RunDriver::StartRun;
  void Home() {
    LoadScene(scenes::kHomeScene);
    eng.RunSeconds(0.5);
  }
  // A failed ASSERT leaves only this function, not its caller; the test body notices it through
  // ASSERT_NO_FATAL_FAILURE around a.open.
  void Press(std::string_view path) {
    ASSERT_TRUE(Tap(path)) << path;
    eng.RunSeconds(1.2);  // panels slide in
  }
};

TEST_P(NoVideoToastTest, TheToastSaysThereIsNoVideo) {
  const Asker& a = GetParam();
  testsupport::InstallQuickAds(adsim::Viewer::WatchesToEnd, adsim::AdsAvailability::None);
  AdsManager::Init();
  eng.RunSeconds(0.5);
  // While a gift is still counting down its button is not interactable, and the "Gift" case could
  // not tap it.
  GameManager::SetNextGiftTime(WallClock::NowLocalSeconds() - 1.0);  // a gift is due
  ASSERT_NO_FATAL_FAILURE(a.open(*this));
  int apples = GameManager::Apple();
  // A key that was never stored reads as 0 both here and at the end, so the comparison also holds
  // on a fresh store.
  long long money = Prefs::GetInt("BTC_Money", 0);
  ASSERT_TRUE(Tap(a.ask)) << a.ask;
  eng.RunFrames(2);
  EXPECT_EQ(ToastText(), Toast::kNoVideoMessage);
  // Tapped again while it shows: one message, not a queue of them.
  Tap(a.ask);
  // The results of these two repeated taps are left unchecked; only the toast queue and the
  // balances matter.
  Tap(a.ask);
  eng.RunFrames(2);
  EXPECT_EQ(Toast::instance->QueueLength(), 0u);
  EXPECT_EQ(GameManager::Apple(), apples);
  EXPECT_EQ(Prefs::GetInt("BTC_Money", 0), money);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, NoVideoToastTest,
    ::testing::Values(Asker{"Gift", [](NoVideoToastTest& t) { t.Home(); }, "Gift"},
                      Asker{"Wheel",
                            [](NoVideoToastTest& t) {
                              t.Home();
                              t.Press("Wheel");
                            },
                            "Go"},
                      Asker{"VideoShopAtHome",
                            [](NoVideoToastTest& t) {
                              t.Home();
                              t.Press("Shop");
                              t.Press("FreeKnife");
                            },
                            "GridPanel/Grid/1"},
                      Asker{"VideoShopInARun",
                            [](NoVideoToastTest& t) {
                              t.StartRun();
                              t.Press("Shop");
                              t.Press("FreeKnife");
                            },
                            "GridPanel/Grid/1"}),
    [](const ::testing::TestParamInfo<Asker>& info) { return info.param.name; });

}  // namespace
