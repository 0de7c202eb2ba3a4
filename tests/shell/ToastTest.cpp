/*
 * Checks the toast banner, which queues messages and shows them one at a time, each for its own
 * time plus a second of hiding. The fixture builds the banner's object tree by hand, with an
 * animator whose "show" flag the toast sets. Cases feed it through the static ShowMessage, the
 * back key or trouble with the settings file, then step frames and read the label, the queue and
 * the flag. ShowMessage goes to the current instance, so a case that wants a new toast destroys
 * the old one first.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <filesystem>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ports/Platform.h"
#include "engine/store/SettingsStore.h"
#include "engine/tween/Animator.h"
#include "engine/ui/UI.h"
#include "shell/GeneralFunction.h"
#include "shell/Toast.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

class ToastTest : public testsupport::EngineTest {
 protected:
  // Also called in the middle of the failed-saves case to build a second toast, so it must create
  // everything anew and repoint all the members.
  void SetUp() override {
    auto* root = GameObject::Create("Toast");
    auto* anim = root->AddComponent<Animator>();
    anim->states = {{"Hidden", std::nullopt}, {"Shown", std::nullopt}};
    // The two transitions mirror each other on the "show" flag: true leads to Shown, false back to
    // Hidden.
    anim->transitions = {{"Hidden", "Shown", "", "show", true, 0.2f},
                         {"Shown", "Hidden", "", "show", false, 0.2f}};
    auto* bg = GameObject::Create("Background", &root->transform());
    background = bg->AddComponent<UIRect>();
    // The width case relies on these numbers: 100 must still stand before the first frame, and the
    // height of 80 must never change.
    background->sizeDelta = {100.0f, 80.0f};
    auto* msg = GameObject::Create("Message", &root->transform());
    auto* rect = msg->AddComponent<UIRect>();
    label = msg->AddComponent<TextLabel>();
    label->fontSize = 40.0f;
    toast = root->AddComponent<Toast>();
    toast->backgroundTransform = background;
    toast->messageTransform = rect;
    animator = anim;
  }
  // Reads the background's own active flag; the message object is not looked at.
  bool ChildrenVisible() const { return background->gameObject()->activeSelf(); }

  Toast* toast = nullptr;
  UIRect* background = nullptr;
  TextLabel* label = nullptr;
  Animator* animator = nullptr;
};

TEST_F(ToastTest, MessagesQueueAndShowOneAfterAnother) {
  EXPECT_FALSE(ChildrenVisible()) << "hidden until a message comes";
  Toast::ShowMessage("one", 2.0f);
  Toast::ShowMessage("two", 1.5f);
  Toast::ShowMessage("three", 1.5f);
  // Each message holds the banner for its own time plus one second of hiding.
  struct Seen {
    double at;
    std::string msg;
  };
  // The first message is in the label before any frame runs, so it is recorded at 0. The second
  // follows at 2 + 1 = 3 s, the third at 3 + 1.5 + 1 = 5.5 s, and the last hide ends at 8 s, which
  // is the 480 frames of the loop.
  std::vector<Seen> seen{{0.0, label->text}};
  for (int frame = 1; frame <= 60 * 8; ++frame) {
    engine.Tick();
    if (label->text != seen.back().msg) seen.push_back({frame / 60.0, label->text});
  }
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].msg, "one");
  EXPECT_EQ(seen[1].msg, "two");
  EXPECT_NEAR(seen[1].at, 3.0, 0.05);
  EXPECT_EQ(seen[2].msg, "three");
  EXPECT_NEAR(seen[2].at, 5.5, 0.05);
  EXPECT_FALSE(ChildrenVisible()) << "all done by 8 s";
  EXPECT_FALSE(toast->isShowing);
}

TEST_F(ToastTest, BannerTakesTheMessageWidthPlusThirtyOneFrameLater) {
  Toast::ShowMessage("Press again to exit game", 2.0f);
  EXPECT_TRUE(ChildrenVisible());
  EXPECT_TRUE(animator->GetBool("show"));
  EXPECT_FLOAT_EQ(background->sizeDelta.x, 100.0f) << "not before the label has laid out";
  engine.Tick();
  EXPECT_FLOAT_EQ(background->sizeDelta.x, label->preferredWidth() + 30.0f);
  EXPECT_FLOAT_EQ(background->sizeDelta.y, 80.0f);
}

TEST_F(ToastTest, AMessageWithNoToastToShowItLeavesAnErrorLine) {
  // Destroying at once empties the static instance without a frame in between. The fixture's
  // pointers into this tree must not be used afterwards.
  DestroyImmediate(toast->gameObject());
  ASSERT_FALSE(Toast::instance);
  LogCapture log;
  Toast::ShowMessage("Press again to exit game", 2.0f);
  EXPECT_EQ(
      log.Count(LogLevel::Error, "No Toast in the scene to show \"Press again to exit game\""), 1);
}

TEST_F(ToastTest, AMessageAskedForWhileHidingWaitsForTheHideToEnd) {
  Toast::ShowMessage("first", 1.0f);
  // "first" shows until 1 s and hides until 2 s. "second" is asked for at 1.5 s, still waits at
  // 1.95 s and is up at 2.05 s.
  engine.RunSeconds(1.5);  // hiding since 1 s
  EXPECT_FALSE(animator->GetBool("show"));
  Toast::ShowMessage("second", 1.0f);
  EXPECT_EQ(label->text, "first");
  engine.RunSeconds(0.45);
  EXPECT_EQ(label->text, "first");
  engine.RunSeconds(0.1);
  EXPECT_EQ(label->text, "second");
}

TEST_F(ToastTest, BackKeyAsksOnceThenQuitsWithinThreeSeconds) {
  auto* gf = GameObject::Create("GeneralFunction")->AddComponent<GeneralFunction>();
  ASSERT_EQ(GeneralFunction::intance.Get(), gf);
  // Only the release is reported, with no press before it, and KeyUp runs a frame itself, so the
  // results can be read right after the call.
  auto release = [&] { headless.KeyUp(KeyCode::Escape); };
  // Right after launch the first press still only asks.
  release();
  EXPECT_EQ(label->text, "Press again to exit game");
  EXPECT_FALSE(HeadlessPlatformOrNull()->quitRequested);
  // 3.2 s is past the three-second window, so the second release asks again and opens a new
  // window; the third comes about 1 s into that one and quits.
  engine.RunSeconds(3.2);
  release();
  EXPECT_FALSE(HeadlessPlatformOrNull()->quitRequested) << "3 s apart: asked again";
  engine.RunSeconds(1.0);
  release();
  EXPECT_TRUE(HeadlessPlatformOrNull()->quitRequested);
}

TEST_F(ToastTest, AStoreFileFoundGoneIsToldOnce) {
  headless.RunFrames(1);
  Prefs::SetInt("score", 1);
  std::filesystem::remove(headless.storePath());
  Prefs::SetInt("score", 2);  // notices, and writes everything back at once: the folder is there
  Prefs::SetInt("score", 3);
  // The notice reaches the toast with this frame. An empty queue beside the shown message proves
  // it was told once, though two writes followed the removal.
  headless.RunFrames(1);
  EXPECT_EQ(toast->CurrentMessage(), Toast::kFileGoneMessage);
  EXPECT_EQ(toast->QueueLength(), 0u);
  EXPECT_TRUE(std::filesystem::exists(headless.storePath()));
  // Reopening makes the read below come from the new file and not from values held in memory.
  headless.ReopenStore();
  EXPECT_EQ(Prefs::GetInt("score"), 3);
}

TEST_F(ToastTest, FailedSavesAreToldOncePerScene) {
  // Another connection holds the write lock: every save fails, as on a full disk.
  sqlite3* blocker = nullptr;
  ASSERT_EQ(sqlite3_open(headless.storePath().c_str(), &blocker), SQLITE_OK);
  // IMMEDIATE takes the write lock now; a plain BEGIN would put that off until the first write.
  ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  auto countSaveFailed = [&] {
    // Queue entries count whatever their text, so any further message pushes the result above 1.
    int n = toast->CurrentMessage() == Toast::kSaveFailedMessage ? 1 : 0;
    return n + static_cast<int>(toast->QueueLength());
  };
  headless.RunFrames(2);
  EXPECT_FALSE(ChildrenVisible()) << "nothing failed yet";
  for (int i = 0; i < 3; ++i) {
    Prefs::SetInt("score", i);
    headless.RunFrames(1);
  }
  EXPECT_EQ(toast->CurrentMessage(), Toast::kSaveFailedMessage);
  EXPECT_EQ(countSaveFailed(), 1) << "once, however many saves fail";
  EXPECT_TRUE(ChildrenVisible());

  // The next scene's toast tells it again, once.
  DestroyImmediate(toast->gameObject());
  SetUp();
  headless.RunFrames(1);
  EXPECT_EQ(toast->CurrentMessage(), "") << "no new failure yet";
  Prefs::SetInt("score", 9);
  // Two failed saves within one frame must still give a single message.
  Prefs::SetInt("score", 10);
  headless.RunFrames(1);
  EXPECT_EQ(countSaveFailed(), 1);

  // Lets go of the write lock before the fixture closes its own store.
  sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(blocker);
}

}  // namespace
