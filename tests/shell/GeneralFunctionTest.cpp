// The process-wide apple label, back key and scene loads, on the game's real scenes.
#include "shell/GeneralFunction.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/UI.h"
#include "records/GameManager.h"
#include "scenes/GameScene.h"
#include "shell/ScreenFader.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

constexpr const char* kExitMessage = "Press again to exit game";

class GeneralFunctionTest : public testsupport::GameTest {
 protected:
  TextLabel& appleLabel() { return *GeneralFunction::intance->appleLbl; }
  // Whether the fader of the scene covers the screen.
  bool Covered() {
    Image* cover = ScreenFader::instance
                       ? ScreenFader::instance->gameObject()->GetComponent<Image>()
                       : nullptr;
    return cover && cover->enabled();
  }
};

TEST_F(GeneralFunctionTest, TheAppleLabelShowsTheBalanceAndFollowsItAcrossScenes) {
  GameManager::SetApple(42);
  LoadScene(scenes::kHomeScene);
  ASSERT_TRUE(GeneralFunction::intance);
  GeneralFunction* first = GeneralFunction::intance.Get();
  EXPECT_EQ(appleLabel().text, "42") << "set when it is created";

  GameManager::SetApple(43);
  EXPECT_EQ(appleLabel().text, "43");

  LoadScene(scenes::kGameScene);
  EXPECT_EQ(GeneralFunction::intance.Get(), first) << "it outlives the home scene";
  EXPECT_EQ(eng.FindObjectsOfType<GeneralFunction>().size(), 1u);
  EXPECT_EQ(appleLabel().text, "43");
  GameManager::SetApple(7);
  EXPECT_EQ(LabelText("AppleCanvas/Apples/AppleLabel"), "7");
}

TEST_F(GeneralFunctionTest, ACopyInALaterSceneGoesBeforeItTouchesItsLabel) {
  GameManager::SetApple(5);
  LoadScene(scenes::kGameScene);
  GeneralFunction* first = GeneralFunction::intance.Get();
  ASSERT_NE(first, nullptr);
  Ref<TextLabel> copyLabel;
  eng.RegisterScene("Copy", [&](Scene&) {
    GameObject* go = GameObject::Create("Copy");
    auto* label = go->AddComponent<TextLabel>();
    label->text = "copy";
    go->AddComponent<GeneralFunction>()->appleLbl = label;
    copyLabel = label;
  });
  LoadScene("Copy");
  EXPECT_EQ(Find("Copy", true), nullptr) << "the copy took its object with it";
  EXPECT_FALSE(copyLabel);
  EXPECT_EQ(GeneralFunction::intance.Get(), first);
  GameManager::SetApple(6);
  EXPECT_EQ(appleLabel().text, "6");
}

// The back key on each scene: the first release asks, a second one within 3 s quits, a later one
// asks again.
class BackKeyTest : public GeneralFunctionTest,
                    public ::testing::WithParamInterface<const char*> {};

TEST_P(BackKeyTest, TheFirstPressAsksAndASecondWithinThreeSecondsQuits) {
  LoadScene(GetParam());
  eng.RunSeconds(0.5);  // well within the first 3 s of the launch

  headless.KeyDown(KeyCode::Escape);
  EXPECT_EQ(ToastText(), "") << "nothing happens before the key comes up";
  headless.KeyUp(KeyCode::Escape);
  EXPECT_EQ(ToastText(), kExitMessage);
  EXPECT_FALSE(platform->quitRequested);

  eng.RunSeconds(2.9);
  PressBack();
  EXPECT_TRUE(platform->quitRequested);
}

TEST_P(BackKeyTest, APressThreeSecondsAfterTheMessageAsksAgain) {
  LoadScene(GetParam());
  PressBack();
  ASSERT_EQ(ToastText(), kExitMessage);
  eng.RunSeconds(3.05);  // the first message has left the banner by now
  ASSERT_EQ(ToastText(), "");

  PressBack();
  EXPECT_FALSE(platform->quitRequested) << "3 s after the message: asked again";
  EXPECT_EQ(ToastText(), kExitMessage);
  eng.RunSeconds(1.0);
  PressBack();
  EXPECT_TRUE(platform->quitRequested) << "within 3 s of the second message";
}

INSTANTIATE_TEST_SUITE_P(Scenes, BackKeyTest,
                         ::testing::Values(scenes::kHomeScene, scenes::kGameScene),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

TEST_F(GeneralFunctionTest, LoadSceneByNameLoadsAtTheEndOfTheFrame) {
  LoadScene(scenes::kHomeScene);
  EXPECT_EQ(GeneralFunction::intance->LoadedSceneName(), scenes::kHomeScene);
  GeneralFunction::intance->LoadSceneByName(scenes::kGameScene);
  EXPECT_EQ(SceneName(), scenes::kHomeScene);
  eng.Tick();
  EXPECT_EQ(SceneName(), scenes::kGameScene);
  EXPECT_EQ(GeneralFunction::intance->LoadedSceneName(), scenes::kGameScene);
  EXPECT_FALSE(Covered());
}

TEST_F(GeneralFunctionTest, TheLoadingScreenLoadsBuildIndexOneThroughTheFaderWhereThereIsOne) {
  ASSERT_EQ(eng.SceneCount(), 2);
  // The home scene holds a fader: the screen is covered first and the load waits 0.37 s, the
  // 23rd frame. Whatever name is given, build index 1 (the game scene) loads.
  LoadScene(scenes::kHomeScene);
  ASSERT_TRUE(ScreenFader::instance);
  GeneralFunction::intance->LoadSceneWithLoadingScreen(scenes::kHomeScene);
  EXPECT_TRUE(Covered());
  eng.RunFrames(22);
  EXPECT_EQ(SceneName(), scenes::kHomeScene) << "not before the fade out has ended";
  eng.Tick();
  EXPECT_EQ(SceneName(), scenes::kGameScene);

  // Without a fader the load comes at the end of the frame.
  ASSERT_TRUE(ScreenFader::instance);
  DestroyImmediate(ScreenFader::instance->gameObject());
  ASSERT_FALSE(ScreenFader::instance);
  Ref<GameObject> gameHud = Find("HUD");
  ASSERT_TRUE(gameHud);
  GeneralFunction::intance->LoadSceneWithLoadingScreen("no such scene");
  eng.Tick();
  EXPECT_EQ(SceneName(), scenes::kGameScene);
  EXPECT_FALSE(gameHud) << "the game scene was built again";
  EXPECT_NE(Find("HUD"), nullptr);
}

}  // namespace
