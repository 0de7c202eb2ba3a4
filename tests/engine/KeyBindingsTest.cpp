// The player's keys: what a binding takes, what it refuses and why, what is stored, and the wait
// for the next key that the controls page starts.
#include "engine/input/KeyBindings.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/store/SettingsStore.h"
#include "support/HeadlessEngine.h"

using namespace engine;
namespace KB = engine::KeyBindings;

namespace {

class KeyBindingsTest : public testsupport::EngineTest {};

TEST_F(KeyBindingsTest, TheDefaultsAreSpaceEscapePAndMWithAButtonEach) {
  const struct {
    Action action;
    const char* key;
    const char* pad;
    KeyCode code;
  } rows[] = {{Action::Throw, "Space", "a", KeyCode::Space},
              {Action::Back, "Escape", "b", KeyCode::Escape},
              {Action::Pause, "P", "back", KeyCode::Pause},
              {Action::Mute, "M", "y", KeyCode::Mute}};
  for (const auto& r : rows) {
    EXPECT_EQ(KB::Key(r.action), r.key);
    EXPECT_EQ(KB::Pad(r.action), r.pad);
    EXPECT_EQ(KB::ActionOfKey(r.key), r.action);
    EXPECT_EQ(KB::ActionOfPad(r.pad), r.action);
    EXPECT_EQ(KB::KeyOf(r.action), r.code);
  }
  EXPECT_FALSE(KB::ActionOfKey("W"));
}

TEST_F(KeyBindingsTest, ABindingIsTakenOrRefusedWithItsReason) {
  const struct {
    Action action;
    const char* key;
    bool pad;
    const char* refusal;  // nullptr: taken
  } cases[] = {
      {Action::Throw, "W", false, nullptr},
      {Action::Pause, "W", false, "W is already the throw key"},
      {Action::Pause, "w", false, "w is already the throw key"},
      {Action::Throw, "W", false, nullptr},  // its own key again
      {Action::Mute, "Return", false,
       "Return moves and presses in the menus; it cannot be changed"},
      {Action::Mute, "Up", false, "Up moves and presses in the menus; it cannot be changed"},
      {Action::Back, "F11", false, "F11 moves and presses in the menus; it cannot be changed"},
      {Action::Back, "", false, "That key has no name; choose another"},
      {Action::Throw, "x", true, nullptr},
      {Action::Mute, "x", true, "x is already the throw button"},
      {Action::Mute, "start", true, "start moves and presses in the menus; it cannot be changed"},
      {Action::Mute, "dpup", true, "dpup moves and presses in the menus; it cannot be changed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(KB::ActionName(c.action)) + " " + c.key);
    auto got = c.pad ? KB::SetPad(c.action, c.key) : KB::SetKey(c.action, c.key);
    if (c.refusal)
      EXPECT_EQ(got.value_or("(taken)"), c.refusal);
    else
      EXPECT_FALSE(got) << *got;
  }
  EXPECT_EQ(KB::Key(Action::Throw), "W");
  EXPECT_EQ(KB::Key(Action::Pause), "P");
  EXPECT_EQ(KB::Pad(Action::Throw), "x");
  EXPECT_FALSE(KB::ActionOfKey("Space")) << "the old throw key is free";
  EXPECT_EQ(KB::ActionOfPad("a"), std::nullopt);
}

TEST_F(KeyBindingsTest, OnlyWhatDiffersFromTheDefaultsIsStoredAndResetRemovesIt) {
  ASSERT_FALSE(KB::SetKey(Action::Mute, "K"));
  EXPECT_EQ(Prefs::GetString("Key_Mute"), "K");
  ASSERT_FALSE(KB::SetKey(Action::Mute, "M"));
  EXPECT_FALSE(Prefs::HasKey("Key_Mute"));
  ASSERT_FALSE(KB::SetKey(Action::Back, "Q"));
  ASSERT_FALSE(KB::SetPad(Action::Pause, "x"));
  KB::ResetToDefaults();
  EXPECT_FALSE(Prefs::HasKey("Key_Back"));
  EXPECT_FALSE(Prefs::HasKey("Pad_Pause"));
  EXPECT_EQ(KB::Key(Action::Back), "Escape");
}

TEST_F(KeyBindingsTest, AWaitTakesOneAnswerForItsAction) {
  EXPECT_EQ(KB::waiting(), KB::Waiting::None);
  KB::Capture("W");  // nobody waits: nothing is kept
  EXPECT_FALSE(KB::TakeCaptured());
  KB::BeginCapture(Action::Pause, KB::Waiting::Pad);
  EXPECT_EQ(KB::waiting(), KB::Waiting::Pad);
  KB::Capture("x");
  EXPECT_EQ(KB::waiting(), KB::Waiting::None);
  auto got = KB::TakeCaptured();
  ASSERT_TRUE(got);
  EXPECT_EQ(got->action, Action::Pause);
  EXPECT_EQ(got->what, KB::Waiting::Pad);
  EXPECT_EQ(got->name, "x");
  EXPECT_FALSE(KB::TakeCaptured()) << "once";
  KB::BeginCapture(Action::Throw, KB::Waiting::Key);
  KB::CancelCapture();
  KB::Capture("W");
  EXPECT_FALSE(KB::TakeCaptured());
}

}  // namespace
