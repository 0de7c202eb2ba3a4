// The knife shop on the real home scene: what a first launch shows, unlocking with apples (the
// selected knife or a random one after the draw), the toasts, the greyed buttons once every knife
// is unlocked, the stored selection and the mends for a damaged store and a balance that falls
// during the draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "economy/CurrencyController.h"
#include "economy/KnifeShop.h"
#include "engine/core/Random.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UI.h"
#include "records/GameManager.h"
#include "scenes/Content.h"
#include "scenes/GameScene.h"
#include "shell/MainMenu.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

// Compared with the whole toast, so it has to match the game's text letter for letter, "Opps!"
// included.
constexpr const char* kTooFewApples = "Opps! Don't have enough apples";

// Tests write the unlock keys and the apples before OpenShop(), so that the shop finds them in the
// store when it opens. After that they act through taps and read the result from the shop's cells,
// the store and the sounds played.
class KnifeShopTest : public testsupport::GameTest {
 protected:
  // The home screen with the shop open.
  void OpenShop() {
    LoadScene(scenes::kHomeScene);
    ASSERT_TRUE(KnifeShop::intance);
    ASSERT_TRUE(Tap("Shop"));
    ASSERT_TRUE(shop().IsOpen());
  }
  // Valid only once the home scene is loaded, as the pointer is dereferenced unchecked.
  KnifeShop& shop() { return *KnifeShop::intance; }
  // The knife count of the content: the default knife and the shop's knives.
  static int Knives() { return 1 + static_cast<int>(Content().shopKnives.size()); }
  // Cell 0 is the default knife and cell i is shopKnives[i - 1], so cell 3 shows shopKnives[2].
  // The index is not checked and must lie between 0 and Knives() - 1.
  ShopItem* cell(int i) { return shop().shopItems[static_cast<size_t>(i)].Get(); }
  std::string counter() { return shop().unlockKnifeCounterLbl->text; }
  // Gives the first selected cell, or -1 when none is selected.
  int selectedCell() {
    for (int i = 0; i < Knives(); ++i)
      if (cell(i)->selected()) return i;
    return -1;
  }
  // Starts at 1 because knife 0 is unlocked without a key. It only writes the keys of the unlocked
  // knives and does not clear those in `locked`, so it expects a store where these are not yet
  // set.
  void UnlockAllBut(std::vector<int> locked) {
    for (int i = 1; i < Knives(); ++i)
      if (std::find(locked.begin(), locked.end(), i) == locked.end())
        Prefs::SetInt("KnifeUnlock_" + std::to_string(i), 1);
  }
  // Counts only the warnings that name the stored selection, so that other warnings of the scene
  // do not disturb the count.
  int Warnings() {
    int n = 0;
    for (const LogLine& l : lines.Lines())
      if (l.level == LogLevel::Warning && l.text.find("SelectedKnifeIndex") != std::string::npos)
        ++n;
    return n;
  }
};

TEST_F(KnifeShopTest, FirstLaunchShowsOnlyTheDefaultKnifeUnlockedAndSelected) {
  // With fewer than two knives there would be no locked one, and the loop below would check
  // nothing.
  ASSERT_GE(Knives(), 2);
  OpenShop();
  EXPECT_EQ(static_cast<int>(shop().shopItems.size()), Knives());
  EXPECT_EQ(counter(), "1/" + std::to_string(Knives()));
  EXPECT_EQ(selectedCell(), 0);
  EXPECT_TRUE(cell(0)->KnifeUnlock());
  for (int i = 1; i < Knives(); ++i)
    EXPECT_FALSE(cell(i)->KnifeUnlock()) << i;
  EXPECT_FALSE(Prefs::HasKey("KnifeUnlock_0")) << "knife 0 needs no key";
  EXPECT_EQ(audio->PlayCount("button"), 1) << "the shop button";
  EXPECT_TRUE(shop().unlockNowBtn->interactable);
  EXPECT_EQ(LabelText("UnlockNow"), "250") << "the price is the button's first label";
  EXPECT_EQ(LabelText("UnlockRandom"), "250");
  // The preview shows the default knife unlocked, over its effects.
  EXPECT_TRUE(shop().selectedKnifeImageUnlock->gameObject()->activeSelf());
  EXPECT_FALSE(shop().selectedKnifeImageLock->gameObject()->activeSelf());
  EXPECT_TRUE(shop().knifeBackeffect1->activeSelf());
  EXPECT_EQ(shop().selectedKnifeImageUnlock->picture, Content().defaultKnife.sprite);
}

