// The scenes are registered under their names in build order, so a load by build index and a
// load by name reach the same scene.
#include "engine/core/Scene.h"
#include "scenes/RunDriver.h"
#include "shell/GeneralFunction.h"
#include "shell/ScreenFader.h"

namespace {

class SceneNamesTest : public RunDriver {};

TEST_F(SceneNamesTest, EachBuildIndexLoadsTheSceneOfThatName) {
  struct Case {
    int buildIndex;
    const char* name;
  };
  eng.LoadSceneImmediate(scenes::kHomeScene);
  for (Case c : {Case{scenes::kGameSceneBuildIndex, scenes::kGameScene},
                 Case{scenes::kHomeSceneBuildIndex, scenes::kHomeScene}}) {
    eng.LoadScene(c.buildIndex);
    eng.Tick();
    EXPECT_EQ(eng.ActiveScene().name(), c.name);
    EXPECT_EQ(eng.ActiveScene().buildIndex(), c.buildIndex);
  }
}

TEST_F(SceneNamesTest, TheLoadWithTheLoadingScreenFadesIntoTheGameScene) {
  eng.LoadSceneImmediate(scenes::kHomeScene);
  eng.RunSeconds(0.5);
  ASSERT_TRUE(GeneralFunction::intance);
  GeneralFunction::intance->LoadSceneWithLoadingScreen("any name");
  eng.RunSeconds(ScreenFader::DURATION / 2);
  EXPECT_EQ(eng.ActiveScene().name(), scenes::kHomeScene) << "still fading out";
  eng.RunSeconds(ScreenFader::DURATION);
  EXPECT_EQ(eng.ActiveScene().name(), scenes::kGameScene);
}

}  // namespace
