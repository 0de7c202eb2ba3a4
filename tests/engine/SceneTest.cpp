/*
 * Checks that scene loads wait for the end of the frame, which objects survive them, and what a
 * bad scene name or index does. The fixture registers two scenes whose builders each create one
 * object with a Marker, and the tests load between them and look objects up by name. The Marker's
 * shared counter tells how many of those objects were destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

// The counter is static and outlives each test, so SetUp has to reset it.
struct Marker : Component {
  static inline int destroyed = 0;
  void OnDestroy() override { ++destroyed; }
};

class SceneTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    Marker::destroyed = 0;
    // Registration order sets the build index: Home is 0 and Game is 1, which the tests rely on
    // when they load by number.
    engine.RegisterScene("Home",
                         [](Scene&) { GameObject::Create("homeThing")->AddComponent<Marker>(); });
    engine.RegisterScene("Game",
                         [](Scene&) { GameObject::Create("gameThing")->AddComponent<Marker>(); });
  }
};

TEST_F(SceneTest, LoadsAtTheEndOfTheFrameAndFiresLoaded) {
  engine.LoadSceneImmediate("Home");
  EXPECT_EQ(engine.ActiveScene().name(), "Home");
  EXPECT_EQ(engine.ActiveScene().buildIndex(), 0);

  std::vector<std::string> loaded;
  engine.AddSceneLoaded([&](Scene& s) { loaded.push_back(s.name()); });
  // Static because a local class such as Loader cannot use the function's ordinary local
  // variables.
  static bool sawOldScene = false;
  struct Loader : Component {
    void Update() override {
      Engine::Get().LoadScene(1);
      // Looked up after the load was requested, in the same Update, so finding the object shows
      // that the request was only queued.
      sawOldScene = GameObject::Find("homeThing") != nullptr;
    }
  };
  Ref<Loader> ref = GameObject::Create("loader")->AddComponent<Loader>();
  engine.Tick();
  EXPECT_TRUE(sawOldScene) << "the old scene stays until the end of the frame";
  EXPECT_FALSE(ref) << "the old scene's objects went with it";
  EXPECT_EQ(engine.ActiveScene().name(), "Game");
  EXPECT_EQ(loaded, (std::vector<std::string>{"Game"}));
  EXPECT_NE(GameObject::Find("gameThing"), nullptr);
  EXPECT_EQ(GameObject::Find("homeThing"), nullptr);
  // Only Home's marker has gone; Game's is alive.
  EXPECT_EQ(Marker::destroyed, 1);
}

TEST_F(SceneTest, PersistentObjectsSurviveLoads) {
  engine.LoadSceneImmediate("Home");
  auto* keeper = GameObject::Create("keeper");
  auto* child = GameObject::Create("keeperChild", &keeper->transform());
  // Only the parent is named, yet its child must move to the persistent scene with it.
  engine.DontDestroyOnLoad(keeper);
  engine.LoadScene("Game");
  engine.Tick();
  EXPECT_EQ(GameObject::Find("keeper"), keeper);
  EXPECT_EQ(child->scene(), &engine.PersistentScene());
  // Parenting a fresh object under a persistent one makes it persistent too.
  auto* late = GameObject::Create("late");
  late->transform().SetParent(&keeper->transform());
  EXPECT_EQ(late->scene(), &engine.PersistentScene());
  engine.LoadScene("Home");
  engine.Tick();
  EXPECT_EQ(GameObject::Find("late"), late);
}

TEST_F(SceneTest, UnknownSceneLogsAnErrorAndStays) {
  engine.LoadSceneImmediate("Home");
  LogCapture log;
  engine.LoadScene("Nowhere");
  // Just two scenes are registered, so index 7 matches none; each bad request logs one error.
  engine.LoadScene(7);
  engine.Tick();
  EXPECT_EQ(engine.ActiveScene().name(), "Home");
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains("Nowhere"));
  EXPECT_NE(GameObject::Find("homeThing"), nullptr);
}

}  // namespace
