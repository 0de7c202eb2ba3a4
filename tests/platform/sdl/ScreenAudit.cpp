/*
 * Audits the screen now shown by geometry and by pixels, and reports each problem as a Finding.
 * Check draws a frame, then walks the visible canvases into one flat list of Elements in drawing
 * order, with their rectangles in window pixels, y down. Elements drawn before the topmost modal
 * panel are dropped, and the rest are tested for contrast, fit, position and overlap. Glyphs and
 * icons are found by redrawing the scene with texts hidden, texts in a marker colour, or icons
 * off, and comparing the frames. Texts and icons are put back afterwards, and a last draw restores
 * the picture.
 */
#include "platform/sdl/ScreenAudit.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UI.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlCapture.h"
#include "platform/sdl/Textures.h"

using namespace engine;

namespace screenaudit {

namespace {

// The colour every text is drawn in to find its glyph pixels: far from any colour of the game on
// at least one channel.
constexpr SDL_Color kMarker{255, 0, 255, 255};
// A glyph pixel is one the marker covers at least this much.
constexpr double kGlyphCoverage = 0.5;
// Below this opacity an element does not show.
constexpr float kMinAlpha = 0.05f;
// Font sizes (reference pixels) from which large text's ratio holds.
constexpr float kLargeText = 48.0f;
// These two ratios, and the luminance formula below, are those of WCAG level AA.
constexpr double kNormalRatio = 4.5;
constexpr double kLargeRatio = 3.0;
// Rectangles may touch by this many window pixels (rounding).
constexpr int kSlack = 1;
// An icon shows when at least this many pixels of its control change without it.
constexpr int kMinIconPixels = 8;

// Takes null, so the result of GetComponent can be passed straight in. It does not look at whether
// the object is active; Walk tests that.
bool Visible(const Component* c) {
  return c && c->enabled() && !c->IsDestroyRequested();
}

// Edges in window pixels before rounding. Less than one pixel on either side counts as empty.
struct Box {
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
  float w() const { return x1 - x0; }
  float h() const { return y1 - y0; }
  bool Empty() const { return w() < 1.0f || h() < 1.0f; }
};

// Rounds outwards so that each pixel touched is covered: 10.2 to 19.5 becomes x 10, width 10.
// Neighbours that share a fractional edge can therefore overlap by a pixel, which kSlack forgives.
SDL_Rect ToRect(const Box& b) {
  int x = static_cast<int>(std::floor(b.x0)), y = static_cast<int>(std::floor(b.y0));
  return {x, y, static_cast<int>(std::ceil(b.x1)) - x, static_cast<int>(std::ceil(b.y1)) - y};
}

// Overlap of more than the slack on both axes.
bool Overlaps(const SDL_Rect& a, const SDL_Rect& b) {
  // Zero or negative when the rectangles are apart on this axis. Spans 0..10 and 9..20 share 1
  // pixel, which is within the slack; 0..10 and 8..20 share 2 and overlap.
  int w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  int h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > kSlack && h > kSlack;
}
// The inner rectangle may stick out by the slack on each side.
bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.w <= outer.x + outer.w + kSlack &&
         inner.y + inner.h <= outer.y + outer.h + kSlack;
}

std::string Describe(const SDL_Rect& r) {
  std::ostringstream s;
  s << "(" << r.x << ", " << r.y << ") " << r.w << "x" << r.h << " px";
  return s.str();
}

// Eight bytes hold the hash, six digits and the terminator. Alpha is left out.
std::string Hex(SDL_Color c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
  return buf;
}

// Rounds to one decimal, so a ratio of 4.46 prints as 4.5:1 and still fails a limit of 4.5.
std::string Ratio(double r) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.1f:1", r);
  return buf;
}

// Climbs from `go` to the root, counting `go` itself; a null `go` gives false.
bool IsAncestorOrSelf(const GameObject* above, const GameObject* go) {
  for (const GameObject* g = go; g; g = g->ParentObject())
    if (g == above) return true;
  return false;
}

