#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ports/Platform.h"
#include "engine/render/Camera.h"
#include "support/HeadlessEngine.h"

using namespace engine;

namespace {

void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

class CameraTest : public testsupport::EngineTest {
 protected:
  Camera* MakeCamera(const char* name, const char* tag = "MainCamera") {
    auto* go = GameObject::Create(name);
    go->SetTag(tag);
    return go->AddComponent<Camera>();
  }
};

TEST_F(CameraTest, MainIsTheFirstEnabledActiveTaggedCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  MakeCamera("ui camera", "Untagged");
  EXPECT_EQ(Camera::main(), nullptr);

  Camera* disabled = MakeCamera("disabled");
  disabled->SetEnabled(false);
  Camera* hidden = MakeCamera("hidden");
  hidden->gameObject()->SetActive(false);
  Camera* first = MakeCamera("first");
  MakeCamera("second");
  // Both earlier tagged cameras are ruled out, one disabled and one on an inactive object; of the
  // rest the one made first wins.
  EXPECT_EQ(Camera::main(), first);

  disabled->SetEnabled(true);
  EXPECT_EQ(Camera::main(), disabled);
  engine.Destroy(disabled->gameObject());
  EXPECT_EQ(Camera::main(), first);
}

TEST_F(CameraTest, PixelSizeAndAspectFollowTheScreen) {
  Camera* cam = MakeCamera("cam");
  EXPECT_EQ(cam->pixelWidth(), 1080);
  EXPECT_EQ(cam->pixelHeight(), 1920);
  EXPECT_FLOAT_EQ(cam->aspect(), 1080.0f / 1920.0f);
  // The camera is not told of the change, so it has to read the size each time it is asked.
  HeadlessPlatformOrNull()->width = 1920;
  HeadlessPlatformOrNull()->height = 1080;
  EXPECT_EQ(cam->pixelWidth(), 1920);
  EXPECT_FLOAT_EQ(cam->aspect(), 1920.0f / 1080.0f);
}

TEST_F(CameraTest, ConversionsAroundAnOffsetCamera) {
  Camera* cam = MakeCamera("cam");
  cam->orthographicSize = 4.0f;
  cam->transform().SetPosition({3, -2});
  cam->transform().SetLocalRotation(30);  // a camera does not turn the view
  // 4 * 0.5625 = 2.25, so the view spans x from 0.75 to 5.25 and y from -6 to 2.
  float halfW = 4.0f * 1080.0f / 1920.0f;

  ExpectNear(cam->WorldToScreenPoint({3, -2}), {540, 960});
  ExpectNear(cam->WorldToScreenPoint({3 - halfW, -6}), {0, 0});
  ExpectNear(cam->WorldToScreenPoint({3 + halfW, 2}), {1080, 1920});
  ExpectNear(cam->ScreenToWorldPoint({0, 1920}), {3 - halfW, 2});
  ExpectNear(cam->ViewportToWorldPoint({1, 0}), {3 + halfW, -6});
  ExpectNear(cam->ViewportToWorldPoint({0.25f, 0.75f}), {3 - halfW * 0.5f, 0});
  ExpectNear(cam->WorldToViewportPoint({3, 0}), {0.5f, 0.75f});

  // Some of these points lie outside the view, so the conversions must not clamp.
  for (Vector2 world : {Vector2{0, 0}, Vector2{-7.5f, 11}, Vector2{3.25f, -1.5f}}) {
    ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(world)), world);
    ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(world)), world);
  }
  for (Vector2 px : {Vector2{0, 0}, Vector2{100, 1800}, Vector2{1080, 3}}) {
    ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(px)), px);
  }
}

TEST_F(CameraTest, ZoomScalesTheVisibleArea) {
  Camera* cam = MakeCamera("cam");
  Vector2 top = cam->ViewportToWorldPoint({0.5f, 1});
  cam->orthographicSize = 10.0f;
  EXPECT_NEAR(cam->ViewportToWorldPoint({0.5f, 1}).y, top.y * 2.0f, 1e-4f);
  // Half of the new half height of 10, so half of 960 px above the middle: 1440.
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 5}).y, 960.0f + 960.0f * 0.5f, 1e-3f);
}

}  // namespace
