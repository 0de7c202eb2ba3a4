#include "platform/sdl/SceneRenderer.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ports/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UI.h"

namespace platform::sdl {

using engine::Affine2;
using engine::Vector2;

namespace {

// What a pressed button's colours are multiplied by.
constexpr float kPressedShade = 0.75f;
// What the background's colours are multiplied by on the letterbox bars.
constexpr float kBarShade = 0.3f;
// The focus ring, in canvas units: its gap from the control, its light band and the dark edge on
// each side of that band.
constexpr float kRingGap = 10.0f;
constexpr float kRingBand = 10.0f;
constexpr float kRingEdge = 5.0f;
constexpr engine::Color kRingLight = engine::Color::FromBytes(255, 150, 20);
constexpr engine::Color kRingDark = engine::Color::FromBytes(34, 20, 46);

// Clamps before scaling, so an overbright or negative value cannot wrap round in the 8-bit cast;
// 0.5 gives 127.5, which rounds to 128.
Uint8 Channel(float v) {
  return static_cast<Uint8>(std::lround(engine::math::Clamp01(v) * 255.0f));
}

// Darkening scales the colour channels and leaves alpha alone, so a pressed button keeps its
// opacity.
SDL_Color ToSdl(engine::Color c, float alpha, bool darken) {
  float k = darken ? kPressedShade : 1.0f;
  return {Channel(c.r * k), Channel(c.g * k), Channel(c.b * k), Channel(c.a * alpha)};
}

// The affine map that takes world points to SDL pixels, given a world-to-screen function whose
// screen has its origin at the bottom-left.
template <class F>
Affine2 ViewFrom(F worldToScreen, float screenH) {
  // The images of the origin and the two unit points fix an affine map fully. The y parts are
  // negated because SDL counts y downwards: on a 600 pixel high screen with the origin at 300 and
  // 60 pixels per unit, world y 2 lands at 300 - 120 = 180.
  Vector2 o = worldToScreen(Vector2{0.0f, 0.0f});
  Vector2 ex = worldToScreen(Vector2{1.0f, 0.0f}) - o;
  Vector2 ey = worldToScreen(Vector2{0.0f, 1.0f}) - o;
  return {ex.x, -ex.y, ey.x, -ey.y, o.x, screenH - o.y};
}

SDL_FPoint Pt(const Affine2& m, Vector2 p) {
  Vector2 s = m.Apply(p);
  return {s.x, s.y};
}

float Dist(SDL_FPoint a, SDL_FPoint b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

bool Visible(const engine::Component* c) {
  return c && c->enabled() && !c->IsDestroyRequested();
}

// No clip so far means the whole target, so b is taken as it is. Boxes that do not overlap give an
// empty box, not nullopt, which would lift the clip altogether.
std::optional<SDL_Rect> Intersect(const std::optional<SDL_Rect>& a, const SDL_Rect& b) {
  if (!a) return b;
  SDL_Rect out{0, 0, 0, 0};
  if (!SDL_IntersectRect(&*a, &b, &out)) out = {a->x, a->y, 0, 0};
  return out;
}

int TtfAlign(engine::TextAlign a) {
  switch (a) {
    case engine::TextAlign::Left:
      return TTF_WRAPPED_ALIGN_LEFT;
    case engine::TextAlign::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
    case engine::TextAlign::Center:
      break;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}

// Bytes of the first `codePoints` code points of UTF-8 text.
size_t PrefixBytes(const std::string& text, int codePoints) {
  // Bytes of the form 10xxxxxx continue a code point, so only the others are counted, and the loop
  // stops at the first byte after the wanted ones. For "aéb" and 2 it returns 3, as é takes two
  // bytes; a count past the end returns the whole size.
  size_t i = 0;
  int seen = 0;
  while (i < text.size()) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (seen == codePoints) break;
      ++seen;
    }
    ++i;
  }
  return i;
}

// A disabled or dying UIRect reads as none: DrawTree then draws nothing for the object itself and
// sets no mask, but still visits its children.
const engine::UIRect* RectOf(const engine::GameObject* go) {
  auto* r = go->GetComponent<engine::UIRect>();
  return Visible(r) ? r : nullptr;
}

bool HasMask(const engine::GameObject* go) {
  bool mask = false;
  go->ForEachComponent<engine::Image>([&mask](engine::Image* img) {
    if (Visible(img) && img->mask) mask = true;
  });
  return mask;
}

bool PressedButtonOn(const engine::GameObject* go) {
  bool pressed = false;
  go->ForEachComponent<engine::Button>([&pressed](engine::Button* b) {
    if (Visible(b) && b->pressed) pressed = true;
  });
  return pressed;
}

// A root Canvas, or a Canvas inside a tree that draws its subtree at its own order.
bool StartsDrawItem(const engine::Canvas* c) {
  return Visible(c);
}

}  // namespace

engine::Color LetterboxBarColor(engine::Color background) {
  return {background.r * kBarShade, background.g * kBarShade, background.b * kBarShade, 1.0f};
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, Fonts& fonts)
    : _renderer(renderer), _fonts(fonts), _pictures(renderer), _texts(renderer, fonts) {
  SDL_RendererInfo info{};
  if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) {
    _softwareTriangles = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    _pictures.SetReadablePixels(_softwareTriangles);
    _texts.SetReadablePixels(_softwareTriangles);
    _maxTexture = std::min(info.max_texture_width, info.max_texture_height);
  }
}