// Finding a control is enough here: unlike ControlOn, it does not ask whether the control is
// Visible.
bool HoldsControl(const GameObject* go) {
  return !go->GetComponentsInChildren<Button>().empty() ||
         !go->GetComponentsInChildren<Toggle>().empty() ||
         !go->GetComponentsInChildren<InputField>().empty();
}

// Gives the first visible control in this order, so an object yields at most one Control element.
Component* ControlOn(const GameObject* go) {
  if (auto* b = go->GetComponent<Button>(); Visible(b)) return b;
  if (auto* t = go->GetComponent<Toggle>(); Visible(t)) return t;
  if (auto* f = go->GetComponent<InputField>(); Visible(f)) return f;
  return nullptr;
}

// The parent's name tells apart children that share a name, such as the "Text" of several buttons.
std::string NameOf(const GameObject* go) {
  const GameObject* parent = go->ParentObject();
  return parent ? parent->name() + "/" + go->name() : go->name();
}

// One thing the renderer draws, in its drawing order.
struct Element {
  // The kind decides which pointer is set: `image` for Image, `label` for Text, neither for
  // Control.
  enum class Kind { Image, Text, Control } kind = Kind::Image;
  GameObject* go = nullptr;
  Image* image = nullptr;
  TextLabel* label = nullptr;
  // The index in the element list, given by Add; a higher one is drawn later, on top.
  int order = 0;
  float alpha = 1.0f;  // of the fade groups above
  // The object's UIRect in window pixels, or all zero when it is scaled to less than a pixel.
  SDL_Rect rect{0, 0, 0, 0};
  // Texts: the measured text, in canvas units and in window pixels.
  Vector2 textSize;
  // Can be larger than `rect` when the text spills over, so checks of a text's extent join the
  // two.
  SDL_Rect textRect{0, 0, 0, 0};
  // Texts: the glyph pixels found.
  int glyphs = 0;
};

// The window pixels of a rectangle in an element's own space.
class Mapper {
 public:
  // Keeps a reference to the canvas, so a Mapper must not outlive it. Check makes one for each
  // canvas.
  Mapper(const Canvas& root, SDL_Rect game) : _root(root), _game(game) {}
  // Maps the four corners and takes the upright box around them, so a turned rectangle gives a box
  // larger than itself.
  Box Map(const GameObject* go, const Rect& r) const {
    Affine2 m = go->transform().LocalToWorld();
    // Starts inside out, so the first corner sets all four edges.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vector2 p : {Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y}, Vector2{r.x, r.y + r.height},
                      Vector2{r.x + r.width, r.y + r.height}}) {
      Vector2 s = _root.WorldToScreen(m.Apply(p));
      float x = static_cast<float>(_game.x) + s.x;
      // The canvas measures y up from the bottom of the game area and the window measures it down
      // from the top: with the area at 0 and 960 high, a screen y of 100 becomes 860.
      float y = static_cast<float>(_game.y) + static_cast<float>(_game.h) - s.y;
      b.x0 = std::min(b.x0, x);
      b.x1 = std::max(b.x1, x);
      b.y0 = std::min(b.y0, y);
      b.y1 = std::max(b.y1, y);
    }
    return b;
  }
  // Screen pixels per canvas unit along the element's up axis.
  float UnitPixels(const GameObject* go) const {
    // Maps the origin and a point one unit up and measures the distance between them, so scale
    // counts and rotation does not.
    Affine2 m = go->transform().LocalToWorld();
    Vector2 o = _root.WorldToScreen(m.Apply({0.0f, 0.0f}));
    Vector2 up = _root.WorldToScreen(m.Apply({0.0f, 1.0f}));
    return std::hypot(up.x - o.x, up.y - o.y);
  }

 private:
  const Canvas& _root;
  SDL_Rect _game;
};

