// The screen fader around scene loads: the home scene's own fader, and faders of small scenes that
// start covered or uncovered.
#include "shell/ScreenFader.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/Animator.h"
#include "engine/ui/UI.h"
#include "scenes/GameScene.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

// 0.37 s at 60 frames per second ends in the 23rd frame.
constexpr int kFadeFrames = 23;
// Logged at info level when a fader starts its fetch with no remote host set, which lets the tests
// count fetches without a network.
constexpr const char* kFetchLine =
    "GTil: no remote host is set, so the remote values are not fetched";

// The accessors look up the current fader on each call instead of caching it, so after a scene
// load they reach the new scene's fader.
class ScreenFaderTest : public testsupport::GameTest {
 protected:
  ScreenFader& fader() { return *ScreenFader::instance; }
  Image& cover() { return *fader().gameObject()->GetComponent<Image>(); }
  Animator& animator() { return *fader().gameObject()->GetComponent<Animator>(); }

  // Registers a scene (build index 2 on) holding only a fader whose animation starts in `state`,
  // with its covering image shown or not.
  void RegisterFaderScene(const std::string& name, const std::string& state, bool covered) {
    // The builder runs later, when the scene is loaded, so it copies `state` and `covered` instead
    // of referring to the caller's arguments.
    eng.RegisterScene(name, [state, covered](Scene&) {
      GameObject* go = GameObject::Create("ScreenFader");
      go->AddComponent<Image>()->SetEnabled(covered);
      auto* anim = go->AddComponent<Animator>();
      anim->states = {{"ScreenFader_In", std::nullopt}, {"ScreenFader_Out", std::nullopt}};
      anim->transitions = {{"", "ScreenFader_Out", "fade_out", "", true, ScreenFader::DURATION},
                           {"", "ScreenFader_In", "fade_in", "", true, ScreenFader::DURATION}};
      // The entry state is what sets the test scenes apart, independently of whether the covering
      // image is shown.
      anim->entryState = state;
      go->AddComponent<ScreenFader>();
    });
  }
};

