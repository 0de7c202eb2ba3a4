/*
 * Folds the state of the enabled components into two running 64-bit hashes during one walk over
 * the engine's objects, and raises a flag for content that changes by itself. The main camera and
 * the focus ring go in first. Then each component adds its identity, its object's transform where
 * the object changes, and the fields of the first type it matches. Because every value is mixed
 * into the result of those before it, the visiting order is part of the fingerprint.
 */
#include "platform/sdl/SceneFingerprint.h"

#include <cstring>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIFadeGroup.h"
#include "engine/ui/UIFocus.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UIRect.h"

namespace platform::sdl {

namespace {

// FNV-1a over 64-bit words: order-sensitive and cheap.
struct Hasher {
  uint64_t h = 1469598103934665603ULL;
  void Word(uint64_t v) {
    h ^= v;
    h *= 1099511628211ULL;
  }
  // Hashes the bit pattern, not the numeric value, so 0.0 and -0.0 count as different while a NaN
  // with unchanged bits counts as the same.
  void Float(float f) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    Word(bits);
  }
  void Pointer(const void* p) { Word(reinterpret_cast<uintptr_t>(p)); }
  // The length goes in first, then whole 8-byte words, then a zero-padded tail: 11 bytes give the
  // words 11, bytes 0-7 and bytes 8-10. A length divisible by 8, zero included, still adds one
  // zero word.
  void Text(const std::string& s) {
    Word(s.size());
    uint64_t w = 0;
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
      std::memcpy(&w, s.data() + i, 8);
      Word(w);
    }
    // Cleared so that the tail's unused bytes don't keep data from the previous word.
    w = 0;
    std::memcpy(&w, s.data() + i, s.size() - i);
    Word(w);
  }
  void Colour(const engine::Color& c) {
    Float(c.r);
    Float(c.g);
    Float(c.b);
    Float(c.a);
  }
  void Matrix(const engine::Affine2& m) {
    Float(m.a);
    Float(m.b);
    Float(m.c);
    Float(m.d);
    Float(m.tx);
    Float(m.ty);
  }
  void Box(const engine::Rect& r) {
    Float(r.x);
    Float(r.y);
    Float(r.width);
    Float(r.height);
  }
};

}  // namespace

SceneFingerprint TakeSceneFingerprint() {
  SceneFingerprint out;
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return out;
  Hasher h;  // where things are, how big, which are there
  Hasher k;  // how they look at that place and size
  engine::UIFocus& focus = engine::UIFocus::Get();
  // A hidden ring hashes as null, so focus moving while it is hidden leaves the look unchanged.
  k.Pointer(focus.ringVisible() ? focus.Focused() : nullptr);
  if (engine::Camera* cam = engine::Camera::main()) {
    h.Float(cam->orthographicSize);
    k.Colour(cam->backgroundColor);
  }
  const engine::GameObject* lastObject = nullptr;
  engine->ForEachObjectOfType<engine::Component>([&](engine::Component* c) {
    if (!c->enabled()) return;
    h.Pointer(c);
    h.Word(c->IsDestroyRequested() ? 1 : 0);
    engine::GameObject* go = c->gameObject();
    // An object's components come one after another: its transform once.
    if (go != lastObject) {
      lastObject = go;
      h.Matrix(go->transform().LocalToWorld());
    }
    if (auto* sr = dynamic_cast<engine::SpriteRenderer*>(c)) {
      h.Text(sr->sprite.path);
      h.Word(static_cast<uint64_t>(sr->sprite.width) << 32 |
             static_cast<uint32_t>(sr->sprite.height));
      h.Float(sr->sprite.pixelsPerUnit);
      h.Float(sr->sprite.pivot.x);
      h.Float(sr->sprite.pivot.y);
      k.Colour(sr->color);
      // The cast to 32 bits keeps a negative order from sign-extending; the shift frees bit 0 for
      // the flip, so order 3 flipped gives 7.
      h.Word(static_cast<uint64_t>(static_cast<uint32_t>(sr->sortingOrder)) << 1 |
             (sr->flipX ? 1 : 0));
    } else if (auto* ps = dynamic_cast<engine::ParticleSystem*>(c)) {
      if (!ps->particles().empty()) out.moving = true;
    } else if (auto* canvas = dynamic_cast<engine::Canvas*>(c)) {
      h.Word(static_cast<uint32_t>(canvas->sortingOrder));
      h.Float(canvas->scaleFactor());
      h.Float(canvas->worldUnitsPerUnit());
      h.Float(canvas->canvasSize().x);
      h.Float(canvas->canvasSize().y);
    } else if (auto* rect = dynamic_cast<engine::UIRect*>(c)) {
      h.Box(rect->rect());
    } else if (auto* img = dynamic_cast<engine::Image*>(c)) {
      h.Text(img->picture);
      k.Colour(img->color);
      k.Float(img->fillAmount);
      h.Word(static_cast<uint64_t>(img->fillMethod) << 1 | (img->mask ? 1 : 0));
    } else if (auto* label = dynamic_cast<engine::TextLabel*>(c)) {
      k.Text(label->text);
      k.Colour(label->color);
      h.Float(label->fontSize);
      // Wrap takes bit 0, bold bit 1 and the alignment the bits above, so no two combinations
      // collide.
      h.Word(static_cast<uint64_t>(label->align) << 2 | (label->bold ? 2 : 0) |
             (label->wrap ? 1 : 0));
    } else if (auto* group = dynamic_cast<engine::FadeGroup*>(c)) {
      k.Float(group->alpha);
    } else if (auto* button = dynamic_cast<engine::Button*>(c)) {
      k.Word(button->pressed ? 1 : 0);
    } else if (auto* field = dynamic_cast<engine::InputField*>(c)) {
      if (field->isFocused()) out.moving = true;
    }
  });
  out.layout = h.h;
  out.look = k.h;
  return out;
}

}  // namespace platform::sdl