void SceneRenderer::ClearIfPending() {
  if (!_clearPending) return;
  _clearPending = false;
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, _clearColor.r, _clearColor.g, _clearColor.b, 255);
  SDL_RenderClear(_renderer);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  ++_stats.clears;
}

void SceneRenderer::DropTextures() {
  _pictures.Clear();
  _texts.Clear();
  _bands = {};
  _tints = {};
}

void SceneRenderer::TakeScreen() {
  _screenW = static_cast<float>(engine::Screen::width());
  _screenH = static_cast<float>(engine::Screen::height());
  // Pictures are rasterised at most as large as the screen's longer side; beyond, the renderer
  // scales them.
  int cap = static_cast<int>(std::ceil(std::max(_screenW, _screenH)));
  if (_maxTexture > 0) cap = std::min(cap, _maxTexture);
  _pictures.SetRasterCap(cap);
}

Affine2 SceneRenderer::WorldView() const {
  engine::Camera* cam = engine::Engine::Current() ? engine::Camera::main() : nullptr;
  if (cam) return ViewFrom([cam](Vector2 p) { return cam->WorldToScreenPoint(p); }, _screenH);
  float s = _screenH / 10.0f;
  return {s, 0.0f, 0.0f, -s, _screenW * 0.5f, _screenH * 0.5f};
}

void SceneRenderer::Prewarm() {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine || !_pictures.backgroundRasters()) return;
  TakeScreen();
  if (_screenW <= 0.0f || _screenH <= 0.0f) return;
  const Affine2 world = WorldView();
  engine->ForEachObjectOfType<engine::SpriteRenderer>(
      [&](engine::SpriteRenderer* sr) {
        const engine::Sprite& s = sr->sprite;
        if (s.path.empty() || s.width <= 0 || s.height <= 0) return;
        auto corners = sr->worldCorners();
        SDL_FPoint p[4];
        for (int i = 0; i < 4; ++i)
          p[i] = Pt(world, corners[static_cast<size_t>(i)]);
        _pictures.Prewarm(s.path, Dist(p[0], p[1]), Dist(p[0], p[3]));
      },
      true);
  engine->ForEachObjectOfType<engine::Canvas>(
      [](engine::Canvas* canvas) {
        if (canvas->IsRootCanvas()) canvas->Refresh();
      },
      true);
  engine->ForEachObjectOfType<engine::Image>(
      [&](engine::Image* img) {
        if (img->picture.empty()) return;
        engine::GameObject* go = img->gameObject();
        auto* rect = go->GetComponent<engine::UIRect>();
        engine::Canvas* root = engine::Canvas::RootOf(go);
        if (!rect || !root) return;
        Affine2 view = ViewFrom([root](Vector2 p) { return root->WorldToScreen(p); }, _screenH);
        Affine2 m = view * go->transform().LocalToWorld();
        engine::Rect r = rect->rect();
        _pictures.Prewarm(img->picture, std::hypot(m.a, m.b) * std::fabs(r.width),
                          std::hypot(m.c, m.d) * std::fabs(r.height));
      },
      true);
}

