// The settings panel on the real home screen: each switch row's icon tells the switch's state
// (crossed out while what it switches is off: while off, or for reduced motion while on), from
// the stored value when the panel opens and at once when the switch is tapped.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/store/SettingsStore.h"
#include "shell/SceneNames.h"
#include "support/GameTest.h"

using namespace engine;

namespace {

class SettingsPanelTest : public testsupport::GameTest {
 protected:
  // Whether the row shows its off icon, and only that one; a failure when it shows both or none.
  bool ShowsOffIcon(const std::string& row) {
    GameObject* on = Find(row + "/Icon", true);
    GameObject* off = Find(row + "/IconOff", true);
    EXPECT_TRUE(on && off) << row;
    if (!on || !off) return false;
    EXPECT_NE(on->activeInHierarchy(), off->activeInHierarchy()) << row << " shows one icon";
    return off->activeInHierarchy();
  }
};

TEST_F(SettingsPanelTest, EachRowsIconFollowsTheStoredValueAndTheTap) {
  struct Row {
    const char* row;
    const char* switchName;
    const char* key;
    bool crossedWhileOn = false;
  };
  const Row rows[] = {{"Sound", "SoundSwitch", "GameSound"},
                      {"Music", "MusicSwitch", "music_enabled"},
                      {"Vibration", "VibrationSwitch", "GameVibration"},
                      {"ReducedMotion", "ReducedMotionSwitch", "GameReducedMotion", true}};
  for (const Row& r : rows) {
    for (bool storedOn : {true, false}) {
      SCOPED_TRACE(std::string(r.row) + (storedOn ? " stored on" : " stored off"));
      Prefs::DeleteAll();
      Prefs::SetInt(r.key, storedOn ? 1 : 0);
      LoadScene(scenes::kHomeScene);
      ASSERT_TRUE(Tap("Settings"));
      // Crossed out while the switch is off, or on for a switch that turns something off.
      auto crossed = [&r](bool on) { return on == r.crossedWhileOn; };
      EXPECT_EQ(ShowsOffIcon(r.row), crossed(storedOn)) << "as the panel opens";
      ASSERT_TRUE(Tap(r.switchName));
      EXPECT_EQ(ShowsOffIcon(r.row), crossed(!storedOn)) << "at once after the tap";
      ASSERT_TRUE(Tap("Close"));
      ASSERT_TRUE(Tap("Settings"));
      EXPECT_EQ(ShowsOffIcon(r.row), crossed(!storedOn)) << "opened again";
      EXPECT_EQ(Prefs::GetInt(r.key, -1), storedOn ? 0 : 1);
    }
  }
}

}  // namespace

namespace {

class VolumeTest : public testsupport::GameTest {};

TEST_F(VolumeTest, TheSlidersStepTheStoredLevelsAndWhatPlaysFollows) {
  LoadScene(scenes::kHomeScene);
  // The home piece has faded in.
  ASSERT_TRUE(RunUntil(
      [this] {
        const auto* v = audio->Last("music_home");
        return v && v->volume == 1.0f;
      },
      3.0));
  eng.RunSeconds(0.1);
  ASSERT_TRUE(Tap("Settings"));
  EXPECT_EQ(LabelText("EffectsVolumeBar/Value"), "100%");
  ASSERT_TRUE(Tap("EffectsVolumeDown"));
  ASSERT_TRUE(Tap("EffectsVolumeDown"));
  EXPECT_EQ(Prefs::GetInt("EffectsVolume", -1), 80);
  EXPECT_EQ(LabelText("EffectsVolumeBar/Value"), "80%");
  // The slider's own click is played at the new level.
  ASSERT_TRUE(audio->Last("button"));
  EXPECT_FLOAT_EQ(audio->Last("button")->volume, 0.8f);

  ASSERT_TRUE(Tap("MusicVolumeDown"));
  EXPECT_EQ(Prefs::GetInt("MusicVolume", -1), 90);
  EXPECT_FLOAT_EQ(audio->Last("music_home")->volume, 0.9f) << "the playing music follows at once";
  // Never below 0 or above 100.
  for (int i = 0; i < 12; ++i)
    ASSERT_TRUE(Tap("MusicVolumeDown"));
  EXPECT_EQ(Prefs::GetInt("MusicVolume", -1), 0);
  EXPECT_EQ(LabelText("MusicVolumeBar/Value"), "0%");
  for (int i = 0; i < 12; ++i)
    ASSERT_TRUE(Tap("EffectsVolumeUp"));
  EXPECT_EQ(Prefs::GetInt("EffectsVolume", -1), 100);

  // The next run shows and plays the stored levels.
  LoadScene(scenes::kGameScene);
  ASSERT_TRUE(Tap("Settings"));
  EXPECT_EQ(LabelText("MusicVolumeBar/Value"), "0%");
  EXPECT_EQ(LabelText("EffectsVolumeBar/Value"), "100%");
}

}  // namespace
