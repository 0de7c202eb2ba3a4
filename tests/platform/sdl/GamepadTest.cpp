// Gamepads and the window's state, on the real game in a hidden window: SDL virtual gamepads
// stand in for the player's (their presses come back through SDL's controller events), a second
// pad takes over when the first is unplugged, a pad without rumble gets the screen shake, and
// the game stands still while the window is inactive.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PressGate.h"
#include "engine/ui/UI.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIRect.h"
#include "gameplay/Circle.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/Knife.h"
#include "platform/adsim/AdSimulation.h"
#include "platform/sdl/GameWindowFixture.h"
#include "platform/sdl/SdlCapture.h"
#include "records/GameManager.h"
#include "scenes/GameScene.h"
#include "scenes/LogBlocker.h"
#include "shell/SettingUI.h"
#include "shell/SoundManager.h"
#include "shell/Toast.h"

using namespace engine;
using namespace sdltest;

namespace {

int rumbles = 0;
int SDLCALL CountRumble(void*, Uint16, Uint16) {
  ++rumbles;
  return 0;
}

// Records whether the sound is held.
class PausingAudio : public RecordingAudioBackend {
 public:
  void SetPaused(bool paused) override { pauses.push_back(paused); }
  std::vector<bool> pauses;
};

class GamepadTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    // A hidden window never has the input focus; SDL drops a pad's presses without it.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    GameWindowFixture::SetUp();
    rumbles = 0;
  }
  void TearDown() override {
    for (SDL_Joystick* j : _handles)
      SDL_JoystickClose(j);
    _handles.clear();
    while (!_pads.empty())
      Unplug(_pads.back());
    GameWindowFixture::TearDown();
  }

  // A virtual gamepad plugged in (and seen by the app); returns its instance id.
  SDL_JoystickID PlugIn(bool rumble = false) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test pad";
    if (rumble) desc.Rumble = CountRumble;
    int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    _pads.push_back(id);
    // Our own handle, to set its buttons whether the app opened it or not.
    _handles.push_back(SDL_JoystickOpen(index));
    Frames(2);
    return id;
  }
  void Unplug(SDL_JoystickID id) {
    for (size_t i = 0; i < _handles.size(); ++i) {
      if (SDL_JoystickInstanceID(_handles[i]) == id) {
        SDL_JoystickClose(_handles[i]);
        _handles.erase(_handles.begin() + static_cast<long>(i));
        break;
      }
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    std::erase(_pads, id);
    if (app && app->isOpen()) Frames(2);
  }
  // Down in one frame, up in the next, as the pad reports it.
  void Press(SDL_JoystickID id, SDL_GameControllerButton button) {
    SDL_Joystick* j = SDL_JoystickFromInstanceID(id);
    ASSERT_TRUE(j);
    for (Uint8 state : {Uint8{1}, Uint8{0}}) {
      SDL_JoystickSetVirtualButton(j, button, state);
      ASSERT_NO_FATAL_FAILURE(Frames(1));
    }
  }

  static std::string Focused() {
    Component* c = UIFocus::Get().Focused();
    return c ? c->gameObject()->name() : "";
  }
  static bool Showing(const char* name) {
    GameObject* go = GameObject::Find(name);
    return go && go->activeInHierarchy();
  }
  static bool SettingsOpen() {
    return SettingUI::intance && SettingUI::intance->UIParent &&
           SettingUI::intance->UIParent->activeInHierarchy();
  }
  static GamePlayManager* Run() { return GamePlayManager::instance.Get(); }
  static bool KnifeReady() {
    Knife* k = Run() ? Run()->CurrentKnife() : nullptr;
    return Run() && Run()->CurrentCircle() && k && !k->isFire &&
           std::abs(k->transform().localPosition().y) < 1e-4f;
  }
  // A knife put on the log where the knife in hand meets it, and the throw on the pad's A.
  void Strike(SDL_JoystickID pad) {
    ASSERT_TRUE(RunUntil(KnifeReady, 300)) << "no knife in hand";
    Frames(30);  // the log has grown
    Circle* c = Run()->CurrentCircle();
    Ref<Knife> blocker = PlaceBlocker(c);
    ASSERT_TRUE(blocker);
    ASSERT_NO_FATAL_FAILURE(Press(pad, SDL_CONTROLLER_BUTTON_A));
    ASSERT_TRUE(RunUntil([&] { return HoldBlockerUntilOver(c, blocker); }, 120))
        << "the throw met nothing";
    ASSERT_TRUE(RunUntil([] { return Showing("ContinueOffer") || Showing("GameOverView"); }, 60));
    Settle();
  }
  // Frames until a panel that came up takes presses.
  void Settle() {
    Frames(static_cast<int>(UIFocus::kSettleSeconds * 60.0) + 3);
    ASSERT_TRUE(RunUntil([] { return !PressGate::AnyShut(); }, 120)) << "a panel never settled";
  }

  std::vector<SDL_JoystickID> _pads;
  std::vector<SDL_Joystick*> _handles;
};