void SceneRenderer::Draw() {
  _stats = {};
  ++_frame;
  _bands.used = _tints.used = 0;
  engine::Engine* engine = engine::Engine::Current();
  TakeScreen();
  engine::Camera* cam = engine ? engine::Camera::main() : nullptr;
  engine::Color bg = cam ? cam->backgroundColor : engine::Color::Black();
  _clip.reset();
  SDL_RenderSetViewport(_renderer, nullptr);
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(_renderer, &outW, &outH);
  // A view of the whole target is not boxed.
  bool boxed =
      _viewport.w > 0 && _viewport.h > 0 &&
      !(_viewport.x == 0 && _viewport.y == 0 && _viewport.w == outW && _viewport.h == outH);
  // The whole target, whatever the viewport: in the bars' colour around a boxed view, which is
  // then filled with the camera's; in the camera's when the view is the whole target.
  engine::Color clear = boxed ? LetterboxBarColor(bg) : bg;
  _clearColor = {Channel(clear.r), Channel(clear.g), Channel(clear.b), 255};
  // Cleared before the first thing drawn, unless that is an opaque fill of the whole view.
  _clearPending = true;
  if (boxed) {
    ClearIfPending();
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_RenderSetViewport(_renderer, &_viewport);
  }
  _targetW = static_cast<float>(boxed ? _viewport.w : outW);
  _targetH = static_cast<float>(boxed ? _viewport.h : outH);
  if (boxed) {
    SDL_SetRenderDrawColor(_renderer, Channel(bg.r), Channel(bg.g), Channel(bg.b), 255);
    SDL_RenderFillRect(_renderer, nullptr);  // the viewport
  }
  // Plain-colour rectangles (geometry without a texture) blend by this mode: a dim is see-through.
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  if (!engine || _screenW <= 0.0f || _screenH <= 0.0f) {
    ClearIfPending();
    SDL_RenderSetViewport(_renderer, nullptr);
    return;
  }
  Affine2 world = WorldView();

  // The list is kept from frame to frame, so a steady frame does not allocate it.
  _items.clear();
  _caretLabel = nullptr;
  _ringObject = nullptr;
  if (engine::UIFocus& focus = engine::UIFocus::Get(); focus.ringVisible())
    if (engine::Component* c = focus.Focused()) _ringObject = c->gameObject();
  engine->ForEachObjectOfType<engine::Component>([this](engine::Component* c) {
    if (!c->enabled()) return;
    int sequence = static_cast<int>(_items.size());
    if (auto* sr = dynamic_cast<engine::SpriteRenderer*>(c)) {
      _items.push_back({sr->sortingOrder, sequence, c});
    } else if (auto* ps = dynamic_cast<engine::ParticleSystem*>(c)) {
      if (!ps->particles().empty()) _items.push_back({ps->settings.sortingOrder, sequence, c});
    } else if (auto* canvas = dynamic_cast<engine::Canvas*>(c)) {
      if (StartsDrawItem(canvas)) {
        if (canvas->IsRootCanvas()) canvas->Refresh();
        _items.push_back({canvas->sortingOrder, sequence, c});
      }
    } else if (auto* field = dynamic_cast<engine::InputField*>(c)) {
      if (field->isFocused() && field->textComponent) {
        _caretLabel = field->textComponent.Get();
        _caretIndex = field->caretPosition();
      }
    }
  });
  _caretOn = (SDL_GetTicks() / 530) % 2 == 0;
  // Equal orders in creation order; std::sort with the sequence as the tie-break needs no
  // buffer, where std::stable_sort allocates one every frame.
  std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });

  for (const Item& item : _items) {
    ++_stats.items;
    if (auto* sr = dynamic_cast<engine::SpriteRenderer*>(item.c)) {
      DrawSprite(*sr, world);
    } else if (auto* ps = dynamic_cast<engine::ParticleSystem*>(item.c)) {
      DrawParticles(*ps, world);
    } else if (auto* canvas = dynamic_cast<engine::Canvas*>(item.c)) {
      DrawCanvasItem(*canvas);
    }
  }
  Flush();
  ClearIfPending();
  SetClip(std::nullopt);
  SDL_RenderSetViewport(_renderer, nullptr);
  _pictures.EndFrame();
  _texts.EndFrame();
  // Kept a while after the last draw, so a label that blinks out now and then is not a new entry
  // each time it comes back.
  std::erase_if(_textSizes,
                [this](const auto& kv) { return kv.second.last + kForgetFrames < _frame; });
}

