/*
 * Checks how keys are shared between the UI and the game. Screens and panels declare focus scopes,
 * the scope on top owns the focus and the keys, and a probe component records each key event that
 * the UI leaves over. An empty probe therefore means that the UI took both the press and its
 * release. A scope that has just come on top ignores Space and Return for a short time, so tests
 * that press a control let it settle first. Some tests send keys through whole frames, others call
 * the focus object directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/UITestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"

using namespace engine;
using namespace engine::uitest;

namespace {

// What the game's code sees of the keys: the presses and releases the UI left to it.
class KeyProbe : public Component {
 public:
  std::vector<std::string> seen;
  // Asks only for key events the UI has not taken, once a frame. A press and its release fall in
  // separate frames, so they are recorded in the order they happened.
  void Update() override {
    const std::pair<KeyCode, const char*> keys[] = {{KeyCode::Space, "space"},
                                                    {KeyCode::Return, "return"},
                                                    {KeyCode::Escape, "escape"},
                                                    {KeyCode::Up, "up"},
                                                    {KeyCode::Tab, "tab"}};
    for (auto [key, name] : keys) {
      if (Input::GetKeyDownOffUI(key)) seen.push_back(std::string(name) + " down");
      if (Input::GetKeyUpOffUI(key)) seen.push_back(std::string(name) + " up");
    }
  }
};

class UIFocusTest : public UIFixture {
 protected:
  // Each test gets a new fixture, so the canvas and the probe start fresh and the probe's list is
  // empty.
  void SetUp() override {
    hud = MakeCanvas("hud")->gameObject();
    probe = GameObject::Create("probe")->AddComponent<KeyProbe>();
  }
  // One frame with the key going down, one with it coming up.
  void Press(KeyCode key) { headless.PressKey(key); }
  // Frames until a scope that came on top takes presses.
  void Settle() { engine.RunSeconds(UIFocus::kSettleSeconds + 0.05); }
  Component* focused() { return UIFocus::Get().Focused(); }
  std::string focusedName() {
    // Nothing focused gives an empty name, so a comparison fails with a readable message instead
    // of reading through null.
    Component* c = focused();
    return c ? c->gameObject()->name() : "";
  }

  GameObject* hud = nullptr;
  KeyProbe* probe = nullptr;
};

TEST_F(UIFocusTest, TheScopeOnTopHasTheFocusFromItsPrimaryAndGetsItBackWhenUncovered) {
  Button* a = MakeButton("A", hud, {200.0f, 100.0f}, {0.0f, 300.0f});
  Button* b = MakeButton("B", hud, {200.0f, 100.0f}, {0.0f, 0.0f});
  Button* c = MakeButton("C", hud, {200.0f, 100.0f}, {0.0f, -300.0f});
  FocusScope::DeclareScreen(hud, b);
  GameObject* panel = MakeRect("Panel", hud, {800.0f, 800.0f})->gameObject();
  Button* x = MakeButton("X", panel, {200.0f, 100.0f}, {0.0f, 100.0f});
  Button* y = MakeButton("Y", panel, {200.0f, 100.0f}, {0.0f, -100.0f});
  FocusScope::DeclarePanel(panel, y, nullptr);
  // Declared but hidden, so the screen is still the scope on top when the first checks run.
  panel->SetActive(false);

  EXPECT_EQ(focused(), b) << "the primary control";
  EXPECT_EQ(UIFocus::Get().Controls(), (std::vector<Component*>{a, b, c}));
  // Moves the focus off the primary, so that the return to the screen later can be told apart from
  // a fresh start at B.
  ASSERT_TRUE(UIFocus::Get().SetFocus(c));
  EXPECT_FALSE(UIFocus::Get().SetFocus(x)) << "not a control of the scope on top";

  panel->SetActive(true);
  EXPECT_EQ(focused(), y);
  EXPECT_EQ(UIFocus::Get().Controls(), (std::vector<Component*>{x, y})) << "only the panel's";
  // Likewise moves off the panel's primary. The panel forgets this when it closes, while the
  // screen keeps its C.
  ASSERT_TRUE(UIFocus::Get().SetFocus(x));

  panel->SetActive(false);
  EXPECT_EQ(focused(), c) << "the screen's focus from before the panel";
  panel->SetActive(true);
  EXPECT_EQ(focused(), y) << "a panel opened again starts from its primary";

  // A control that stops being interactable loses the focus to the primary.
  y->interactable = false;
  EXPECT_EQ(focused(), x) << "the first control when the primary cannot take it";
}

// Puts the focus on `from`, presses `key` and expects it on `to`; equal names mean that the focus
// stays.
struct MoveCase {
  const char* from;
  KeyCode key;
  const char* to;
};

TEST_F(UIFocusTest, DirectionKeysGoToTheNearestControlThatWayAndTabGoesRound) {
  // TL  T  TR
  // L   C  R
  //     B
  const std::pair<const char*, Vector2> grid[] = {{"TL", {-300.0f, 300.0f}}, {"T", {0.0f, 300.0f}},
                                                  {"TR", {300.0f, 300.0f}},  {"L", {-300.0f, 0.0f}},
                                                  {"C", {0.0f, 0.0f}},       {"R", {300.0f, 0.0f}},
                                                  {"B", {0.0f, -300.0f}}};
  for (auto [name, at] : grid)
    MakeButton(name, hud, {150.0f, 100.0f}, at);
  // No primary is needed, since each case sets the focus itself.
  FocusScope::DeclareScreen(hud, nullptr);
  UIFocus& focus = UIFocus::Get();
  // With the ring hidden the first direction key would only show it; shown beforehand, each key
  // moves at once.
  focus.ShowRing();

  // From T, Left picks TL, which is level with it, over L, which is as far left but also 300 down.
  // From B, Right picks R, 300 up, over TR, 600 up. Tab follows reading order, TL T TR L C R B,
  // and wraps at both ends.
  const MoveCase cases[] = {
      {"C", KeyCode::Up, "T"},    {"C", KeyCode::Down, "B"},
      {"C", KeyCode::Left, "L"},  {"C", KeyCode::Right, "R"},
      {"T", KeyCode::Left, "TL"}, {"B", KeyCode::Right, "R"},      // straight ahead beats the side
      {"L", KeyCode::Up, "TL"},   {"TR", KeyCode::Right, "TR"},    // nothing that way: it stays
      {"B", KeyCode::Tab, "TL"},  {"TL", KeyCode::ShiftTab, "B"},  // round the ends
      {"T", KeyCode::Tab, "TR"},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
    ASSERT_TRUE(focus.SetFocus(GameObject::Find(c.from)->GetComponent<Button>()));
    // The key counts as taken even when there is no control that way and the focus stays where it
    // is.
    EXPECT_TRUE(focus.KeyDown(c.key));
    EXPECT_EQ(focusedName(), c.to);
  }
}

TEST_F(UIFocusTest, TheRingShowsOnTheFirstKeyWithoutMovingAndHidesOnThePointer) {
  Button* top = MakeButton("Top", hud, {200.0f, 100.0f}, {0.0f, 300.0f});
  Button* bottom = MakeButton("Bottom", hud, {200.0f, 100.0f}, {0.0f, -300.0f});
  FocusScope::DeclareScreen(hud, top);
  UIFocus& focus = UIFocus::Get();
  EXPECT_FALSE(focus.ringVisible());
  Press(KeyCode::Down);
  EXPECT_TRUE(focus.ringVisible());
  EXPECT_EQ(focused(), top) << "the first key only shows where the focus is";
  Press(KeyCode::Down);
  EXPECT_EQ(focused(), bottom);
  // The point lies on neither button: any pointer press hides the ring.
  Input::ReportPointerDown({5.0f, 5.0f});
  EXPECT_FALSE(focus.ringVisible());
  EXPECT_TRUE(probe->seen.empty()) << "the focus took both presses and their releases";
}

TEST_F(UIFocusTest, SpaceAndReturnPressTheFocusedControlAndNeitherThrows) {
  Button* play = MakeButton("Play", hud, {200.0f, 100.0f}, {0.0f, 300.0f});
  GameObject* sw = MakeRect("Switch", hud, {200.0f, 100.0f}, {0.0f, -300.0f})->gameObject();
  auto* toggle = sw->AddComponent<Toggle>();
  int clicks = 0;
  play->AddListener([&clicks] { ++clicks; });
  FocusScope::DeclareScreen(hud, play);

  // Without this wait the screen would still be too new to take the press.
  Settle();
  // Space acts at once although no key has shown the ring yet; unlike a direction key, it does not
  // spend its first press on that.
  Press(KeyCode::Space);
  EXPECT_EQ(clicks, 1);
  ASSERT_TRUE(UIFocus::Get().SetFocus(toggle));
  Press(KeyCode::Return);
  EXPECT_TRUE(toggle->isOn());
  // Return went to the toggle alone, so the button's count has not moved.
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(probe->seen.empty()) << testing::PrintToString(probe->seen);
}

TEST_F(UIFocusTest, APanelJustUpTakesNoPressUntilItHasSettled) {
  Button* play = MakeButton("Play", hud, {200.0f, 100.0f}, {0.0f, 300.0f});
  FocusScope::DeclareScreen(hud, play);
  GameObject* offer = MakeRect("Offer", hud, {800.0f, 800.0f})->gameObject();
  Button* watch = MakeButton("Watch", offer, {200.0f, 100.0f});
  FocusScope::DeclarePanel(offer, watch, nullptr);
  // Hidden during the wait below, so only the screen settles; the panel's own waiting time starts
  // when it is shown.
  offer->SetActive(false);
  int watched = 0, played = 0;
  watch->AddListener([&watched] { ++watched; });
  play->AddListener([&played] { ++played; });
  Settle();

  // The throw key hammered on as the offer comes up.
  offer->SetActive(true);
  double up = engine.unscaledTime();
  // Each press takes two frames, about 0.033 s, so stopping 0.05 s early keeps even the last one
  // inside the waiting time.
  while (engine.unscaledTime() - up < UIFocus::kSettleSeconds - 0.05)
    Press(KeyCode::Space);
  // A press in this time is swallowed: it reaches neither the panel, nor the screen under it, nor
  // the game.
  EXPECT_EQ(watched, 0);
  EXPECT_EQ(played, 0);
  EXPECT_TRUE(probe->seen.empty()) << "nor are they throws";
  Settle();
  Press(KeyCode::Space);
  EXPECT_EQ(watched, 1);
}

TEST_F(UIFocusTest, WithoutAScopeEveryKeyIsTheGames) {
  MakeButton("Shop", hud, {200.0f, 100.0f});  // a control, but no screen declared
  for (KeyCode key : {KeyCode::Space, KeyCode::Escape, KeyCode::Up})
    Press(key);
  // Each key arrives as a full pair of press and release.
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"space down", "space up", "escape down",
                                                   "escape up", "up down", "up up"}));
  // The button exists, but without a scope nothing can hold the focus.
  EXPECT_EQ(focused(), nullptr);
}

TEST_F(UIFocusTest, TheReleaseOfATakenPressIsTakenEvenWhenThePressClosedThePanel) {
  GameObject* panel = MakeRect("Panel", hud, {800.0f, 800.0f})->gameObject();
  Button* ok = MakeButton("Ok", panel, {200.0f, 100.0f});
  ok->AddListener([panel] { panel->SetActive(false); });
  FocusScope::DeclarePanel(panel, ok, ok);
  Settle();
  // Press and release are sent apart so that the state between them can be checked: the press has
  // already closed the panel and no scope is left.
  headless.KeyDown(KeyCode::Return);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(UIFocus::Get().TopScope(), nullptr);
  // The release belongs to whoever took the press. Left to the game, it would appear there as a
  // release without a press.
  headless.KeyUp(KeyCode::Return);
  EXPECT_TRUE(probe->seen.empty()) << testing::PrintToString(probe->seen);
  Press(KeyCode::Return);
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"return down", "return up"}))
      << "with the panel gone the next press is the game's";
}

// One way of setting up a scope and what the back key must then do. `screen` chooses a screen over
// a panel; the two flags after it add a button to click or an action to call.
struct BackCase {
  const char* name;
  bool screen;
  bool backButton;
  bool onBack;
  int closes;       // clicks of the back button or calls of onBack
  bool gameSeesIt;  // the back key reaches the game (the exit prompt)
};

// Googletest finds this by argument lookup and prints the case's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const BackCase& c, std::ostream* out) {
  *out << c.name;
}

// Adds a parameter to the focus fixture, so each case runs as a test of its own with a fresh
// canvas and probe.
class UIFocusBackTest : public UIFocusTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(UIFocusBackTest, TheBackKeyClosesThePanelOnTopAndOnlyAScreenLeavesItToTheGame) {
  const BackCase& c = GetParam();
  GameObject* root = MakeRect("Root", hud, {800.0f, 800.0f})->gameObject();
  Button* close = MakeButton("Close", root, {200.0f, 100.0f});
  int closes = 0;
  // The same counter serves the button and the action, so a count of 1 also shows that only one of
  // them ran.
  close->AddListener([&closes] { ++closes; });
  // The button is the primary control in each case. A panel with nothing to close must still count
  // 0, so the back key does not simply press what has the focus.
  FocusScope* scope = c.screen ? FocusScope::DeclareScreen(root, close)
                               : FocusScope::DeclarePanel(root, close, nullptr);
  if (c.backButton) scope->backButton = close;
  if (c.onBack) scope->onBack = [&closes] { ++closes; };

  // Sent without waiting for the scope to settle: the back key has to work at once, unlike Space
  // and Return.
  Press(KeyCode::Escape);
  EXPECT_EQ(closes, c.closes);
  // A panel keeps the key from the game even when it has nothing to close; a screen does so only
  // if it has a back action.
  EXPECT_EQ(!probe->seen.empty(), c.gameSeesIt) << testing::PrintToString(probe->seen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UIFocusBackTest,
    ::testing::Values(BackCase{"PanelWithItsCloseButton", false, true, false, 1, false},
                      BackCase{"PanelWithACloseAction", false, false, true, 1, false},
                      BackCase{"PanelWithNothingToClose", false, false, false, 0, false},
                      BackCase{"Screen", true, false, false, 0, true},
                      BackCase{"ScreenWithABackAction", true, false, true, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The scope on top is the one drawn last: the highest sortingOrder (a nested canvas's own, if
// it has one), then the later root canvas, then the later place in the hierarchy; inactive and
// see-through subtrees hold no scope.
TEST_F(UIFocusTest, TheScopeOnTopIsTheOneDrawnLast) {
  // The builders are stored as functions and run one at a time, so a case sees only its own
  // objects.
  struct Case {
    const char* name;
    std::function<void()> build;  // declares scopes on objects named for them
    const char* top;              // the name of the scope's object on top, "" none
  };
  // Makes a panel with a scope and returns its object, so that calls can be nested to put one
  // panel inside another. The scope needs no controls here, since only its place in the drawing
  // order counts.
  auto panel = [this](GameObject* parent, const char* name) {
    GameObject* go = MakeRect(name, parent, {100.0f, 100.0f})->gameObject();
    FocusScope::DeclarePanel(go, nullptr, nullptr);
    return go;
  };
  const Case cases[] = {
      {"higher order wins over a later root",
       [&] {
         // The higher order is built first, so a rule that looked only at the later root would
         // pick the wrong panel.
         panel(MakeCanvas("front", 5)->gameObject(), "front panel");
         panel(MakeCanvas("back", 1)->gameObject(), "back panel");
       },
       "front panel"},
      {"equal orders: the later root",
       [&] {
         panel(MakeCanvas("first", 2)->gameObject(), "first panel");
         panel(MakeCanvas("second", 2)->gameObject(), "second panel");
       },
       "second panel"},
      {"a later sibling wins over an earlier one's child",
       [&] {
         // Drawing runs a, a child, b: a whole subtree comes before the next sibling, however deep
         // it goes.
         GameObject* a = panel(hud, "a");
         panel(a, "a child");
         panel(hud, "b");
       },
       "b"},
      {"a child is drawn over its parent", [&] { panel(panel(hud, "parent"), "child"); }, "child"},
      {"a nested canvas's order lifts an earlier subtree",
       [&] {
         GameObject* raised = MakeRect("raised", hud, {100.0f, 100.0f})->gameObject();
         // The plain panel is the later sibling and would win without this order.
         raised->AddComponent<Canvas>()->sortingOrder = 9;
         panel(raised, "raised panel");
         panel(hud, "plain panel");
       },
       "raised panel"},
      {"inactive and see-through subtrees hold no scope",
       [&] {
         panel(hud, "shown");
         // Being the later sibling, it would be on top if it were active.
         panel(hud, "hidden")->SetActive(false);
         GameObject* glass = MakeRect("glass", hud, {100.0f, 100.0f})->gameObject();
         // Set on the parent, so the panel below it is ruled out through its ancestor and not by
         // its own state.
         glass->AddComponent<FadeGroup>()->blocksRaycasts = false;
         panel(glass, "behind glass");
       },
       "shown"},
      {"a disabled scope is passed over",
       [&] {
         panel(hud, "on");
         panel(hud, "off")->GetComponent<FocusScope>()->SetEnabled(false);
       },
       "on"},
      {"no scope", [] {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* root = MakeRect("case", hud, {800.0f, 800.0f})->gameObject();
    GameObject* oldHud = hud;
    // The builders read `hud` when they are called, so this swap hangs their panels under the root
    // of this case.
    hud = root;
    c.build();
    engine.Tick();
    FocusScope* top = UIFocus::Get().TopScope();
    EXPECT_EQ(top ? top->gameObject()->name() : "", c.top);
    // Restored before the clean-up, which spares only the canvas on `hud`; with the swap still in
    // place the fixture's own canvas would be destroyed.
    hud = oldHud;
    // Every canvas and panel of the case goes, so the next case starts clean.
    for (Canvas* canvas : engine.FindObjectsOfType<Canvas>(true))
      if (canvas->gameObject() != hud) Destroy(canvas->gameObject());
    // The root holds no canvas itself, so the loop above does not reach it or the plain panels
    // under it.
    Destroy(root);
    engine.Tick();
  }
}
