#include "scenes/SettingsPanel.h"

#include "engine/Object.h"
#include "engine/UI.h"
#include "gameplay/GameManager.h"
#include "scenes/HomeMenu.h"
#include "scenes/UIBuilder.h"
#include "shell/DialogController.h"
#include "shell/PanelBackKey.h"
#include "shell/SettingUI.h"
#include "shell/SoundManager.h"

using namespace engine;

namespace scenes {

namespace {

constexpr Color kInk = Color::FromBytes(40, 44, 62);

// One row: an icon, a name and a switch. The switch's "On" part shows while the switch is on, its
// "Off" part while it is off; a row with an off icon shows it instead of its icon while off.
struct SwitchRow {
  const char* name;
  const char* switchName;  // the control
  const char* icon;
  const char* label;
  float y;  // the row's centre above the box's centre
  float fontSize = 60.0f;
  const char* iconOff = nullptr;  // shown instead of the icon while off; none: the same icon
  // The crossed-out icon tells what is off: for a switch that turns something off when on (the
  // reduced motion switch stills the game's motion), it shows while the switch is on.
  bool crossedWhileOn = false;
};

// Layout, in canvas reference pixels (1080 x 1920; positions from the anchor, y up).
struct Layout {
  Color dimColor = Color::FromBytes(0, 0, 0, 170);
  // Raised a little, so the close button stays clear of the middle of the Play button under the
  // panel (a tap there lands on the dimmed panel).
  uib::Box box{uib::kCentre, {0.0f, 110.0f}, {900.0f, 1240.0f}};
  const char* boxPicture = "Sprites/panel";
  uib::Text title{{uib::kTop, {0.0f, -120.0f}, {800.0f, 110.0f}}, 88.0f, kInk};
  SwitchRow sound{"Sound", "SoundSwitch", "Sprites/sound_on", "Sound",
                  340.0f,  60.0f,         "Sprites/sound_off"};
  SwitchRow music{"Music", "MusicSwitch", "Sprites/music",    "Music",
                  200.0f,  60.0f,         "Sprites/music_off"};
  SwitchRow vibration{"Vibration", "VibrationSwitch",      "Sprites/vibration", "Vibration", 60.0f,
                      60.0f,       "Sprites/vibration_off"};
  SwitchRow reducedMotion{"ReducedMotion",
                          "ReducedMotionSwitch",
                          "Sprites/motion",
                          "Reduced motion",
                          -80.0f,
                          52.0f,
                          "Sprites/motion_off",
                          true};
  // Inside each row.
  engine::Vector2 rowSize{780.0f, 130.0f};
  uib::Box rowIcon{uib::kLeft, {80.0f, 0.0f}, {110.0f, 110.0f}};
  uib::Text rowLabel{{uib::kCentre, {-20.0f, 0.0f}, {420.0f, 100.0f}}, 60.0f, kInk};
  uib::Box switchBox{uib::kRight, {-100.0f, 0.0f}, {170.0f, 90.0f}};
  // Each state covers the whole switch with its colour and its word (white reads on both).
  uib::Box switchState{uib::kCentre, {}, {170.0f, 90.0f}};
  Color switchOnColor = Color::FromBytes(36, 140, 66);
  Color switchOffColor = Color::FromBytes(90, 96, 120);
  uib::Text switchText{{uib::kCentre, {}, {150.0f, 80.0f}}, 48.0f, Color::White()};
  // Reset progress, below the switches: asks first, in a dialog.
  uib::Box reset{uib::kCentre, {0.0f, -235.0f}, {600.0f, 120.0f}};
  Color resetColor = Color::FromBytes(168, 40, 40);
  uib::Text resetText{{uib::kCentre, {}, {560.0f, 96.0f}}, 52.0f, Color::White()};
  const char* resetQuestion = "Reset progress?";
  const char* resetMessage =
      "Apples, knives, best score\nand wallet start again\nfrom zero. Your settings stay.";
  // The close button at the bottom of the box.
  uib::Box close{uib::kBottom, {0.0f, 160.0f}, {500.0f, 150.0f}};
  const char* closePicture = "Sprites/button_wide";
  // Dark on the light green of the button.
  uib::Text closeText{{uib::kCentre, {}, {440.0f, 110.0f}}, 60.0f, kInk};
};
constexpr Layout kLayout;

Toggle* MakeSwitchRow(Transform* box, const SwitchRow& row) {
  GameObject* r = uib::Rect(row.name, box, {uib::kCentre, {0.0f, row.y}, kLayout.rowSize});
  GameObject* icon = uib::Rect("Icon", &r->transform(), kLayout.rowIcon);
  uib::AddImage(icon, row.icon);
  GameObject* iconOff = nullptr;
  if (row.iconOff) {
    iconOff = uib::Rect("IconOff", &r->transform(), kLayout.rowIcon);
    uib::AddImage(iconOff, row.iconOff);
  }
  uib::Text label = kLayout.rowLabel;
  label.fontSize = row.fontSize;
  uib::Label("Label", &r->transform(), label, row.label)->align = TextAlign::Left;
  GameObject* sw = uib::Rect(row.switchName, &r->transform(), kLayout.switchBox);
  uib::AddImage(sw, "", kLayout.switchOffColor);
  auto state = [sw](const char* name, Color color, const char* word) {
    GameObject* go = uib::Rect(name, &sw->transform(), kLayout.switchState);
    uib::AddImage(go, "", color);
    uib::Label("Text", &go->transform(), kLayout.switchText, word);
    return go;
  };
  GameObject* on = state("On", kLayout.switchOnColor, "ON");
  GameObject* off = state("Off", kLayout.switchOffColor, "OFF");
  auto* toggle = sw->AddComponent<Toggle>();
  toggle->graphicOn = on;
  toggle->graphicOff = off;
  if (iconOff) {
    toggle->alsoOn.emplace_back(row.crossedWhileOn ? iconOff : icon);
    toggle->alsoOff.emplace_back(row.crossedWhileOn ? icon : iconOff);
  }
  return toggle;
}

}  // namespace

GameObject* MakeSettingsPanel(Transform* parent) {
  // The holder covers the screen, so the panel's dim does too and keeps the taps off the home
  // screen under it.
  GameObject* holder = uib::Stretch("SettingUI", parent);
  auto* ui = holder->AddComponent<SettingUI>();
  GameObject* panel = uib::Stretch("Panel", &holder->transform());
  uib::AddImage(panel, "", kLayout.dimColor);
  GameObject* box = uib::Rect("Box", &panel->transform(), kLayout.box);
  uib::AddImage(box, kLayout.boxPicture);
  Transform* b = &box->transform();
  uib::Label("Title", b, kLayout.title, "SETTINGS");
  ui->soundToggle = MakeSwitchRow(b, kLayout.sound);
  ui->musicToggle = MakeSwitchRow(b, kLayout.music);
  ui->vibrationToggle = MakeSwitchRow(b, kLayout.vibration);
  // Reduced motion is the player's switch alone, written through at once.
  Toggle* motion = MakeSwitchRow(b, kLayout.reducedMotion);
  motion->SetIsOnWithoutNotify(GameManager::ReducedMotion());
  motion->onValueChanged.AddListener([](bool on) {
    GameManager::SetReducedMotion(on);
    FollowReducedMotion();
    if (SoundManager::instance) SoundManager::instance->PlaybtnSfx();
  });
  ui->UIParent = panel;
  panel->AddComponent<PanelBackKey>();
  GameObject* reset =
      uib::PictureButton("ResetProgress", b, kLayout.reset, "", kLayout.resetColor, [] {
        if (SoundManager* sm = SoundManager::instance.Get()) sm->PlaybtnSfx();
        if (DialogController* dc = DialogController::instance.Get())
          dc->ShowYesNoDialog(
              kLayout.resetQuestion, kLayout.resetMessage, [] { SettingUI::ClearPlayerPrefs(); },
              nullptr, DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
      });
  uib::Label("Text", &reset->transform(), kLayout.resetText, "RESET PROGRESS");
  Ref<GameObject> panelRef = panel;
  GameObject* close = uib::PictureButton("Close", b, kLayout.close, kLayout.closePicture,
                                         Color::White(), [panelRef] {
                                           if (SoundManager::instance)
                                             SoundManager::instance->PlaybtnSfx();
                                           if (panelRef) panelRef->SetActive(false);
                                         });
  uib::Label("Text", &close->transform(), kLayout.closeText, "CLOSE");
  // Keys start on the first switch; the back key closes the panel as CLOSE does.
  FocusScope::DeclarePanel(panel, ui->soundToggle.Get(), close->GetComponent<Button>());
  panel->SetActive(false);
  return holder;
}

}  // namespace scenes
