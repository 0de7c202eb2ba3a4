// A scene with one sprite: a camera and the log's wood, drawn in a window. The smallest program
// on the engine (src/engine) and the window (src/platform/sdl).
//
//   build/examples/one_sprite [out.png]
//
// It shows the picture for a second (60 fixed frames), then writes the last frame to out.png if
// given, and exits. With no display: SDL_VIDEODRIVER=offscreen.
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "platform/sdl/SdlApp.h"

int main(int argc, char** argv) {
  engine::Engine engine;
  platform::sdl::SdlApp::Options options;
  options.window.width = 360;
  options.window.height = 640;
  options.maxTicks = 60;
  platform::sdl::SdlApp window(options);
  if (auto problem = window.Open(engine)) {
    std::fprintf(stderr, "one_sprite: %s\n", problem->c_str());
    return 1;
  }

  engine.RegisterScene("OneSprite", [](engine::Scene&) {
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>()->orthographicSize = 5.0f;
    // A picture of assets/Sprites, 100 pixels to a world unit.
    engine::GameObject::Create("Log")->AddComponent<engine::SpriteRenderer>(
        engine::Sprite::Load("Sprites/log_wood", 100.0f));
  });
  engine.LoadSceneImmediate("OneSprite");

  int status = window.Run(engine);
  if (status == 0 && argc > 1 && !window.CapturePng(argv[1])) status = 1;
  return status;
}
