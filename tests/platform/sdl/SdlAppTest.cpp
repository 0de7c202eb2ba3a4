// The app around the drawing: input routing, scripted runs with screenshots, and the message
// given when there is no display.
#include <SDL_image.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenCreation.h"
#include "engine/ui/UIFadeGroup.h"
#include "platform/sdl/SdlFixture.h"

using namespace engine;
using namespace sdltest;
using platform::sdl::SdlApp;

namespace {

class SdlAppTest : public SdlFixture {
 protected:
  // What game code sees of the input, frame by frame.
  struct Seen {
    // Grows over the whole test, so the second press is at index 1 even when it came in a later
    // frame.
    std::vector<PointerPress> presses;
    int pointerUps = 0;
    // Indexed by the KeyCode's number; Count serves as the array size.
    int downs[static_cast<int>(KeyCode::Count)] = {};
    int ups[static_cast<int>(KeyCode::Count)] = {};
  };
  void Watch(Seen& seen) {
    eng.AddFrameHook(FramePhase::Physics, [&seen] {
      for (const PointerPress& p : Input::PointerPresses())
        seen.presses.push_back(p);
      seen.pointerUps += Input::GetPointerUp() ? 1 : 0;
      for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k) {
        seen.downs[k] += Input::GetKeyDown(static_cast<KeyCode>(k)) ? 1 : 0;
        seen.ups[k] += Input::GetKeyUp(static_cast<KeyCode>(k)) ? 1 : 0;
      }
    });
  }
  // A button over the top half of the screen.
  Button* MakeTopButton() {
    GameObject* hud = MakeCanvas("HUD", 0);
    auto* go = GameObject::Create("top", &hud->transform());
    auto* r = go->AddComponent<UIRect>();
    r->anchorMin = {0.0f, 0.5f};
    r->anchorMax = {1.0f, 1.0f};
    r->sizeDelta = {0.0f, 0.0f};
    r->ForceLayout();
    go->AddComponent<Image>();
    return go->AddComponent<Button>();
  }
  // A 270x480 window that plays `script` (written as `file`) over a text field on the top half
  // of the screen (object HUD/top).
  InputField* OpenWithField(const std::string& file, const std::string& script) {
    std::filesystem::path path = assets / file;
    std::ofstream(path) << script;
    SdlApp::Options o;
    o.scriptPath = path.string();
    OpenApp(270, 480, o);
    MakeCamera(8.0f);
    Button* top = MakeTopButton();
    GameObject* go = top->gameObject();
    DestroyImmediate(top);
    return go->AddComponent<InputField>();
  }
  static void Click(int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
      SDL_PushEvent(&e);
    }
  }
  static void Press(SDL_Keycode key) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.keysym.sym = key;
      SDL_PushEvent(&e);
    }
  }
  static void Pad(Uint8 button) {
    for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.cbutton.button = button;
      SDL_PushEvent(&e);
    }
  }
  static void Type(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, text, sizeof(e.text.text));
    SDL_PushEvent(&e);
  }
};