// The size of a text as the renderer draws it (canvas units): rasterised at its pixel bucket,
// one line per '\n', and a wrapping label's lines broken as the renderer breaks them to fit
// `width`.
Vector2 MeasureText(platform::sdl::Fonts& fonts, const TextLabel& label, float unitPx,
                    float width) {
  float px = label.fontSize * unitPx;
  // Written as a negation so that NaN is caught as well as sizes under one pixel. Such a text
  // measures zero.
  if (!(px >= 1.0f)) return {};
  int bucket = platform::sdl::TextBucket(px);
  TTF_Font* font = fonts.Face(label.bold, bucket);
  // Turns pixels of the rasterised size back into canvas units: font size 48 in a bucket of 32
  // gives 1.5 units a pixel.
  float toLocal = label.fontSize / static_cast<float>(bucket);
  // With no font the size is estimated at 0.55 of the font size for each byte: "Play" at 40 gives
  // 88 by 40. Newlines and wrapping are not considered.
  if (!font)
    return {label.fontSize * 0.55f * static_cast<float>(label.text.size()), label.fontSize};
  if (label.wrap) {
    // Kept at one or more, because a negative width would turn into a huge one in the cast to
    // Uint32.
    int wrap = std::max(1, platform::sdl::TextWrapPixels(width, label.fontSize, bucket));
    // Rendered only to learn the size after wrapping; the surface is freed here, and a failed
    // render measures zero.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, label.text.c_str(), SDL_Color{},
                                                    static_cast<Uint32>(wrap));
    if (!s) return {};
    Vector2 size{static_cast<float>(s->w) * toLocal, static_cast<float>(s->h) * toLocal};
    SDL_FreeSurface(s);
    return size;
  }
  int widest = 0, lines = 0;
  std::stringstream ss(label.text);
  for (std::string line; std::getline(ss, line, '\n');) {
    int w = 0, h = 0;
    // An empty line has no width but still counts for the height: "A\n\nB" is three lines. A
    // newline at the very end adds none.
    if (!line.empty()) TTF_SizeUTF8(font, line.c_str(), &w, &h);
    widest = std::max(widest, w);
    ++lines;
  }
  // The first line takes the font's height and each further one a line skip: height 30 and skip 32
  // make 94 for three lines.
  float height = static_cast<float>(TTF_FontHeight(font)) +
                 static_cast<float>(std::max(lines - 1, 0) * TTF_FontLineSkip(font));
  return {static_cast<float>(widest) * toLocal, height * toLocal};
}

// Walks one canvas depth first and appends to a list shared by all canvases, so the numbering runs
// on from one canvas to the next.
class Collector {
 public:
  Collector(const Mapper& map, platform::sdl::Fonts& fonts, std::vector<Element>& out)
      : _map(map), _fonts(fonts), _out(out) {}

