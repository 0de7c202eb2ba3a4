// The controls a player can tap on each screen, by the object names that scripts and tests tap
// them by: the list is part of the scenes' contract, and each name belongs to one object only.
#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/UI.h"
#include "scenes/RunDriver.h"
#include "shell/MainMenu.h"

namespace {

using engine::GameObject;

struct ScreenControls {
  const char* scene;
  std::vector<std::string> controls;
};

const ScreenControls kScreens[] = {
    {scenes::kHomeScene,
     {"Achievements",
      "BackKey",
      "BackPad",
      "Cash",
      "CashOut",
      "Close",
      "CloseAchievements",
      "CloseCashOut",
      "CloseControls",
      "CloseRecords",
      "CloseReplays",
      "CloseShop",
      "CloseVideoShop",
      "CloseWallet",
      "CloseWheel",
      "Controls",
      "Daily",
      "EffectsVolumeDown",
      "EffectsVolumeUp",
      "Export1",
      "Export2",
      "Export3",
      "Export4",
      "Export5",
      "Export6",
      "FreeKnife",
      "Gift",
      "Go",
      "MusicSwitch",
      "MusicVolumeDown",
      "MusicVolumeUp",
      "MuteKey",
      "MutePad",
      "PageNext",
      "PagePrev",
      "PauseKey",
      "PausePad",
      "Play",
      "Rate",
      "Records",
      "RecordsDaily",
      "RecordsRuns",
      "RecordsStats",
      "ReducedMotionSwitch",
      "Replays",
      "ReplaysNext",
      "ReplaysPrev",
      "ResetControls",
      "ResetProgress",
      "Settings",
      "Shop",
      "SoundSwitch",
      "ThrowKey",
      "ThrowPad",
      "UnlockNow",
      "UnlockRandom",
      "VibrationSwitch",
      "VideoPageNext",
      "VideoPagePrev",
      "Wallet",
      "Watch1",
      "Watch2",
      "Watch3",
      "Watch4",
      "Watch5",
      "Watch6",
      "Wheel"}},
    {scenes::kGameScene,
     {"BackKey",
      "BackPad",
      "Cash",
      "CashOut",
      "Close",
      "CloseCashOut",
      "CloseControls",
      "CloseShop",
      "CloseVideoShop",
      "CloseWallet",
      "Controls",
      "EffectsVolumeDown",
      "EffectsVolumeUp",
      "FreeKnife",
      "Home",
      "MusicSwitch",
      "MusicVolumeDown",
      "MusicVolumeUp",
      "MuteKey",
      "MutePad",
      "NoThanks",
      "PageNext",
      "PagePrev",
      "Pause",
      "PauseHome",
      "PauseKey",
      "PausePad",
      "PauseSettings",
      "ReducedMotionSwitch",
      "ResetControls",
      "ResetProgress",
      "Restart",
      "Resume",
      "Settings",
      "Share",
      "ShareFB",
      "Shop",
      "SoundSwitch",
      "ThrowKey",
      "ThrowPad",
      "UnlockNow",
      "UnlockRandom",
      "VibrationSwitch",
      "VideoPageNext",
      "VideoPagePrev",
      "Wallet",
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

// The corner buttons of the home screen glide in from beyond the edges and stay put at any window
// size; the wheel's picture spins. The game's home control carries the home marker.
TEST_F(ControlsTest, TheCornerButtonsGlideInAndTheHomeControlIsMarked) {
  eng.LoadSceneImmediate(scenes::kHomeScene);
  eng.Tick();
  GameObject* wheel = GameObject::Find("Wheel");
  GameObject* gift = GameObject::Find("Gift");
  ASSERT_TRUE(wheel && gift);
  ASSERT_TRUE(wheel->GetComponent<Left_Button>());
  engine::Transform* icon = wheel->transform().Find("Icon");
  ASSERT_TRUE(icon);
  for (GameObject* button : {wheel, gift}) {
    GameObject* pos = GameObject::Find(button->name() + "Pos");
    ASSERT_TRUE(pos);
    EXPECT_GT(
        engine::Vector2::Distance(button->transform().position(), pos->transform().position()),
        1.0f)
        << button->name() << " starts beyond the edge";
  }
  float spun = icon->localRotation();
  eng.RunSeconds(1.0);
  EXPECT_NE(icon->localRotation(), spun);
  for (GameObject* button : {wheel, gift}) {
    GameObject* pos = GameObject::Find(button->name() + "Pos");
    EXPECT_LT(
        engine::Vector2::Distance(button->transform().position(), pos->transform().position()),
        1e-3f)
        << button->name();
    // A new layout (another window size) keeps it where it glided to.
    button->GetComponent<engine::UIRect>()->ForceLayout();
    EXPECT_LT(
        engine::Vector2::Distance(button->transform().position(), pos->transform().position()),
        1e-3f)
        << button->name() << " after a layout";
  }

  eng.LoadSceneImmediate(scenes::kGameScene);
  eng.Tick();
  std::vector<GameObject*> all = LoadedObjects();
  int marked = 0;
  for (GameObject* go : all)
    if (go->GetComponent<Home_Button>()) {
      ++marked;
      EXPECT_EQ(go->name(), "Home");
    }
  EXPECT_EQ(marked, 1);
}

}  // namespace