TEST_F(KnifeShopTest, AStoredValueOtherThanOneReadsAsLocked) {
  // Only exactly 1 means unlocked. Of the two keys just knife 4 counts, which with knife 0 makes
  // the "2/" in the counter.
  Prefs::SetInt("KnifeUnlock_3", 2);
  Prefs::SetInt("KnifeUnlock_4", 1);
  OpenShop();
  EXPECT_FALSE(cell(3)->KnifeUnlock());
  EXPECT_TRUE(cell(4)->KnifeUnlock());
  EXPECT_EQ(counter(), "2/" + std::to_string(Knives()));
}

// Tapping a locked knife selects it for the preview only; UnlockNow then spends the price.
struct UnlockCase {
  const char* name;
  int apples;
  // Whether `apples` covers the price of 250.
  bool unlocks;
};
class UnlockNowTest : public KnifeShopTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockNowTest, SpendsThePriceOnTheSelectedLockedKnife) {
  const UnlockCase& c = GetParam();
  GameManager::SetApple(c.apples);
  OpenShop();
  ASSERT_TRUE(Tap("Grid/3"));
  EXPECT_EQ(selectedCell(), 3);
  EXPECT_EQ(GameManager::SelectedKnifeIndex(), 0) << "a locked knife is not stored";
  EXPECT_TRUE(shop().selectedKnifeImageLock->gameObject()->activeSelf());
  EXPECT_EQ(audio->PlayCount("knife_hit"), 1) << "the locked knife's sound";
  // Read after the taps on the shop button and the cell, so the refused purchase below accounts
  // for exactly one more click.
  int buttons = audio->PlayCount("button");

  ASSERT_TRUE(Tap("UnlockNow"));
  if (c.unlocks) {
    // A balance equal to the price is enough: 250 - 250 leaves 0.
    EXPECT_EQ(GameManager::Apple(), c.apples - 250);
    EXPECT_TRUE(cell(3)->KnifeUnlock());
    EXPECT_EQ(Prefs::GetInt("KnifeUnlock_3"), 1);
    EXPECT_EQ(GameManager::SelectedKnifeIndex(), 3);
    EXPECT_EQ(counter(), "2/" + std::to_string(Knives()));
    EXPECT_EQ(audio->PlayCount("unlock"), 1);
    EXPECT_TRUE(shop().selectedKnifeImageUnlock->gameObject()->activeSelf());
    // The home screen's knife is the new one.
    EXPECT_EQ(MainMenu::intance->selectedKnifeImage->picture, Content().shopKnives[2].sprite);
  } else {
    EXPECT_EQ(GameManager::Apple(), c.apples);
    EXPECT_FALSE(cell(3)->KnifeUnlock());
    EXPECT_EQ(GameManager::SelectedKnifeIndex(), 0);
    EXPECT_EQ(audio->PlayCount("unlock"), 0);
    EXPECT_EQ(audio->PlayCount("button"), buttons + 1);
    EXPECT_EQ(ToastText(), kTooFewApples);
  }
}