TEST_F(SdlAppTest, EventsBecomeTheEnginesInputAndTheUiSeesPressesFirst) {
  // This window is narrower than 3:4, so the game fills it and window points need no sideways
  // offset.
  OpenApp(270, 480);
  MakeCamera(8.0f);
  int clicks = 0;
  MakeTopButton()->AddListener([&] { ++clicks; });
  Seen seen;
  Watch(seen);

  Click(135, 60);  // window points from the top: the top half holds the button
  ASSERT_TRUE(app->RunFrame());
  EXPECT_EQ(clicks, 1);
  ASSERT_EQ(seen.presses.size(), 1u);
  EXPECT_TRUE(seen.presses[0].onUI) << "the UI took the press";

  Click(135, 400);
  ASSERT_TRUE(app->RunFrame());
  EXPECT_EQ(clicks, 1);
  ASSERT_EQ(seen.presses.size(), 2u);
  EXPECT_FALSE(seen.presses[1].onUI) << "a press on no UI is left to the game";
  // Pixels from the bottom-left, at the centre of the window point pressed.
  EXPECT_FLOAT_EQ(seen.presses[1].position.x, 135.5f);
  // The y axis is flipped: row 400 has its centre 400.5 from the top, which is 79.5 from the
  // bottom.
  EXPECT_FLOAT_EQ(seen.presses[1].position.y, 480.0f - 400.5f);
  EXPECT_EQ(seen.pointerUps, 2);

  // Space arrives twice in this one frame, from the keyboard and from the pad.
  Press(SDLK_SPACE);
  Press(SDLK_RETURN);
  Pad(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(app->RunFrame());
  EXPECT_EQ(seen.downs[static_cast<int>(KeyCode::Space)], 1) << "gamepad A is Space, once a frame";
  EXPECT_EQ(seen.downs[static_cast<int>(KeyCode::Return)], 1);

  // The two back keys go in separate frames because Seen adds at most one release of a key per
  // frame; together they would count as 1.
  Press(SDLK_ESCAPE);
  ASSERT_TRUE(app->RunFrame());
  Pad(SDL_CONTROLLER_BUTTON_B);
  ASSERT_TRUE(app->RunFrame());
  EXPECT_EQ(seen.ups[static_cast<int>(KeyCode::Escape)], 2) << "gamepad B is the back key";
  ASSERT_TRUE(app->RunFrame());
  EXPECT_EQ(seen.ups[static_cast<int>(KeyCode::Escape)], 2)
      << "a key's release counts in one frame only";
}

TEST_F(SdlAppTest, AFocusedFieldTakesTheKeys) {
  OpenApp(270, 480);
  MakeCamera(8.0f);
  Button* top = MakeTopButton();
  GameObject* go = top->gameObject();
  // The rectangle and image stay, so the field takes the button's place on screen. The object was
  // fetched first because top is no longer valid after this.
  DestroyImmediate(top);
  auto* field = go->AddComponent<InputField>();
  Seen seen;
  Watch(seen);

  Click(135, 60);
  ASSERT_TRUE(app->RunFrame());
  ASSERT_TRUE(field->isFocused());
  // The order of the queue matters: "ab", then "c" gives "abc", Left puts the caret before the c,
  // and Backspace removes the b, leaving "ac".
  Type("ab");
  Press(SDLK_SPACE);  // arrives as text on a real keyboard; here it must not reach the game
  Type("c");
  Press(SDLK_LEFT);
  Press(SDLK_BACKSPACE);
  ASSERT_TRUE(app->RunFrame());
  EXPECT_EQ(field->text, "ac");
  // Return ends the editing and, like the keys before it, must not show up in Seen.
  Press(SDLK_RETURN);
  ASSERT_TRUE(app->RunFrame());
  EXPECT_FALSE(field->isFocused());
  for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k) {
    EXPECT_EQ(seen.downs[k], 0) << "key " << k << " went to the field, not the game";
    EXPECT_EQ(seen.ups[k], 0) << "key " << k;
  }
}

TEST_F(SdlAppTest, AScriptTapsShootsAndQuitsAtItsFrames) {
  std::filesystem::path shot = assets / "shots" / "five.png";
  std::filesystem::path script = assets / "run.txt";
  std::ofstream(script) << "# tap the button, take a picture, leave\n"
                        << "at 8 quit\n"
                        << "\n"
                        << "at 3 tap @HUD/top   # the top half\n"
                        << "at 4 key enter\n"
                        << "at 4 pad b\n"
                        << "at 5 shot " << shot.string() << "\n";
  SdlApp::Options o;
  o.scriptPath = script.string();
  OpenApp(270, 480, o);
  MakeCamera(8.0f);
  int64_t clickedIn = -1;
  MakeTopButton()->AddListener([&] { clickedIn = eng.frameCount(); });
  Seen seen;
  Watch(seen);
  // The script's pad is a gamepad SDL knows: its button comes as SDL's controller event.
  int padDowns = 0;
  auto countPad = [](void* count, SDL_Event* e) {
    if (e->type == SDL_CONTROLLERBUTTONDOWN) ++*static_cast<int*>(count);
    return 0;
  };
  SDL_AddEventWatch(countPad, &padDowns);

  EXPECT_EQ(app->Run(eng), 0);
  SDL_DelEventWatch(countPad, &padDowns);
  EXPECT_EQ(padDowns, 1);
  EXPECT_EQ(eng.frameCount(), 8);
  EXPECT_EQ(clickedIn, 3) << "an input at frame 3 is handled by the frame that follows it";
  EXPECT_EQ(seen.downs[static_cast<int>(KeyCode::Return)], 1) << "keys come as the keyboard's";
  EXPECT_EQ(seen.ups[static_cast<int>(KeyCode::Escape)], 1) << "pad b is the back key";

  platform::sdl::SurfacePtr png(IMG_Load(shot.string().c_str()));
  ASSERT_TRUE(png) << IMG_GetError();
  EXPECT_EQ(png->w, 270);
  EXPECT_EQ(png->h, 480);
  platform::sdl::SurfacePtr rgba(SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_RGBA32, 0));
  ASSERT_TRUE(rgba);
  const auto* row = static_cast<const Uint8*>(rgba->pixels) + 400 * rgba->pitch;
  EXPECT_TRUE(Near({row[135 * 4], row[135 * 4 + 1], row[135 * 4 + 2], 255}, kCameraBlue))
      << "the bottom half shows the camera colour";

  // A script that cannot be used stops the run before it starts.
  app.reset();
  std::ofstream(script) << "at 3 jump\n";
  OpenApp(270, 480, o);
  EXPECT_EQ(app->Run(eng), 2);
}

