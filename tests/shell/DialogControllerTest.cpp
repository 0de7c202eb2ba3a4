// The dialog framework: the show policies, the stack, the overlay, closing with and without a hide
// animation, and the faults it must not have (a dialog that cannot close, a destroyed dialog shown
// again, a copy left behind by a failed YesNo dialog).
#include "shell/DialogController.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/tween/Animator.h"
#include "engine/ui/UI.h"
#include "shell/DialogOverlay.h"
#include "shell/YesNoDialog.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

// Used both as the clip length the dialog is given and in the animator's hide transition, so the
// two agree on when the fade is over.
constexpr float kHideSeconds = 0.2f;

// Dialog kinds of the fixture: Ok fades out before it goes, Pause has no hide animation,
// QuitGame's animation starts away from "Idle", YesNo is a YesNoDialog, Win holds no Dialog.
class DialogFixture : public testsupport::EngineTest {
 public:
  DialogFixture() {
    GameObject* go = GameObject::Create("DialogController");
    controller = go->AddComponent<DialogController>();
    // The value of a DialogType is its index here, so each kind filled in below must be under 8.
    // Slots left alone hold no template.
    controller->baseDialogs.resize(8);
    controller->baseDialogs[static_cast<size_t>(DialogType::Ok)] = Kind<Dialog>(true, "Idle");
    controller->baseDialogs[static_cast<size_t>(DialogType::Pause)] = Kind<Dialog>(false, "Idle");
    controller->baseDialogs[static_cast<size_t>(DialogType::QuitGame)] =
        Kind<Dialog>(true, "Elsewhere");
    controller->baseDialogs[static_cast<size_t>(DialogType::YesNo)] =
        Kind<YesNoDialog>(true, "Idle");
    controller->baseDialogs[static_cast<size_t>(DialogType::Win)] = {"NotADialog",
                                                                     [](GameObject&) {}};
    GameObject* dim = GameObject::Create("Overlay");
    overlay = dim->AddComponent<Image>();
    // Off at the start, so an overlay seen on later was turned on by a dialog.
    overlay->SetEnabled(false);
    dim->AddComponent<DialogOverlay>();
    controller->onDialogsClosed.AddListener([this] { ++closedCalls; });
    engine.Tick();
  }

  // Makes a dialog of `type` named `label` and shows it under `option`.
  void Show(const std::string& label, DialogType type, DialogShow option) {
    // GetDialog makes a new copy from the template. It is renamed so that Stack() can print it,
    // and kept as a Ref so that a test can see when it is destroyed.
    Dialog* d = controller->GetDialog(type);
    ASSERT_TRUE(d);
    d->gameObject()->SetName(label);
    dialogs[label] = d;
    // Attached before the dialog is shown, so its first animation is counted too. Only entering
    // "Shown" counts, so an animation cut short leaves no trace.
    if (auto* anim = d->gameObject()->GetComponent<Animator>())
      anim->onStateEntered = [this, label](const std::string& state) {
        if (state == "Shown") ++shown[label];
      };
    controller->ShowDialog(d, option);
  }
  void Close(const std::string& label) {
    // A second Close on a dialog that is still fading passes this check, because its object exists
    // until the fade ends.
    ASSERT_TRUE(dialogs[label]) << label << " is gone";
    dialogs[label]->Close();
  }
  void Back() { headless.PressKey(KeyCode::Escape); }
  // Longer than the 0.1 s show and the 0.2 s hide together, so a closing dialog and the one that
  // returns after it both come to rest.
  void Settle() { headless.RunSeconds(0.5); }

  // Labels, in label order, of the dialogs that pass `test`.
  std::string Labels(const std::function<bool(Dialog*)>& test) {
    // The test is also called with null for dialogs already destroyed, so it must check for that.
    // The map keeps the labels sorted, which makes the result comparable as text.
    std::string out;
    for (auto& [label, ref] : dialogs)
      if (test(ref.Get())) out += (out.empty() ? "" : " ") + label;
    return out;
  }
  // Lists the stack from the bottom up. A destroyed dialog still in it prints as "(gone)", so a
  // stale entry fails the comparison instead of being dereferenced.
  std::string Stack() {
    std::string out;
    for (auto& ref : controller->dialogs)
      out += (out.empty() ? "" : " ") + (ref ? ref->gameObject()->name() : std::string("(gone)"));
    return out;
  }
  // Joins label and count, as in "A2 B1" for A played twice and B once. A dialog whose animation
  // never reached the end has no entry.
  std::string Shown() {
    std::ostringstream out;
    for (auto& [label, n] : shown)
      out << (out.tellp() > 0 ? " " : "") << label << n;
    return out.str();
  }

