// The run as the player sees it, on the real game scene: the start, a throw, a stuck knife, the
// knife counter, a log breaking apart, the next stage and the boss stage with its banners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/RewardEffect.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UI.h"
#include "scenes/Content.h"
#include "scenes/RunDriver.h"
#include "shell/MainBG.h"
#include "wallet/Wallter_Button.h"

using namespace engine;

namespace {

class RunFlowTest : public RunDriver {
 protected:
  TextLabel& stageLabel() { return *gm().sceneRefs().lblStage; }
  KnifeCounter& counter() { return *KnifeCounter::intance; }
  std::string counterText() { return counter().countText->text; }

  // The stage icons' look: visible, and lit (active colour) or not.
  void ExpectIcons(const std::vector<bool>& visible, const std::vector<bool>& lit) {
    ASSERT_EQ(gm().sceneRefs().stageIcons.size(), visible.size());
    for (size_t i = 0; i < visible.size(); ++i) {
      Image& icon = *gm().sceneRefs().stageIcons[i];
      EXPECT_EQ(icon.gameObject()->activeSelf(), visible[i]) << "icon " << i;
      if (visible[i]) {
        EXPECT_EQ(icon.color, lit[i] ? gm().stageIconActiveColor : gm().stageIconNormalColor)
            << "icon " << i;
      }
    }
  }
};

TEST_F(RunFlowTest, StartsAtStageOneWithTheFirstKnifeInHand) {
  StartRun();
  EXPECT_EQ(GameManager::Stage(), 1);
  EXPECT_EQ(GameManager::score(), 0);
  EXPECT_FALSE(GameManager::isGameOver);
  EXPECT_EQ(stageLabel().text, "STAGE 1");
  EXPECT_EQ(stageLabel().color, gm().stageIconNormalColor);
  ExpectIcons({true, true, true, true, true}, {true, false, false, false, false});

  Knife* k = gm().CurrentKnife();
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->gameObject()->name(), "Knife1");
  EXPECT_EQ(k->transform().Parent(), &knifeSpawn().transform());
  EXPECT_FALSE(k->isFire);
  EXPECT_EQ(gm().totalSpawnKnife(), 1);

  ASSERT_NE(log(), nullptr);
  EXPECT_FALSE(log()->isBoss);
  EXPECT_TRUE(counter().gameObject()->activeSelf());
  EXPECT_EQ(counterText(), "x" + std::to_string(log()->totalKnife));
}

// The knife's payment rides on its coins' effect: the effect hands it to the wallet as the coins
// set off, the wallet stores it at once and counts it up on its label, and the coins land on the
// wallet button later with nothing more to pay.
TEST_F(RunFlowTest, AStuckKnifeScoresJoltsTheLogAndIsPaidAsItsCoinsSetOff) {
  StartRun();
  int before = money();
  HoldLog(ClearTurn());
  Ref<Knife> k = Throw();
  ASSERT_TRUE(RunUntil([&] { return StuckInLog(k.Get()); }, 2.0));
  const double stuck = now();

  EXPECT_TRUE(k->isHitted);
  ASSERT_TRUE(k->rb);
  EXPECT_TRUE(k->rb->isKinematic());
  EXPECT_EQ(k->rb->velocity(), (Vector2{0.0f, 0.0f}));
  ASSERT_EQ(log()->hitedKnife.size(), 1u);
  EXPECT_EQ(log()->hitedKnife[0].Get(), k.Get());
  EXPECT_EQ(GameManager::score(), 1);
  // Two coins set off from where the knife met the rim, the bottom of the log.
  RewardEffect& coins = *FindObjectOfType<RewardEffect>();
  ASSERT_EQ(coins.transform().ChildCount(), 2);
  const Vector2 rimBottom = log()->transform().position() -
                            Vector2{0.0f, log()->RimRadius() * log()->transform().lossyScale().y};
  for (Transform* coin : coins.transform().Children())
    EXPECT_LT(Vector2::Distance(coin->position(), rimBottom), 0.3f);
  // In the same frame the wallet has the payment and starts counting it up.
  Wallter_Button& wallet = *Wallter_Button::intance;
  ASSERT_TRUE(wallet.isPlaying()) << "no payment came with the coins";
  ASSERT_EQ(wallet._addText->text.rfind('+', 0), 0u) << wallet._addText->text;
  const int paid = std::stoi(wallet._addText->text.substr(1));
  EXPECT_GE(paid, 10);
  EXPECT_LE(paid, 39);
  EXPECT_EQ(money() - before, paid) << "stored at once";

  // The jolt: a short nudge up and back.
  float highest = 0.0f;
  double joltEnd = now() + 0.25;
  while (now() < joltEnd) {
    eng.Tick();
    highest = std::max(highest, log()->transform().localPosition().y);
  }
  EXPECT_GT(highest, 0.05f);
  EXPECT_NEAR(log()->transform().localPosition().y, 0.0f, 1e-3f);

  // The count-up ends 0.5 s after the coins set off, while they are still on their way, and
  // stores nothing more.
  ASSERT_TRUE(RunUntil([&] { return now() - stuck >= 0.55; }, 1.0));
  EXPECT_EQ(money() - before, paid);
  EXPECT_EQ(coins.transform().ChildCount(), 2) << "the coins have not landed yet";

  // They land on the wallet button, and their landing pays nothing more.
  const Vector2 walletAt = wallet.transform().position();
  float nearest = 1e9f;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (Transform* coin : coins.transform().Children())
          nearest = std::min(nearest, Vector2::Distance(coin->position(), walletAt));
        return coins.transform().ChildCount() == 0;
      },
      1.5));
  EXPECT_LT(nearest, 1e-3f) << "the coins fly to the wallet button";
  eng.RunSeconds(0.5);
  EXPECT_EQ(money() - before, paid);
  EXPECT_EQ(GameManager::score(), 1);
  EXPECT_EQ(coins.transform().ChildCount(), 0) << "the coins have landed";
}

