/*
 * Checks when coroutine tasks and delayed calls resume, and what ends them. Each test starts work
 * on a host component, steps the engine by frames or seconds, and compares counters or recorded
 * frame numbers. Work belongs to its host, so destroying or deactivating the host also ends what
 * it started.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

class Host : public Component {};

class TaskTest : public testsupport::EngineTest {
 protected:
  // Initialized after the EngineTest base is constructed, so the host exists before a test body
  // starts.
  Host* host = GameObject::Create("host")->AddComponent<Host>();
};

// Notes the frame number at the start and after each wait. The coroutine keeps only the pointer,
// so the vector must outlive the task.
Task Steps(std::vector<int64_t>* frames) {
  frames->push_back(Time::frameCount());
  co_await NextFrame{};
  frames->push_back(Time::frameCount());
  co_await WaitForSeconds{0.1f};
  frames->push_back(Time::frameCount());
  co_await WaitForSecondsRealtime{0.05f};
  frames->push_back(Time::frameCount());
}

TEST_F(TaskTest, WaitsResumeOnTheRightFrames) {
  std::vector<int64_t> frames;
  auto handle = host->StartTask(Steps(&frames));
  EXPECT_EQ(frames, (std::vector<int64_t>{0})) << "runs at once until its first wait";
  engine.RunFrames(12);
  // Next frame (frame 0), then 6 frames of 1/60 s, then 3 more.
  EXPECT_EQ(frames, (std::vector<int64_t>{0, 0, 6, 9}));
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(TaskTest, GameTimeWaitFollowsTimeScaleButRealTimeDoesNot) {
  int game = 0, real = 0;
  // Parameters are copied into the coroutine's frame, whereas captures would stay in the lambda
  // object. Passing pointers keeps the task independent of the lambda's lifetime.
  auto waitGame = [](int* n) -> Task {
    co_await WaitForSeconds{0.5f};
    ++*n;
  };
  auto waitReal = [](int* n) -> Task {
    co_await WaitForSecondsRealtime{0.5f};
    ++*n;
  };
  host->StartTask(waitGame(&game));
  host->StartTask(waitReal(&real));
  Time::SetTimeScale(0.0f);
  engine.RunSeconds(1.0);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  Time::SetTimeScale(1.0f);
  // Exactly the full wait is run again, so the game wait ends here only if the frozen second
  // neither counted towards it nor reset it.
  engine.RunSeconds(0.5);
  EXPECT_EQ(game, 1);
}

TEST_F(TaskTest, WaitUntilAndEndOfFrame) {
  bool flag = false;
  std::vector<std::string> order;
  struct Recorder : Component {
    std::vector<std::string>* order;
    void Update() override { order->push_back("update"); }
  };
  auto* rec = GameObject::Create("rec")->AddComponent<Recorder>();
  // Must be set before the first Tick, because Update writes through it unchecked.
  rec->order = &order;
  auto task = [](bool* flag, std::vector<std::string>* order) -> Task {
    co_await WaitUntil{[flag] { return *flag; }};
    order->push_back("until");
    co_await WaitForEndOfFrame{};
    order->push_back("end");
  };
  host->StartTask(task(&flag, &order));
  engine.Tick();
  flag = true;
  engine.Tick();
  // The first tick adds only an update, as the flag is still false. In the second, the condition
  // is met after Update, and the end-of-frame wait finishes within that same tick.
  EXPECT_EQ(order, (std::vector<std::string>{"update", "update", "until", "end"}));
}

TEST_F(TaskTest, DestroyedHostEndsItsTasksAndFreesLocals) {
  struct Guard {
    bool* freed;
    ~Guard() { *freed = true; }
  };
  bool ran = false, freed = false;
  auto task = [](bool* ran, bool* freed) -> Task {
    // Lives in the coroutine's frame, so its destructor shows when that frame is destroyed.
    Guard g{freed};
    co_await WaitForSeconds{1.0f};
    *ran = true;
  };
  auto handle = host->StartTask(task(&ran, &freed));
  EXPECT_TRUE(handle.IsRunning());
  engine.Tick();
  Destroy(host->gameObject());
  // Checked with no tick in between: the task's locals are released during the Destroy call
  // itself.
  EXPECT_TRUE(freed);
  EXPECT_FALSE(handle.IsRunning());
  engine.RunSeconds(2.0);
  EXPECT_FALSE(ran);
}

TEST_F(TaskTest, DeactivatingTheHostStopsTasksButDisablingDoesNot) {
  int ticks = 0;
  auto counter = [](int* n) -> Task {
    for (;;) {
      co_await NextFrame{};
      ++*n;
    }
  };
  host->StartTask(counter(&ticks));
  host->SetEnabled(false);
  engine.RunFrames(3);
  EXPECT_EQ(ticks, 3);
  host->gameObject()->SetActive(false);
  host->gameObject()->SetActive(true);
  // Reactivating the host does not revive the task, so the count stays at 3.
  engine.RunFrames(3);
  EXPECT_EQ(ticks, 3);
}

TEST_F(TaskTest, StopByHandleAndATaskThatStopsItself) {
  int a = 0;
  auto loop = [](int* n) -> Task {
    for (;;) {
      ++*n;
      co_await NextFrame{};
    }
  };
  auto h = host->StartTask(loop(&a));
  engine.RunFrames(2);
  host->StopTask(h);
  engine.RunFrames(2);
  // One count at the start and one for each of the first two frames; the frames after the stop add
  // nothing.
  EXPECT_EQ(a, 3);
  EXPECT_FALSE(h.IsRunning());

  int after = 0;
  auto selfStop = [](Host* host, int* after) -> Task {
    co_await NextFrame{};
    // The task is running while it is stopped: it carries on to its next wait and is not resumed
    // from there.
    host->StopAllTasks();
    co_await NextFrame{};
    ++*after;
  };
  host->StartTask(selfStop(host, &after));
  engine.RunFrames(3);
  EXPECT_EQ(after, 0);
}

TEST_F(TaskTest, NoTaskStartsOnAnInactiveHost) {
  host->gameObject()->SetActive(false);
  bool ran = false;
  auto task = [](bool* ran) -> Task {
    *ran = true;
    // Without a co_await in the body, this is what makes the lambda a coroutine.
    co_return;
  };
  auto h = host->StartTask(task(&ran));
  EXPECT_FALSE(ran);
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(TaskTest, DelayedAndRepeatedCallsWithCancellation) {
  std::vector<int64_t> once, repeat;
  host->Invoke("Once", 0.5f, [&] { once.push_back(Time::frameCount()); });
  host->InvokeRepeating("Tick", 0.0f, 0.25f, [&] { repeat.push_back(Time::frameCount()); });
  EXPECT_TRUE(host->IsInvoking("Once"));
  engine.RunSeconds(1.0);
  // Frames count from 0, so half a second at 60 frames per second ends in the 30th frame, number
  // 29. The repeating call fires in frame 0 and then every 15 frames.
  EXPECT_EQ(once, (std::vector<int64_t>{29}));
  EXPECT_FALSE(host->IsInvoking("Once"));
  EXPECT_EQ(repeat, (std::vector<int64_t>{0, 14, 29, 44, 59}));
  host->CancelInvoke("Tick");
  engine.RunSeconds(1.0);
  EXPECT_EQ(repeat.size(), 5u);
  EXPECT_FALSE(host->IsInvoking());
}

TEST_F(TaskTest, DelayedCallsEndWithTheirHost) {
  int calls = 0;
  host->Invoke("Later", 0.2f, [&] { ++calls; });
  // Removes only the component, not its game object, and that is enough to drop the pending call.
  Destroy(host);
  engine.RunSeconds(1.0);
  EXPECT_EQ(calls, 0);
}

}  // namespace
