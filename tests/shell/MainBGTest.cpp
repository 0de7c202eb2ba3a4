/*
 * Checks how the background changes colour: SetRandmBG gives the ring a new colour at once, the
 * ring grows for a second, and then the full-screen image takes that colour over. Each test builds
 * its own small background by hand and runs the engine's clock to points before and after the end
 * of the growth. One background is shared by the whole process through MainBG::intance, so a test
 * that needs a fresh one must destroy the old one first. The last test covers what happens to a
 * later copy, during a scene build and outside one.
 */
#include "shell/MainBG.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/UI.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
// The half alpha makes it visible whether a colour is taken over with its alpha or only with its
// red, green and blue.
constexpr Color kBlue{0.0f, 0.0f, 1.0f, 0.5f};
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// A background as a scene sets it up: the full-screen image, the ring holder and its ring.
MainBG* MakeBackground(std::vector<Color> colours, Color ring, Color background) {
  GameObject* root = GameObject::Create("MainBG");
  // The component is added before its images exist, so they are filled in afterwards. Outside a
  // scene build this works only while no other MainBG lives: a copy would be destroyed inside
  // AddComponent and bg would point at nothing.
  auto* bg = root->AddComponent<MainBG>();
  for (size_t i = 0; i < colours.size(); ++i)
    bg->_colorArray.push_back({static_cast<int>(i), colours[i]});
  bg->mainBg = GameObject::Create("mainBg", &root->transform())->AddComponent<Image>();
  bg->mainBg->color = background;
  GameObject* holder = GameObject::Create("roundScale", &root->transform());
  bg->roundScale = holder;
  bg->round = GameObject::Create("round", &holder->transform())->AddComponent<Image>();
  bg->round->color = ring;
  return bg;
}

class MainBGTest : public testsupport::EngineTest {};

TEST_F(MainBGTest, NeverPicksTheRingsColour) {
  // A fixed seed gives the same 60 draws on each run, so the check that each colour comes up
  // cannot fail by chance.
  Random::Seed(7);
  MainBG* bg = MakeBackground({kRed, kGreen, kBlue, kGrey}, kRed, kGrey);
  engine.Tick();
  std::vector<int> seen(4, 0);
  for (int i = 0; i < 60; ++i) {
    Color before = bg->round->color;
    // The ring's colour changes within the call, so the draws can follow each other without
    // running any frames. The colour left out is the ring's present one, which is why red comes up
    // too after the first draw.
    bg->SetRandmBG();
    Color now = bg->round->color;
    EXPECT_NE(now, before) << "draw " << i;
    for (size_t k = 0; k < 4; ++k)
      if (now == bg->_colorArray[k].colorData) ++seen[k];
  }
  int total = 0;
  for (int n : seen) {
    EXPECT_GT(n, 0) << "every other colour comes up";
    total += n;
  }
  EXPECT_EQ(total, 60) << "only colours of the table";
}

TEST_F(MainBGTest, WithTwoColoursItAlternates) {
  MainBG* bg = MakeBackground({kRed, kGreen}, kRed, kGrey);
  engine.Tick();
  for (Color expected : {kGreen, kRed, kGreen, kRed, kGreen}) {
    bg->SetRandmBG();
    EXPECT_EQ(bg->round->color, expected);
    // 1.1 s is enough for the ring to finish growing, so the background has caught up before the
    // next draw.
    engine.RunSeconds(1.1);
    EXPECT_EQ(bg->mainBg->color, expected);
  }
}