  DialogController* controller = nullptr;
  Image* overlay = nullptr;
  std::map<std::string, Ref<Dialog>> dialogs;
  std::map<std::string, int> shown;  // times each dialog's show animation played to the end
  int closedCalls = 0;

 private:
  template <class D>
  static Template Kind(bool hideClip, std::string entry) {
    // The values are captured by copy because the template is run later, once for each dialog made
    // from it.
    return {"Dialog", [hideClip, entry](GameObject& root) {
              auto* d = root.AddComponent<D>();
              root.AddComponent<FadeGroup>()->alpha = 0.0f;
              auto* anim = root.AddComponent<Animator>();
              anim->states = {{"Idle", std::nullopt},
                              {"Opening", 0.0f},
                              {"Shown", 1.0f},
                              {"Hidden", 0.0f},
                              {"Elsewhere", std::nullopt}};
              // Showing runs Idle, Opening, Shown and back to Idle, from where a hidden dialog can
              // play it again. Only Idle reacts to "show", so a dialog that starts in "Elsewhere"
              // never reaches Shown. The hide row names no state to start from.
              anim->transitions = {{"", "Hidden", "hide", "", true, kHideSeconds},
                                   {"Idle", "Opening", "show", "", true, 0.0f},
                                   {"Opening", "Shown", "", "rest", true, 0.1f},
                                   {"Shown", "Idle", "", "rest", true, 0.0f}};
              // Both steps after Opening wait on this flag. Left true, it lets the show animation
              // run on without another trigger.
              anim->SetBool("rest", true);
              anim->entryState = entry;
              // A dialog without this clip has nothing to wait for and goes in the frame it is
              // closed.
              if (hideClip) d->hidingAnimation = Dialog::AnimationClip{"Hide", kHideSeconds};
            }};
  }
};

struct Case {
  const char* name;
  std::function<void(DialogFixture&)> act;
  // What holds once it has settled: the stack (bottom first), the current dialog, the dialogs
  // open and the ones whose objects still exist (label order), whether the overlay is on, how
  // often each show animation played, and how often the last dialog's closing was announced.
  const char* stack;
  const char* current;
  const char* open;
  const char* alive;
  bool overlayOn;
  const char* shown;
  int closedCalls;
};

// GoogleTest finds this by argument lookup and prints the case name in its reports; without it a
// failing case would be shown as raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

using K = DialogType;
using S = DialogShow;

