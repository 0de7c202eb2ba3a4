/*
 * Drives a small state machine frame by frame and checks that its states set the alpha of a fade
 * group on the same object. Bool parameters blend between two states over time, while a trigger
 * jumps from whichever state is current and is used up by doing so. Parameters set between frames
 * take effect when the engine next ticks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Animator.h"
#include "engine/ui/UIFadeGroup.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

class AnimatorTest : public testsupport::EngineTest {
 protected:
  Animator* Make() {
    auto* go = GameObject::Create("anim");
    go->AddComponent<FadeGroup>();
    auto* a = go->AddComponent<Animator>();
    a->states = {{"Idle", 0.0f}, {"Shown", 1.0f}, {"ScreenFader_Out", std::nullopt}};
    // An empty source state matches any current state. The two "show" rows react to opposite
    // values of one bool, and the trigger row has a length of 0, so it switches at once.
    a->transitions = {{"Idle", "Shown", "", "show", true, 0.5f},
                      {"Shown", "Idle", "", "show", false, 0.5f},
                      {"", "ScreenFader_Out", "fade_out", "", true, 0.0f}};
    a->Play("Idle");
    return a;
  }
};

TEST_F(AnimatorTest, BoolParameterBlendsTheFadeGroupOverTheTransition) {
  Animator* a = Make();
  auto* group = a->gameObject()->GetComponent<FadeGroup>();
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  a->SetBool("show", true);
  engine.RunSeconds(0.25);
  EXPECT_TRUE(a->IsInTransition());
  EXPECT_EQ(a->NextStateName(), "Shown");
  // 0.25 of 0.5 seconds is half the blend; the tolerance allows for whole frames.
  EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
  engine.RunSeconds(0.3);
  EXPECT_TRUE(a->IsInState("Shown"));
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  a->SetBool("show", false);
  engine.RunSeconds(0.6);
  EXPECT_TRUE(a->IsInState("Idle"));
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

TEST_F(AnimatorTest, TriggersAreConsumedOnceFromAnyState) {
  Animator* a = Make();
  std::vector<std::string> entered;
  a->onStateEntered = [&](const std::string& s) { entered.push_back(s); };
  a->SetTrigger("fade_out");
  engine.Tick();
  EXPECT_EQ(a->CurrentStateName(), "ScreenFader_Out");
  engine.RunFrames(5);
  EXPECT_EQ(entered, (std::vector<std::string>{"ScreenFader_Out"})) << "the trigger fired once";
  a->SetTrigger("fade_out");
  // Reset before any tick, so the pending trigger is withdrawn and no second entry is recorded.
  a->ResetTrigger("fade_out");
  engine.RunFrames(2);
  EXPECT_EQ(entered.size(), 1u);
}

}  // namespace
