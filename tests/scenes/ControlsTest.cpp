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
     {"Close", "CloseShop", "CloseVideoShop", "FreeKnife", "PageNext", "PagePrev", "Play", "Rate",
      "Settings", "Shop", "SoundSwitch", "UnlockNow", "UnlockRandom", "VibrationSwitch",
      "VideoPageNext", "VideoPagePrev", "Wallet"}},
    {scenes::kGameScene,
     {"Close",        "CloseShop",       "CloseVideoShop", "FreeKnife",     "Home",
      "NoThanks",     "PageNext",        "PagePrev",       "Restart",       "Settings",
      "Share",        "ShareFB",         "Shop",           "SoundSwitch",   "UnlockNow",
      "UnlockRandom", "VibrationSwitch", "VideoPageNext",  "VideoPagePrev", "Wallet",
      "Watch"}},
};

// A shop's grid cell: named by its knife index, unique within its shop's grid (scripts reach it
// as @KnifeShop/3 or @ShopWindow/3).
bool IsShopCell(GameObject* go) {
  engine::Transform* parent = go->transform().Parent();
  return parent && parent->gameObject()->name() == "Grid";
}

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
  std::map<engine::Transform*, std::vector<std::string>> grids;
  for (GameObject* go : all) {
    if (!go->GetComponent<engine::Button>() && !go->GetComponent<engine::Toggle>()) continue;
    if (IsShopCell(go)) {
      grids[go->transform().Parent()].push_back(go->name());
    } else {
      controls.push_back(go->name());
    }
  }
  // The knife shop's grid is built when the scene starts: one cell per knife, in knife order.
  ASSERT_EQ(grids.size(), 1u);
  const std::vector<std::string>& cells = grids.begin()->second;
  ASSERT_FALSE(cells.empty());
  for (size_t i = 0; i < cells.size(); ++i)
    EXPECT_EQ(cells[i], std::to_string(i));
  std::sort(controls.begin(), controls.end());
  EXPECT_EQ(controls, screen.controls);

  std::map<std::string, int> uses;
  for (GameObject* go : all)
    ++uses[go->name()];
  for (const std::string& name : screen.controls)
    EXPECT_EQ(uses[name], 1) << "objects named " << name;
  for (const std::string& name : cells)
    EXPECT_EQ(uses[name], 1) << "objects named " << name;
}

INSTANTIATE_TEST_SUITE_P(EachScreen, ControlsTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScreenControls>& info) {
                           return std::string(info.param.scene);
                         });

}  // namespace
