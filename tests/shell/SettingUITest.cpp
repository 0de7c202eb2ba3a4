/*
 * Exercises the two settings panels, whose toggles control the stored sound and vibration
 * switches. One panel shows a feature that is on as a checked toggle, the other as an unchecked
 * one, so most tests run the same steps on both. Stored values are set first, then the panels are
 * built and ticked so that the toggles pick them up, and only then are they clicked. The recorded
 * voices, the vibration count and the stored values show what each click caused.
 */
#include "shell/SettingUI.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ports/Platform.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UI.h"
#include "records/GameManager.h"
#include "shell/SoundManager.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

// The tests read and write these keys directly, so they must match the ones behind GameManager's
// switches.
constexpr const char* kSoundKey = "GameSound";
constexpr const char* kVibrationKey = "GameVibration";

Toggle* MakeToggle(const char* name, Transform* parent) {
  return GameObject::Create(name, parent)->AddComponent<Toggle>();
}

// Both panels with their toggles, and the sound manager they play through.
class SettingsPanelsTest : public testsupport::EngineTest {
 protected:
  // Kept out of the constructor so that a test can store its values first and build fresh panels
  // for each case. Nothing is shown on the toggles until the following tick.
  void BuildPanels() {
    auto* sm = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    sm->btnSfx = MakeAudioClip("click", 0.2f);

    GameObject* root = GameObject::Create("Settings");
    ui = root->AddComponent<SettingUI>();
    ui->soundToggle = MakeToggle("sound", &root->transform());
    ui->vibrationToggle = MakeToggle("vibration", &root->transform());
    GameObject* mute = GameObject::Create("Mute switches");
    mutes = mute->AddComponent<Set_Button>();
    mutes->soundToggle = MakeToggle("mute sound", &mute->transform());
    mutes->vibrationToggle = MakeToggle("mute vibration", &mute->transform());
  }

  RecordingAudioBackend& audio = headless.audio();
  HeadlessPlatform* platform = &headless.platform();
  SettingUI* ui = nullptr;
  Set_Button* mutes = nullptr;
};

TEST_F(SettingsPanelsTest, TheTogglesShowTheStoredValuesAtStartWithoutFiring) {
  struct Case {
    std::optional<int> sound, vibration;  // stored values; nullopt: first launch
    bool soundOn, vibrationOn;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, true, true},
      {0, 1, false, true},
      {1, 0, true, false},
      {0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "sound " << c.soundOn << ", vibration " << c.vibrationOn);
    // Values left by the previous case would hide the first-launch default, which is on for both
    // features.
    Prefs::DeleteAll();
    if (c.sound) Prefs::SetInt(kSoundKey, *c.sound);
    if (c.vibration) Prefs::SetInt(kVibrationKey, *c.vibration);
    BuildPanels();
    // Each toggle starts on the wrong side, so showing the value really changes it.
    ui->soundToggle->SetIsOnWithoutNotify(!c.soundOn);
    ui->vibrationToggle->SetIsOnWithoutNotify(!c.vibrationOn);
    // These toggles mean the opposite, so the wrong side for them is the feature's own value: with
    // sound on they must end up off and therefore start on.
    mutes->soundToggle->SetIsOnWithoutNotify(c.soundOn);
    mutes->vibrationToggle->SetIsOnWithoutNotify(c.vibrationOn);
    // The counts are taken before the tick and compared as differences, so only a reaction to
    // showing the values can change them.
    size_t voices = audio.voices.size();
    int vibrations = platform->vibrations;

    engine.Tick();

    EXPECT_EQ(ui->soundToggle->isOn(), c.soundOn);
    EXPECT_EQ(ui->vibrationToggle->isOn(), c.vibrationOn);
    EXPECT_EQ(mutes->soundToggle->isOn(), !c.soundOn);
    EXPECT_EQ(mutes->vibrationToggle->isOn(), !c.vibrationOn);
    EXPECT_EQ(audio.voices.size(), voices) << "no click";
    EXPECT_EQ(platform->vibrations, vibrations) << "no vibration";
    // Showing the default on a first launch must not store it; the key has to stay absent until a
    // value is really chosen.
    EXPECT_EQ(Prefs::HasKey(kSoundKey), c.sound.has_value()) << "nothing written";
    EXPECT_EQ(Prefs::HasKey(kVibrationKey), c.vibration.has_value()) << "nothing written";
    // Both sides fall back to -1, which is neither switch value, so an absent key compares equal
    // only to an absent case value.
    EXPECT_EQ(Prefs::GetInt(kSoundKey, -1), c.sound.value_or(-1));
    EXPECT_EQ(Prefs::GetInt(kVibrationKey, -1), c.vibration.value_or(-1));

    Destroy(ui->gameObject());
    Destroy(mutes->gameObject());
    // The sound manager must go as well: while one is alive, a new one does not become the
    // instance, and the next round would keep using the old one.
    Destroy(SoundManager::instance->gameObject());
  }
}