TEST_F(MainBGTest, TheBackgroundTakesTheColourWhenTheRingHasGrown) {
  MainBG* bg = MakeBackground({kRed, kBlue}, kRed, kGrey);
  engine.Tick();
  EXPECT_FALSE(bg->roundScale->activeSelf()) << "the ring is hidden from the start";

  bg->SetRandmBG();
  EXPECT_EQ(bg->round->color, kBlue);
  EXPECT_TRUE(bg->roundScale->activeSelf());
  engine.RunSeconds(0.5);
  // Halfway through, the scale is 1 + 0.5 * 19 = 10.5. The ring grows by 19 a second, so the
  // tolerance of 0.4 stands for about 0.02 s.
  EXPECT_NEAR(bg->roundScale->transform().localScale().x, 10.5f, 0.4f) << "1 to 20, linear";
  EXPECT_EQ(bg->mainBg->color, kGrey) << "not before the ring has grown";

  // The two checks stand at 0.95 s and 1.05 s, on either side of the full second of growth.
  engine.RunSeconds(0.45);
  EXPECT_EQ(bg->mainBg->color, kGrey);
  engine.RunSeconds(0.1);
  EXPECT_EQ(bg->mainBg->color, kBlue) << "alpha included";
  EXPECT_FALSE(bg->roundScale->activeSelf());
  EXPECT_EQ(bg->roundScale->transform().localScale(), (Vector2{1.0f, 1.0f}));
}

TEST_F(MainBGTest, WithoutTwoDifferentColoursNothingChanges) {
  struct Case {
    const char* what;
    std::vector<Color> colours;
  };
  // In each case no entry differs from the ring's colour, so a draw that simply repeated until it
  // found another one would never end.
  const Case cases[] = {
      {"no colours", {}},
      {"only the ring's colour", {kRed}},
      {"the ring's colour twice", {kRed, kRed}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MainBG* bg = MakeBackground(c.colours, kRed, kGrey);
    engine.Tick();
    bg->SetRandmBG();
    EXPECT_EQ(bg->round->color, kRed);
    EXPECT_FALSE(bg->roundScale->activeSelf());
    engine.RunSeconds(1.1);
    EXPECT_EQ(bg->mainBg->color, kGrey);
    // The next background is built outside a scene build and would remove itself while this one is
    // alive.
    DestroyImmediate(bg->gameObject());
  }

  // One other colour: the first change works, the next one finds nothing left to draw.
  MainBG* bg = MakeBackground({kGreen}, kRed, kGrey);
  engine.Tick();
  bg->SetRandmBG();
  engine.RunSeconds(1.1);
  EXPECT_EQ(bg->mainBg->color, kGreen);
  bg->SetRandmBG();
  EXPECT_FALSE(bg->roundScale->activeSelf());
  engine.RunSeconds(1.1);
  EXPECT_EQ(bg->mainBg->color, kGreen);
}

TEST_F(MainBGTest, ALaterBackgroundRemovesItselfAtOnce) {
  MainBG* first = MakeBackground({kRed, kGreen}, kRed, kGrey);
  engine.Tick();
  first->SetRandmBG();
  engine.RunSeconds(1.1);
  ASSERT_EQ(first->mainBg->color, kGreen);

  // Counts the builds, so that the checks below cannot pass merely because the scene was never
  // built.
  int built = 0;
  engine.RegisterScene("Home", [&](Scene&) {
    ++built;
    // During a scene build the copy lives until after AddComponent has returned, so MakeBackground
    // can still fill it in.
    MakeBackground({kRed, kGreen}, kRed, kBlue);
  });
  engine.LoadScene("Home");
  engine.Tick();
  ASSERT_EQ(built, 1);
  EXPECT_EQ(MainBG::intance.Get(), first);
  EXPECT_EQ(engine.FindObjectsOfType<MainBG>(true).size(), 1u);
  EXPECT_EQ(GameObject::Find("MainBG"), first->gameObject()) << "the copy's object is gone";
  EXPECT_EQ(first->mainBg->color, kGreen) << "the first keeps its colour";

  // Added outside a scene build, the copy goes before AddComponent returns.
  GameObject* other = GameObject::Create("another MainBG");
  // The raw pointer dangles once the copy has removed its object; the Ref can still be tested.
  Ref<GameObject> held = other;
  other->AddComponent<MainBG>();
  EXPECT_FALSE(held);
  EXPECT_EQ(MainBG::intance.Get(), first);
}

}  // namespace