bool SceneRenderer::SteadyText(const engine::TextLabel& label, int px) {
  auto [it, added] = _textSizes.try_emplace(&label, TextSize{px, _frame, _frame});
  TextSize& t = it->second;
  if (!added && (t.px != px || t.last + 1 < _frame)) t = TextSize{px, _frame, _frame};
  t.last = _frame;
  return _frame - t.since >= PictureCache::kSteadyFrames;
}

void SceneRenderer::DrawSprite(const engine::SpriteRenderer& sr, const Affine2& view) {
  const engine::Sprite& s = sr.sprite;
  if (s.path.empty() || s.width <= 0 || s.height <= 0 || sr.color.a <= 0.0f) return;
  auto corners = sr.worldCorners();  // BL, BR, TR, TL of the unflipped picture
  SDL_FPoint p[4];
  for (int i = 0; i < 4; ++i)
    p[i] = Pt(view, corners[static_cast<size_t>(i)]);
  // The bottom and left edges are measured after the view map, so the size asked for does not
  // change with rotation and cannot turn negative when mirrored.
  const CachedTexture* tex = _pictures.Get(s.path, Dist(p[0], p[1]), Dist(p[0], p[3]));
  if (!tex) return;
  Quad(tex->texture, p, Uv{}, ToSdl(sr.color, 1.0f, false));
}

void SceneRenderer::DrawParticles(const engine::ParticleSystem& ps, const Affine2& view) {
  const auto& particles = ps.particles();
  SDL_Texture* tex = nullptr;
  if (!ps.settings.sprite.empty()) {
    // One texture serves the whole system, asked for at the largest particle's size, so the
    // particles can share a batch.
    float biggest = 0.0f;
    for (const engine::Particle& p : particles)
      biggest = std::max(biggest, p.size);
    // The length of (c, d) is one world unit along the up axis in pixels: at 60 pixels per unit, a
    // particle of size 0.5 asks for 30.
    float px = biggest * std::hypot(view.c, view.d);
    const CachedTexture* t = _pictures.Get(ps.settings.sprite, px, px);
    // Leaving here matters because a null texture below means plain rectangles: going on would
    // show coloured squares in place of the picture.
    if (!t) return;
    tex = t->texture;
  }
  for (const engine::Particle& p : particles) {
    if (p.color.a <= 0.0f || p.size <= 0.0f) continue;
    float h = p.size * 0.5f;
    // Half-size axes turned with the particle; their sums and differences give the corners in the
    // order Quad expects.
    Vector2 ex = Vector2::Rotate({h, 0.0f}, p.rotation);
    Vector2 ey = Vector2::Rotate({0.0f, h}, p.rotation);
    SDL_FPoint q[4] = {Pt(view, p.position - ex - ey), Pt(view, p.position + ex - ey),
                       Pt(view, p.position + ex + ey), Pt(view, p.position - ex + ey)};
    Quad(tex, q, Uv{}, ToSdl(p.color, 1.0f, false));
  }
}

void SceneRenderer::DrawCanvasItem(engine::Canvas& canvas) {
  engine::GameObject* go = canvas.gameObject();
  engine::Canvas* root = canvas.IsRootCanvas() ? &canvas : engine::Canvas::RootOf(go);
  if (!root) return;
  Context ctx;
  ctx.view = ViewFrom([root](Vector2 p) { return root->WorldToScreen(p); }, _screenH);
  engine::GameObject* parent = go->ParentObject();
  // The fade starts from the parent because DrawTree multiplies in the object's own FadeGroups;
  // starting from the object would count them twice.
  ctx.alpha = parent ? engine::FadeGroup::EffectiveAlpha(parent) : 1.0f;
  // A canvas inside a tree keeps the masks and the pressed look of the elements above it.
  std::optional<SDL_Rect> clip;
  // DrawTree skips nested canvases, so what its recursion would have handed down is rebuilt by
  // walking up. The object's own mask and button are left to DrawTree.
  for (engine::GameObject* g = parent; g; g = g->ParentObject()) {
    if (PressedButtonOn(g)) ctx.darken = true;
    if (const engine::UIRect* r = RectOf(g); r && HasMask(g)) {
      SDL_Rect box = ScreenBox(ctx.view * g->transform().LocalToWorld(), r->rect());
      clip = Intersect(clip, box);
    }
  }
  SetClip(clip);
  DrawTree(go, ctx, true);
  SetClip(std::nullopt);
}

