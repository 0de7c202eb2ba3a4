// The controls page on the real game in a hidden window, with keys pressed as SDL reports them: a
// throw key remapped there throws and the old one does not, a key another action has is refused
// with the reason, "reset to defaults" brings the old keys back, and the mute key silences.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/KeyBindings.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UI.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/Knife.h"
#include "platform/sdl/GameWindowFixture.h"
#include "platform/sdl/ScriptTarget.h"
#include "shell/SceneNames.h"
#include "shell/SoundLevels.h"
#include "shell/Toast.h"

using namespace engine;
using namespace sdltest;

namespace {

class RemapTest : public GameWindowFixture {
 protected:
  void Tap(const std::string& path) {
    platform::sdl::TapTarget target =
        platform::sdl::FindTapTarget(platform::sdl::SplitTargetPath(path));
    ASSERT_TRUE(target.found) << target.error;
    SDL_Point at = app->gameWindow().ScreenToWindow(target.pixels);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = at.x;
      e.button.y = at.y;
      SDL_PushEvent(&e);
    }
    Frames(3);
  }
  void Press(SDL_Keycode key) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.keysym.sym = key;
      SDL_PushEvent(&e);
    }
    Frames(2);
  }
  // The text of the label `name`, or of its child label "Text" (a button's).
  static std::string Text(const char* name) {
    GameObject* go = GameObject::Find(name);
    TextLabel* label = go ? go->GetComponent<TextLabel>() : nullptr;
    if (go && !label)
      if (Transform* text = go->transform().Find("Text"))
        label = text->gameObject()->GetComponent<TextLabel>();
    return label ? label->text : "(none)";
  }
  static std::string ToastText() {
    Toast* toast = Toast::instance.Get();
    if (!toast || !toast->isShowing || !toast->messageTransform) return "";
    auto* label = toast->messageTransform->gameObject()->GetComponent<TextLabel>();
    return label ? label->text : "";
  }
  static int Clicks() {
    auto* audio = dynamic_cast<RecordingAudioBackend*>(&AudioBackend::Current());
    return audio ? audio->PlayCount("button") : -1;
  }
  static Knife* InHand() {
    GamePlayManager* run = GamePlayManager::instance.Get();
    return run ? run->CurrentKnife() : nullptr;
  }
  // Whether `key` throws the knife in hand within a few frames.
  bool Throws(SDL_Keycode key) {
    EXPECT_TRUE(RunUntil(
        [] { return InHand() && !InHand()->isFire && GamePlayManager::instance->CurrentCircle(); },
        300))
        << "no knife in hand";
    Frames(20);
    Ref<Knife> knife = InHand();
    Press(key);
    Frames(2);
    return knife && knife->isFire;
  }
};

TEST_F(RemapTest, ARemappedThrowKeyThrowsAndTheOldOneDoesNot) {
  OpenHome(540, 960);
  Tap("Settings");
  Tap("Controls");
  EXPECT_EQ(Text("ThrowKey"), "Space");
  Tap("ThrowKey");
  EXPECT_EQ(Text("ControlsMessage"), "Press a key for throw");
  Press(SDLK_w);
  EXPECT_EQ(Text("ThrowKey"), "W");
  EXPECT_EQ(Text("ControlsMessage"), "Throw: W");
  EXPECT_EQ(Prefs::GetString("Key_Throw"), "W");

  // W is taken now: the pause key refuses it and stays P.
  Tap("PauseKey");
  Press(SDLK_w);
  EXPECT_EQ(Text("ControlsMessage"), "W is already the throw key");
  EXPECT_EQ(Text("PauseKey"), "P");
  // Enter belongs to the menus.
  Tap("MuteKey");
  Press(SDLK_RETURN);
  EXPECT_EQ(Text("ControlsMessage"), "Return moves and presses in the menus; it cannot be changed");
  EXPECT_EQ(KeyBindings::Key(Action::Mute), "M");

  eng.LoadSceneImmediate(scenes::kGameScene);
  EXPECT_FALSE(Throws(SDLK_SPACE)) << "the old throw key";
  EXPECT_TRUE(Throws(SDLK_w)) << "the new throw key";
}

TEST_F(RemapTest, ResetToDefaultsBringsTheOldKeysBack) {
  ASSERT_FALSE(KeyBindings::SetKey(Action::Throw, "W"));
  ASSERT_FALSE(KeyBindings::SetPad(Action::Mute, "x"));
  OpenHome(540, 960);
  Tap("Settings");
  Tap("Controls");
  EXPECT_EQ(Text("ThrowKey"), "W");
  EXPECT_EQ(Text("MutePad"), "X");
  Tap("ResetControls");
  EXPECT_EQ(Text("ThrowKey"), "Space");
  EXPECT_EQ(Text("MutePad"), "Y");
  EXPECT_FALSE(Prefs::HasKey("Key_Throw"));
  EXPECT_FALSE(Prefs::HasKey("Pad_Mute"));
  eng.LoadSceneImmediate(scenes::kGameScene);
  EXPECT_TRUE(Throws(SDLK_SPACE));
}

TEST_F(RemapTest, TheMuteKeySilencesEverythingAndTellsHowToUndoIt) {
  OpenHome(540, 960);
  ASSERT_FALSE(SoundLevels::Muted());
  Press(SDLK_m);
  EXPECT_TRUE(SoundLevels::Muted());
  EXPECT_EQ(ToastText(), "Sound muted (M)");
  const int clicks = Clicks();
  Tap("Settings");
  EXPECT_EQ(Clicks(), clicks) << "a click while muted";
  Press(SDLK_m);
  EXPECT_FALSE(SoundLevels::Muted());
  EXPECT_EQ(Prefs::GetInt("Muted", -1), 0);
}

}  // namespace