// A second tap while the knife is still on its way finds it thrown and no new knife yet.
class DoubleTapTest : public RunFlowTest, public ::testing::WithParamInterface<int> {};

TEST_P(DoubleTapTest, ThrowsOneKnife) {
  const int framesBetweenTaps = GetParam();
  StartRun();
  HoldLog(ClearTurn());
  Ref<Knife> first = Throw();
  eng.RunFrames(framesBetweenTaps);
  ASSERT_EQ(first->transform().Parent(), &knifeSpawn().transform()) << "fixture: still in flight";
  gm().KnifeShootBtnClick();

  ASSERT_TRUE(RunUntil([&] { return KnifeReady(); }, 2.0));
  EXPECT_TRUE(StuckInLog(first.Get()));
  EXPECT_EQ(audio->PlayCount("throw"), 1);
  EXPECT_EQ(gm().totalSpawnKnife(), 2);
  EXPECT_EQ(gm().CurrentKnife()->gameObject()->name(), "Knife2");
  EXPECT_EQ(log()->hitedKnife.size(), 1u);
  EXPECT_EQ(counterText(), "x" + std::to_string(log()->totalKnife - 1));
}

INSTANTIATE_TEST_SUITE_P(FramesBetweenTaps, DoubleTapTest, ::testing::Values(0, 1, 3));

// A quick player taps while the next knife is still sliding into the hand, even in the very
// frame after it was made (before it has started): that knife must fly and stick all the same.
class EarlyThrowTest : public RunFlowTest, public ::testing::WithParamInterface<int> {};