const Case kCases[] = {
    {"OneDialogShowsItselfAndTheOverlay", [](DialogFixture& f) { f.Show("A", K::Ok, S::STACK); },
     "A", "A", "A", "A", true, "A1", 0},
    {"DontShowIfOthersShowingDestroysTheNewCopyAtOnce",
     [](DialogFixture& f) {
       f.Show("A", K::Ok, S::DONT_SHOW_IF_OTHERS_SHOWING);
       f.Show("B", K::Ok, S::DONT_SHOW_IF_OTHERS_SHOWING);
       // Checked before any frame runs: the refused copy must be gone when the call returns, not
       // at the end of the frame.
       EXPECT_FALSE(f.dialogs["B"]) << "B still exists right after ShowDialog";
     },
     "A", "A", "A", "A", true, "A1", 0},
    {"StackHidesTheCurrentOneAndBringsItBackWhenTheTopCloses",
     [](DialogFixture& f) {
       // A plays once, is hidden while B plays, and plays again when B closes, which gives "A2
       // B1".
       f.Show("A", K::Ok, S::STACK);
       f.Settle();
       f.Show("B", K::Ok, S::STACK);
       f.Settle();
       EXPECT_FALSE(f.dialogs["A"]->gameObject()->activeSelf()) << "A is not hidden under B";
       f.Close("B");
     },
     "A", "A", "A", "A", true, "A2 B1", 0},
    {"ReplaceCurrentClosesItShowsTheOneBelowAndThenTheNewOne",
     [](DialogFixture& f) {
       // Closing B brings A back for its second animation, and C then goes on top without hiding
       // it. Both therefore stay open, with the stack reading "A C".
       f.Show("A", K::Ok, S::STACK);
       f.Settle();
       f.Show("B", K::Ok, S::STACK);
       f.Settle();
       f.Show("C", K::Ok, S::REPLACE_CURRENT);
     },
     "A C", "C", "A C", "A C", true, "A2 B1 C1", 0},
    {"OverCurrentLeavesTheOneBelowShowing",
     [](DialogFixture& f) {
       // A is not hidden, so it has no reason to play again and its count stays at 1.
       f.Show("A", K::Ok, S::STACK);
       f.Settle();
       f.Show("B", K::Ok, S::OVER_CURRENT);
     },
     "A B", "B", "A B", "A B", true, "A1 B1", 0},
    {"OneBackPressClosesEveryDialogOverAnotherAndNoneComesBack",
     [](DialogFixture& f) {
       // One key press takes B and the A beneath it. A must not replay its animation in between,
       // and the end is announced once, not once per dialog.
       f.Show("A", K::Ok, S::STACK);
       f.Settle();
       f.Show("B", K::Ok, S::OVER_CURRENT);
       f.Settle();
       f.Back();
     },
     "", "", "", "", false, "A1 B1", 1},
    {"ClosingTheLastDialogTurnsTheOverlayOffOnce",
     [](DialogFixture& f) {
       f.Show("A", K::Ok, S::STACK);
       f.Settle();
       f.Close("A");
       // The second call comes while A is still fading, and must not announce the closing again.
       f.Close("A");
     },
     "", "", "", "", false, "A1", 1},
    {"CloseDialogOfAnotherKindDoesNothing",
     [](DialogFixture& f) {
       f.Show("A", K::Ok, S::STACK);
       f.Settle();
       // The kind must match the current dialog: A is an Ok dialog, so asking for Pause leaves it
       // open.
       f.controller->CloseDialog(K::Pause);
     },
     "A", "A", "A", "A", true, "A1", 0},
    {"CloseDialogOfTheCurrentKindClosesIt",
     [](DialogFixture& f) {
       f.Show("A", K::Pause, S::STACK);
       // Closed before a single frame has run, so the show animation never ends and the expected
       // count is empty.
       f.controller->CloseDialog(K::Pause);
     },
     "", "", "", "", false, "", 1},
    {"ADialogShownAwayFromIdleStillCloses",
     [](DialogFixture& f) {
       f.Show("A", K::QuitGame, S::STACK);
       // Counts as showing from the call on, even though its animator cannot leave "Elsewhere".
       // Closing must not depend on the show animation having played.
       EXPECT_TRUE(f.dialogs["A"]->IsShowing());
       f.Settle();
       f.Back();
     },
     "", "", "", "", false, "", 1},
};

// The fixture derives from a test class without parameters, so the parameter interface is added
// separately.
class DialogCases : public DialogFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(DialogCases, EndAsTheyShould) {
  const Case& c = GetParam();
  c.act(*this);
  // Several cases end on a close or a show, so the checks wait until every animation is over.
  Settle();
  EXPECT_EQ(Stack(), c.stack);
  EXPECT_EQ(controller->current ? controller->current->gameObject()->name() : "", c.current);
  // Open and existing are checked apart: a dialog that is fading out or hidden under another still
  // exists without showing.
  EXPECT_EQ(Labels([](Dialog* d) { return d && d->IsShowing(); }), c.open);
  EXPECT_EQ(Labels([](Dialog* d) { return d != nullptr; }), c.alive);
  EXPECT_EQ(overlay->enabled(), c.overlayOn);
  EXPECT_EQ(Shown(), c.shown);
  EXPECT_EQ(closedCalls, c.closedCalls);
}

INSTANTIATE_TEST_SUITE_P(Policies, DialogCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // GoogleTest accepts only letters, digits and underscores here, and
                           // each name once, so case names have to follow that.
                           return std::string(info.param.name);
                         });