void SceneRenderer::DrawTree(engine::GameObject* go, const Context& parent, bool itemRoot) {
  if (!go->activeSelf() || go->IsDestroyRequested()) return;
  if (!itemRoot) {
    // A canvas inside the tree draws as an item of its own.
    if (auto* nested = go->GetComponent<engine::Canvas>(); StartsDrawItem(nested)) return;
  }
  Context ctx = parent;
  go->ForEachComponent<engine::FadeGroup>([&ctx](engine::FadeGroup* g) {
    if (Visible(g)) ctx.alpha *= engine::math::Clamp01(g->alpha);
  });
  if (ctx.alpha <= 0.0f) return;
  if (PressedButtonOn(go)) ctx.darken = true;

  const engine::UIRect* rect = RectOf(go);
  bool masking = false;
  std::optional<SDL_Rect> saved = _clip;
  if (rect) {
    engine::Rect r = rect->rect();
    Affine2 m = ctx.view * go->transform().LocalToWorld();
    go->ForEachComponent<engine::Image>([&](engine::Image* img) {
      if (Visible(img)) DrawImage(*img, r, m, ctx);
    });
    go->ForEachComponent<engine::TextLabel>([&](engine::TextLabel* label) {
      if (Visible(label)) DrawText(*label, r, m, ctx);
    });
    if (HasMask(go)) {
      masking = true;
      SetClip(Intersect(_clip, ScreenBox(m, r)));
      if (_clip->w <= 0 || _clip->h <= 0) {
        SetClip(saved);
        return;
      }
    }
  }
  for (engine::Transform* child : go->transform().Children())
    DrawTree(child->gameObject(), ctx, false);
  if (masking) SetClip(saved);
  if (rect && go == _ringObject)
    DrawFocusRing(rect->rect(), ctx.view * go->transform().LocalToWorld(), ctx.alpha);
}

void SceneRenderer::DrawFocusRing(const engine::Rect& r, const Affine2& m, float alpha) {
  // A frame between two rectangles grown from the control's by `inner` and `outer`.
  auto frame = [&](float inner, float outer, engine::Color color) {
    float ix0 = r.x - inner, iy0 = r.y - inner, ix1 = r.x + r.width + inner,
          iy1 = r.y + r.height + inner;
    float ox0 = r.x - outer, oy0 = r.y - outer, ox1 = r.x + r.width + outer,
          oy1 = r.y + r.height + outer;
    SDL_Color c = ToSdl(color, alpha, false);
    const Vector2 bands[4][4] = {
        {{ox0, oy0}, {ox1, oy0}, {ox1, iy0}, {ox0, iy0}},  // bottom
        {{ox0, iy1}, {ox1, iy1}, {ox1, oy1}, {ox0, oy1}},  // top
        {{ox0, iy0}, {ix0, iy0}, {ix0, iy1}, {ox0, iy1}},  // left
        {{ix1, iy0}, {ox1, iy0}, {ox1, iy1}, {ix1, iy1}},  // right
    };
    for (const auto& band : bands) {
      SDL_FPoint p[4] = {Pt(m, band[0]), Pt(m, band[1]), Pt(m, band[2]), Pt(m, band[3])};
      Quad(nullptr, p, Uv{}, c);
    }
  };
  float light0 = kRingGap + kRingEdge, light1 = light0 + kRingBand;
  frame(kRingGap, light1 + kRingEdge, kRingDark);
  frame(light0, light1, kRingLight);
}

