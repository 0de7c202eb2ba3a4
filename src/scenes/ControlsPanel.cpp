/*
 * Builds the controls page as a hidden tree: a dim over the parent, a box on it, and in the box
 * the column heads, one row per action, a message line and two buttons. ControlsUI is added first,
 * because the buttons call into it, and it is handed each label as that label is made. Focus is
 * declared once the buttons exist, and hiding the panel comes last.
 */
#include "scenes/ControlsPanel.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/input/KeyBindings.h"
#include "engine/ui/UI.h"
#include "scenes/UIBuilder.h"
#include "shell/ControlsUI.h"
#include "shell/PanelBackKey.h"
#include "shell/SoundManager.h"

using namespace engine;

namespace scenes {

namespace {

constexpr Color kInk = Color::FromBytes(40, 44, 62);

// Layout, in canvas reference pixels (1080 x 1920; positions from the anchor, y up).
struct Layout {
  Color dimColor = Color::FromBytes(0, 0, 0, 170);
  uib::Box box{uib::kCentre, {0.0f, 0.0f}, {900.0f, 1240.0f}};
  const char* boxPicture = "Sprites/panel";
  uib::Text title{{uib::kTop, {0.0f, -120.0f}, {800.0f, 110.0f}}, 88.0f, kInk};
  // The column heads and the four rows, from the box's centre.
  float headY = 400.0f;
  // Row i sits at 300 - 120 * i, so four rows stand at 300, 180, 60 and -60, with 10 pixels
  // between rows 110 high. A fifth would land at -180, on top of the message line at -170.
  float firstRowY = 300.0f;
  float rowStep = 120.0f;
  engine::Vector2 rowSize{800.0f, 110.0f};
  uib::Text head{{uib::kCentre, {}, {200.0f, 70.0f}}, 40.0f, kInk};
  // The same x as keyButton below, as padX is that of padButton. The heads are placed from the box
  // and the buttons from their row, and the columns line up because the rows sit at x 0; change
  // each pair together.
  float keyX = 60.0f;
  float padX = 290.0f;
  uib::Text rowLabel{{uib::kLeft, {130.0f, 0.0f}, {260.0f, 90.0f}}, 56.0f, kInk};
  uib::Box keyButton{uib::kCentre, {60.0f, 0.0f}, {220.0f, 100.0f}};
  uib::Box padButton{uib::kCentre, {290.0f, 0.0f}, {200.0f, 100.0f}};
  Color bindingColor = Color::FromBytes(46, 52, 84);
  uib::Text bindingText{{uib::kCentre, {}, {200.0f, 80.0f}}, 44.0f, Color::White()};
  // What the page says: what it waits for, what it bound, why it refused.
  uib::Text message{{uib::kCentre, {0.0f, -170.0f}, {800.0f, 100.0f}}, 40.0f, kInk};
  uib::Box reset{uib::kCentre, {0.0f, -300.0f}, {600.0f, 110.0f}};
  Color resetColor = Color::FromBytes(46, 52, 84);
  uib::Text resetText{{uib::kCentre, {}, {560.0f, 90.0f}}, 48.0f, Color::White()};
  uib::Box close{uib::kBottom, {0.0f, 130.0f}, {500.0f, 140.0f}};
  const char* closePicture = "Sprites/button_wide";
  uib::Text closeText{{uib::kCentre, {}, {440.0f, 100.0f}}, 60.0f, kInk};
};
constexpr Layout kLayout;

}  // namespace

GameObject* MakeControlsPanel(Transform* parent) {
  GameObject* panel = uib::Stretch("ControlsPanel", parent);
  uib::AddImage(panel, "", kLayout.dimColor);
  auto* ui = panel->AddComponent<ControlsUI>();
  GameObject* box = uib::Rect("Box", &panel->transform(), kLayout.box);
  uib::AddImage(box, kLayout.boxPicture);
  Transform* b = &box->transform();
  uib::Label("Title", b, kLayout.title, "CONTROLS");
  for (auto [x, word] : {std::pair{kLayout.keyX, "KEY"}, std::pair{kLayout.padX, "GAMEPAD"}}) {
    // A copy, since kLayout is constant and the two heads differ only in position.
    uib::Text head = kLayout.head;
    head.box.pos = {x, kLayout.headY};
    // Turned into a std::string so that the text is compared and not the pointers.
    uib::Label(std::string(word) == "KEY" ? "KeyHead" : "PadHead", b, head, word);
  }
  // The button handlers keep this Ref and test it before they call.
  Ref<ControlsUI> self = ui;
  Button* first = nullptr;
  // The index serves both as the Action value and as the slot in keyText and padText, so the
  // actions must run from 0 without gaps and both arrays must hold kActionCount entries.
  for (int i = 0; i < kActionCount; ++i) {
    const auto action = static_cast<Action>(i);
    std::string name = KeyBindings::ActionName(action);
    // Plain ASCII arithmetic, which needs a name starting with a lowercase letter: "throw" becomes
    // "Throw", and the objects are then called "ThrowRow", "ThrowKey" and "ThrowPad".
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    GameObject* row =
        uib::Rect(name + "Row", b,
                  {uib::kCentre,
                   {0.0f, kLayout.firstRowY - kLayout.rowStep * static_cast<float>(i)},
                   kLayout.rowSize});
    uib::Label("Label", &row->transform(), kLayout.rowLabel, name)->align = TextAlign::Left;
    // The key button is made before the gamepad one, so `first` ends up as the key button of row
    // 0.
    for (bool pad : {false, true}) {
      GameObject* button = uib::PictureButton(name + (pad ? "Pad" : "Key"), &row->transform(),
                                              pad ? kLayout.padButton : kLayout.keyButton, "",
                                              kLayout.bindingColor, [self, action, pad] {
                                                if (self) self->Listen(action, pad);
                                              });
      // Created blank; the text is set through the pointer stored in ControlsUI.
      TextLabel* text = uib::Label("Text", &button->transform(), kLayout.bindingText, "");
      (pad ? ui->padText : ui->keyText)[static_cast<size_t>(i)] = text;
      if (!first) first = button->GetComponent<Button>();
    }
  }
  ui->message = uib::Label("ControlsMessage", b, kLayout.message, "");
  ui->message->wrap = true;
  GameObject* reset = uib::PictureButton("ResetControls", b, kLayout.reset, "", kLayout.resetColor,
                                         uib::Call(ui, &ControlsUI::ResetToDefaults));
  uib::Label("Text", &reset->transform(), kLayout.resetText, "RESET TO DEFAULTS");
  Ref<GameObject> panelRef = panel;
  GameObject* close = uib::PictureButton("CloseControls", b, kLayout.close, kLayout.closePicture,
                                         Color::White(), [panelRef] {
                                           // The sound is optional: without a SoundManager the
                                           // page still closes.
                                           if (SoundManager::instance)
                                             SoundManager::instance->PlaybtnSfx();
                                           if (panelRef) panelRef->SetActive(false);
                                         });
  uib::Label("Text", &close->transform(), kLayout.closeText, "BACK");
  panel->AddComponent<PanelBackKey>();
  // Keys start on the first row's key button, and the close button is what the back key stands
  // for.
  FocusScope::DeclarePanel(panel, first, close->GetComponent<Button>());
  // The caller gets the panel inactive and shows it with SetActive(true).
  panel->SetActive(false);
  return panel;
}

}  // namespace scenes