// Which panel, and whether its toggles are on for a feature that is on.
struct Panel {
  const char* name;
  bool onMeansOn;
};
const Panel kPanels[] = {{"SettingUI", true}, {"Set_Button", false}};

TEST_F(SettingsPanelsTest, TurningSoundOnClicksOnceAndTurningItOffIsSilent) {
  for (const Panel& p : kPanels) {
    SCOPED_TRACE(p.name);
    // Sound starts off so that the first click turns it on for both panels: it checks the
    // SettingUI toggle and unchecks the Set_Button one.
    Prefs::SetInt(kSoundKey, 0);
    BuildPanels();
    // The toggles take over the stored value in this frame. Clicking before it would flip them
    // from their default side instead.
    engine.Tick();
    Toggle* toggle = p.onMeansOn ? ui->soundToggle.Get() : mutes->soundToggle.Get();
    size_t clicks = static_cast<size_t>(audio.PlayCount("click"));

    ASSERT_TRUE(toggle->Click());  // sound on
    EXPECT_TRUE(GameManager::Sound());
    EXPECT_EQ(Prefs::GetInt(kSoundKey, -1), 1);
    // The sound manager stays silent while sound is off, so this click can be heard only if the
    // switch is changed before the effect is played.
    EXPECT_EQ(static_cast<size_t>(audio.PlayCount("click")), clicks + 1);

    ASSERT_TRUE(toggle->Click());  // sound off
    EXPECT_FALSE(GameManager::Sound());
    EXPECT_EQ(Prefs::GetInt(kSoundKey, -1), 0);
    EXPECT_EQ(static_cast<size_t>(audio.PlayCount("click")), clicks + 1);
    EXPECT_EQ(platform->vibrations, 0);

    Destroy(ui->gameObject());
    Destroy(mutes->gameObject());
    Destroy(SoundManager::instance->gameObject());
  }
}

TEST_F(SettingsPanelsTest, TurningVibrationOnVibratesOnceAndTurningItOffDoesNot) {
  for (const Panel& p : kPanels) {
    SCOPED_TRACE(p.name);
    Prefs::SetInt(kVibrationKey, 0);
    BuildPanels();
    engine.Tick();
    Toggle* toggle = p.onMeansOn ? ui->vibrationToggle.Get() : mutes->vibrationToggle.Get();
    int vibrations = platform->vibrations;

    ASSERT_TRUE(toggle->Click());  // vibration on
    EXPECT_TRUE(GameManager::Vibration());
    EXPECT_EQ(Prefs::GetInt(kVibrationKey, -1), 1);
    // The vibration follows the same order as the click sound: the switch must already be on when
    // the vibration is requested.
    EXPECT_EQ(platform->vibrations, vibrations + 1);

    ASSERT_TRUE(toggle->Click());  // vibration off
    EXPECT_FALSE(GameManager::Vibration());
    EXPECT_EQ(Prefs::GetInt(kVibrationKey, -1), 0);
    EXPECT_EQ(platform->vibrations, vibrations + 1);
    // Sound is on by default here, so an empty voice list shows that the vibration toggle never
    // plays the click.
    EXPECT_TRUE(audio.voices.empty());

    Destroy(ui->gameObject());
    Destroy(mutes->gameObject());
    Destroy(SoundManager::instance->gameObject());
  }
}

TEST_F(SettingsPanelsTest, TheFirstLivePanelIsInChargeAndShowUIRevealsIt) {
  BuildPanels();
  SettingUI* first = ui;
  first->UIParent = GameObject::Create("panel root");
  first->UIParent->SetActive(false);
  // The second panel is created while the first is alive, so it must not replace the instance.
  GameObject::Create("Settings 2")->AddComponent<SettingUI>();
  EXPECT_EQ(SettingUI::intance.Get(), first);

  SettingUI::intance->showUI();
  EXPECT_TRUE(first->UIParent->activeSelf());

  Destroy(first->gameObject());
  // No tick lies between the destroy and this creation, so a panel marked for destruction already
  // no longer counts as live and the new one takes charge.
  auto* next = GameObject::Create("Settings 3")->AddComponent<SettingUI>();
  EXPECT_EQ(SettingUI::intance.Get(), next);
}

}  // namespace