// `type` arrives as key presses with their text, `paste` through the clipboard and Ctrl+V, both
// into the focused field only, and neither reaches the game.
TEST_F(SdlAppTest, AScriptTypesAndPastesIntoTheFocusedField) {
  InputField* field = OpenWithField("type.txt",
                                    "at 2 type early\n"  // no field has the focus yet: dropped
                                    "at 3 tap @HUD/top\n"
                                    "at 3 type me@mail\n"
                                    "at 4 key backspace\n"
                                    "at 5 paste l.com and more\n"
                                    "at 7 quit\n");
  field->characterLimit = 14;
  Seen seen;
  Watch(seen);

  EXPECT_EQ(app->Run(eng), 0);
  EXPECT_EQ(field->text, "me@mail.com an") << "typed, one taken back, pasted up to the limit";
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(seen.downs[static_cast<int>(KeyCode::Space)], 0) << "the typed space reached the game";
  char* clip = SDL_GetClipboardText();
  EXPECT_STREQ(clip, "l.com and more");
  SDL_free(clip);
}

// Return in the field being edited submits it; the key reaches neither the game nor the focus.
TEST_F(SdlAppTest, ReturnSubmitsTheFieldBeingEdited) {
  InputField* field = OpenWithField("submit.txt",
                                    "at 3 tap @HUD/top\n"
                                    "at 3 type me@mail.com\n"
                                    "at 5 key enter\n"
                                    "at 7 quit\n");
  std::vector<std::string> submitted;
  field->onSubmit.AddListener([&](const std::string& t) { submitted.push_back(t); });
  Seen seen;
  Watch(seen);

  EXPECT_EQ(app->Run(eng), 0);
  EXPECT_EQ(submitted, (std::vector<std::string>{"me@mail.com"}));
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(seen.downs[static_cast<int>(KeyCode::Return)], 0) << "the Return reached the game";
}