TEST_F(GamepadTest, TheOpenPadWorksTheMenusAndAnotherStillPluggedInTakesOverWhenItGoes) {
  OpenHome(540, 960);
  SDL_JoystickID first = PlugIn();
  SDL_JoystickID second = PlugIn();
  Settle();
  EXPECT_EQ(Focused(), "Play");

  // The D-pad shows the ring, then moves it; A opens, B closes.
  ASSERT_NO_FATAL_FAILURE(Press(first, SDL_CONTROLLER_BUTTON_DPAD_DOWN));
  EXPECT_TRUE(UIFocus::Get().ringVisible());
  ASSERT_NO_FATAL_FAILURE(Press(first, SDL_CONTROLLER_BUTTON_DPAD_DOWN));
  EXPECT_EQ(Focused(), "Settings");
  ASSERT_NO_FATAL_FAILURE(Press(first, SDL_CONTROLLER_BUTTON_A));
  ASSERT_TRUE(SettingsOpen());
  ASSERT_NO_FATAL_FAILURE(Press(first, SDL_CONTROLLER_BUTTON_B));
  ASSERT_FALSE(SettingsOpen());

  // The second pad is not the open one yet.
  ASSERT_NO_FATAL_FAILURE(Press(second, SDL_CONTROLLER_BUTTON_A));
  EXPECT_FALSE(SettingsOpen());

  Unplug(first);
  Settle();
  ASSERT_NO_FATAL_FAILURE(Press(second, SDL_CONTROLLER_BUTTON_START));
  EXPECT_TRUE(SettingsOpen()) << "Start presses the focused control, as Enter";
  ASSERT_NO_FATAL_FAILURE(Press(second, SDL_CONTROLLER_BUTTON_B));
  EXPECT_FALSE(SettingsOpen());
  EXPECT_EQ(Toast::instance ? Toast::instance->isShowing : false, false);
  ASSERT_NO_FATAL_FAILURE(Press(second, SDL_CONTROLLER_BUTTON_B));
  EXPECT_TRUE(Toast::instance && Toast::instance->isShowing) << "nothing open: the exit prompt";
}

TEST_F(GamepadTest, TheLeftStickMovesTheFocusOncePerPushAndTheMouseHidesTheRing) {
  OpenHome(540, 960);
  SDL_JoystickID pad = PlugIn();
  ASSERT_NO_FATAL_FAILURE(Press(pad, SDL_CONTROLLER_BUTTON_DPAD_UP));  // shows the ring
  ASSERT_EQ(Focused(), "Play");
  SDL_Joystick* j = SDL_JoystickFromInstanceID(pad);
  ASSERT_TRUE(j);
  struct Push {
    SDL_GameControllerAxis axis;
    Sint16 value;
    const char* to;
  };
  // Held for a while, each push moves once; a push that only goes a little way moves nothing.
  for (Push p : {Push{SDL_CONTROLLER_AXIS_LEFTY, 32767, "Settings"},
                 Push{SDL_CONTROLLER_AXIS_LEFTX, 30000, "Shop"},
                 Push{SDL_CONTROLLER_AXIS_LEFTX, -9000, "Shop"},
                 Push{SDL_CONTROLLER_AXIS_LEFTY, -32768, "Records"}}) {
    SCOPED_TRACE(p.to);
    SDL_JoystickSetVirtualAxis(j, p.axis, p.value);
    ASSERT_NO_FATAL_FAILURE(Frames(6));
    EXPECT_EQ(Focused(), p.to);
    SDL_JoystickSetVirtualAxis(j, p.axis, 0);
    ASSERT_NO_FATAL_FAILURE(Frames(2));
  }
  ASSERT_TRUE(UIFocus::Get().ringVisible());
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.xrel = 3;
  SDL_PushEvent(&e);
  ASSERT_NO_FATAL_FAILURE(Frames(1));
  EXPECT_FALSE(UIFocus::Get().ringVisible());
}