  // `alpha` is the product of the fade groups above `go`. `itemRoot` is true only for the canvas
  // object the walk starts from; a visible canvas met further down ends its branch, or its
  // elements would be listed twice.
  void Walk(GameObject* go, float alpha, bool itemRoot) {
    // An inactive or dying object takes its whole subtree with it.
    if (!go->activeSelf() || go->IsDestroyRequested()) return;
    if (!itemRoot && Visible(go->GetComponent<Canvas>())) return;  // drawn as an item of its own
    // Groups multiply: 0.5 inside 0.5 leaves 0.25. The factors are clamped to 1, so once the
    // product is zero nothing below can show and the walk stops.
    for (FadeGroup* g : go->GetComponents<FadeGroup>())
      if (Visible(g)) alpha *= math::Clamp01(g->alpha);
    if (alpha <= 0.0f) return;
    auto* rect = go->GetComponent<UIRect>();
    // An object without a visible UIRect adds no element, but its children are still walked.
    if (Visible(rect)) {
      Rect r = rect->rect();
      Box mapped = _map.Map(go, r);
      // A rectangle scaled to nothing shows nothing (a bar that pops in).
      SDL_Rect box = mapped.Empty() ? SDL_Rect{0, 0, 0, 0} : ToRect(mapped);
      for (Image* img : go->GetComponents<Image>())
        if (Visible(img)) Add(Make(Element::Kind::Image, go, alpha, box, img));
      for (TextLabel* label : go->GetComponents<TextLabel>()) {
        if (!Visible(label) || label->text.empty()) continue;
        Element e = Make(Element::Kind::Text, go, alpha, box);
        e.label = label;
        float unitPx = _map.UnitPixels(go);
        e.textSize = MeasureText(_fonts, *label, unitPx, r.width);
        // Centred unless the label says otherwise, so long text spills over both sides: 140 units
        // in a rectangle from -50 to 50 start at -70.
        float x0 = r.x + (r.width - e.textSize.x) * 0.5f;
        if (label->align == TextAlign::Left) x0 = r.x;
        if (label->align == TextAlign::Right) x0 = r.x + r.width - e.textSize.x;
        float y0 = r.y + (r.height - e.textSize.y) * 0.5f;
        e.textRect = ToRect(_map.Map(go, {x0, y0, e.textSize.x, e.textSize.y}));
        Add(e);
      }
      // Added after the object's image and texts, with the same rectangle. It stands for the
      // control itself, which the overlap and blank control checks need.
      if (ControlOn(go)) Add(Make(Element::Kind::Control, go, alpha, box));
    }
    // Children come after their parent, so they count as drawn on top of it.
    for (Transform* child : go->transform().Children())
      Walk(child->gameObject(), alpha, false);
  }

 private:
  static Element Make(Element::Kind kind, GameObject* go, float alpha, SDL_Rect rect,
                      Image* image = nullptr) {
    Element e;
    e.kind = kind;
    e.go = go;
    e.alpha = alpha;
    e.rect = rect;
    e.image = image;
    return e;
  }
  void Add(Element e) {
    // The size before the push is the new element's index; the modal panel test relies on this
    // order.
    e.order = static_cast<int>(_out.size());
    _out.push_back(e);
  }
  const Mapper& _map;
  platform::sdl::Fonts& _fonts;
  std::vector<Element>& _out;
};

// Every enabled text label, hidden or drawn in the marker colour while this lives.
class TextSwitch {
 public:
  // Saves the colours of the labels visible now; the others are left alone. Labels are held by Ref
  // and tested before each use, in case one goes away between draws.
  TextSwitch() {
    for (TextLabel* t : Engine::Current()->FindObjectsOfType<TextLabel>())
      if (Visible(t)) _labels.push_back({t, t->color});
  }
  // Puts colours and visibility back at the end of the scope, so the block around a TextSwitch
  // decides how long the screen stays altered.
  ~TextSwitch() {
    for (auto& [ref, color] : _labels)
      if (ref) {
        ref->color = color;
        ref->SetVisible(true);
      }
  }
  void Hide() {
    for (auto& l : _labels)
      if (l.label) l.label->SetVisible(false);
  }
  // Also shows the labels again, so it can follow Hide. The whole colour is replaced, the label's
  // own opacity included, while fade groups still thin the marker.
  void Mark() {
    for (auto& l : _labels)
      if (l.label) {
        l.label->color = Color::FromBytes(kMarker.r, kMarker.g, kMarker.b);
        l.label->SetVisible(true);
      }
  }

 private:
  struct Saved {
    Ref<TextLabel> label;
    Color color;
  };
  std::vector<Saved> _labels;
};

