#include <gtest/gtest.h>

#include "ads/AdsShowView.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

// One frame of a 0.5 s slide over `distance` units.
float OneFrameOf(float distance) {
  return distance * kFixedStep / AdsShowView::kSlideSeconds;
}

class AdsShowViewTest : public testsupport::EngineTest {};

TEST_F(AdsShowViewTest, EachShowingSlidesTheWindowDownToItsPlaceAndHidingLiftsItTo1000) {
  GameObject* window = GameObject::Create("continue window");
  window->transform().SetLocalPosition({30.0f, 400.0f});
  GameObject* offer = GameObject::Create("continue offer");
  offer->SetActive(false);
  offer->AddComponent<AdsShowView>()->window = window;

  // First showing: from where the scene put it, linearly, x untouched.
  offer->SetActive(true);
  engine.RunSeconds(0.25);
  // Half of the slide leaves half of 400, give or take the one frame by which the start or the
  // rounding of 0.25 s may shift it.
  EXPECT_NEAR(window->transform().localPosition().y, 200.0f, OneFrameOf(400.0f));
  EXPECT_EQ(window->transform().localPosition().x, 30.0f);
  // 0.25 s and 0.3 s together exceed the 0.5 s slide, so the end value can be compared exactly.
  engine.RunSeconds(0.3);
  EXPECT_EQ(window->transform().localPosition().y, 0.0f);

  offer->SetActive(false);
  EXPECT_EQ(window->transform().localPosition().x, 0.0f);
  EXPECT_EQ(window->transform().localPosition().y, 1000.0f);

  // Second showing: down from 1000.
  offer->SetActive(true);
  engine.RunSeconds(0.25);
  EXPECT_NEAR(window->transform().localPosition().y, 500.0f, OneFrameOf(1000.0f));
  engine.RunSeconds(0.3);
  EXPECT_EQ(window->transform().localPosition().y, 0.0f);
}

}  // namespace
