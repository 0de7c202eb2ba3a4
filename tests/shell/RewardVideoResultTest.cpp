/*
 * Tests the layer that turns the reward ad notification into a plain yes or no for a host
 * component. Outcomes are posted through the default notification center under the shared ad key,
 * and each registered callback appends to a string that the test compares. Hosts are separate game
 * objects, so one can be removed or destroyed while the others keep listening.
 */
#include "shell/RewardVideoResult.h"

#include <gtest/gtest.h>

#include <any>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "shell/NotificationCenter.h"
#include "shell/NotificationKey.h"
#include "support/HeadlessEngine.h"

using namespace engine;
using Notification::NotificationCenter;

namespace {

// An empty component is enough, because the host only identifies the registration and ties it to a
// game object.
class Asker : public Component {};

class RewardVideoResultTest : public testsupport::EngineTest {
 protected:
  static Component* Host(const char* name) {
    return GameObject::Create(name)->AddComponent<Asker>();
  }
  static void Post(std::any outcome) {
    NotificationCenter::Default().Post(NotificationKey::ViewRewardAd, std::move(outcome));
  }
};

TEST_F(RewardVideoResultTest, OnlyAVideoWatchedToTheEndReadsAsRewarded) {
  struct Case {
    const char* what;
    std::any outcome;
    bool rewarded;
  };
  // The int 1 must not count as true: only a stored bool with the value true is a reward. An empty
  // payload still calls the host, with false.
  const Case cases[] = {
      {"watched to the end", true, true},
      {"cut short", false, false},
      {"a post without a bool", 1, false},
      {"a post with nothing", std::any{}, false},
  };
  Component* host = Host("Host");
  std::string heard;
  Notification::RegisterRewardVideoResult(host, [&](bool r) { heard += r ? "yes" : "no"; });
  for (const Case& c : cases) {
    heard.clear();
    Post(c.outcome);
    // Clearing before each post and comparing the whole string also shows that the callback ran
    // exactly once; two calls would read "yesyes".
    EXPECT_EQ(heard, c.rewarded ? "yes" : "no") << c.what;
  }
  Notification::RemoveRewardVideoResult(host);
}

TEST_F(RewardVideoResultTest, AHostRemovedOrDestroyedHearsNothingAndTheOthersStillDo) {
  Component* removed = Host("Removed");
  Component* destroyed = Host("Destroyed");
  Component* staying = Host("Staying");
  std::string heard;
  Notification::RegisterRewardVideoResult(removed, [&](bool) { heard += "removed "; });
  Notification::RegisterRewardVideoResult(destroyed, [&](bool) { heard += "destroyed "; });
  Notification::RegisterRewardVideoResult(staying, [&](bool) { heard += "staying "; });
  Notification::RemoveRewardVideoResult(removed);
  // This host is destroyed while still registered, unlike the first one, so its silence must
  // follow from the destruction alone.
  engine.DestroyImmediate(destroyed->gameObject());
  Post(true);
  EXPECT_EQ(heard, "staying ");
  Notification::RemoveRewardVideoResult(staying);
  Notification::RemoveRewardVideoResult(destroyed);
}

}  // namespace