TEST_F(ScreenFaderTest, FadeOutCoversAtOnceAndCallsBackAfterItsDurationWhateverTheClip) {
  // The animations are shorter than, equal to and longer than the fader's own duration. The
  // callback must come in the same frame for all three, so it cannot depend on the animation
  // ending.
  for (float clip : {0.1f, ScreenFader::DURATION, 1.0f}) {
    SCOPED_TRACE(testing::Message() << "animation of " << clip << " s");
    LoadScene(scenes::kHomeScene);
    ASSERT_FALSE(cover().enabled()) << "the home screen starts uncovered";
    for (Animator::Transition& t : animator().transitions)
      t.duration = clip;
    int calls = 0;

    fader().FadeOut([&] { ++calls; });
    EXPECT_TRUE(cover().enabled()) << "covered at once";
    eng.Tick();
    EXPECT_EQ(animator().NextStateName(), "ScreenFader_Out") << "the animation runs";
    // With the tick above this makes 22 frames, one short of the 23 that the fade takes; the next
    // tick is the one that calls back.
    eng.RunFrames(kFadeFrames - 2);
    EXPECT_EQ(calls, 0);
    eng.Tick();
    EXPECT_EQ(calls, 1);
    eng.RunSeconds(1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(cover().enabled()) << "it stays covered";
  }
}

TEST_F(ScreenFaderTest, TheHomeScreenDarkensOverTheFadeOut) {
  LoadScene(scenes::kHomeScene);
  auto* group = fader().gameObject()->GetComponent<FadeGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  fader().FadeOut();
  // Eleven of 23 frames is about half of the fade, so alpha should be near 0.5; the bounds of 0.3
  // and 0.7 leave room for the exact frame and curve.
  eng.RunFrames(11);
  EXPECT_GT(group->alpha, 0.3f);
  EXPECT_LT(group->alpha, 0.7f);
  eng.RunFrames(kFadeFrames - 11);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  EXPECT_TRUE(animator().IsInState("ScreenFader_Out"));
}

TEST_F(ScreenFaderTest, FadeInUncoversAndThenCallsBackAfterItsDuration) {
  LoadScene(scenes::kHomeScene);
  fader().FadeOut();
  // Half a second outlasts the 0.37 s fade out, so the fade in starts from a fully covered screen.
  eng.RunSeconds(0.5);
  ASSERT_TRUE(cover().enabled());

  int calls = 0;
  bool uncoveredFirst = false;
  fader().FadeIn([&] {
    ++calls;
    // The cover is sampled inside the callback, because after the tick it would be impossible to
    // tell which of the two came first.
    uncoveredFirst = !cover().enabled();
  });
  eng.RunFrames(kFadeFrames - 1);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(cover().enabled()) << "covered until the fade in has ended";
  eng.Tick();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(cover().enabled());
  EXPECT_TRUE(uncoveredFirst) << "the image goes before the callback runs";
  EXPECT_TRUE(animator().IsInState("ScreenFader_In"));
}

TEST_F(ScreenFaderTest, GotoSceneFadesOutThenLoadsTheBuildIndex) {
  LoadScene(scenes::kHomeScene);
  fader().GotoScene(1);
  EXPECT_TRUE(cover().enabled());
  eng.RunFrames(kFadeFrames - 1);
  EXPECT_EQ(SceneName(), scenes::kHomeScene) << "not before the fade out has ended";
  eng.Tick();
  EXPECT_EQ(SceneName(), scenes::kGameScene);
}

TEST_F(ScreenFaderTest, ALoadedSceneFadesInOnlyWhenItsFaderStartsCovered) {
  // Build indexes 2 and 3: both come up covered, one with its animation in the covered state.
  RegisterFaderScene("Covered", "ScreenFader_Out", true);
  // The image is shown here too, so only the animation's entry state can explain why this scene
  // does not fade in.
  RegisterFaderScene("Open", "ScreenFader_In", true);
  struct Case {
    const char* scene;
    int buildIndex;
    bool fadesIn;
  };
  for (const Case& c : {Case{"Covered", 2, true}, Case{"Open", 3, false}}) {
    SCOPED_TRACE(c.scene);
    // From the home screen through its own fade out, as the game does.
    LoadScene(scenes::kHomeScene);
    fader().GotoScene(c.buildIndex);
    // The limit of 1 s leaves room for the 0.37 s fade out, and stopping as soon as the scene name
    // changes lets the frame count below start with the new scene.
    ASSERT_TRUE(RunUntil([&] { return SceneName() == c.scene; }, 1.0));
    ASSERT_TRUE(cover().enabled());

    eng.RunFrames(kFadeFrames - 1);
    EXPECT_TRUE(cover().enabled()) << "covered while it fades in";
    eng.Tick();
    // After the 23rd frame the scene "Covered" has lost its image, while "Open" still shows its
    // own because no fade in ran to hide it.
    EXPECT_EQ(cover().enabled(), !c.fadesIn);
    EXPECT_TRUE(animator().IsInState("ScreenFader_In"));
  }
}

TEST_F(ScreenFaderTest, StartingStartsTheRemoteValueFetchAndTheNewestIsInstance) {
  // Loading without a tick separates creation from starting: the instance is already set, but the
  // fetch waits for the first frame.
  eng.LoadSceneImmediate(scenes::kHomeScene);
  ScreenFader* home = ScreenFader::instance.Get();
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(lines.Count(LogLevel::Info, kFetchLine), 0) << "not when it is created";
  eng.Tick();
  EXPECT_EQ(lines.Count(LogLevel::Info, kFetchLine), 1) << "when it starts";

  // The newer fader takes over as soon as it is added, before any tick, whereas its fetch again
  // waits for the next frame.
  auto* second = GameObject::Create("Another fader")->AddComponent<ScreenFader>();
  EXPECT_EQ(ScreenFader::instance.Get(), second);
  eng.Tick();
  EXPECT_EQ(lines.Count(LogLevel::Info, kFetchLine), 2);
  eng.RunSeconds(1.0);
  EXPECT_EQ(lines.Count(LogLevel::Info, kFetchLine), 2) << "once per fader";
}

}  // namespace
