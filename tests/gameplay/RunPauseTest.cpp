// The pause of a run on the real game scene: every way in (the Pause button, P, a gamepad's
// Start, the window losing the focus) stills the log, the knife and the sound until the player
// resumes; every way out goes on where the run stood; Home leaves with the clock running; a run
// that has ended does not pause.
#include "gameplay/RunPause.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/PressGate.h"
#include "scenes/LogBlocker.h"
#include "scenes/RunDriver.h"
#include "shell/SceneNames.h"
#include "shell/SettingUI.h"

using namespace engine;

namespace {

class RunPauseTest : public RunDriver {
 public:
  // The player's hands, for the tables below.
  void Key(KeyCode key) { PressKey(key); }
  bool TapOn(std::string_view path) { return Tap(path); }
  void Back() { PressBack(); }

 protected:
  void SetUp() override {
    RunDriver::SetUp();
    StartRun();
    eng.RunSeconds(0.5);  // the log has grown and turns
  }
  RunPause& pause() { return *RunPause::instance; }
  bool PanelUp() { return pause().panel && pause().panel->activeSelf(); }
  float LogTurn() { return log()->transform().rotation(); }
  // Waits until the panel takes presses.
  void Seen() {
    ASSERT_TRUE(RunUntil([] { return !PressGate::AnyShut(); }, 2.0));
  }
  // The run stands: over a second the log does not turn, the knife in hand stays, no time passes
  // on the game's clock, the sound is held.
  void ExpectStill() {
    float turn = LogTurn();
    double gameTime = eng.time();
    Knife* knife = gm().CurrentKnife();
    eng.RunSeconds(1.0);
    EXPECT_EQ(LogTurn(), turn);
    EXPECT_EQ(eng.time(), gameTime);
    EXPECT_EQ(gm().CurrentKnife(), knife);
    EXPECT_FALSE(knife && knife->isFire) << "nothing thrown";
    EXPECT_TRUE(audio->paused) << "the sound is held";
  }
  void ExpectGoingOn() {
    EXPECT_FALSE(PanelUp());
    EXPECT_FALSE(pause().IsPaused());
    EXPECT_EQ(eng.timeScale(), 1.0f);
    EXPECT_FALSE(audio->paused);
    float turn = LogTurn();
    eng.RunSeconds(0.5);
    EXPECT_NE(LogTurn(), turn) << "the log turns again";
  }
};

struct Way {
  const char* name;
  std::function<void(RunPauseTest&)> go;
};

void PrintTo(const Way& w, std::ostream* os) {
  *os << w.name;
}

class WaysIn : public RunPauseTest, public ::testing::WithParamInterface<Way> {};

TEST_P(WaysIn, StillTheRunUntilThePlayerResumes) {
  GetParam().go(*this);
  ASSERT_TRUE(PanelUp());
  ASSERT_TRUE(pause().IsPaused());
  ExpectStill();
  eng.RunSeconds(2.0);
  EXPECT_TRUE(PanelUp()) << "it stays until the player resumes";
  Seen();
  ASSERT_TRUE(Tap("Resume"));
  ExpectGoingOn();
}

INSTANTIATE_TEST_SUITE_P(
    Run, WaysIn,
    ::testing::Values(Way{"PauseButton", [](RunPauseTest& t) { ASSERT_TRUE(t.TapOn("Pause")); }},
                      Way{"PKey", [](RunPauseTest& t) { t.Key(KeyCode::Pause); }},
                      Way{"GamepadStart", [](RunPauseTest& t) { t.Key(KeyCode::Start); }},
                      Way{"FocusLost",
                          [](RunPauseTest&) {
                            Input::ReportFocusLost();
                            Engine::Get().RunFrames(1);
                          }}),
    [](const ::testing::TestParamInfo<Way>& info) { return info.param.name; });

class WaysOut : public RunPauseTest, public ::testing::WithParamInterface<Way> {};

TEST_P(WaysOut, GoOnWhereTheRunStood) {
  ASSERT_TRUE(Tap("Pause"));
  Seen();
  float turn = LogTurn();
  int score = GameManager::score();
  GetParam().go(*this);
  // A key goes down and up in two frames: the second already runs.
  EXPECT_NEAR(LogTurn(), turn, 2.0f);
  EXPECT_EQ(GameManager::score(), score);
  ExpectGoingOn();
  EXPECT_EQ(ToastText(), "") << "closing the panel arms no exit";
}

INSTANTIATE_TEST_SUITE_P(
    Run, WaysOut,
    ::testing::Values(Way{"BackKey", [](RunPauseTest& t) { t.Back(); }},
                      Way{"PKeyAgain", [](RunPauseTest& t) { t.Key(KeyCode::Pause); }},
                      Way{"StartPressesResume", [](RunPauseTest& t) { t.Key(KeyCode::Start); }}),
    [](const ::testing::TestParamInfo<Way>& info) { return info.param.name; });

TEST_F(RunPauseTest, ATapStraightAfterAFocusLossDoesNotResume) {
  Input::ReportFocusLost();
  eng.RunFrames(1);
  ASSERT_TRUE(PanelUp());
  // The click that brings the window back lands on Resume.
  EXPECT_FALSE(Tap("Resume"));
  EXPECT_TRUE(pause().IsPaused());
}

TEST_F(RunPauseTest, SettingsOpenOverThePanelAndCloseBackToIt) {
  ASSERT_TRUE(Tap("Pause"));
  Seen();
  ASSERT_TRUE(Tap("PauseSettings"));
  eng.RunSeconds(0.5);
  ASSERT_TRUE(SettingUI::intance && SettingUI::intance->UIParent->activeSelf());
  ASSERT_TRUE(Tap("Close"));
  eng.RunSeconds(0.5);
  EXPECT_TRUE(PanelUp());
  ExpectStill();
}

// The menus over a pause run on their own clock: the reset's question fades in and out, and
// the faded reload comes, while the run stands.
TEST_F(RunPauseTest, AResetOfProgressFromThePauseReloadsTheScene) {
  ASSERT_TRUE(Tap("Pause"));
  Seen();
  ASSERT_TRUE(Tap("PauseSettings"));
  eng.RunSeconds(0.5);
  ASSERT_TRUE(Tap("ResetProgress"));
  ASSERT_TRUE(RunUntil([this] { return Find("Yes") != nullptr; }, 1.0));
  eng.RunSeconds(0.5);
  Ref<GamePlayManager> run = &gm();
  ASSERT_TRUE(Tap("Yes"));
  ASSERT_TRUE(RunUntil([&] { return !run && GamePlayManager::instance; }, 3.0)) << "no reload";
  EXPECT_EQ(eng.timeScale(), 1.0f);
  EXPECT_FALSE(audio->paused);
}

TEST_F(RunPauseTest, HomeLeavesTheRunWithTheClockAndSoundGoing) {
  ASSERT_TRUE(Tap("Pause"));
  Seen();
  ASSERT_TRUE(Tap("PauseHome"));
  ASSERT_TRUE(RunUntil([this] { return SceneName() == scenes::kHomeScene; }, 2.0));
  EXPECT_EQ(eng.timeScale(), 1.0f);
  EXPECT_FALSE(audio->paused);
}

TEST_F(RunPauseTest, ARunThatHasEndedDoesNotPause) {
  Ref<Knife> blocker = PlaceBlocker(log());
  ASSERT_NE(Throw(), nullptr);
  Circle* c = log();
  ASSERT_TRUE(RunUntil([&] { return HoldBlockerUntilOver(c, blocker); }, 2.0));
  eng.RunSeconds(0.6);
  PressKey(KeyCode::Pause);
  Input::ReportFocusLost();
  eng.RunFrames(1);
  EXPECT_FALSE(PanelUp());
  EXPECT_EQ(eng.timeScale(), 1.0f);
}

}  // namespace
