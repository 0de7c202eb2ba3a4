// What a thrown knife meets on the real game scene: a stuck knife (the run ends), an apple (paid
// on the way, the knife still sticks), and the sound and vibration switches on the way.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UI.h"
#include "gameplay/Apple.h"
#include "scenes/RunDriver.h"
#include "wallet/Wallter_Button.h"

using namespace engine;

namespace {

// Fixtures for a precise hit. The log is held still, so the knife flies at a known rim point:
// with the log turned by `turn` degrees, rim angle 90 + turn is at the bottom.
class KnifeContactTest : public RunDriver {
 protected:
  // Puts a knife that came with the log (pre-stuck) at the bottom, the way the log places its
  // own: every level variation gets that one knife angle and the log places it again.
  void PreStickKnifeAtBottom(float turn) {
    for (LevelVariation& lv : log()->RandomLevels) {
      lv.KnifeAngles = {90.0f + turn};
      lv.AppleAngles.clear();
    }
    log()->SpawnKnife();
  }
  void PlaceAppleAtBottom(float turn) {
    for (LevelVariation& lv : log()->RandomLevels) {
      lv.AppleAngles = {90.0f + turn};
      lv.KnifeAngles.clear();
    }
    log()->SpawnApple();
  }
};

struct StrikeCase {
  const char* name;
  bool preStuck;  // the knife in the way came with the log, else it was thrown and stuck
  bool vibration;
  int vibrations;
};

void PrintTo(const StrikeCase& c, std::ostream* os) {
  *os << c.name;
}

class KnifeStrikeTest : public KnifeContactTest,
                        public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(KnifeStrikeTest, BouncesOffAndEndsTheRunHalfASecondLater) {
  const StrikeCase& c = GetParam();
  GameManager::SetVibration(c.vibration);
  StartRun();
  double ended = -1.0;
  gm().onRunEnded = [&] { ended = now(); };

  float turn = ClearTurn();
  HoldLog(turn);
  if (c.preStuck) {
    PreStickKnifeAtBottom(turn);
  } else {
    ThrowClear();  // sticks at the bottom; the log stays still, so the next one meets it
  }
  ASSERT_FALSE(HasFailure());
  const size_t stuck = log()->hitedKnife.size();
  const int score = GameManager::score();
  const int spawned = gm().totalSpawnKnife();  // the knife in hand is already counted

  Ref<Knife> k = Throw();
  ASSERT_TRUE(RunUntil([] { return GameManager::isGameOver; }, 2.0)) << "no strike";
  const double struck = now();
  const float struckY = k->transform().position().y;
  EXPECT_TRUE(k->isHitted);
  for (auto* box : k->gameObject()->GetComponents<BoxCollider2D>())
    EXPECT_FALSE(box->enabled());
  EXPECT_FALSE(StuckInLog(k.Get()));
  EXPECT_EQ(log()->hitedKnife.size(), stuck);
  EXPECT_EQ(GameManager::score(), score);
  EXPECT_EQ(audio->PlayCount("knife_hit"), 1);
  EXPECT_EQ(platform->vibrations, c.vibrations);
  EXPECT_LT(ended, 0.0) << "the run ended at once";

  ASSERT_TRUE(RunUntil([&] { return ended >= 0.0; }, 1.0)) << "GameOver never ran";
  EXPECT_NEAR(ended - struck, 0.5, 0.04);
  EXPECT_TRUE(GameManager::isGameOver);
  ASSERT_TRUE(k);
  EXPECT_LT(k->transform().position().y, struckY) << "the knife falls away";

  // The bounced knife fades out and goes; no knife follows it.
  eng.RunSeconds(2.5);
  EXPECT_FALSE(k);
  EXPECT_EQ(knifeSpawn().transform().ChildCount(), 0);
  EXPECT_EQ(gm().CurrentKnife(), nullptr);
  EXPECT_EQ(gm().totalSpawnKnife(), spawned);
  gm().KnifeShootBtnClick();
  eng.RunSeconds(0.5);
  EXPECT_EQ(audio->PlayCount("knife_hit"), 1);
  EXPECT_EQ(platform->vibrations, c.vibrations);
}

INSTANTIATE_TEST_SUITE_P(Cases, KnifeStrikeTest,
                         ::testing::Values(StrikeCase{"ThrownKnife", false, true, 1},
                                           StrikeCase{"PreStuckKnife", true, true, 1},
                                           StrikeCase{"VibrationOff", false, false, 0}),
                         [](const ::testing::TestParamInfo<StrikeCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(KnifeContactTest, AnAppleOnTheWayPaysAtOnceAndTheKnifeStillSticks) {
  StartRun();
  float turn = ClearTurn();
  HoldLog(turn);
  PlaceAppleAtBottom(turn);
  Ref<Apple> apple;
  const Vector2 centre = log()->transform().position();
  for (Transform* child : log()->transform().Children()) {
    Vector2 p = child->position() - centre;
    if (auto* a = child->gameObject()->GetComponent<Apple>(); a && std::abs(p.x) < 1e-3f && p.y < 0)
      apple = a;
  }
  ASSERT_TRUE(apple) << "fixture: no apple at the bottom";
  const int apples = GameManager::Apple();
  const int before = money();
  TextLabel& added = *Wallter_Button::intance->_addText;

  Ref<Knife> k = Throw();
  ASSERT_TRUE(RunUntil([&] { return GameManager::Apple() != apples; }, 2.0)) << "apple missed";
  EXPECT_EQ(GameManager::Apple(), apples + 1);
  EXPECT_EQ(audio->PlayCount("apple_hit"), 1);
  // The wallet shows the apple's payment the moment the apple is taken.
  ASSERT_TRUE(added.visible());
  ASSERT_EQ(added.text.rfind('+', 0), 0u) << added.text;
  const int paid = std::stoi(added.text.substr(1));
  EXPECT_GE(paid, 300);
  EXPECT_LE(paid, 599);
  EXPECT_EQ(money() - before, paid) << "stored at once";
  EXPECT_EQ(apple->transform().Parent(), nullptr) << "the apple leaves the log";
  EXPECT_FALSE(apple->Sprite->visible());
  EXPECT_FALSE(apple->gameObject()->GetComponent<CircleCollider2D>()->enabled());

  ASSERT_TRUE(RunUntil([&] { return StuckInLog(k.Get()); }, 1.0)) << "the knife did not stick";
  EXPECT_EQ(GameManager::score(), 1);
  EXPECT_FALSE(GameManager::isGameOver);

  // The knife's own 10 to 39 arrives while the wallet still counts up the apple's payment: it
  // goes in on top, and the wallet keeps showing the apple's amount.
  ASSERT_TRUE(Wallter_Button::intance->isPlaying()) << "fixture: the wallet is done already";
  EXPECT_EQ(added.text, "+" + std::to_string(paid));
  const int knifePaid = money() - before - paid;
  EXPECT_GE(knifePaid, 10);
  EXPECT_LE(knifePaid, 39);

  // The count-ups end with both payments standing.
  eng.RunSeconds(1.5);
  EXPECT_EQ(money() - before, paid + knifePaid);
  EXPECT_EQ(GameManager::Apple(), apples + 1);
  eng.RunSeconds(2.0);
  EXPECT_FALSE(apple) << "the taken apple is removed";
}

// Plays a stage to its break and then a strike, with the sound switch on or off.
class SoundSwitchTest : public KnifeContactTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SoundSwitchTest, EffectSoundsFollowTheSwitch) {
  const bool soundOn = GetParam();
  GameManager::SetSound(soundOn);
  StartRun();
  ClearStage();
  AwaitNextStage(2);
  float turn = ClearTurn();
  HoldLog(turn);
  PlaceAppleAtBottom(turn);
  Ref<Knife> k = Throw();
  ASSERT_TRUE(RunUntil([&] { return StuckInLog(k.Get()); }, 2.0));
  Throw();  // at the knife just stuck, as the log is held still
  ASSERT_TRUE(RunUntil([] { return GameManager::isGameOver; }, 2.0));
  eng.RunSeconds(1.0);

  if (soundOn) {
    for (const char* clip : {"throw", "wood_hit", "last_hit", "apple_hit", "knife_hit"})
      EXPECT_GE(audio->PlayCount(clip), 1) << clip;
  } else {
    // The music has a switch of its own.
    std::vector<std::string> played;
    for (const auto& v : audio->voices)
      if (v.clip.rfind("music", 0) != 0) played.push_back(v.clip);
    EXPECT_TRUE(played.empty()) << ::testing::PrintToString(played);
  }
}

INSTANTIATE_TEST_SUITE_P(Switch, SoundSwitchTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "On" : "Off");
                         });

}  // namespace