// Sum over three channels, 0 to 765; alpha is ignored.
int ChannelDistance(SDL_Color a, SDL_Color b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// How much of the marker covers `with` over `without`, 0..1, on the channel where the marker is
// farthest from the pixel behind.
double Coverage(SDL_Color with, SDL_Color without) {
  // One row for each channel: marker, pixel with text, pixel without.
  int channels[3][3] = {{kMarker.r, with.r, without.r},
                        {kMarker.g, with.g, without.g},
                        {kMarker.b, with.b, without.b}};
  int best = 0;
  for (int i = 1; i < 3; ++i)
    if (std::abs(channels[i][0] - channels[i][2]) > std::abs(channels[best][0] - channels[best][2]))
      best = i;
  // Signed, so it also works where the marker is darker than the background. On white the green
  // channel is used with a span of -255; a pixel whose green is 128 gives -127 / -255, just under
  // 0.5.
  int span = channels[best][0] - channels[best][2];
  // A background this close to the marker on all channels cannot be told from it; returning here
  // also avoids dividing by zero.
  if (std::abs(span) < 64) return 0.0;
  return std::clamp(static_cast<double>(channels[best][1] - channels[best][2]) / span, 0.0, 1.0);
}

// Lays the text colour over the pixel behind with the given `alpha`; `text.a` is not read, so the
// caller multiplies it in. White at 0.5 over black gives 128.
SDL_Color Blend(Color text, float alpha, SDL_Color behind) {
  auto mix = [alpha](float t, Uint8 b) {
    return static_cast<Uint8>(
        std::lround(math::Clamp01(t) * 255.0f * alpha + static_cast<float>(b) * (1.0f - alpha)));
  };
  return {mix(text.r, behind.r), mix(text.g, behind.g), mix(text.b, behind.b), 255};
}

// Rectangles that do not meet give a zero one, over which the pixel loops do not run.
SDL_Rect Clip(const SDL_Rect& r, const SDL_Rect& to) {
  SDL_Rect out{0, 0, 0, 0};
  if (!SDL_IntersectRect(&r, &to, &out)) return {0, 0, 0, 0};
  return out;
}

// SDL ignores an empty rectangle here, so a text that measured zero leaves just its UIRect.
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect out;
  SDL_UnionRect(&a, &b, &out);
  return out;
}

}  // namespace

