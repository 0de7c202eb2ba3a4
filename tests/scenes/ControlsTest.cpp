// The controls a player can tap on each screen, by the object names that scripts and tests tap
// them by: the list is part of the scenes' contract, and each name belongs to one object only.
#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/UI.h"
#include "scenes/RunDriver.h"

namespace {

using engine::GameObject;

struct ScreenControls {
  const char* scene;
  std::vector<std::string> controls;
};

const ScreenControls kScreens[] = {
    {scenes::kHomeScene,
     {"Close", "Play", "Rate", "ReducedMotionSwitch", "Settings", "Shop", "SoundSwitch",
      "VibrationSwitch", "Wallet"}},
    {scenes::kGameScene, {"Home", "NoThanks", "Restart", "Wallet", "Watch"}},
};

void PrintTo(const ScreenControls& screen, std::ostream* os) {
  *os << screen.scene;
}

// Every object of the tree, inactive ones too.
void Collect(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (engine::Transform* child : go->transform().Children())
    Collect(child->gameObject(), out);
}

class ControlsTest : public RunDriver, public ::testing::WithParamInterface<ScreenControls> {
 protected:
  std::vector<GameObject*> LoadedObjects() {
    std::vector<GameObject*> all;
    for (engine::Scene* scene : {&eng.ActiveScene(), &eng.PersistentScene()})
      for (GameObject* root : scene->RootObjects())
        Collect(root, all);
    return all;
  }
};

TEST_P(ControlsTest, EachControlHasItsOwnName) {
  const ScreenControls& screen = GetParam();
  eng.LoadSceneImmediate(screen.scene);
  eng.Tick();
  std::vector<GameObject*> all = LoadedObjects();

  std::vector<std::string> controls;
  for (GameObject* go : all)
    if (go->GetComponent<engine::Button>() || go->GetComponent<engine::Toggle>())
      controls.push_back(go->name());
  std::sort(controls.begin(), controls.end());
  EXPECT_EQ(controls, screen.controls);

  std::map<std::string, int> uses;
  for (GameObject* go : all)
    ++uses[go->name()];
  for (const std::string& name : screen.controls)
    EXPECT_EQ(uses[name], 1) << "objects named " << name;
}

INSTANTIATE_TEST_SUITE_P(EachScreen, ControlsTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenControls>& info) {
                           return std::string(info.param.scene);
                         });

}  // namespace
