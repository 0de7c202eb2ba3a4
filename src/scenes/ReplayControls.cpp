#include "scenes/ReplayControls.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIFocus.h"
#include "gameplay/ReplayViewer.h"
#include "scenes/UIBuilder.h"

using namespace engine;

namespace scenes {

namespace {

struct ControlButton {
  const char* name;
  uib::Box box;
  const char* caption;
  float fontSize;
  void (ReplayViewer::*onClick)();
};

// Layout, in canvas reference pixels (1080 x 1920; positions from the anchor, y up). The buttons
// take the places of the run's own corner buttons (hidden while a replay plays), beside the knife
// in hand and its path up the middle; the bar runs between the stage icons and the log.
struct Layout {
  uib::Box track{uib::kTop, {0.0f, -400.0f}, {900.0f, 20.0f}};
  Color trackColor = Color::FromBytes(255, 255, 255, 70);
  Color fillColor = Color::FromBytes(255, 206, 84);
  const char* buttonPicture = "Sprites/button_round";
  Color captionColor = Color::FromBytes(40, 44, 62);
  ControlButton buttons[5] = {
      {"ReplayPause",
       {uib::kBottomLeft, {110.0f, 450.0f}, {150.0f, 150.0f}},
       "PAUSE",
       34.0f,
       &ReplayViewer::PauseClick},
      {"ReplaySpeed1",
       {uib::kBottomLeft, {275.0f, 450.0f}, {150.0f, 150.0f}},
       "1x",
       56.0f,
       &ReplayViewer::Speed1Click},
      {"ReplaySpeed2",
       {uib::kBottomRight, {-275.0f, 450.0f}, {150.0f, 150.0f}},
       "2x",
       56.0f,
       &ReplayViewer::Speed2Click},
      {"ReplaySpeed4",
       {uib::kBottomRight, {-110.0f, 450.0f}, {150.0f, 150.0f}},
       "4x",
       56.0f,
       &ReplayViewer::Speed4Click},
      {"ReplayExit",
       {uib::kBottomRight, {-110.0f, 280.0f}, {150.0f, 150.0f}},
       "EXIT",
       40.0f,
       &ReplayViewer::ExitClick},
  };
  // The run's own buttons that a replay hides: a knife chosen, a pause or the settings' reset
  // would act on the run on screen.
  const char* hidden[6] = {"Shop", "Settings", "ShareFB", "Share", "Pause", nullptr};
};
constexpr Layout kLayout;

}  // namespace

void MakeReplayControls(Transform* hud) {
  for (int i = 0; i < hud->ChildCount(); ++i) {
    GameObject* go = hud->GetChild(i)->gameObject();
    for (const char* name : kLayout.hidden)
      if (name && go->name() == name) go->SetActive(false);
  }
  GameObject* root = uib::Stretch("ReplayControls", hud);
  auto* viewer = root->AddComponent<ReplayViewer>();
  Transform* r = &root->transform();
  GameObject* track = uib::Rect("ReplayTrack", r, kLayout.track);
  uib::AddImage(track, "", kLayout.trackColor)->raycastTarget = false;
  Image* fill =
      uib::AddImage(uib::Stretch("ReplayProgress", &track->transform()), "", kLayout.fillColor);
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->fillAmount = 0.0f;
  fill->raycastTarget = false;
  viewer->progress = fill;
  for (const ControlButton& def : kLayout.buttons) {
    GameObject* b = uib::PictureButton(def.name, r, def.box, kLayout.buttonPicture, Color::White(),
                                       uib::Call(viewer, def.onClick));
    TextLabel* caption = uib::Label(
        "Text", &b->transform(),
        {{uib::kCentre, {}, {130.0f, 110.0f}}, def.fontSize, kLayout.captionColor}, def.caption);
    if (def.onClick == &ReplayViewer::PauseClick) viewer->pauseCaption = caption;
  }
}

}  // namespace scenes