void SceneRenderer::DrawImage(const engine::Image& img, const engine::Rect& r, const Affine2& m,
                              const Context& ctx) {
  SDL_Color color = ToSdl(img.color, ctx.alpha, ctx.darken);
  if (color.a == 0 || r.width == 0.0f || r.height == 0.0f) return;
  float fill = img.fillMethod == engine::Image::FillMethod::None
                   ? 1.0f
                   : engine::math::Clamp01(img.fillAmount);
  if (fill <= 0.0f) return;

  SDL_Texture* tex = nullptr;
  const CachedTexture* sliced = nullptr;
  if (!img.picture.empty()) {
    float w = std::hypot(m.a, m.b) * std::fabs(r.width);
    float h = std::hypot(m.c, m.d) * std::fabs(r.height);
    const CachedTexture* t = _pictures.Get(img.picture, w, h);
    // A fill cuts the picture as a whole: a sliced one is then drawn unsliced, from a whole
    // raster, stretched like any other picture.
    if (t && t->sliced && fill < 1.0f) t = _pictures.Get(img.picture, w, h, true);
    if (!t) return;
    tex = t->texture;
    if (t->sliced) sliced = t;
  }
  if (sliced) {
    DrawSliced(*sliced, r, m, color);
    return;
  }

  if (img.fillMethod == engine::Image::FillMethod::Radial360 && fill < 1.0f) {
    // A pie from 12 o'clock, clockwise: the centre, then the rim at the start, at every corner
    // passed and at the end. Between two of these points the rim is one straight edge.
    Vector2 c = r.center();
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    float corner = std::atan2(std::fabs(hw), std::fabs(hh)) * engine::kRadToDeg;
    float end = fill * 360.0f;
    // The start, at most four corners and the end.
    float angles[6] = {0.0f};
    int count = 1;
    for (float a : {corner, 180.0f - corner, 180.0f + corner, 360.0f - corner})
      if (a > 0.0f && a < end) angles[count++] = a;
    angles[count++] = end;
    auto rim = [&](float deg) {
      float rad = deg * engine::kDegToRad;
      Vector2 d{std::sin(rad), std::cos(rad)};
      float tx = d.x != 0.0f ? std::fabs(hw / d.x) : INFINITY;
      float ty = d.y != 0.0f ? std::fabs(hh / d.y) : INFINITY;
      return c + d * std::min(tx, ty);
    };
    SDL_FPoint pts[kMaxFan], uv[kMaxFan];
    int n = 0;
    auto add = [&](Vector2 local) {
      pts[n] = Pt(m, local);
      // SDL refuses a whole batch over a coordinate a rounding error puts just outside 0..1.
      uv[n] = {engine::math::Clamp01((local.x - r.x) / r.width),
               engine::math::Clamp01(1.0f - (local.y - r.y) / r.height)};
      ++n;
    };
    add(c);
    for (int i = 0; i < count; ++i)
      add(rim(angles[i]));
    Fan(tex, pts, uv, n, color);
    return;
  }

  float width = r.width;
  float u1 = 1.0f;
  if (img.fillMethod == engine::Image::FillMethod::Horizontal) {
    width *= fill;
    u1 = fill;
  }
  SDL_FPoint p[4] = {Pt(m, {r.x, r.y}), Pt(m, {r.x + width, r.y}),
                     Pt(m, {r.x + width, r.y + r.height}), Pt(m, {r.x, r.y + r.height})};
  Quad(tex, p, Uv{0.0f, 0.0f, u1, 1.0f}, color);
}