// A named target that is not there, or not only once, stops the run where it is played.
TEST_F(SdlAppTest, AScriptStopsOnANameItCannotTapAndSaysWhatItFound) {
  struct Case {
    const char* line;
    const char* said;  // in the error line
  };
  // The cases cover no match, two matches, an inactive object and one hidden under another. The
  // second uses down, which looks up names as tap does.
  const Case cases[] = {
      {"at 2 tap @Nothing here", "no object \"Nothing here\" that a tap can reach"},
      {"at 2 down @Label",
       "\"Label\" matches 2 objects a tap can reach: HUD/top/Label, "
       "HUD/bottom/Label"},
      {"at 2 tap @hidden", "HUD/hidden (inactive)"},
      {"at 2 tap @covered", "HUD/covered (under HUD/lid)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::filesystem::path script = assets / "named.txt";
    std::ofstream(script) << "at 1 key space\n" << c.line << "\nat 9 quit\n";
    SdlApp::Options o;
    o.scriptPath = script.string();
    OpenApp(270, 480, o);
    MakeCamera(8.0f);
    Button* top = MakeTopButton();
    GameObject* hud = top->gameObject()->ParentObject();
    MakeRect("Label", top->gameObject(), {}, {100.0f, 100.0f});
    MakeRect("Label", MakeRect("bottom", hud, {0.0f, -400.0f}, {300.0f, 300.0f}), {},
             {100.0f, 100.0f});
    MakeRect("hidden", hud, {}, {100.0f, 100.0f})->SetActive(false);
    MakeImage("covered", hud, {0.0f, -700.0f}, {200.0f, 200.0f}, kYellow)
        ->gameObject()
        ->AddComponent<Button>();
    // Made after "covered", at the same centre and 50 units wider on each side, so it hides that
    // button completely. It has no Button of its own and still blocks the tap.
    MakeImage("lid", hud, {0.0f, -700.0f}, {300.0f, 300.0f}, kGreen);
    LogCapture lines;
    // The engine keeps counting across the cases, so the frames of this run are measured from
    // here.
    int64_t before = eng.frameCount();

    EXPECT_EQ(app->Run(eng), 2);
    EXPECT_EQ(eng.frameCount() - before, 2) << "stopped before the frame the action was for";
    std::string errors;
    for (const LogLine& l : lines.Lines())
      if (l.level == LogLevel::Error) errors += l.text + "\n";
    EXPECT_NE(errors.find("Script " + script.string() + ", line 2: "), std::string::npos) << errors;
    EXPECT_NE(errors.find(c.said), std::string::npos) << errors;
    // Each case builds the same scene again. Objects left from the last one would add more matches
    // for "Label" and change the error text.
    app.reset();
    for (GameObject* root : eng.ActiveScene().RootObjects())
      DestroyImmediate(root);
  }
}

// At rest the window keeps the picture it shows: nothing is drawn or presented while the fixed
// frames go on, and each kind of change is drawn and presented in the display frame it happens in.
TEST_F(SdlAppTest, APictureAtRestIsKeptAndAnyChangeIsPresentedInItsFrame) {
  SdlApp::Options o;
  o.skipUnchanged = true;
  o.restRedrawSeconds = 1e9;  // a resting picture is not drawn again on the clock here
  OpenApp(270, 480, o);
  MakeCamera(8.0f);
  Button* top = MakeTopButton();
  GameObject* hud = top->gameObject()->ParentObject();
  Image* box = MakeImage("box", hud, {0.0f, -100.0f}, {60.0f, 60.0f}, Color::White());
  auto* group = box->gameObject()->AddComponent<FadeGroup>();
  auto* label = MakeRect("label", hud, {0.0f, -180.0f}, {200.0f, 40.0f})->AddComponent<TextLabel>();
  label->text = "ONE";
  SpriteRenderer* sprite = MakeSprite("red", {0.0f, -2.0f}, 0);

  auto atRest = [&](const char* after) {
    // Settling takes kSettleFrames drawn frames after the last move (the tween's end).
    for (int i = 0; i < 2 * SdlApp::kSettleFrames; ++i)
      ASSERT_TRUE(app->RunFrame());
    const int64_t presents = app->presents(), ticks = app->ticks(), kept = app->keptFrames();
    for (int i = 0; i < 5; ++i)
      ASSERT_TRUE(app->RunFrame());
    EXPECT_EQ(app->presents(), presents) << "nothing changed after " << after;
    EXPECT_EQ(app->keptFrames(), kept + 5) << after;
    EXPECT_EQ(app->ticks(), ticks + 5) << "the fixed frames run all the same, after " << after;
  };
  auto mouse = [](Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 135;
    e.button.y = 60;  // on the top button
    SDL_PushEvent(&e);
  };
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"a press on the button", [&] { mouse(SDL_MOUSEBUTTONDOWN); }},
      {"its release", [&] { mouse(SDL_MOUSEBUTTONUP); }},
      {"a new text", [&] { label->text = "TWO"; }},
      {"a colour", [&] { box->color = Color::FromBytes(200, 30, 30); }},
      {"a fade", [&] { group->alpha = 0.5f; }},
      {"a tween", [&] { DOMoveY(sprite->transform(), 2.0f, 0.2f); }},
      {"an object gone", [&] { box->gameObject()->SetActive(false); }},
      {"a window resize", [&] { app->SetWindowSize(300, 480); }},
  };
  atRest("the first frames");
  for (const Change& c : changes) {
    c.apply();
    const int64_t presents = app->presents();
    ASSERT_TRUE(app->RunFrame());
    EXPECT_EQ(app->presents(), presents + 1) << c.what << " is presented in its frame";
    if (std::string(c.what) == "a tween") {
      // A tween goes on moving: every frame of it is presented.
      for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(app->RunFrame());
      EXPECT_EQ(app->presents(), presents + 6) << "each frame of the tween";
    }
    atRest(c.what);
  }
}

