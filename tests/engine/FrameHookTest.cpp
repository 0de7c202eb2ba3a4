// Frame hooks: their phase, their order, and hooks that add or remove hooks while hooks run.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

class UpdateProbe : public Component {
 public:
  std::vector<std::string>* calls = nullptr;
  void Update() override { calls->push_back("update"); }
};

class FrameHookTest : public ::testing::Test {
 protected:
  // A hook that notes its name each time it runs.
  int Add(FramePhase phase, const std::string& name) {
    return eng.AddFrameHook(phase, [this, name] { calls.push_back(name); });
  }
  std::vector<std::string> Frame() {
    calls.clear();
    eng.Tick();
    return calls;
  }

  Engine eng;
  std::vector<std::string> calls;
  bool addedMany = false;
};

TEST_F(FrameHookTest, HooksRunInTheirPhaseInTheOrderAdded) {
  GameObject::Create("probe")->AddComponent<UpdateProbe>()->calls = &calls;
  Add(FramePhase::EndOfFrame, "end");
  Add(FramePhase::Render, "render");
  Add(FramePhase::Tweens, "tweens");
  Add(FramePhase::Physics, "physics 1");
  Add(FramePhase::Input, "input");
  Add(FramePhase::Physics, "physics 2");
  const std::vector<std::string> expected{"input",  "physics 1", "physics 2", "update",
                                          "tweens", "render",    "end"};
  EXPECT_EQ(Frame(), expected);
  EXPECT_EQ(Frame(), expected);
}

TEST_F(FrameHookTest, ARemovedHookRunsNoMore) {
  int a = Add(FramePhase::Physics, "a");
  Add(FramePhase::Physics, "b");
  EXPECT_EQ(Frame(), (std::vector<std::string>{"a", "b"}));
  eng.RemoveFrameHook(a);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"b"}));
  eng.RemoveFrameHook(a);  // twice, or an id that was never given: nothing happens
  eng.RemoveFrameHook(12345);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"b"}));
}

class HookChangeTest;

// A hook that changes the hooks while hooks run: what runs in that frame and the next.
struct ChangeCase {
  const char* what;
  // Called once, from hook "changer" (in the physics phase) in the first frame.
  void (*change)(HookChangeTest& t, int changer, int later);
  std::vector<std::string> firstFrame;
  std::vector<std::string> secondFrame;
};

class HookChangeTest : public FrameHookTest, public ::testing::WithParamInterface<ChangeCase> {
 public:
  int AddHook(FramePhase phase, const std::string& name) { return Add(phase, name); }
  void Remove(int id) { eng.RemoveFrameHook(id); }
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
  *os << c.what;
}

TEST_P(HookChangeTest, TakesEffectAsDocumented) {
  const ChangeCase& c = GetParam();
  Add(FramePhase::Physics, "before");
  int changer = 0;
  int later = 0;
  bool changed = false;
  changer = eng.AddFrameHook(FramePhase::Physics, [&] {
    calls.push_back("changer");
    if (changed) return;
    changed = true;
    c.change(*this, changer, later);
  });
  later = Add(FramePhase::Physics, "later");
  Add(FramePhase::Render, "render");
  EXPECT_EQ(Frame(), c.firstFrame);
  EXPECT_EQ(Frame(), c.secondFrame);
}

const ChangeCase kChangeCases[] = {
    {"removing a later hook of the phase: it does not run, not even this frame",
     [](HookChangeTest& t, int, int later) { t.Remove(later); },
     {"before", "changer", "render"},
     {"before", "changer", "render"}},
    {"removing itself: it finishes, and never runs again",
     [](HookChangeTest& t, int changer, int) { t.Remove(changer); },
     {"before", "changer", "later", "render"},
     {"before", "later", "render"}},
    {"adding a hook to the running phase: it first runs next frame, last",
     [](HookChangeTest& t, int, int) { t.AddHook(FramePhase::Physics, "added"); },
     {"before", "changer", "later", "render"},
     {"before", "changer", "later", "added", "render"}},
    {"adding a hook to a later phase: it runs this frame",
     [](HookChangeTest& t, int, int) { t.AddHook(FramePhase::Render, "added"); },
     {"before", "changer", "later", "render", "added"},
     {"before", "changer", "later", "render", "added"}},
    {"adding and removing a hook in one run: it never runs",
     [](HookChangeTest& t, int, int) { t.Remove(t.AddHook(FramePhase::Render, "added")); },
     {"before", "changer", "later", "render"},
     {"before", "changer", "later", "render"}},
};

INSTANTIATE_TEST_SUITE_P(WhileHooksRun, HookChangeTest, ::testing::ValuesIn(kChangeCases));

// The hook list would have to grow many times over under the running hook. This one holds only
// `this`, so its std::function keeps it inline: were it moved while running, reading its capture
// afterwards would read freed memory (the sanitizer build reports that).
TEST_F(FrameHookTest, AHookMayAddManyHooksWhileItRuns) {
  eng.AddFrameHook(FramePhase::Physics, [this] {
    if (!addedMany) {
      addedMany = true;
      for (int i = 0; i < 100; ++i) {
        Add(FramePhase::Physics, "same phase");
        Add(FramePhase::Render, "later phase");
      }
    }
    calls.push_back("adder");
  });
  auto count = [](const std::vector<std::string>& v, const char* name) {
    return std::count(v.begin(), v.end(), name);
  };
  std::vector<std::string> first = Frame();
  EXPECT_EQ(count(first, "adder"), 1);
  EXPECT_EQ(count(first, "same phase"), 0);
  EXPECT_EQ(count(first, "later phase"), 100);
  std::vector<std::string> second = Frame();
  EXPECT_EQ(count(second, "same phase"), 100);
  EXPECT_EQ(count(second, "later phase"), 100);
}

}  // namespace
