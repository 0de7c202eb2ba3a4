#include "scenes/Dialogs.h"

#include "engine/core/Template.h"
#include "engine/tween/Animator.h"
#include "engine/ui/UI.h"
#include "scenes/SceneTunables.h"
#include "scenes/UIBuilder.h"
#include "shell/DialogController.h"
#include "shell/DialogOverlay.h"
#include "shell/YesNoDialog.h"

using namespace engine;

namespace scenes {

namespace {

constexpr Color kInk = Color::FromBytes(40, 44, 62);

// Layout, in canvas reference pixels (1080 x 1920; positions from the anchor, y up), and the
// show and hide times in seconds.
struct Layout {
  // The overlay's dim, and each dialog's own behind its box: together they darken the screen
  // about as much as a panel's dim does, and more under a dialog shown over another.
  Color overlayColor = Color::FromBytes(0, 0, 0, 110);
  Color backdropColor = Color::FromBytes(0, 0, 0, 80);
  uib::Box box{uib::kCentre, {}, {900.0f, 760.0f}};
  const char* boxPicture = "Sprites/panel";
  uib::Text title{{uib::kTop, {0.0f, -120.0f}, {800.0f, 110.0f}}, 80.0f, kInk};
  // Three lines of 50 at most.
  uib::Text message{{uib::kCentre, {0.0f, 40.0f}, {800.0f, 220.0f}}, 50.0f, kInk};
  const char* buttonPicture = "Sprites/button_wide";
  // The yes of a yes/no question, which undoes something (Reset progress?): a warning red.
  const char* yesPicture = "Sprites/button_wide_red";
  uib::Box yes{uib::kBottom, {-200.0f, 140.0f}, {340.0f, 140.0f}};
  uib::Box no{uib::kBottom, {200.0f, 140.0f}, {340.0f, 140.0f}};
  uib::Box ok{uib::kBottom, {0.0f, 140.0f}, {400.0f, 140.0f}};
  uib::Caption caption{{}, {40.0f, 30.0f}, 60.0f, kInk};
  float showSeconds = 0.2f;
  float hideSeconds = 0.2f;
};
constexpr Layout kLayout;

// The dialog's fade: "Idle" at rest; "show" passes through "Opening" (clear) to "Shown" (opaque)
// and back to rest; "hide" fades out from anywhere.
void AddAnimation(GameObject& root) {
  auto* group = root.AddComponent<FadeGroup>();
  group->alpha = 0.0f;
  auto* anim = root.AddComponent<Animator>();
  anim->unscaledTime = true;
  anim->states = {{"Idle", std::nullopt}, {"Opening", 0.0f}, {"Shown", 1.0f}, {"Hidden", 0.0f}};
  anim->transitions = {{"", "Hidden", "hide", "", true, kLayout.hideSeconds},
                       {"Idle", "Opening", "show", "", true, 0.0f},
                       {"Opening", "Shown", "", "rest", true, kLayout.showSeconds},
                       {"Shown", "Idle", "", "rest", true, 0.0f}};
  anim->SetBool("rest", true);
}

// The canvas, the box with its title and message, filled into `d`; returns the box.
Transform* MakeFrame(GameObject& root, Dialog& d) {
  root.AddComponent<Canvas>()->sortingOrder = tunables::kOrderDialogs;
  root.AddComponent<UIRect>();
  AddAnimation(root);
  d.hidingAnimation = Dialog::AnimationClip{"DialogHide", kLayout.hideSeconds};
  // The backdrop keeps the taps between the buttons and around the box in the dialog.
  GameObject* backdrop = uib::Stretch("Backdrop", &root.transform());
  uib::AddImage(backdrop, "", kLayout.backdropColor);
  GameObject* box = uib::Rect("Box", &backdrop->transform(), kLayout.box);
  uib::AddImage(box, kLayout.boxPicture);
  Transform* b = &box->transform();
  d.title = uib::Label("Title", b, kLayout.title, "");
  d.message = uib::Label("Message", b, kLayout.message, "");
  return b;
}

template <class D>
GameObject* AddButton(Transform* box, const char* name, const uib::Box& where, const char* caption,
                      D* d, void (D::*fn)(), const char* picture = kLayout.buttonPicture) {
  GameObject* go = uib::PictureButton(name, box, where, picture, Color::White(), uib::Call(d, fn));
  uib::AddCaption(go, kLayout.caption, caption);
  return go;
}

// Keys stay in the dialog while it is on top, starting on `primary`; the back key closes it when
// the dialog lets it (enableEscape).
void DeclareFocus(GameObject& root, Dialog* d, GameObject* primary) {
  Ref<Dialog> ref = d;
  FocusScope::DeclarePanel(&root, primary->GetComponent<Button>(), nullptr)->onBack = [ref] {
    if (ref && ref->enableEscape) ref->Close();
  };
}

Template YesNoTemplate() {
  return {"YesNoDialog", [](GameObject& root) {
            auto* d = root.AddComponent<YesNoDialog>();
            Transform* box = MakeFrame(root, *d);
            AddButton<YesNoDialog>(box, "Yes", kLayout.yes, "YES", d, &YesNoDialog::OnYesClick,
                                   kLayout.yesPicture);
            GameObject* no =
                AddButton<YesNoDialog>(box, "No", kLayout.no, "NO", d, &YesNoDialog::OnNoClick);
            // Keys start on No: Enter pressed at once keeps everything.
            DeclareFocus(root, d, no);
          }};
}

Template OkTemplate() {
  return {"OkDialog", [](GameObject& root) {
            auto* d = root.AddComponent<Dialog>();
            Transform* box = MakeFrame(root, *d);
            Ref<Dialog> ref = d;
            GameObject* go = uib::PictureButton("Ok", box, kLayout.ok, kLayout.buttonPicture,
                                                Color::White(), [ref] {
                                                  if (!ref) return;
                                                  ref->PlayButton();
                                                  ref->Close();
                                                });
            uib::AddCaption(go, kLayout.caption, "OK");
            DeclareFocus(root, d, go);
          }};
}

// `text` with its lines broken between words so that each fits `width` on `label`.
std::string WrapToWidth(const std::string& text, const TextLabel& label, float width) {
  TextMeasurer& measure = TextMeasurer::Current();
  std::string out, line;
  auto flush = [&] {
    out += (out.empty() ? "" : "\n") + line;
    line.clear();
  };
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string paragraph = text.substr(start, end - start);
    size_t w = 0;
    while (w <= paragraph.size()) {
      size_t space = paragraph.find(' ', w);
      if (space == std::string::npos) space = paragraph.size();
      std::string word = paragraph.substr(w, space - w);
      std::string longer = line.empty() ? word : line + " " + word;
      if (!line.empty() && measure.Width(longer, label.fontSize, label.bold) > width) {
        flush();
        line = word;
      } else {
        line = longer;
      }
      w = space + 1;
    }
    flush();
    start = end + 1;
  }
  return out;
}

}  // namespace