const UnlockCase kUnlockCases[] = {
    {"ExactlyThePrice", 250, true},
    {"OneAppleLess", 249, false},
    {"NoApples", 0, false},
};
INSTANTIATE_TEST_SUITE_P(Apples, UnlockNowTest, ::testing::ValuesIn(kUnlockCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KnifeShopTest, UnlockingTheStoredKnifeSaysItIsAlreadyUnlocked) {
  GameManager::SetApple(1000);
  OpenShop();
  // No cell was tapped, so the default knife is still the selected one. The 1000 apples rule out
  // the price as the reason for the refusal.
  ASSERT_TRUE(Tap("UnlockNow"));
  EXPECT_EQ(ToastText(), "It's already unlocked!");
  EXPECT_EQ(GameManager::Apple(), 1000);
}

TEST_F(KnifeShopTest, TappingTheSelectedKnifeConfirmsItAndAnotherMovesTheSelection) {
  Prefs::SetInt("KnifeUnlock_2", 1);
  OpenShop();
  ASSERT_TRUE(Tap("Grid/2"));
  EXPECT_EQ(selectedCell(), 2);
  EXPECT_EQ(GameManager::SelectedKnifeIndex(), 2);
  // The sound comes once when the shop selects the stored knife on opening and once for the tap on
  // knife 2; the confirming tap below makes it three.
  EXPECT_EQ(audio->PlayCount("wood_hit"), 2) << "chosen at the start and by the tap";
  EXPECT_TRUE(shop().IsOpen());
  ASSERT_TRUE(Tap("Grid/2"));
  EXPECT_FALSE(shop().IsOpen()) << "the confirming tap closes the shop";
  EXPECT_EQ(audio->PlayCount("last_hit"), 1);
  EXPECT_EQ(audio->PlayCount("wood_hit"), 3);
  EXPECT_EQ(GameManager::selectedKnifeTemplate.name, Content().shopKnives[1].name);
}

TEST_F(KnifeShopTest, TheRandomDrawRunsTwoStepsPerLockedKnifeAndTheLastPickWins) {
  // A fixed seed makes the draw the same on each run; the checks still accept any of the three
  // locked knives.
  Random::Seed(11);
  UnlockAllBut({2, 5, 7});
  GameManager::SetApple(300);
  OpenShop();
  // Taken before the tap, whose own frames therefore count too; the tolerance of 0.1 s below
  // allows for them.
  double start = now();
  ASSERT_TRUE(Tap("UnlockRandom"));
  ASSERT_TRUE(shop().unlockingRandom);
  int last = -1;
  ASSERT_TRUE(RunUntil(
      [&] {
        // The end of the draw is tested before the selection is read, so `last` keeps the pick
        // seen in the last frame while the draw was still running.
        if (!shop().unlockingRandom) return true;
        last = selectedCell();
        EXPECT_TRUE(last == 2 || last == 5 || last == 7) << last;
        return false;
      },
      5.0));
  // Tap() ran a frame or two before the draw's first wait; the draw itself is 2 x 3 x 0.2 s.
  EXPECT_NEAR(now() - start, 1.2, 0.1);
  EXPECT_TRUE(cell(last)->KnifeUnlock()) << "the last pick";
  EXPECT_EQ(GameManager::SelectedKnifeIndex(), last);
  EXPECT_EQ(GameManager::Apple(), 50);
  // Three knives were locked and one was won, so two are still missing from the full count.
  EXPECT_EQ(counter(), std::to_string(Knives() - 2) + "/" + std::to_string(Knives()));
  EXPECT_EQ(audio->PlayCount("unlock"), 1);
  EXPECT_GE(audio->PlayCount("tick"), 1);
  // At most one tick for each step, 2 x 3 = 6.
  EXPECT_LE(audio->PlayCount("tick"), 6);
}

TEST_F(KnifeShopTest, WithOneLockedKnifeTheDrawTakesTwoStepsAndAlwaysWinsIt) {
  UnlockAllBut({4});
  GameManager::SetApple(250);
  OpenShop();
  double start = now();
  ASSERT_TRUE(Tap("UnlockRandom"));
  ASSERT_TRUE(RunUntil([&] { return !shop().unlockingRandom; }, 3.0));
  // One locked knife gives 2 x 1 x 0.2 s = 0.4 s.
  EXPECT_NEAR(now() - start, 0.4, 0.1);
  EXPECT_TRUE(cell(4)->KnifeUnlock());
  EXPECT_EQ(GameManager::Apple(), 0);
  // Every knife is unlocked now: both buttons grey out, the counter is full.
  EXPECT_EQ(counter(), std::to_string(Knives()) + "/" + std::to_string(Knives()));
  EXPECT_FALSE(shop().unlockNowBtn->interactable);
  EXPECT_FALSE(shop().unlockRandomBtn->interactable);
  EXPECT_FALSE(Tap("UnlockRandom")) << "a greyed button does nothing";
}

TEST_F(KnifeShopTest, ARandomUnlockWithEveryKnifeUnlockedTakesNothingAndDrawsNothing) {
  UnlockAllBut({});
  GameManager::SetApple(500);
  OpenShop();
  int buttons = audio->PlayCount("button");
  // Called directly, because both buttons are grey when every knife is unlocked and a tap would
  // not reach the method.
  shop().UnlockRandomKnife();
  EXPECT_FALSE(shop().unlockingRandom);
  // Long enough for a draw started by mistake to be heard: a step takes 0.2 s, and the tick count
  // below must stay 0.
  eng.RunSeconds(1.0);
  EXPECT_EQ(GameManager::Apple(), 500);
  EXPECT_EQ(audio->PlayCount("button"), buttons + 1);
  EXPECT_EQ(audio->PlayCount("tick"), 0);
  EXPECT_EQ(GameManager::SelectedKnifeIndex(), 0);
}

TEST_F(KnifeShopTest, ABalanceThatFallsDuringTheDrawCancelsTheUnlock) {
  UnlockAllBut({3, 6});
  GameManager::SetApple(250);
  OpenShop();
  ASSERT_TRUE(Tap("UnlockRandom"));
  // Stops in the middle of the draw, which with two locked knives lasts 2 x 2 x 0.2 s = 0.8 s.
  eng.RunSeconds(0.3);
  GameManager::SetApple(100);  // another payment meanwhile
  ASSERT_TRUE(RunUntil([&] { return !shop().unlockingRandom; }, 3.0));
  // The 250 apples were enough at the tap but not at the end. The price is not taken in part and
  // the balance does not go below zero.
  EXPECT_EQ(GameManager::Apple(), 100);
  EXPECT_FALSE(cell(3)->KnifeUnlock());
  EXPECT_FALSE(cell(6)->KnifeUnlock());
  EXPECT_EQ(GameManager::SelectedKnifeIndex(), 0);
  EXPECT_EQ(selectedCell(), 0) << "the selection is back where it was";
  EXPECT_EQ(audio->PlayCount("unlock"), 0);
  EXPECT_EQ(ToastText(), kTooFewApples);
}

TEST_F(KnifeShopTest, TooFewApplesForARandomUnlockShowsTheToast) {
  GameManager::SetApple(249);
  OpenShop();
  ASSERT_TRUE(Tap("UnlockRandom"));
  // The balance is also checked before the draw, so with too few apples no draw begins.
  EXPECT_FALSE(shop().unlockingRandom);
  EXPECT_EQ(ToastText(), kTooFewApples);
}

// A damaged or older store holds a selection outside the knife list.
class StoredSelectionTest : public KnifeShopTest, public ::testing::WithParamInterface<int> {};

TEST_P(StoredSelectionTest, OutsideTheListReadsAsTheDefaultKnife) {
  GameManager::SetSelectedKnifeIndex(GetParam());
  OpenShop();
  EXPECT_EQ(selectedCell(), 0);
  EXPECT_EQ(GameManager::SelectedKnifeIndex(), 0) << "0 is stored";
  // Once 0 is stored, later reads find a knife that exists, so the warning comes a single time.
  EXPECT_EQ(Warnings(), 1);
  EXPECT_EQ(GameManager::selectedKnifeTemplate.name, Content().defaultKnife.name);
}

// -1 lies just below the list, the other two far above it.
INSTANTIATE_TEST_SUITE_P(Values, StoredSelectionTest, ::testing::Values(999, -1, 12345678));

TEST_F(KnifeShopTest, TheBackKeyClosesTheShopBeforeItAsksToLeave) {
  OpenShop();
  eng.RunSeconds(3.5);  // past the launch's first seconds
  PressBack();
  EXPECT_FALSE(shop().IsOpen());
  // The first press is used up by closing the shop, so the question about leaving may appear only
  // after the second.
  EXPECT_NE(ToastText(), "Press again to exit game");
  PressBack();
  EXPECT_EQ(ToastText(), "Press again to exit game");
}

TEST_F(KnifeShopTest, TheCloseButtonClosesTheShop) {
  OpenShop();
  ASSERT_TRUE(Tap("CloseShop"));
  EXPECT_FALSE(shop().IsOpen());
}

// Every way a knife comes unlocked takes its cell's padlock off, and only that one.
class PadlockTest;
// The case's action takes the fixture, and the fixture takes the case as its parameter; the
// forward declaration above breaks this circle.
struct PadlockCase {
  const char* name;
  std::function<void(PadlockTest&)> act;  // with the shop open and 1000 apples
};
class PadlockTest : public KnifeShopTest, public ::testing::WithParamInterface<PadlockCase> {
 public:
  // The cases' actions are lambdas outside the class, so they drive the fixture through these two
  // public methods.
  bool TapOn(const char* path) { return Tap(path); }
  void RunSeconds(double seconds) { eng.RunSeconds(seconds); }

 protected:
  // The knives whose cells show the padlock (on any page), and those the store keeps locked.
  std::vector<int> Padlocked() {
    std::vector<int> out;
    for (int i = 0; i < Knives(); ++i)
      if (cell(i)->lockIcon && cell(i)->lockIcon->activeSelf()) out.push_back(i);
    return out;
  }
  // Asks each cell's unlock state and not its icon, which gives the list that Padlocked() must
  // equal.
  std::vector<int> StoredLocked() {
    std::vector<int> out;
    for (int i = 0; i < Knives(); ++i)
      if (!cell(i)->KnifeUnlock()) out.push_back(i);
    return out;
  }
};

TEST_P(PadlockTest, ThePadlockMarksExactlyTheLockedKnives) {
  Prefs::SetInt("KnifeUnlock_4", 1);  // won before this launch
  GameManager::SetApple(1000);
  OpenShop();
  // Knife 0 and knife 4 are unlocked, which leaves two fewer than all.
  ASSERT_EQ(StoredLocked().size(), static_cast<size_t>(Knives() - 2));
  EXPECT_EQ(Padlocked(), StoredLocked()) << "as the store holds it when the shop opens";

  GetParam().act(*this);
  // Comparing the two lists alone would also pass if the action had unlocked nothing, so the
  // number of locked knives has to drop by one as well.
  ASSERT_EQ(StoredLocked().size(), static_cast<size_t>(Knives() - 3)) << "one knife more";
  EXPECT_EQ(Padlocked(), StoredLocked());
}

const PadlockCase kPadlockCases[] = {
    {"UnlockNow",
     [](PadlockTest& t) {
       // UnlockNow works on the selected knife, so a locked one has to be chosen first.
       ASSERT_TRUE(t.TapOn("Grid/3"));
       ASSERT_TRUE(t.TapOn("UnlockNow"));
     }},
    {"RandomDraw",
     [](PadlockTest& t) {
       ASSERT_TRUE(t.TapOn("UnlockRandom"));
       // A draw takes 0.4 s for each locked knife, so 12 s is enough for up to 30 of them.
       t.RunSeconds(12.0);
     }},
    // Won elsewhere (the video shop of another scene) while this shop was closed.
    {"StoredWhileClosed",
     [](PadlockTest& t) {
       ASSERT_TRUE(t.TapOn("CloseShop"));
       // Written to the store behind the closed shop's back, so the padlock can only go if opening
       // the shop reads the store again.
       Prefs::SetInt("KnifeUnlock_7", 1);
       ASSERT_TRUE(t.TapOn("Shop"));
     }},
};
INSTANTIATE_TEST_SUITE_P(Unlocks, PadlockTest, ::testing::ValuesIn(kPadlockCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KnifeShopTest, AddAppleAddsFiveHundred) {
  LoadScene(scenes::kHomeScene);
  shop().addApple();
  shop().addApple();
  EXPECT_EQ(GameManager::Apple(), 1000);
  EXPECT_EQ(LabelText("Apples"), "1000");
}

TEST(CurrencyControllerTest, StartsAtTenAndRefusesTooLargeOrNegativeDebits) {
  Prefs::Install(nullptr);
  int changes = 0;
  // The lists are static and these callbacks hold references to local variables, which is why both
  // lists are emptied at the end of the test.
  CurrencyController::onBalanceChanged = {[&] { ++changes; }};
  EXPECT_EQ(CurrencyController::GetBalance(), 10);
  EXPECT_FALSE(CurrencyController::DebitBalance(-5)) << "a negative debit would credit";
  EXPECT_EQ(CurrencyController::GetBalance(), 10);
  // A refused debit tells no listener, and neither does the later refusal at balance 0: the count
  // stays at 1 after the one debit that succeeds.
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(CurrencyController::DebitBalance(10));
  EXPECT_EQ(CurrencyController::GetBalance(), 0);
  EXPECT_FALSE(CurrencyController::DebitBalance(1));
  EXPECT_EQ(changes, 1);
  int credited = 0;
  CurrencyController::onBallanceIncreased = {[&](int v) { credited += v; }};
  CurrencyController::CreditBalance(7);
  EXPECT_EQ(CurrencyController::GetBalance(), 7);
  EXPECT_EQ(credited, 7);
  // A credit calls both lists: this one without a value, the other with the amount added.
  EXPECT_EQ(changes, 2);
  CurrencyController::onBalanceChanged.clear();
  CurrencyController::onBallanceIncreased.clear();
}

}  // namespace