// Undoes the sRGB curve for each channel, then weighs them by how bright they look. The weights
// add up to 1, so black gives 0 and white 1.
double RelativeLuminance(SDL_Color c) {
  auto lin = [](Uint8 v) {
    double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

// Takes the luminances in either order. The 0.05 keeps the divisor off zero: black and white give
// 1.05 / 0.05 = 21, equal colours 1.
double ContrastRatio(double a, double b) {
  if (a < b) std::swap(a, b);
  return (a + 0.05) / (b + 0.05);
}

std::ostream& operator<<(std::ostream& out, const std::vector<Finding>& findings) {
  for (const Finding& f : findings)
    out << f.Line() << "\n";
  return out;
}

// Fonts is told whether SDL_ttf is running at this moment, so the app should have started it
// before the audit is made.
ScreenAudit::ScreenAudit(platform::sdl::SdlApp& app)
    : _app(app), _fonts(std::make_unique<platform::sdl::Fonts>(TTF_WasInit() != 0)) {}

// Defined here, where Fonts is a complete type, as unique_ptr needs to delete it.
ScreenAudit::~ScreenAudit() = default;

// Does for a world sprite what Mapper does for UI, through the main camera. Without a camera the
// box is empty, and an empty box overlaps nothing.
SDL_Rect ScreenAudit::SpriteBox(const SpriteRenderer& sprite) const {
  Camera* cam = Camera::main();
  if (!cam) return {0, 0, 0, 0};
  SDL_Rect game = _app.gameRect();
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (Vector2 p : sprite.worldCorners()) {
    Vector2 s = cam->WorldToScreenPoint(p);
    float x = static_cast<float>(game.x) + s.x;
    float y = static_cast<float>(game.y) + static_cast<float>(game.h) - s.y;
    b.x0 = std::min(b.x0, x);
    b.x1 = std::max(b.x1, x);
    b.y0 = std::min(b.y0, y);
    b.y1 = std::max(b.y1, y);
  }
  return ToRect(b);
}

// Draws several frames and changes labels and icons in between, so the scene must not move on
// during a call. Without an engine there is nothing to check and the result is empty.
std::vector<Finding> ScreenAudit::Check(const std::string& screen, const Options& options) {
  std::vector<Finding> findings;
  auto find = [&](const std::string& element, const std::string& problem) {
    findings.push_back({screen, element, problem});
  };
  Engine* engine = Engine::Current();
  if (!engine) return findings;

  _app.DrawNow();
  platform::sdl::Pixels shown = _app.ReadPixels();
  if (const char* dir = std::getenv("TS_SCREEN_SHOTS"); dir && *dir) {
    std::string file = screen;
    // Makes a file name of the screen's name: "Home (pause)" is written as Home__pause_.png. Names
    // that differ only in such characters share a file.
    std::replace_if(
        file.begin(), file.end(),
        [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    platform::sdl::WritePng(shown, (std::filesystem::path(dir) / (file + ".png")).string());
  }
  SDL_Rect game = _app.gameRect();

  // Everything the renderer draws, in its order.
  struct Item {
    int order;
    Canvas* canvas;
  };
  std::vector<Item> items;
  for (Canvas* c : engine->FindObjectsOfType<Canvas>())
    if (Visible(c)) items.push_back({c->sortingOrder, c});
  // Stable, so canvases of equal order stay as the engine listed them.
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return a.order < b.order; });
  std::vector<Element> elements;
  for (const Item& item : items) {
    GameObject* go = item.canvas->gameObject();
    // A nested canvas is mapped to the screen through its root canvas; one without a root is
    // skipped.
    Canvas* root = item.canvas->IsRootCanvas() ? item.canvas : Canvas::RootOf(go);
    if (!root) continue;
    Mapper map(*root, game);
    Collector collect(map, *_fonts, elements);
    GameObject* parent = go->ParentObject();
    // The walk starts at the canvas and would miss fade groups above it, so their product is
    // passed in.
    collect.Walk(go, parent ? FadeGroup::EffectiveAlpha(parent) : 1.0f, true);
  }

  // The topmost modal panel: what is drawn before it is out of play.
  int firstInPlay = 0;
  for (const Element& e : elements) {
    if (e.kind != Element::Kind::Image || !e.image->raycastTarget) continue;
    if (e.image->color.a * e.alpha < kMinAlpha) continue;
    // A modal panel here is a visible image that takes raycasts, covers the whole game area and
    // holds a control. The loop runs in drawing order, so the last one wins: a panel of order 12
    // makes 13 the first element in play, and its children, which come later, stay in. Zero means
    // no panel.
    if (!Inside(game, e.rect) || !HoldsControl(e.go)) continue;
    firstInPlay = e.order + 1;
  }
  GameObject* banner = GameObject::Find(options.bannerName);
  SDL_Rect bannerRect{0, 0, 0, 0};
  if (banner) {
    // Stays empty if the banner adds no element, and then nothing overlaps it.
    for (const Element& e : elements)
      if (e.go == banner) bannerRect = e.rect;
  }

  // Pictures are judged only when they or an object above them is named in `readImages`; other
  // images are taken as decoration.
  auto read = [&](const GameObject* go) {
    for (const GameObject* g = go; g; g = g->ParentObject())
      for (const std::string& name : options.readImages)
        if (g->name() == name) return true;
    return false;
  };
  // Points into `elements`, which must not grow from here on.
  std::vector<Element*> inPlay;  // texts, controls and the pictures read
  for (Element& e : elements) {
    if (e.order < firstInPlay) continue;
    if (e.kind == Element::Kind::Image && (e.image->picture.empty() || !read(e.go))) continue;
    if (e.alpha < kMinAlpha || e.rect.w < 1 || e.rect.h < 1) continue;
    // The label's own opacity and the fade groups count together: 0.2 under a fade of 0.2 is 0.04
    // and is left out.
    if (e.label && e.label->color.a * e.alpha < kMinAlpha) continue;
    if (e.image && e.image->color.a * e.alpha < kMinAlpha) continue;
    inPlay.push_back(&e);
  }

  // The glyphs and the pixels behind them.
  platform::sdl::Pixels behind, marked;
  {
    // Two frames that should differ only in the glyphs: first without texts, then with them in the
    // marker colour. The block ends before any text is judged, so `label.color` is the real colour
    // again below.
    TextSwitch texts;
    texts.Hide();
    _app.DrawNow();
    behind = _app.ReadPixels();
    texts.Mark();
    _app.DrawNow();
    marked = _app.ReadPixels();
  }
  SDL_Rect window{0, 0, shown.width, shown.height};
  // Limits pixel reads to the part of the game area that lies in the window.
  SDL_Rect visible = Clip(game, window);
  for (Element* e : inPlay) {
    if (e->kind != Element::Kind::Text) continue;
    const TextLabel& label = *e->label;
    float alpha = label.color.a * e->alpha;
    SDL_Rect area = Clip(Union(e->rect, e->textRect), visible);
    std::vector<std::pair<double, SDL_Color>> ratios;  // and the pixel behind
    for (int y = area.y; y < area.y + area.h; ++y)
      for (int x = area.x; x < area.x + area.w; ++x) {
        SDL_Color back = behind.At(x, y);
        // A fade group thins the marker as well, so the limit shrinks with it: at a fade of 0.6 a
        // pixel needs 0.3.
        if (Coverage(marked.At(x, y), back) < kGlyphCoverage * e->alpha) continue;
        // The ink is worked out from the label's full colour and not read from the frame, so
        // softened glyph edges do not count as weak contrast.
        SDL_Color ink = Blend(label.color, alpha, back);
        ratios.push_back({ContrastRatio(RelativeLuminance(ink), RelativeLuminance(back)), back});
      }
    // Kept for the check of blank controls below, which must therefore come after this loop.
    e->glyphs = static_cast<int>(ratios.size());
    std::string name = NameOf(e->go);
    if (ratios.empty()) {
      find(name, "\"" + label.text + "\" draws no visible pixels");
      continue;
    }
    std::sort(ratios.begin(), ratios.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // Skips the given share of the weakest pixels: a slack of 0.02 over 500 pixels picks index 10.
    // The slack must stay below 1, or the index leaves the list.
    const auto& worst = ratios[static_cast<size_t>(options.contrastSlack * ratios.size())];
    double needed = label.fontSize >= kLargeText ? kLargeRatio : kNormalRatio;
    if (worst.first < needed)
      find(name, "contrast " + Ratio(worst.first) + " against what is behind it, needs " +
                     Ratio(needed) + " (text " + Hex(Blend(label.color, alpha, worst.second)) +
                     " on " + Hex(worst.second) + ")");
  }

  for (Element* e : inPlay) {
    std::string name = NameOf(e->go);
    // Fits its rectangle.
    if (e->kind == Element::Kind::Text) {
      // Cannot be null: Walk only makes elements for objects with a visible UIRect.
      Rect r = e->go->GetComponent<UIRect>()->rect();
      // Allows for rounding to whole pixels and font sizes: 1.2 units at font size 40.
      float tolerance = 1.0f + 0.005f * e->label->fontSize;
      if (e->textSize.x > r.width + tolerance || e->textSize.y > r.height + tolerance) {
        std::ostringstream s;
        s << "\"" << e->label->text << "\" is " << std::lround(e->textSize.x) << "x"
          << std::lround(e->textSize.y) << " at font size " << e->label->fontSize << ", its rect "
          << std::lround(r.width) << "x" << std::lround(r.height);
        find(name, s.str());
      }
    }
    // In the window, clear of the banner and of the game the player must see.
    SDL_Rect extent = e->kind == Element::Kind::Text ? Union(e->rect, e->textRect) : e->rect;
    if (!Inside(extent, visible)) find(name, "reaches outside the window " + Describe(extent));
    if (banner && !IsAncestorOrSelf(banner, e->go) && Overlaps(extent, bannerRect))
      find(name, "lies under the ad banner " + Describe(bannerRect));
    // Only asked without a modal panel, since a panel covers the game anyway.
    for (const KeepClear& k : options.keepClear)
      if (firstInPlay == 0 && Overlaps(e->rect, k.rect)) find(name, "covers " + k.name);
  }

  // Overlaps, unless one lies inside the other and belongs to it. The banner's own label is
  // the banner's: what lies under it was found above.
  auto onBanner = [&](const Element& e) { return banner && IsAncestorOrSelf(banner, e.go); };
  // Takes each pair once. `b` is drawn later, so the finding names the upper element first.
  for (size_t i = 0; i < inPlay.size(); ++i)
    for (size_t j = i + 1; j < inPlay.size(); ++j) {
      const Element& a = *inPlay[i];
      const Element& b = *inPlay[j];
      // Elements of one object, such as a button and its own text, share a rectangle and are not
      // compared.
      if (a.go == b.go || onBanner(a) || onBanner(b) || !Overlaps(a.rect, b.rect)) continue;
      // A child that sticks out of its parent by more than the slack is still reported.
      bool byDesign = (IsAncestorOrSelf(a.go, b.go) && Inside(b.rect, a.rect)) ||
                      (IsAncestorOrSelf(b.go, a.go) && Inside(a.rect, b.rect));
      if (!byDesign) find(NameOf(b.go), "overlaps " + NameOf(a.go));
    }

  // Every control shows a label or an icon.
  std::vector<Element*> blank;
  for (Element* e : inPlay) {
    if (e->kind != Element::Kind::Control) continue;
    bool labelled = false;
    // A label counts only if its glyphs were found on screen, so text that cannot be seen does not
    // label its control.
    for (Element* t : inPlay)
      if (t->kind == Element::Kind::Text && t->glyphs > 0 && IsAncestorOrSelf(e->go, t->go))
        labelled = true;
    if (!labelled) blank.push_back(e);
  }
  if (!blank.empty()) {
    std::vector<Ref<Image>> icons;
    // Searches all elements, because `inPlay` holds only the pictures that are read. Button faces
    // are passed over: a bare background is not an icon.
    for (Element& e : elements) {
      if (e.kind != Element::Kind::Image || e.image->picture.empty()) continue;
      const auto& faces = options.buttonFaces;
      if (std::find(faces.begin(), faces.end(), e.image->picture) != faces.end()) continue;
      for (Element* b : blank)
        if (IsAncestorOrSelf(b->go, e.go)) icons.emplace_back(e.image);
    }
    platform::sdl::Pixels bare;
    {
      // Texts are hidden here too, as they were for `behind`, so the two frames differ only by the
      // icons.
      TextSwitch texts;
      texts.Hide();
      for (auto& icon : icons)
        icon->SetEnabled(false);
      _app.DrawNow();
      bare = _app.ReadPixels();
      // The icons were all enabled when collected, so enabling them restores their state. Each Ref
      // is tested first, as the image may have gone during the draw.
      for (auto& icon : icons)
        if (icon) icon->SetEnabled(true);
    }
    for (Element* e : blank) {
      SDL_Rect area = Clip(e->rect, visible);
      int changed = 0;
      // Counts pixels that change by more than 24 over the three channels together, so faint
      // differences do not pass for an icon.
      for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x)
          if (ChannelDistance(behind.At(x, y), bare.At(x, y)) > 24) ++changed;
      if (changed < kMinIconPixels) find(NameOf(e->go), "shows neither a label nor an icon");
    }
  }
  _app.DrawNow();  // the frame as it was
  return findings;
}

}  // namespace screenaudit
