/*
 * Checks the flight of reward items from a start point to an end point: how many appear, when the
 * callback runs, where they land and when they vanish. The fixture builds a small canvas holding
 * the effect, whose children are the flying items. Each test calls Show, takes a snapshot of those
 * children with Items, then lets Follow tick the engine and record each item's last position and
 * the moment it went. Items has to be called before any ticking, because only the items in the
 * snapshot are followed.
 */
#include "economy/RewardEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UI.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

constexpr Vector2 kStart{-2.0f, -3.0f};
constexpr Vector2 kEnd{2.0f, 4.0f};

// One flying item: where it was last seen and when it went.
struct Flight {
  // Turns false once the object is destroyed, which is how Follow notices that the item has gone.
  Ref<GameObject> item;
  // Refreshed on each tick that finds the item alive, so after it goes this holds the final
  // position seen, which the tests compare with the end point.
  Vector2 last;
  float farthest = 0.0f;  // from the start point
  // Seconds after Follow began; negative while the item has not been seen to go.
  double goneAt = -1.0;
};

class RewardEffectTest : public testsupport::EngineTest {
 protected:
  RewardEffectTest() : EngineTest(testsupport::HeadlessOptions{11}) {
    GameObject* canvas = GameObject::Create("canvas");
    GameObject* go = GameObject::Create("effect", &canvas->transform());
    // Created after the effect so that the effect does not start as the last child; otherwise the
    // "drawn on top" check would pass without Show moving it.
    GameObject::Create("sibling drawn later", &canvas->transform());
    effect = go->AddComponent<RewardEffect>();
    effect->item = Template{"coin", [](GameObject& root) { root.AddComponent<Image>(); }};
  }

  std::vector<Flight> Items() const {
    std::vector<Flight> out;
    for (Transform* t : effect->transform().Children())
      out.push_back({t->gameObject(), t->position()});
    return out;
  }

  // Runs frames (unscaled time) until every item is gone or `limit` seconds have passed.
  void Follow(std::vector<Flight>& flights, double limit, Vector2 from) {
    // Unscaled time is the measure here, so the limit still runs out when the time scale is 0.
    double t0 = Time::unscaledTime();
    while (Time::unscaledTime() - t0 < limit) {
      engine.Tick();
      bool any = false;
      for (Flight& f : flights) {
        if (f.goneAt >= 0.0) continue;
        if (!f.item) {
          f.goneAt = Time::unscaledTime() - t0;
          continue;
        }
        any = true;
        f.last = f.item->transform().position();
        f.farthest = std::max(f.farthest, Vector2::Distance(f.last, from));
      }
      // Leaves on the first tick that finds no item alive. An item that outlives the limit keeps
      // goneAt at -1 and fails its test.
      if (!any) return;
    }
  }

  RewardEffect* effect = nullptr;
};

TEST_F(RewardEffectTest, TheCallbackRunsOnceBeforeShowReturnsWithTheItemsStillAtTheStart) {
  int calls = 0;
  std::vector<Flight> seen;
  effect->Show(RewardEffectType::NORMAL, kStart, kEnd, [&] {
    ++calls;
    seen = Items();
  });
  EXPECT_EQ(calls, 1);
  ASSERT_EQ(seen.size(), 2u);
  for (const Flight& f : seen) {
    EXPECT_EQ(f.last, kStart);
    EXPECT_EQ(f.item->transform().localScale(), (Vector2{0.0f, 0.0f}));
  }
  Transform* canvas = effect->transform().Parent();
  EXPECT_EQ(effect->transform().GetSiblingIndex(), canvas->ChildCount() - 1) << "drawn on top";

  // No frame has run since the first Show, so its 2 items are still there and the 30 new ones make
  // 32.
  effect->Show(RewardEffectType::MEET, kStart, kEnd, nullptr);  // no callback: fine too
  EXPECT_EQ(effect->transform().ChildCount(), 32);
  engine.RunSeconds(2.5);
  EXPECT_EQ(effect->transform().ChildCount(), 0);
  EXPECT_EQ(calls, 1);
}

TEST_F(RewardEffectTest, ItemsFlyToTheEndAndGoWithinTheirKindsTimeWindow) {
  struct Case {
    RewardEffectType type;
    size_t items;
    double earliest, latest;  // seconds after Show
  };
  // Departures are noticed only once per tick, so the windows are widened by one frame at the
  // early end and two at the late end.
  const double frame = 1.0 / 60.0;
  const Case cases[] = {
      {RewardEffectType::NORMAL, 2, 1.1, 1.4},
      {RewardEffectType::MEET, 30, 1.3, 2.3},
      {RewardEffectType::NORMALROTATE, 2, 3.1, 3.4},
      {RewardEffectType::MEETROTATE, 30, 3.3, 4.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    effect->Show(c.type, kStart, kEnd, nullptr);
    std::vector<Flight> flights = Items();
    ASSERT_EQ(flights.size(), c.items);
    // Follows for half a second past the window, so that a late item gets a measured time instead
    // of just -1.
    Follow(flights, c.latest + 0.5, kStart);

    double first = 1e9, last = 0.0;
    for (const Flight& f : flights) {
      ASSERT_GE(f.goneAt, 0.0) << "every item goes by itself";
      first = std::min(first, f.goneAt);
      last = std::max(last, f.goneAt);
      EXPECT_NEAR(f.last.x, kEnd.x, 1e-3f) << "it lands on the end point";
      EXPECT_NEAR(f.last.y, kEnd.y, 1e-3f);
    }
    EXPECT_GE(first, c.earliest - frame);
    EXPECT_LE(last, c.latest + 2 * frame);
    if (c.items == 30) {
      // Only the bursts of 30 are checked for spread.
      EXPECT_GT(last - first, 0.3) << "the burst arrives spread out";
    }
  }
}

TEST_F(RewardEffectTest, ItRunsOnUnscaledTime) {
  // With scaled time standing still, an effect driven by it would never move and the items would
  // outlast the limit.
  Time::SetTimeScale(0.0f);
  effect->Show(RewardEffectType::MEET, kStart, kEnd, nullptr);
  std::vector<Flight> flights = Items();
  Follow(flights, 2.5, kStart);
  for (const Flight& f : flights) {
    EXPECT_GE(f.goneAt, 0.0);
    EXPECT_NEAR(f.last.y, kEnd.y, 1e-3f);
  }
  // The scale is global state, so it is put back for whatever runs next.
  Time::SetTimeScale(1.0f);
}

TEST_F(RewardEffectTest, WithTheStartOnTheEndItemsSwingAtMostHalfAUnitSidewaysAndComeBack) {
  // With both points equal the straight part of the flight has no length, so the farthest distance
  // measured is the sideways swing alone.
  const Vector2 at{1.0f, 1.0f};
  effect->Show(RewardEffectType::MEET, at, at, nullptr);
  std::vector<Flight> flights = Items();
  Follow(flights, 2.8, at);
  bool swung = false;
  for (const Flight& f : flights) {
    EXPECT_GE(f.goneAt, 0.0);
    EXPECT_LE(f.farthest, 0.5f + 1e-4f);
    // One item swinging visibly is enough; an item may also stay close to the line.
    swung = swung || f.farthest > 0.05f;
    EXPECT_NEAR(f.last.x, at.x, 1e-4f);
    EXPECT_NEAR(f.last.y, at.y, 1e-4f);
  }
  EXPECT_TRUE(swung);
}

}  // namespace
