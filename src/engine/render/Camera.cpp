/*
 * Finds the main camera through a cached search and converts points between world, viewport and
 * screen. Both screen conversions pass through the viewport ones, so each pair stays inverse while
 * the camera and screen have a size.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ports/Platform.h"

namespace engine {

namespace {

// Shared by all cameras: a change in any of them outdates the cached answer.
int g_generation = 0;

bool IsMain(const Camera* cam) {
  return cam->enabled() && cam->gameObject()->activeInHierarchy() && !cam->IsDestroyRequested() &&
         cam->gameObject()->CompareTag("MainCamera");
}

}  // namespace

Camera* Camera::main() {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  // Asked many times a frame: the last answer stands until a camera is enabled, disabled or
  // destroyed (a change of tag alone is not noticed).
  static Ref<Camera> cached;
  static const Engine* cachedFor = nullptr;
  static int cachedGeneration = -1;
  // IsMain is asked again because the cached camera can lose its tag or be marked for destruction
  // without the generation changing.
  if (cachedFor == engine && cachedGeneration == g_generation && cached && IsMain(cached.Get()))
    return cached.Get();
  Camera* found = nullptr;
  engine->ForEachObjectOfType<Camera>([&found](Camera* cam) {
    // The walk goes on after a match, so the test on found keeps the first one.
    if (!found && IsMain(cam)) found = cam;
  });
  cached = found;
  // A failed search leaves cached empty, so the next call searches again.
  if (found) {
    cachedFor = engine;
    cachedGeneration = g_generation;
  }
  return found;
}

void Camera::OnEnable() {
  ++g_generation;
}
void Camera::OnDisable() {
  ++g_generation;
}

int Camera::pixelWidth() const {
  return Screen::width();
}

int Camera::pixelHeight() const {
  return Screen::height();
}

float Camera::aspect() const {
  int h = pixelHeight();
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 0.0f;
}

// Everything goes through the viewport: it is the one place that knows the camera's extent.
Vector2 Camera::WorldToViewportPoint(Vector2 world) const {
  Vector2 rel = world - transform().position();
  float halfH = orthographicSize;
  float halfW = halfWidth();
  // With size 5 on a 1080x1920 screen, halfW is 2.8125; a point 2.5 units above the camera gets y
  // = 0.5 + 2.5 / 10 = 0.75, which is pixel 1440. A zero extent gives the centre instead of a
  // division by zero.
  return {halfW != 0.0f ? 0.5f + rel.x / (2.0f * halfW) : 0.5f,
          halfH != 0.0f ? 0.5f + rel.y / (2.0f * halfH) : 0.5f};
}

Vector2 Camera::ViewportToWorldPoint(Vector2 viewport) const {
  Vector2 offset{(viewport.x - 0.5f) * 2.0f * halfWidth(),
                 (viewport.y - 0.5f) * 2.0f * orthographicSize};
  return transform().position() + offset;
}

Vector2 Camera::WorldToScreenPoint(Vector2 world) const {
  Vector2 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight())};
}

Vector2 Camera::ScreenToWorldPoint(Vector2 pixels) const {
  float w = static_cast<float>(pixelWidth());
  float h = static_cast<float>(pixelHeight());
  return ViewportToWorldPoint({w > 0.0f ? pixels.x / w : 0.5f, h > 0.0f ? pixels.y / h : 0.5f});
}

}  // namespace engine
