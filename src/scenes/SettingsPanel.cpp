#include "scenes/SettingsPanel.h"

#include "engine/core/Object.h"
#include "engine/ui/UI.h"
#include "records/GameManager.h"
#include "scenes/ControlsPanel.h"
#include "scenes/HomeMenu.h"
#include "scenes/UIBuilder.h"
#include "shell/DialogController.h"
#include "shell/PanelBackKey.h"
#include "shell/SettingUI.h"
#include "shell/SoundManager.h"
#include "shell/VolumeSlider.h"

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
  // Clear of the wallet button and the apple counter above it and of the ad banner below.
  uib::Box box{uib::kCentre, {0.0f, 0.0f}, {900.0f, 1440.0f}};
  const char* boxPicture = "Sprites/panel";
  uib::Text title{{uib::kTop, {0.0f, -110.0f}, {800.0f, 110.0f}}, 88.0f, kInk};
  SwitchRow sound{"Sound", "SoundSwitch", "Sprites/sound_on", "Sound",
                  470.0f,  60.0f,         "Sprites/sound_off"};
  SwitchRow music{"Music", "MusicSwitch", "Sprites/music",    "Music",
                  240.0f,  60.0f,         "Sprites/music_off"};
  SwitchRow vibration{"Vibration", "VibrationSwitch",      "Sprites/vibration", "Vibration", 10.0f,
                      60.0f,       "Sprites/vibration_off"};
  SwitchRow reducedMotion{"ReducedMotion",
                          "ReducedMotionSwitch",
                          "Sprites/motion",
                          "Reduced motion",
                          -105.0f,
                          52.0f,
                          "Sprites/motion_off",
                          true};
  // The volume sliders, each under its switch: a step down, the bar with its level, a step up.
  float effectsVolumeY = 355.0f;
  float musicVolumeY = 125.0f;
  uib::Text volumeLabel{{uib::kLeft, {150.0f, 0.0f}, {290.0f, 80.0f}}, 40.0f, kInk};
  uib::Box volumeDown{uib::kCentre, {-10.0f, 0.0f}, {100.0f, 100.0f}};
  uib::Box volumeBar{uib::kCentre, {165.0f, 0.0f}, {210.0f, 60.0f}};
  uib::Box volumeUp{uib::kCentre, {340.0f, 0.0f}, {100.0f, 100.0f}};
  Color volumeStepColor = Color::FromBytes(46, 52, 84);
  uib::Text volumeStepText{{uib::kCentre, {}, {80.0f, 80.0f}}, 64.0f, Color::White()};
  Color volumeEmptyColor = Color::FromBytes(90, 96, 120);
  // Dark enough for the white level on it.
  Color volumeFillColor = Color::FromBytes(26, 112, 52);
  uib::Text volumeValue{{uib::kCentre, {}, {200.0f, 56.0f}}, 40.0f, Color::White()};
  // The controls page's button, above reset.
  uib::Box controls{uib::kCentre, {0.0f, -240.0f}, {600.0f, 110.0f}};
  Color controlsColor = Color::FromBytes(46, 52, 84);
  uib::Text controlsText{{uib::kCentre, {}, {560.0f, 90.0f}}, 52.0f, Color::White()};
  // Inside each row.
  engine::Vector2 rowSize{780.0f, 110.0f};
  uib::Box rowIcon{uib::kLeft, {80.0f, 0.0f}, {100.0f, 100.0f}};
  uib::Text rowLabel{{uib::kCentre, {-20.0f, 0.0f}, {420.0f, 100.0f}}, 60.0f, kInk};
  uib::Box switchBox{uib::kRight, {-100.0f, 0.0f}, {170.0f, 90.0f}};
  // Each state covers the whole switch with its colour and its word (white reads on both).
  uib::Box switchState{uib::kCentre, {}, {170.0f, 90.0f}};
  Color switchOnColor = Color::FromBytes(36, 140, 66);
  Color switchOffColor = Color::FromBytes(90, 96, 120);
  uib::Text switchText{{uib::kCentre, {}, {150.0f, 80.0f}}, 48.0f, Color::White()};
  // Reset progress, below the switches: asks first, in a dialog.
  uib::Box reset{uib::kCentre, {0.0f, -365.0f}, {600.0f, 110.0f}};
  Color resetColor = Color::FromBytes(168, 40, 40);
  uib::Text resetText{{uib::kCentre, {}, {560.0f, 96.0f}}, 52.0f, Color::White()};
  const char* resetQuestion = "Reset progress?";
  const char* resetMessage =
      "Apples, knives, best score\nand wallet start again\nfrom zero. Your settings stay.";
  // The close button at the bottom of the box.
  uib::Box close{uib::kBottom, {0.0f, 130.0f}, {500.0f, 150.0f}};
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

// A volume slider's row: "<Name>Down", the bar "<Name>Bar" and "<Name>Up".
void MakeVolumeRow(Transform* box, const char* name, const char* label, float y,
                   VolumeSlider::Which which) {
  GameObject* r = uib::Rect(name, box, {uib::kCentre, {0.0f, y}, kLayout.rowSize});
  uib::Label("Label", &r->transform(), kLayout.volumeLabel, label)->align = TextAlign::Left;
  auto* slider = r->AddComponent<VolumeSlider>();
  slider->which = which;
  Ref<VolumeSlider> self = slider;
  auto step = [&](const char* suffix, const uib::Box& where, const char* word, int direction) {
    GameObject* b = uib::PictureButton(std::string(name) + suffix, &r->transform(), where, "",
                                       kLayout.volumeStepColor, [self, direction] {
                                         if (self) self->Step(direction);
                                       });
    uib::Label("Text", &b->transform(), kLayout.volumeStepText, word);
  };
  step("Down", kLayout.volumeDown, "-", -1);
  GameObject* bar = uib::Rect(std::string(name) + "Bar", &r->transform(), kLayout.volumeBar);
  uib::AddImage(bar, "", kLayout.volumeEmptyColor);
  GameObject* fill = uib::Stretch("Fill", &bar->transform());
  slider->fill = uib::AddImage(fill, "", kLayout.volumeFillColor);
  slider->fill->fillMethod = Image::FillMethod::Horizontal;
  slider->valueText = uib::Label("Value", &bar->transform(), kLayout.volumeValue, "");
  step("Up", kLayout.volumeUp, "+", 1);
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
  MakeVolumeRow(b, "EffectsVolume", "Effects volume", kLayout.effectsVolumeY,
                VolumeSlider::Which::Effects);
  ui->musicToggle = MakeSwitchRow(b, kLayout.music);
  MakeVolumeRow(b, "MusicVolume", "Music volume", kLayout.musicVolumeY, VolumeSlider::Which::Music);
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
  // The controls page covers the settings panel while it is open; the back key closes it first.
  GameObject* controlsPanel = MakeControlsPanel(&holder->transform());
  Ref<GameObject> controlsRef = controlsPanel;
  GameObject* controls =
      uib::PictureButton("Controls", b, kLayout.controls, "", kLayout.controlsColor, [controlsRef] {
        if (SoundManager* sm = SoundManager::instance.Get()) sm->PlaybtnSfx();
        if (controlsRef) controlsRef->SetActive(true);
      });
  uib::Label("Text", &controls->transform(), kLayout.controlsText, "CONTROLS");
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
