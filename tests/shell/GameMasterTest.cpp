// The process-wide GameMaster: the first one stays for good, copies on other objects go.
#include "shell/GameMaster.h"

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "scenes/GameScene.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

class GameMasterTest : public testsupport::GameTest {};

TEST_F(GameMasterTest, TheHomeScenesGameMasterOutlivesEveryLoad) {
  LoadScene(scenes::kHomeScene);
  ASSERT_TRUE(GameMaster::instance);
  Ref<GameMaster> first = GameMaster::instance;
  EXPECT_EQ(first->gameObject()->scene(), &eng.PersistentScene());

  // The home scene comes up again twice, the second time straight after itself, and neither build
  // may leave a second GameMaster behind. The search passes true so that inactive ones count too.
  for (const char* scene : {scenes::kGameScene, scenes::kHomeScene, scenes::kHomeScene}) {
    SCOPED_TRACE(scene);
    LoadScene(scene);
    eng.Tick();
    EXPECT_TRUE(first);
    EXPECT_EQ(GameMaster::instance.Get(), first.Get());
    EXPECT_EQ(eng.FindObjectsOfType<GameMaster>(true).size(), 1u);
  }
}

TEST_F(GameMasterTest, ACopyOnAnotherObjectGoesAtTheEndOfTheFrame) {
  // Game code makes the copy inside a frame, where destruction waits for the frame's end.
  struct Maker : Component {
    // A Ref tests false once its object is destroyed, so the test can still ask about the copy
    // after the frame that removed it.
    Ref<GameObject> copy;
    bool made = false;
    bool liveAfterwards = false;
    void Update() override {
      // Update runs each frame; without this guard every further frame would make one more copy.
      if (made) return;
      made = true;
      copy = GameObject::Create("Another GameMaster");
      copy->AddComponent<GameMaster>();
      // Read inside the same Update, while the frame is still running; after Tick the copy is
      // already gone.
      liveAfterwards = static_cast<bool>(copy);
    }
  };
  LoadScene(scenes::kHomeScene);
  GameMaster* first = GameMaster::instance.Get();
  ASSERT_NE(first, nullptr);
  auto* maker = GameObject::Create("Maker")->AddComponent<Maker>();

  eng.Tick();
  ASSERT_TRUE(maker->made);
  EXPECT_TRUE(maker->liveAfterwards) << "not at once";
  EXPECT_FALSE(maker->copy) << "gone by the end of the frame";
  EXPECT_EQ(GameMaster::instance.Get(), first);
  EXPECT_EQ(eng.FindObjectsOfType<GameMaster>(true).size(), 1u);
}

TEST_F(GameMasterTest, ASecondOneOnTheSameObjectStays) {
  LoadScene(scenes::kHomeScene);
  GameObject* holder = GameMaster::instance->gameObject();
  // What counts is the object, not the component: a second GameMaster on the object that holds the
  // instance is kept. The scene load below shows that both survive with their holder.
  Ref<GameMaster> second = holder->AddComponent<GameMaster>();
  eng.Tick();
  LoadScene(scenes::kGameScene);
  EXPECT_TRUE(second);
  EXPECT_NE(GameMaster::instance.Get(), second.Get()) << "the first stays the instance";
  EXPECT_EQ(holder->GetComponents<GameMaster>().size(), 2u);
}

}  // namespace