TEST_F(DialogFixture, AHideAnimationKeepsTheDialogForItsLengthWithoutOneItGoesAtOnce) {
  // OVER_CURRENT keeps both on screen, so they can be closed in the same frame and compared.
  Show("Fades", DialogType::Ok, DialogShow::OVER_CURRENT);
  Show("Snaps", DialogType::Pause, DialogShow::OVER_CURRENT);
  Settle();
  Close("Fades");
  Close("Snaps");
  engine.Tick();
  EXPECT_FALSE(dialogs["Snaps"]) << "without a hide animation the dialog goes that frame";
  EXPECT_TRUE(dialogs["Fades"]);
  // One frame and 0.15 s make about 0.17 s, just short of the 0.2 s fade. The further 0.1 s below
  // brings it to about 0.27 s, past its end.
  headless.RunSeconds(kHideSeconds - 0.05);
  EXPECT_TRUE(dialogs["Fades"]) << "gone before its hide animation played";
  headless.RunSeconds(0.1);
  EXPECT_FALSE(dialogs["Fades"]);
}

TEST_F(DialogFixture, YesNoDialogSetsItsTextsAndCallsTheButtonsCallback) {
  // The fixture's own template has no labels, so this one adds the title and message that
  // ShowYesNoDialog fills in.
  controller->baseDialogs[static_cast<size_t>(DialogType::YesNo)] = {
      "YesNo", [](GameObject& root) {
        auto* d = root.AddComponent<YesNoDialog>();
        d->title = GameObject::Create("Title", &root.transform())->AddComponent<TextLabel>();
        d->message = GameObject::Create("Message", &root.transform())->AddComponent<TextLabel>();
      }};
  int yes = 0, no = 0;
  YesNoDialog* d = controller->ShowYesNoDialog(
      "Reset?", "All of it", [&] { ++yes; }, [&] { ++no; }, DialogShow::STACK);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->title->text, "Reset?");
  EXPECT_EQ(d->message->text, "All of it");
  d->OnYesClick();
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 0);
  // Read before another frame runs: this dialog has no hide animation, and a closed one of that
  // kind is gone after the next frame.
  EXPECT_FALSE(d->IsShowing());
  EXPECT_FALSE(controller->IsDialogShowing());
}

TEST_F(DialogFixture, FailuresLeaveNoCopyBehind) {
  LogCapture log;
  // The YesNo slot holds a plain dialog, a kind has no template, a template holds no Dialog.
  controller->baseDialogs[static_cast<size_t>(DialogType::YesNo)] =
      controller->baseDialogs[static_cast<size_t>(DialogType::Ok)];
  // A plain Dialog is no YesNoDialog, so the copy made from it must be destroyed and null
  // returned.
  EXPECT_EQ(controller->ShowYesNoDialog("t", "m", nullptr, nullptr, DialogShow::STACK), nullptr);
  controller->ShowDialog(static_cast<int>(DialogType::Shop));
  // Beyond the eight slots: an index outside the table is reported as an error, not read.
  controller->ShowDialog(99);
  EXPECT_EQ(controller->GetDialog(DialogType::Win), nullptr);
  // One error for each of the four calls above.
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 4);
  EXPECT_EQ(FindObjectOfType<Dialog>(true), nullptr);
  EXPECT_EQ(GameObject::Find("Dialog"), nullptr);
  // The Win template's object holds no Dialog, so the search by type would miss it and only its
  // name can show that it was left behind.
  EXPECT_EQ(GameObject::Find("NotADialog"), nullptr);
  EXPECT_FALSE(controller->IsDialogShowing());
  EXPECT_FALSE(overlay->enabled());
}

TEST_F(DialogFixture, ASceneLoadTurnsTheOverlayOff) {
  engine.RegisterScene("Next", [](Scene&) {});
  Show("A", DialogType::Ok, DialogShow::STACK);
  // Makes sure the overlay was on, since otherwise the check after the load would prove nothing.
  ASSERT_TRUE(overlay->enabled());
  // The overlay survives the load here so that it can be seen to react to it.
  engine.DontDestroyOnLoad(overlay->gameObject());
  engine.LoadSceneImmediate("Next");
  EXPECT_FALSE(overlay->enabled());
}

}  // namespace