TEST_F(GamepadTest, HomePlayStrikeDeclineRestartHomeSettingsCloseOnThePadAlone) {
  adsim::AdSimulationSettings s;
  s.viewer = adsim::Viewer::WatchesToEnd;
  adsim::AdSimulation::SetDefaultSettings(s);
  OpenHome(540, 960);
  SDL_JoystickID pad = PlugIn();
  Frames(120);  // the networks have loaded their videos

  ASSERT_NO_FATAL_FAILURE(Press(pad, SDL_CONTROLLER_BUTTON_A));
  ASSERT_TRUE(RunUntil([&] { return eng.ActiveScene().name() == scenes::kGameScene; }, 60));
  ASSERT_NO_FATAL_FAILURE(Strike(pad));
  ASSERT_TRUE(Showing("ContinueOffer"));
  EXPECT_EQ(Focused(), "Watch");
  ASSERT_NO_FATAL_FAILURE(Press(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN));  // shows the ring
  ASSERT_NO_FATAL_FAILURE(Press(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN));
  EXPECT_EQ(Focused(), "NoThanks");
  ASSERT_NO_FATAL_FAILURE(Press(pad, SDL_CONTROLLER_BUTTON_A));
  ASSERT_TRUE(Showing("GameOverView"));
  EXPECT_EQ(Focused(), "Restart");
  Settle();

  Ref<GamePlayManager> first = Run();
  ASSERT_NO_FATAL_FAILURE(Press(pad, SDL_CONTROLLER_BUTTON_A));
  ASSERT_TRUE(RunUntil(
      [&] { return !first && KnifeReady() && !adsim::AdSimulation::Get().IsBreakShowing(); }, 900))
      << "no fresh run";
  ASSERT_NO_FATAL_FAILURE(Strike(pad));
  ASSERT_NO_FATAL_FAILURE(Press(pad, SDL_CONTROLLER_BUTTON_B));
  ASSERT_TRUE(Showing("GameOverView")) << "B declines the offer";
  Settle();
  ASSERT_NO_FATAL_FAILURE(Press(pad, SDL_CONTROLLER_BUTTON_B));
  ASSERT_TRUE(RunUntil(
      [&] {
        return eng.ActiveScene().name() == scenes::kHomeScene &&
               !adsim::AdSimulation::Get().IsBreakShowing();
      },
      900))
      << "B on the game-over view goes home";
  Settle();

  EXPECT_EQ(Focused(), "Play");
  ASSERT_NO_FATAL_FAILURE(Press(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN));
  EXPECT_EQ(Focused(), "Settings");
  ASSERT_NO_FATAL_FAILURE(Press(pad, SDL_CONTROLLER_BUTTON_A));
  ASSERT_TRUE(SettingsOpen());
  ASSERT_NO_FATAL_FAILURE(Press(pad, SDL_CONTROLLER_BUTTON_B));
  EXPECT_FALSE(SettingsOpen());
}

TEST_F(GamepadTest, AVibrationRumblesAPadThatCanElseShakesThePictureUnlessMotionIsReduced) {
  OpenHome(540, 960);
  ASSERT_TRUE(SoundManager::instance);
  SDL_JoystickID rumbling = PlugIn(true);
  SoundManager::instance->playVibrate();
  EXPECT_EQ(rumbles, 1);
  EXPECT_FALSE(app->shaking());
  Unplug(rumbling);

  PlugIn(false);
  GameManager::SetReducedMotion(true);
  SoundManager::instance->playVibrate();
  EXPECT_FALSE(app->shaking()) << "reduced motion: no shake";
  GameManager::SetReducedMotion(false);
  SoundManager::instance->playVibrate();
  EXPECT_TRUE(app->shaking()) << "no rumble: the 0.3 s shake";
  EXPECT_EQ(rumbles, 1);
}

