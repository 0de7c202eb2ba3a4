// A panel with a button, built the way the game's panels are (a layout table at the top, one
// Make function, scenes/UIBuilder.h), and tapped by a script (see platform/sdl/Script.h).
//
//   build/examples/panel_button [script]
//
// Without a script, click "Press" and close the window. It prints how often the button was
// pressed; with a script, it exits 0 only if the button was pressed at least once.
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "platform/sdl/SdlApp.h"
#include "scenes/UIBuilder.h"

namespace {

// In canvas reference pixels (1080 x 1920).
struct Layout {
  uib::Box panel{uib::kCentre, {0.0f, 0.0f}, {800.0f, 600.0f}};
  uib::Text title{{uib::kTop, {0.0f, -100.0f}, {700.0f, 100.0f}}, 64.0f};
  uib::Box button{uib::kBottom, {0.0f, 160.0f}, {500.0f, 160.0f}};
  uib::Caption caption{{0.0f, 0.0f}, {60.0f, 40.0f}, 56.0f};
};
constexpr Layout kLayout;

int presses = 0;

void MakePanel(engine::Transform* canvas) {
  engine::GameObject* panel = uib::Rect("Panel", canvas, kLayout.panel);
  uib::AddImage(panel, "", engine::Color::FromBytes(30, 30, 48));
  uib::Label("Title", &panel->transform(), kLayout.title, "Hello");
  engine::GameObject* button =
      uib::PictureButton("Press", &panel->transform(), kLayout.button, "Sprites/button_wide",
                         engine::Color::White(), [] { std::printf("pressed %d\n", ++presses); });
  uib::AddCaption(button, kLayout.caption, "PRESS");
}

}  // namespace

int main(int argc, char** argv) {
  engine::Engine engine;
  platform::sdl::SdlApp::Options options;
  options.window.width = 360;
  options.window.height = 640;
  if (argc > 1) options.scriptPath = argv[1];
  platform::sdl::SdlApp window(options);
  if (auto problem = window.Open(engine)) {
    std::fprintf(stderr, "panel_button: %s\n", problem->c_str());
    return 1;
  }

  engine.RegisterScene("Panel", [](engine::Scene&) {
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    MakePanel(&uib::CanvasRoot("Canvas", 0)->transform());
  });
  engine.LoadSceneImmediate("Panel");

  int status = window.Run(engine);
  std::printf("%d press(es)\n", presses);
  if (status == 0 && argc > 1 && presses == 0) status = 1;
  return status;
}