TEST_P(EarlyThrowTest, AKnifeThrownWhileItSlidesInStillSticks) {
  StartRun();
  HoldLog(ClearTurn());
  Ref<Knife> first = Throw();
  ASSERT_TRUE(RunUntil([&] { return StuckInLog(first.Get()); }, 2.0));
  Ref<Knife> next;
  ASSERT_TRUE(RunUntil(
      [&] {
        Knife* k = gm().CurrentKnife();
        return k && k != first.Get() && !k->isFire && (next = k);
      },
      2.0));
  eng.RunFrames(GetParam());
  HoldLog(ClearTurn());
  gm().KnifeShootBtnClick();
  EXPECT_TRUE(next->isFire);
  ASSERT_TRUE(RunUntil([&] { return !next || StuckInLog(next.Get()); }, 2.0))
      << "the knife stayed in hand";
  EXPECT_EQ(log()->hitedKnife.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(FramesAfterItWasMade, EarlyThrowTest, ::testing::Values(0, 2));

TEST_F(RunFlowTest, TheCounterCountsDownPerThrowAndHidesAfterTheLast) {
  StartRun();
  const int total = log()->totalKnife;
  ASSERT_GE(total, 2);
  EXPECT_EQ(counterText(), "x" + std::to_string(total));
  for (int thrown = 1; thrown <= total; ++thrown) {
    HoldLog(ClearTurn());
    Ref<Knife> k = Throw();
    EXPECT_EQ(counterText(), "x" + std::to_string(total - thrown));
    EXPECT_EQ(counter().gameObject()->activeSelf(), thrown < total) << "after throw " << thrown;
    ASSERT_TRUE(RunUntil([&] { return StuckInLog(k.Get()); }, 2.0));
  }
  AwaitNextStage(2);
  EXPECT_TRUE(counter().gameObject()->activeSelf());
  EXPECT_EQ(counterText(), "x" + std::to_string(log()->totalKnife));
}

TEST_F(RunFlowTest, TheLastKnifeBreaksTheLogAndTheNextLogFollows) {
  StartRun();
  Ref<Circle> first = log();
  const int total = first->totalKnife;
  while (static_cast<int>(first->hitedKnife.size()) < total - 1)
    ThrowClear();
  ASSERT_FALSE(HasFailure());
  MainBG& bg = *MainBG::intance;
  const Color bgBefore = bg.mainBg->color;

  HoldLog(ClearTurn());
  Throw();
  auto* sprite = first->gameObject()->GetComponent<SpriteRenderer>();
  ASSERT_TRUE(RunUntil([&] { return !sprite->visible(); }, 2.0)) << "the log did not break";
  const double broke = now();
  EXPECT_EQ(GameManager::score(), total);
  EXPECT_EQ(lines.Count(LogLevel::Info, "Next Level"), 0);

  struct Piece {
    Ref<Knife> knife;
    float y;
  };
  std::vector<Piece> pieces;
  for (Transform* child : first->transform().Children())
    if (child->gameObject()->CompareTag("Knife"))
      pieces.push_back({child->gameObject()->GetComponent<Knife>(), child->position().y});
  ASSERT_EQ(static_cast<int>(pieces.size()), total);

  eng.RunSeconds(0.1);
  EXPECT_FALSE(first->gameObject()->GetComponent<CircleCollider2D>()->enabled());
  for (Piece& p : pieces) {
    ASSERT_TRUE(p.knife);
    EXPECT_EQ(p.knife->rb->bodyType(), RigidbodyType2D::Dynamic);
    for (auto* box : p.knife->gameObject()->GetComponents<BoxCollider2D>())
      EXPECT_FALSE(box->enabled());
  }
  // The background keeps its colour while the ring grows.
  EXPECT_EQ(bg.mainBg->color, bgBefore);

  eng.RunSeconds(0.8);
  EXPECT_EQ(lines.Count(LogLevel::Info, "Next Level"), 0) << "too early";
  for (Piece& p : pieces) {
    ASSERT_TRUE(p.knife);
    EXPECT_LT(p.knife->transform().position().y, p.y) << "pieces fall";
    EXPECT_LT(p.knife->rb->velocity().y, 0.0f);
  }

  ASSERT_TRUE(RunUntil([&] { return lines.Count(LogLevel::Info, "Next Level") == 1; }, 1.0));
  const double nextLevel = now();
  EXPECT_NEAR(nextLevel - broke, 1.0, 0.06);
  EXPECT_EQ(GameManager::Stage(), 2);
  EXPECT_EQ(stageLabel().text, "STAGE 2");

  ASSERT_TRUE(RunUntil([&] { return !first && log() != nullptr; }, 1.0));
  EXPECT_NEAR(now() - nextLevel, 0.3, 0.04);
  EXPECT_NE(bg.mainBg->color, bgBefore);
  EXPECT_EQ(bg.mainBg->color, bg.round->color) << "the background takes the ring's colour";

  AwaitNextStage(2);
  EXPECT_EQ(gm().CurrentKnife()->gameObject()->name(), "Knife1");
  EXPECT_TRUE(log()->hitedKnife.empty());
  EXPECT_EQ(GameManager::score(), total);
}

TEST_F(RunFlowTest, StageFiveIsANamedBossBetweenTwoBanners) {
  StartRun(4);
  ASSERT_EQ(GameManager::Stage(), 4);
  ClearStage();
  ASSERT_TRUE(RunUntil([&] { return lines.Count(LogLevel::Info, "Next Level") == 1; }, 2.0));

  EXPECT_EQ(GameManager::Stage(), 5);
  EXPECT_TRUE(gm().sceneRefs().bossFightStart->activeSelf());
  EXPECT_EQ(audio->PlayCount("boss_start"), 1);
  // No boss has been drawn yet, so the label shows the (empty) previous boss name.
  EXPECT_EQ(stageLabel().text, "");
  const double bannerUp = now();
  ASSERT_TRUE(RunUntil([&] { return log() != nullptr; }, 3.0));
  EXPECT_NEAR(now() - bannerUp, 2.0, 0.04);
  EXPECT_FALSE(gm().sceneRefs().bossFightStart->activeSelf());

  EXPECT_TRUE(log()->isBoss);
  std::vector<std::string> names;
  for (const BossDef& b : Content().bosses)
    names.push_back("Boss : " + b.name);
  EXPECT_NE(std::find(names.begin(), names.end(), stageLabel().text), names.end())
      << stageLabel().text;
  EXPECT_EQ(stageLabel().color, gm().stageIconActiveColor);
  ExpectIcons({false, false, false, false, true}, {false, false, false, false, true});
  AwaitNextStage(5);
  EXPECT_EQ(counterText(), "x" + std::to_string(log()->totalKnife));

  ClearStage();
  ASSERT_TRUE(RunUntil([&] { return lines.Count(LogLevel::Info, "Next Level") == 2; }, 2.0));
  EXPECT_EQ(GameManager::Stage(), 6);
  EXPECT_TRUE(gm().sceneRefs().bossFightEnd->activeSelf());
  EXPECT_EQ(audio->PlayCount("boss_end"), 1);
  const double endBanner = now();
  ASSERT_TRUE(RunUntil([&] { return log() != nullptr; }, 3.0));
  EXPECT_NEAR(now() - endBanner, 2.0, 0.04);
  EXPECT_FALSE(gm().sceneRefs().bossFightEnd->activeSelf());
  EXPECT_FALSE(log()->isBoss);
  EXPECT_EQ(stageLabel().text, "STAGE 6");
  EXPECT_EQ(stageLabel().color, gm().stageIconNormalColor);
  ExpectIcons({true, true, true, true, true}, {true, false, false, false, false});
}

// Stages 1 to 9 in a row: the ordinary stages take the content's logs in order, in plain wood up
// to stage 4 and in the second look from stage 6; stage 5 is a boss log with its own picture.
TEST_F(RunFlowTest, EachStageGetsItsOwnLog) {
  StartRun();
  const GameContent& content = Content();
  for (int stage = 1; stage <= 9; ++stage) {
    AwaitNextStage(stage);
    Circle& c = *log();
    const std::string& picture = c.gameObject()->GetComponent<SpriteRenderer>()->sprite.path;
    if (stage % 5 == 0) {
      EXPECT_TRUE(c.isBoss) << "stage " << stage;
      EXPECT_NE(picture, c.woodSprite.path);
      EXPECT_NE(picture, c.blueWoodSprite.path);
    } else {
      const LogDef& def = content.logs[static_cast<size_t>(stage - 1)];
      EXPECT_FALSE(c.isBoss) << "stage " << stage;
      EXPECT_EQ(c.gameObject()->name(), def.name) << "stage " << stage;
      EXPECT_EQ(c.totalKnife, def.totalKnife) << "stage " << stage;
      EXPECT_EQ(picture, stage < 5 ? c.woodSprite.path : c.blueWoodSprite.path)
          << "stage " << stage;
    }
    ClearStage();
    ASSERT_FALSE(HasFailure()) << "stage " << stage;
  }
  AwaitNextStage(10);
  EXPECT_TRUE(log()->isBoss);
}

TEST_F(RunFlowTest, LoadingTheSceneAgainStartsAFreshRun) {
  StartRun();
  ClearStage();
  AwaitNextStage(2);
  ThrowClear();
  Throw();  // at the knife just stuck: the run ends
  ASSERT_TRUE(RunUntil([] { return GameManager::isGameOver; }, 2.0));
  eng.RunSeconds(1.0);
  GamePlayManager* old = &gm();

  eng.LoadSceneImmediate(scenes::kGameScene);
  ASSERT_TRUE(RunUntil([this] { return KnifeReady(); }, 3.0));
  EXPECT_NE(&gm(), old);
  EXPECT_EQ(GameManager::Stage(), 1);
  EXPECT_EQ(GameManager::score(), 0);
  EXPECT_FALSE(GameManager::isGameOver);
  EXPECT_EQ(stageLabel().text, "STAGE 1");
  ASSERT_TRUE(KnifeCounter::intance);
  EXPECT_TRUE(counter().gameObject()->activeSelf());
  EXPECT_EQ(counterText(), "x" + std::to_string(log()->totalKnife));
  EXPECT_EQ(gm().CurrentKnife()->gameObject()->name(), "Knife1");
  ThrowClear();
  EXPECT_EQ(GameManager::score(), 1);
}

}  // namespace
