// The button click on the real scenes: every button of each screen clicks, and a click plays to
// its end through the scene load its button starts.
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "engine/ui/UIButton.h"
#include "scenes/RunDriver.h"

namespace {

using engine::GameObject;

// Every object of the tree, inactive ones too.
void Collect(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (engine::Transform* child : go->transform().Children())
    Collect(child->gameObject(), out);
}

class ButtonClickTest : public RunDriver, public ::testing::WithParamInterface<const char*> {
 protected:
  // The names of the scene's buttons, those on hidden panels too.
  std::vector<std::string> ButtonNames() {
    std::vector<GameObject*> all;
    for (engine::Scene* scene : {&eng.ActiveScene(), &eng.PersistentScene()})
      for (GameObject* root : scene->RootObjects())
        Collect(root, all);
    std::vector<std::string> names;
    for (GameObject* go : all)
      if (go->GetComponent<engine::Button>()) names.push_back(go->name());
    return names;
  }
  int Clicks() { return audio->PlayCount("button"); }
  // Every one-shot started (the music's loop aside).
  int Sounds() {
    int n = 0;
    for (const auto& v : audio->voices)
      if (!v.loop) ++n;
    return n;
  }
};

// Each button on a freshly loaded screen, its panel shown: pressing it plays the click once (a
// knife cell of a shop plays its own sound).
TEST_P(ButtonClickTest, EveryButtonClicks) {
  LoadScene(GetParam());
  const std::vector<std::string> names = ButtonNames();
  ASSERT_GE(names.size(), 2u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    LoadScene(GetParam());
    GameObject* go = Find(name, true);
    ASSERT_NE(go, nullptr);
    for (engine::Transform* t = &go->transform(); t; t = t->Parent())
      t->gameObject()->SetActive(true);
    eng.Tick();  // the panel shows for a frame before a player can press it
    auto* button = go->GetComponent<engine::Button>();
    // A cell of a page not shown, a greyed button: nothing a player can press.
    if (!button->IsInteractable()) continue;
    const int before = Clicks(), sounds = Sounds();
    ASSERT_TRUE(button->Click());
    // A shop's knife cell (named by its index) answers with its own choose or locked sound.
    if (name.find_first_not_of("0123456789") == std::string::npos)
      EXPECT_GT(Sounds(), sounds);
    else
      EXPECT_EQ(Clicks(), before + 1);
    eng.Tick();
  }
}

INSTANTIATE_TEST_SUITE_P(EachScreen, ButtonClickTest,
                         ::testing::Values(scenes::kHomeScene, scenes::kGameScene),
                         [](const auto& info) { return std::string(info.param); });

class ClickAcrossALoad : public RunDriver {};

// Play loads the game scene at the end of the frame it is tapped in; the click goes on.
TEST_F(ClickAcrossALoad, TheClickOfPlayOutlivesTheHomeScreen) {
  LoadScene(scenes::kHomeScene);
  ASSERT_TRUE(Tap("Play"));
  const auto* click = audio->Last("button");
  ASSERT_NE(click, nullptr);
  const int voice = click->id;
  ASSERT_TRUE(RunUntil([&] { return SceneName() == scenes::kGameScene; }, 1.0));
  eng.Tick();
  EXPECT_FALSE(audio->Find(voice)->stopped) << "the load cut the click short";
}

}  // namespace