GameObject* MakeDialogs() {
  GameObject* go = GameObject::Create("DialogController");
  auto* controller = go->AddComponent<DialogController>();
  controller->baseDialogs.resize(static_cast<size_t>(DialogType::RateGame) + 1);
  controller->baseDialogs[static_cast<size_t>(DialogType::YesNo)] = YesNoTemplate();
  controller->baseDialogs[static_cast<size_t>(DialogType::Ok)] = OkTemplate();

  GameObject* canvas = uib::CanvasRoot("DialogOverlay", tunables::kOrderDialogOverlay);
  GameObject* dim = uib::Stretch("Dim", &canvas->transform());
  uib::AddImage(dim, "", kLayout.overlayColor)->SetEnabled(false);
  // A panel for taps: nothing behind the dim reacts while a dialog is open.
  dim->AddComponent<FadeGroup>();
  dim->AddComponent<DialogOverlay>();
  return go;
}

bool ShowMessageDialog(const std::string& title, const std::string& message) {
  DialogController* c = DialogController::instance.Get();
  if (!c || c->IsDialogShowing()) return false;
  Dialog* d = c->GetDialog(DialogType::Ok);
  if (!d) return false;
  if (d->title) d->title->text = title;
  if (TextLabel* label = d->message.Get())
    label->text = WrapToWidth(message, *label, kLayout.message.box.size.x);
  c->ShowDialog(d, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
  return true;
}

}  // namespace scenes
