// A test fixture with the headless engine (see support/HeadlessEngine.h), a temporary assets folder
// of flat-coloured SVG pictures and an SDL app on the offscreen video driver, plus helpers to build
// small scenes and read pixels. The app installs its own platform while it is open.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ports/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UI.h"
#include "platform/sdl/SdlApp.h"
#include "support/HeadlessEngine.h"

namespace sdltest {

inline const engine::Color kCameraBlue = engine::Color::FromBytes(0, 0, 255);
inline const engine::Color kGreen = engine::Color::FromBytes(0, 128, 0);
inline const engine::Color kYellow = engine::Color::FromBytes(255, 255, 0);

// Channel by channel within `tolerance`.
inline ::testing::AssertionResult Near(SDL_Color got, engine::Color want, int tolerance = 3) {
  // Adding 0.5 rounds to the nearest byte: 0.5 * 255 = 127.5 becomes 128. With the default
  // tolerance 125 to 131 then pass. Alpha is not compared.
  int w[3] = {static_cast<int>(want.r * 255.0f + 0.5f), static_cast<int>(want.g * 255.0f + 0.5f),
              static_cast<int>(want.b * 255.0f + 0.5f)};
  int g[3] = {got.r, got.g, got.b};
  for (int i = 0; i < 3; ++i)
    if (std::abs(g[i] - w[i]) > tolerance)
      return ::testing::AssertionFailure()
             << "got (" << g[0] << ", " << g[1] << ", " << g[2] << "), want (" << w[0] << ", "
             << w[1] << ", " << w[2] << ")";
  return ::testing::AssertionSuccess();
}

class SdlFixture : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    // Always the invisible display: window pixels are then drawable pixels on every machine.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // A home of the test's own: a share's copy (the pictures folder) lands in it, not the real one.
    if (const char* home = std::getenv("HOME")) oldHome = home;
    setenv("HOME", (assets / "home").c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    WriteSvg("red", 100, 100, "#ff0000");
    WriteSvg("wide", 200, 100, "#ff0000");
    WriteSvg("white", 100, 100, "#ffffff");
    oldRoot = engine::Resources::Root();
    engine::Resources::SetRoot(assets.string());
  }
  void TearDown() override {
    app.reset();
    engine::Resources::SetRoot(oldRoot);
    if (!oldHome.empty()) setenv("HOME", oldHome.c_str(), 1);
  }

  void WriteSvg(const std::string& name, int w, int h, const std::string& fill) {
    // The viewBox equals the size in pixels, so the rectangle covers the picture to its edges.
    std::ofstream(assets / (name + ".svg"))
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
        << "\" viewBox=\"0 0 " << w << " " << h << "\"><rect width=\"" << w << "\" height=\"" << h
        << "\" fill=\"" << fill << "\"/></svg>";
  }

  // The options are taken by value, so a caller can use the same ones again. The size and the test
  // settings below are overwritten; others, such as scriptPath or fullscreen, are kept.
  void OpenApp(int w, int h, platform::sdl::SdlApp::Options o = {}) {
    o.window.width = w;
    o.window.height = h;
    o.window.hidden = true;
    o.unpaced = true;
    o.lockstep = true;
    // The new app is built before the assignment destroys the old one, so a test that opens a
    // second app must reset the first beforehand.
    app = std::make_unique<platform::sdl::SdlApp>(std::move(o));
    auto err = app->Open(eng);
    ASSERT_FALSE(err) << *err;
  }
  // Shows the scene as it stands, without a RunFrame in between.
  platform::sdl::Pixels Draw() {
    app->DrawNow();
    return app->ReadPixels();
  }

  engine::Camera* MakeCamera(float size) {
    auto* go = engine::GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    auto* cam = go->AddComponent<engine::Camera>();
    // Half the visible height in units: 8 shows 16 units, which is 60 px a unit in a 960 px high
    // window.
    cam->orthographicSize = size;
    cam->backgroundColor = kCameraBlue;
    return cam;
  }
  engine::SpriteRenderer* MakeSprite(const std::string& picture, engine::Vector2 at, int order) {
    auto* go = engine::GameObject::Create(picture);
    go->transform().SetPosition(at);
    // At 100 picture pixels a unit, "red" is 1 x 1 unit and "wide" is 2 x 1.
    auto* sr = go->AddComponent<engine::SpriteRenderer>(engine::Sprite::Load(picture, 100.0f));
    sr->sortingOrder = order;
    return sr;
  }
  engine::GameObject* MakeCanvas(const std::string& name, int order) {
    auto* go = engine::GameObject::Create(name);
    // The order is compared with the sortingOrder of sprites as well as of other canvases.
    go->AddComponent<engine::Canvas>()->sortingOrder = order;
    go->AddComponent<engine::UIRect>();
    return go;
  }
  // An element anchored at its parent's centre (or stretched over it), laid out at once.
  engine::GameObject* MakeRect(const std::string& name, engine::GameObject* parent,
                               engine::Vector2 pos, engine::Vector2 size, bool stretch = false) {
    auto* go = engine::GameObject::Create(name, &parent->transform());
    auto* r = go->AddComponent<engine::UIRect>();
    // With the anchors at the parent's corners, size is added to the parent's size, so an empty
    // size covers it exactly.
    if (stretch) {
      r->anchorMin = {0.0f, 0.0f};
      r->anchorMax = {1.0f, 1.0f};
    }
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    // Comes after the position and size are set, so the rectangle is usable before any frame has
    // run.
    r->ForceLayout();
    return go;
  }
  engine::Image* MakeImage(const std::string& name, engine::GameObject* parent, engine::Vector2 pos,
                           engine::Vector2 size, engine::Color color, bool stretch = false) {
    auto* img = MakeRect(name, parent, pos, size, stretch)->AddComponent<engine::Image>();
    img->color = color;
    return img;
  }

  engine::Engine& eng = engine;  // the fixture's engine outlives the app
  std::unique_ptr<platform::sdl::SdlApp> app;
  std::string oldHome;
  testsupport::TempFolder assetsFolder;
  // Refers into assetsFolder and must be declared after it, since members are initialised in order
  // of declaration.
  const std::filesystem::path& assets = assetsFolder.path();
  std::string oldRoot;
};

}  // namespace sdltest