TEST(SdlGameRect, WiderThanThreeToFourIsBoxedInTheMiddle) {
  using platform::sdl::GameRect;
  auto is = [](SDL_Rect r, int x, int y, int w, int h) {
    return r.x == x && r.y == y && r.w == w && r.h == h;
  };
  EXPECT_TRUE(is(GameRect(540, 960), 0, 0, 540, 960));
  EXPECT_TRUE(is(GameRect(720, 960), 0, 0, 720, 960)) << "exactly 3:4 fills the area";
  // 720 * 3 / 4 = 540 wide, and (1280 - 540) / 2 = 370 on each side.
  EXPECT_TRUE(is(GameRect(1280, 720), 370, 0, 540, 720));
  // The spare width is 900 - 525 = 375; half of it, 187.5, is rounded down.
  EXPECT_TRUE(is(GameRect(900, 700), 187, 0, 525, 700));
}

TEST_F(SdlAppTest, TapsOnTheBarsOfAWideWindowAreDropped) {
  OpenApp(1280, 720);  // the game is x 370 to 910
  MakeCamera(8.0f);
  Button* button = MakeTopButton();
  int clicks = 0;
  button->AddListener([&] { ++clicks; });
  Seen seen;
  Watch(seen);

  // The first two are at the button's height, so moving them to the nearest game pixel instead of
  // dropping them would click it. The second is just 5 points outside.
  Click(100, 100);
  Click(365, 100);
  Click(1000, 600);
  ASSERT_TRUE(app->RunFrame());
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(seen.presses.empty()) << "bars are not the game's";

  Click(374, 100);  // the game's left edge, top half
  ASSERT_TRUE(app->RunFrame());
  EXPECT_EQ(clicks, 1);
  Click(905, 600);
  ASSERT_TRUE(app->RunFrame());
  ASSERT_EQ(seen.presses.size(), 2u);
  EXPECT_FALSE(seen.presses[1].onUI);
  EXPECT_NEAR(seen.presses[1].position.x, 905.5f - 370.0f, 1e-3f) << "from the game's left edge";

  // Pressed on the game, released over a bar: the button lets go without a click.
  SDL_Event e{};
  // Press and release go in separate frames here, unlike in Click, so that the held state can be
  // checked in between.
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 640;
  e.button.y = 100;
  SDL_PushEvent(&e);
  ASSERT_TRUE(app->RunFrame());
  EXPECT_TRUE(button->pressed);
  e.type = SDL_MOUSEBUTTONUP;
  // The event is reused with its button and y unchanged. A release over a bar must still reach the
  // UI, though a press there is dropped.
  e.button.x = 100;
  SDL_PushEvent(&e);
  ASSERT_TRUE(app->RunFrame());
  EXPECT_FALSE(button->pressed);
  EXPECT_EQ(clicks, 1);
}

TEST(SdlDisplay, NoDisplaySaysHowToGetOne) {
  const char* old = std::getenv("SDL_VIDEODRIVER");
  // A copy, because setenv may invalidate the text that getenv returned. Below, old is used just
  // to tell an unset variable from an empty one.
  std::string saved = old ? old : "";
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  auto problem = platform::sdl::DisplayProblem();
  ASSERT_TRUE(problem);
  EXPECT_NE(problem->find("--headless"), std::string::npos) << *problem;
  EXPECT_NE(problem->find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << *problem;

  // Asking for the invisible display on purpose is not a problem.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  EXPECT_FALSE(platform::sdl::DisplayProblem());
  if (old)
    setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
