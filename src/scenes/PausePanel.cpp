#include "scenes/PausePanel.h"

#include "engine/ui/PressGate.h"
#include "engine/ui/UI.h"
#include "scenes/UIBuilder.h"
#include "shell/PanelBackKey.h"

using namespace engine;

namespace scenes {

namespace {

constexpr Color kInk = Color::FromBytes(40, 44, 62);

// Layout, in canvas reference pixels (1080 x 1920; positions from the anchor, y up).
struct Layout {
  // With the game's buttons at the bottom (GameButtons), left of Settings as Share is right of
  // ShareFB: clear of the knife in hand and its path up the middle, under the log.
  uib::Box pauseButton{uib::kBottomRight, {-275.0f, 450.0f}, {150.0f, 150.0f}};
  const char* pausePicture = "Sprites/button_round";
  uib::Box pauseIcon{uib::kCentre, {}, {90.0f, 90.0f}};
  const char* pauseIconPicture = "Sprites/pause";

  Color dimColor = Color::FromBytes(0, 0, 0, 170);
  // Under the log, which shows dimmed and standing still above it (on a 9:16 screen the log
  // reaches down to 1040 from the top).
  uib::Box window{uib::kCentre, {0.0f, -410.0f}, {860.0f, 620.0f}};
  const char* windowPicture = "Sprites/panel";
  uib::Text title{{uib::kTop, {0.0f, -95.0f}, {760.0f, 110.0f}}, 88.0f, kInk};
  uib::Box resume{uib::kCentre, {0.0f, 40.0f}, {600.0f, 170.0f}};
  const char* resumePicture = "Sprites/button_wide";
  uib::Caption resumeCaption{{0.0f, 4.0f}, {40.0f, 30.0f}, 60.0f, kInk};
  // The two round buttons side by side under it.
  uib::Box settings{uib::kCentre, {-120.0f, -185.0f}, {150.0f, 150.0f}};
  uib::Box home{uib::kCentre, {120.0f, -185.0f}, {150.0f, 150.0f}};
  const char* roundPicture = "Sprites/button_round";
  uib::Box icon{uib::kCentre, {}, {90.0f, 90.0f}};
  const char* settingsIcon = "Sprites/gear";
  const char* homeIcon = "Sprites/home";
};
constexpr Layout kLayout;

GameObject* RoundButton(const char* name, Transform* parent, const uib::Box& box, const char* icon,
                        std::function<void()> onClick) {
  GameObject* b = uib::PictureButton(name, parent, box, kLayout.roundPicture, Color::White(),
                                     std::move(onClick));
  uib::AddImage(uib::Rect("Icon", &b->transform(), kLayout.icon), icon)->raycastTarget = false;
  return b;
}

}  // namespace

GameObject* MakePauseButton(Transform* parent, RunPause& pause) {
  GameObject* b = uib::PictureButton("Pause", parent, kLayout.pauseButton, kLayout.pausePicture,
                                     Color::White(), uib::Call(&pause, &RunPause::PauseClick));
  uib::AddImage(uib::Rect("Icon", &b->transform(), kLayout.pauseIcon), kLayout.pauseIconPicture)
      ->raycastTarget = false;
  pause.button = b;
  return b;
}

GameObject* MakePausePanel(Transform* parent, RunPause& pause) {
  GameObject* root = uib::Stretch("PausePanel", parent);
  uib::AddImage(root, "", kLayout.dimColor);
  GameObject* window = uib::Rect("Window", &root->transform(), kLayout.window);
  uib::AddImage(window, kLayout.windowPicture);
  Transform* w = &window->transform();
  uib::Label("Title", w, kLayout.title, "PAUSED");
  GameObject* resume =
      uib::PictureButton("Resume", w, kLayout.resume, kLayout.resumePicture, Color::White(),
                         uib::Call(&pause, &RunPause::ResumeClick));
  uib::AddCaption(resume, kLayout.resumeCaption, "RESUME");
  RoundButton("PauseSettings", w, kLayout.settings, kLayout.settingsIcon,
              uib::Call(&pause, &RunPause::SettingsClick));
  RoundButton("PauseHome", w, kLayout.home, kLayout.homeIcon,
              uib::Call(&pause, &RunPause::HomeClick));
  // Keys start on Resume, and the back key resumes (the panel closes, and the run goes on).
  FocusScope::DeclarePanel(root, resume->GetComponent<Button>(), resume->GetComponent<Button>());
  root->AddComponent<PanelBackKey>();
  root->AddComponent<PressGate>();
  root->SetActive(false);
  pause.panel = root;
  return root;
}

}  // namespace scenes