void SceneRenderer::DrawText(const engine::TextLabel& label, const engine::Rect& r,
                             const Affine2& m, const Context& ctx) {
  // The text of the field being edited: its caret blinks, and a text wider than its box slides
  // left so that the caret stays in the box (the field's mask, if any, cuts what goes out).
  bool editing = &label == _caretLabel;
  bool caret = editing && _caretOn;
  if (label.text.empty() && !caret) return;
  SDL_Color color = ToSdl(label.color, ctx.alpha, ctx.darken);
  if (color.a == 0) return;
  // Pixels per canvas unit along the element's own up axis.
  float unitPx = std::hypot(m.c, m.d);
  float px = label.fontSize * unitPx;
  if (!(px >= 1.0f)) return;
  // A steady size: rasterised at its own pixel size and drawn a texel a pixel (an em at most
  // half a pixel off), wrapped at the box's width in pixels.
  const int exact = static_cast<int>(std::lround(std::min(px, 512.0f)));
  const bool steady = SteadyText(label, exact);
  int bucket = steady ? exact : TextBucket(px);
  float toLocal = steady ? 1.0f / unitPx : label.fontSize / static_cast<float>(bucket);

  float lw = 0.0f, lh = 0.0f;
  const CachedTexture* tex = nullptr;
  if (!label.text.empty()) {
    int wrap = !label.wrap ? 0
               : steady    ? std::max(1, static_cast<int>(std::floor(r.width * unitPx)))
                           : std::max(1, TextWrapPixels(r.width, label.fontSize, bucket));
    tex = _texts.Get(label.text, label.bold, bucket, TtfAlign(label.align), wrap);
    if (tex) {
      lw = static_cast<float>(tex->width) * toLocal;
      lh = static_cast<float>(tex->height) * toLocal;
    }
  }
  TTF_Font* font = editing ? _fonts.Face(label.bold, bucket) : nullptr;
  if (lh == 0.0f) lh = font ? static_cast<float>(TTF_FontHeight(font)) * toLocal : label.fontSize;
  float caretX = 0.0f;  // from the text's left edge
  if (font) {
    int w = 0, h = 0;
    _caretPrefix.assign(label.text, 0, PrefixBytes(label.text, _caretIndex));
    if (!_caretPrefix.empty()) TTF_SizeUTF8(font, _caretPrefix.c_str(), &w, &h);
    caretX = static_cast<float>(w) * toLocal;
  }

  float x0 = r.x + (r.width - lw) * 0.5f;
  if (label.align == engine::TextAlign::Left) x0 = r.x;
  if (label.align == engine::TextAlign::Right) x0 = r.x + r.width - lw;
  if (editing && lw > r.width && x0 + caretX > r.x + r.width) x0 = r.x + r.width - caretX;
  float y0 = r.y + (r.height - lh) * 0.5f;
  if (tex) {
    SDL_FPoint p[4] = {Pt(m, {x0, y0}), Pt(m, {x0 + lw, y0}), Pt(m, {x0 + lw, y0 + lh}),
                       Pt(m, {x0, y0 + lh})};
    Quad(tex->texture, p, Uv{}, color);
  }
  if (caret && font) {
    float cx = x0 + caretX;
    float half = std::max(label.fontSize * 0.03f, 1.0f / std::max(unitPx, 1e-3f));
    cx = std::min(cx, r.x + r.width - half);  // at the very end, inside the box
    float top = y0 + lh * 0.85f, bottom = y0 + lh * 0.15f;
    SDL_FPoint p[4] = {Pt(m, {cx - half, bottom}), Pt(m, {cx + half, bottom}),
                       Pt(m, {cx + half, top}), Pt(m, {cx - half, top})};
    Quad(nullptr, p, Uv{}, color);
  }
}

// Rotation or mirroring can put any corner leftmost or topmost, so the extremes of all four are
// taken; a rotated mask therefore clips to its bounding box.
SDL_Rect SceneRenderer::ScreenBox(const Affine2& m, const engine::Rect& r) const {
  SDL_FPoint p[4] = {Pt(m, {r.x, r.y}), Pt(m, {r.x + r.width, r.y}),
                     Pt(m, {r.x + r.width, r.y + r.height}), Pt(m, {r.x, r.y + r.height})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const SDL_FPoint& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  // The offset is added as Quad and Fan add it, so masks move with what they clip. Edges are
  // rounded before subtracting: 10.4 to 20.6 gives 10 to 21, width 11, where rounding the width
  // 10.2 would lose a column.
  int ix = static_cast<int>(std::lround(x0 + _offset.x));
  int iy = static_cast<int>(std::lround(y0 + _offset.y));
  return {ix, iy, static_cast<int>(std::lround(x1 + _offset.x)) - ix,
          static_cast<int>(std::lround(y1 + _offset.y)) - iy};
}

// Queued triangles belong to the old clip, so they are flushed before it changes. An equal clip
// returns early, which lets the batch go on growing.
void SceneRenderer::SetClip(const std::optional<SDL_Rect>& clip) {
  bool same = clip.has_value() == _clip.has_value() &&
              (!clip || SDL_RectEquals(&*clip, &*_clip) == SDL_TRUE);
  if (same) return;
  Flush();
  _clip = clip;
  if (clip && (clip->w <= 0 || clip->h <= 0)) {
    // An empty clip: a one-pixel box outside the screen, so nothing shows.
    SDL_Rect none{-2, -2, 1, 1};
    SDL_RenderSetClipRect(_renderer, &none);
  } else {
    SDL_RenderSetClipRect(_renderer, clip ? &*clip : nullptr);
  }
}

}  // namespace platform::sdl