TEST_F(GamepadTest, TheGameStandsStillWhileTheWindowIsInactiveAndGoesOnWhereItWas) {
  engine::AudioBackend::Install(std::make_unique<PausingAudio>());
  auto& audio = static_cast<PausingAudio&>(engine::AudioBackend::Current());
  platform::sdl::SdlApp::Options o;
  o.pauseWhenInactive = true;
  OpenHome(540, 960, o);
  auto window = [this](Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.windowID = SDL_GetWindowID(app->window());
    SDL_PushEvent(&e);
    ASSERT_NO_FATAL_FAILURE(Frames(1));
  };
  struct Case {
    Uint8 leave, back;
  };
  for (Case c : {Case{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                 Case{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}}) {
    audio.pauses.clear();
    ASSERT_NO_FATAL_FAILURE(window(c.leave));
    double stood = eng.time();
    ASSERT_NO_FATAL_FAILURE(Frames(10));
    EXPECT_TRUE(app->paused());
    EXPECT_EQ(eng.time(), stood) << "no frame ran";
    ASSERT_NO_FATAL_FAILURE(window(c.back));
    EXPECT_FALSE(app->paused());
    EXPECT_NEAR(eng.time(), stood + engine::kFixedStep, 1e-9) << "on from where it stood";
    EXPECT_EQ(audio.pauses, (std::vector<bool>{true, false}));
  }
}

TEST_F(GamepadTest, AnOffscreenWindowNeverStandsStill) {
  OpenHome(540, 960);  // pauseWhenInactive left to the app: the offscreen driver never pauses
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&e);
  double before = eng.time();
  Frames(3);
  EXPECT_FALSE(app->paused());
  EXPECT_GT(eng.time(), before);
}

// Start pauses a run instead of throwing, and presses Resume on the panel; a window that loses
// the focus during a run shows the pause panel in its last picture, and the panel stays when the
// window comes back.
TEST_F(GamepadTest, StartAndAFocusLossPauseARunUntilThePlayerResumes) {
  platform::sdl::SdlApp::Options o;
  o.pauseWhenInactive = true;
  OpenHome(540, 960, o);
  SDL_JoystickID pad = PlugIn();
  Frames(30);
  ASSERT_NO_FATAL_FAILURE(Press(pad, SDL_CONTROLLER_BUTTON_A));
  ASSERT_TRUE(RunUntil([&] { return eng.ActiveScene().name() == scenes::kGameScene; }, 60));
  ASSERT_TRUE(RunUntil(KnifeReady, 300));
  Frames(30);

  Knife* knife = Run()->CurrentKnife();
  ASSERT_NO_FATAL_FAILURE(Press(pad, SDL_CONTROLLER_BUTTON_START));
  EXPECT_TRUE(Showing("PausePanel"));
  EXPECT_FALSE(knife->isFire) << "Start does not throw";
  Settle();
  EXPECT_EQ(Focused(), "Resume");
  ASSERT_NO_FATAL_FAILURE(Press(pad, SDL_CONTROLLER_BUTTON_START));
  EXPECT_FALSE(Showing("PausePanel"));
  EXPECT_EQ(eng.timeScale(), 1.0f);

  auto window = [this](Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.windowID = SDL_GetWindowID(app->window());
    SDL_PushEvent(&e);
    ASSERT_NO_FATAL_FAILURE(Frames(1));
  };
  ASSERT_NO_FATAL_FAILURE(window(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_TRUE(app->paused());
  EXPECT_TRUE(Showing("PausePanel"));
  // The panel's light window is in the picture left on screen.
  GameObject* panelWindow =
      GameObject::Find("PausePanel")->transform().Children().front()->gameObject();
  auto corners = panelWindow->GetComponent<UIRect>()->WorldCorners();
  Vector2 px = Canvas::RootOf(panelWindow)->WorldToScreen((corners[0] + corners[2]) * 0.5f);
  platform::sdl::Pixels picture = app->ReadPixels();
  SDL_Color c = picture.At(static_cast<int>(px.x) - 150, picture.height - static_cast<int>(px.y));
  EXPECT_GT(c.r, 200);
  EXPECT_GT(c.g, 190);
  ASSERT_NO_FATAL_FAILURE(window(SDL_WINDOWEVENT_FOCUS_GAINED));
  Frames(60);
  EXPECT_TRUE(Showing("PausePanel")) << "it stays until the player resumes";
  EXPECT_EQ(eng.timeScale(), 0.0f);
}

}  // namespace
