#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

// One list for all probes, so the order across several objects is visible too. It outlives a
// single test: without the clear in SetUp, a test would also see the calls of the test before it.
std::vector<std::string> g_calls;

class Probe : public Component {
 public:
  explicit Probe(std::string id = "p") : _id(std::move(id)) {}
  void Awake() override { g_calls.push_back(_id + ".Awake"); }
  void OnEnable() override { g_calls.push_back(_id + ".OnEnable"); }
  void Start() override { g_calls.push_back(_id + ".Start"); }
  void Update() override { g_calls.push_back(_id + ".Update"); }
  void OnDisable() override { g_calls.push_back(_id + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(_id + ".OnDestroy"); }

 private:
  std::string _id;
};

class LifecycleTest : public testsupport::EngineTest {
 protected:
  void SetUp() override { g_calls.clear(); }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, OrderFromCreationToDestruction) {
  auto* go = GameObject::Create("go");
  go->AddComponent<Probe>();
  EXPECT_EQ(g_calls, (Calls{"p.Awake", "p.OnEnable"}));
  engine.Tick();
  engine.Tick();
  // Start comes once, in the first tick and ahead of Update; the second tick adds only another
  // Update.
  EXPECT_EQ(g_calls, (Calls{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.Update"}));
  g_calls.clear();
  Destroy(go);  // outside a frame, nothing is left to wait for
  EXPECT_EQ(g_calls, (Calls{"p.OnDisable", "p.OnDestroy"}));
  engine.Tick();
  // Still the two entries made by Destroy: the probe gets no Update in a later tick.
  EXPECT_EQ(g_calls.size(), 2u);
}

TEST_F(LifecycleTest, DeferredDestructionWithinAFrame) {
  // Logs nothing itself, so the victim's last callbacks stay at the end of g_calls.
  struct Killer : Component {
    Ref<GameObject> victim;
    bool sawVictimAfterDestroy = false;
    void Update() override {
      if (!victim) return;
      engine::Destroy(victim.Get());
      // Destroy called from an Update only marks the object: the Ref still resolves for the rest
      // of this call.
      sawVictimAfterDestroy = victim.Get() != nullptr;
    }
  };
  auto* victim = GameObject::Create("victim");
  victim->AddComponent<Probe>();
  auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
  killer->victim = victim;
  Ref<GameObject> handle = victim;
  engine.Tick();
  EXPECT_TRUE(killer->sawVictimAfterDestroy);
  EXPECT_FALSE(handle) << "the handle reads as absent once the frame ends";
  EXPECT_EQ(g_calls.back(), "p.OnDestroy");
  EXPECT_EQ(g_calls[g_calls.size() - 2], "p.OnDisable");
  EXPECT_EQ(GameObject::Find("victim"), nullptr);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
  auto* go = GameObject::Create("go");
  // Must come before AddComponent, which on an active object would call Awake and OnEnable at
  // once.
  go->SetActive(false);
  go->AddComponent<Probe>();
  engine.Tick();
  EXPECT_TRUE(g_calls.empty());
  go->SetActive(true);
  engine.Tick();
  EXPECT_EQ(g_calls, (Calls{"p.Awake", "p.OnEnable", "p.Start", "p.Update"}));
  g_calls.clear();
  go->SetActive(false);
  go->SetActive(true);
  // Going off and on again repeats OnDisable and OnEnable, but not Awake.
  EXPECT_EQ(g_calls, (Calls{"p.OnDisable", "p.OnEnable"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenOnce) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", &parent->transform());
  child->AddComponent<Probe>("c");
  auto* childProbe = child->GetComponent<Probe>();
  g_calls.clear();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(childProbe->isActiveAndEnabled());
  child->SetActive(false);  // already inactive in the hierarchy: nothing more
  EXPECT_EQ(g_calls, (Calls{"c.OnDisable"}));
  // Under an inactive parent this sets only the child's own flag. OnEnable follows when the parent
  // is activated, and just once.
  child->SetActive(true);
  parent->SetActive(true);
  EXPECT_EQ(g_calls, (Calls{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentStartsWhenFirstEnabled) {
  auto* go = GameObject::Create("go");
  auto* p = go->AddComponent<Probe>();
  p->SetEnabled(false);
  engine.Tick();
  // A component disabled before its first tick has been woken, but gets neither Start nor Update
  // until it is enabled.
  EXPECT_EQ(g_calls, (Calls{"p.Awake", "p.OnEnable", "p.OnDisable"}));
  g_calls.clear();
  p->SetEnabled(true);
  engine.Tick();
  EXPECT_EQ(g_calls, (Calls{"p.OnEnable", "p.Start", "p.Update"}));
}

TEST_F(LifecycleTest, TemplateWakesAfterTheWholeTreeIsBuilt) {
  struct NeedsSibling : Component {
    bool sawChild = false;
    // This component is added before the child exists, so finding the Probe here shows that Awake
    // waited for the whole recipe.
    void Awake() override { sawChild = gameObject()->GetComponentInChildren<Probe>() != nullptr; }
  };
  Template tmpl{"thing", [](GameObject& root) {
                  // The second Instantiate starts with two entries already logged, so the recipe
                  // compares counts instead of expecting an empty list.
                  size_t before = g_calls.size();
                  root.SetTag("Thing");
                  root.AddComponent<NeedsSibling>();
                  auto* child = GameObject::Create("part", &root.transform());
                  child->AddComponent<Probe>("part");
                  EXPECT_EQ(g_calls.size(), before) << "nothing wakes while the recipe runs";
                }};
  auto* a = Instantiate(tmpl, Vector2{1, 2}, 30.0f);
  auto* b = Instantiate(tmpl);
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->GetComponent<NeedsSibling>()->sawChild);
  EXPECT_EQ(a->transform().position(), (Vector2{1, 2}));
  EXPECT_FLOAT_EQ(a->transform().rotation(), 30.0f);
  EXPECT_EQ(a->tag(), "Thing");
  // Two entries for each of the two instances; no Start, because nothing ticks here.
  EXPECT_EQ(g_calls, (Calls{"part.Awake", "part.OnEnable", "part.Awake", "part.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
  auto* go = GameObject::Create("go");
  auto* p = go->AddComponent<Probe>();
  Ref<Probe> ref = p;
  engine.Tick();
  // Called between frames, so the Ref and GetComponent see the removal without another tick.
  Destroy(p);
  EXPECT_FALSE(ref);
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
  EXPECT_EQ(GameObject::Find("go"), go);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    bool done = false;
    void Update() override {
      if (done) return;
      // Without this flag the second tick would spawn another object and log a further "s.Awake"
      // and "s.OnEnable".
      done = true;
      GameObject::Create("spawned")->AddComponent<Probe>("s");
    }
  };
  GameObject::Create("spawner")->AddComponent<Spawner>();
  engine.Tick();
  EXPECT_EQ(g_calls, (Calls{"s.Awake", "s.OnEnable"}));
  engine.Tick();
  EXPECT_EQ(g_calls, (Calls{"s.Awake", "s.OnEnable", "s.Start", "s.Update"}));
}

TEST_F(LifecycleTest, FindObjectsOfTypeSkipsInactiveUnlessAsked) {
  auto* a = GameObject::Create("a");
  a->AddComponent<Probe>("a");
  auto* b = GameObject::Create("b");
  b->AddComponent<Probe>("b");
  b->SetActive(false);
  EXPECT_EQ(FindObjectOfType<Probe>(), a->GetComponent<Probe>());
  // Only "a" counts here; passing true below also includes the probe on the inactive "b".
  EXPECT_EQ(engine.FindObjectsOfType<Probe>().size(), 1u);
  EXPECT_EQ(engine.FindObjectsOfType<Probe>(true).size(), 2u);
}

// The engine keeps a list per type asked about; it must follow components that join, go, and
// move when the registry is compacted at the end of a frame, and see subclasses as their base.
TEST_F(LifecycleTest, ObjectsOfATypeFollowComponentsThatComeAndGo) {
  struct Special : Probe {
    Special() : Probe("special") {}
  };
  auto names = [this](auto* type) {
    using T = std::remove_pointer_t<decltype(type)>;
    std::string out;
    engine.ForEachObjectOfType<T>(
        [&out](T* t) { out += (out.empty() ? "" : " ") + t->gameObject()->name(); });
    return out;
  };
  GameObject::Create("a")->AddComponent<Probe>();
  auto* b = GameObject::Create("b");
  b->AddComponent<Special>();
  EXPECT_EQ(names((Probe*)nullptr), "a b");  // asked for first: the list is made now
  EXPECT_EQ(names((Special*)nullptr), "b");
  GameObject::Create("c")->AddComponent<Special>();
  EXPECT_EQ(names((Probe*)nullptr), "a b c");
  DestroyImmediate(b);
  EXPECT_EQ(names((Probe*)nullptr), "a c");  // a null slot until the frame ends
  engine.Tick();                             // compacts the registry: c moves down one place
  GameObject::Create("d")->AddComponent<Probe>();
  EXPECT_EQ(names((Probe*)nullptr), "a c d");
  EXPECT_EQ(names((Special*)nullptr), "c");
  EXPECT_EQ(FindObjectOfType<Special>()->gameObject()->name(), "c");

  // A component made during a walk is not visited by it; one destroyed ahead of its turn is not.
  std::string seen;
  engine.ForEachObjectOfType<Probe>([&seen](Probe* p) {
    seen += p->gameObject()->name();
    if (seen == "a") {
      GameObject::Create("e")->AddComponent<Probe>();
      Destroy(GameObject::Find("c"));
    }
  });
  EXPECT_EQ(seen, "ad");
  engine.Tick();
  EXPECT_EQ(names((Probe*)nullptr), "a d e");
}

// Starts run in creation order, whatever order the components woke in; one that a Start wakes
// starts in the same pass if it was made later, else in the next frame.
TEST_F(LifecycleTest, StartsFollowCreationOrderWhateverTheOrderOfWaking) {
  auto* early = GameObject::Create("early");
  early->SetActive(false);
  early->AddComponent<Probe>("early");
  GameObject::Create("b")->AddComponent<Probe>("b");  // wakes first
  early->SetActive(true);
  g_calls.clear();
  engine.Tick();
  auto starts = [] {
    Calls out;
    for (const std::string& c : g_calls)
      if (c.size() > 6 && c.compare(c.size() - 6, 6, ".Start") == 0) out.push_back(c);
    return out;
  };
  EXPECT_EQ(starts(), (Calls{"early.Start", "b.Start"}));

  struct Starter : Component {
    GameObject* sleeper = nullptr;
    void Start() override {
      g_calls.push_back("starter.Start");
      sleeper->SetActive(true);                                 // made before: next frame
      GameObject::Create("late")->AddComponent<Probe>("late");  // made after: this pass
    }
  };
  auto* sleeper = GameObject::Create("sleeper");
  sleeper->SetActive(false);
  sleeper->AddComponent<Probe>("sleeper");
  GameObject::Create("starter")->AddComponent<Starter>()->sleeper = sleeper;
  g_calls.clear();
  engine.Tick();
  EXPECT_EQ(starts(), (Calls{"starter.Start", "late.Start"}));
  g_calls.clear();
  engine.Tick();
  EXPECT_EQ(starts(), (Calls{"sleeper.Start"}));
}

}  // namespace

// A class without an Update of its own is left out of the updates after its first frame; the
// others keep updating in creation order, whatever is destroyed among them.
TEST_F(LifecycleTest, UpdatesKeepTheirOrderAroundComponentsWithoutUpdate) {
  struct Quiet : Component {};
  struct Destroyer : Component {
    Ref<Component> victim;
    void Update() override {
      g_calls.push_back("d.Update");
      if (Component* v = victim.Get()) Destroy(v);
    }
  };
  auto* go = GameObject::Create("things");
  go->AddComponent<Quiet>();
  go->AddComponent<Probe>("a");
  auto* destroyer = go->AddComponent<Destroyer>();
  go->AddComponent<Quiet>();
  auto* b = go->AddComponent<Probe>("b");
  go->AddComponent<Probe>("c");
  engine.Tick();
  g_calls.clear();
  engine.Tick();
  engine.Tick();
  EXPECT_EQ(g_calls, (Calls{"a.Update", "d.Update", "b.Update", "c.Update", "a.Update", "d.Update",
                            "b.Update", "c.Update"}));
  g_calls.clear();
  destroyer->victim = b;
  engine.Tick();
  engine.Tick();
  EXPECT_EQ(g_calls, (Calls{"a.Update", "d.Update", "c.Update", "b.OnDisable", "b.OnDestroy",
                            "a.Update", "d.Update", "c.Update"}));
}

// A component the starts passed over while it could not start (disabled, its object or a
// parent inactive) starts in the first starts phase after it can, however many frames later.
TEST_F(LifecycleTest, APassedOverComponentStartsOnceItCan) {
  struct Case {
    const char* name;
    std::function<void(GameObject& parent, GameObject& child, Probe& p, bool on)> set;
  };
  const Case cases[] = {
      {"disabled", [](GameObject&, GameObject&, Probe& p, bool on) { p.SetEnabled(on); }},
      {"object inactive", [](GameObject&, GameObject& c, Probe&, bool on) { c.SetActive(on); }},
      {"parent inactive", [](GameObject& pa, GameObject&, Probe&, bool on) { pa.SetActive(on); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", &parent->transform());
    auto* p = child->AddComponent<Probe>();
    test.set(*parent, *child, *p, false);
    for (int i = 0; i < 3; ++i)
      engine.Tick();
    g_calls.clear();
    test.set(*parent, *child, *p, true);
    engine.Tick();
    engine.Tick();
    EXPECT_EQ(g_calls, (Calls{"p.OnEnable", "p.Start", "p.Update", "p.Update"}));
    Destroy(parent);
    engine.Tick();
    g_calls.clear();
  }
}
