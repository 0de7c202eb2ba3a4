// Draws the engine's scene data with an SDL renderer, once per display frame.
//
// A frame: clear the whole target to the letterbox bar colour (LetterboxBarColor) and the game's
// rectangle (SetViewport; everything is drawn and clipped inside it) to the main camera's
// background colour (no clear when the first thing drawn is an opaque fill of the whole target),
// then draw one ordered list of
//   - every enabled SpriteRenderer on an active object (by sortingOrder),
//   - every ParticleSystem's live particles (by settings.sortingOrder),
//   - every root Canvas with its whole UI tree (by the canvas's sortingOrder); an enabled Canvas
//     inside a tree draws its subtree at its own sortingOrder, as UIInput hits it,
// lower orders first, equal orders in creation order. Inside a canvas, elements draw in hierarchy
// order (a parent, then its children in sibling order): an object's Image, then its TextLabel.
//
// World things go through the main camera (no camera: 10 units high around the origin); UI goes
// through its root canvas's placement. Rotation, scale and mirroring come from the transforms.
// Colours tint the pictures; alpha multiplies with every enabled FadeGroup above a UI element
// (a subtree whose alpha reaches 0 is skipped). An Image without a picture is a rectangle of its
// colour; fillAmount cuts a Horizontal fill from the left and a Radial360 fill clockwise from
// 12 o'clock; an Image with `mask` clips its children to its rectangle's screen box. A pressed
// Button darkens itself and everything below it. A focused InputField shows a blinking caret.
// While the UI's focus shows its ring (engine/ui/UIFocus.h), the focused control gets a ring around
// it, a bright orange band between dark edges so it reads on any backdrop, drawn after the control
// and its children.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIRect.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/Textures.h"

namespace engine {
class Canvas;
class Component;
class GameObject;
class Image;
class InputField;
class ParticleSystem;
class SpriteRenderer;
class TextLabel;
}  // namespace engine

namespace platform::sdl {

// The colour of the bars beside a letterboxed game: its background, much darker.
engine::Color LetterboxBarColor(engine::Color background);

// Where the nine parts of a sliced picture (see CachedTexture) go over the rectangle `r`: the
// edges of its columns, x[0..3] from the left, and of its rows, y[0..3] from the top, in the
// rectangle's own units, with the texture coordinates of the same edges (u from the left, v from
// the top). `pxX` and `pxY` are pixels per unit of `r` along x and y. The borders are drawn at
// one scale, min(rectangle width / picture width, rectangle height / picture height) in pixels,
// so that a corner keeps its shape (or texel for pixel, when the raster is at most a size class
// larger than that); borders that would overlap shrink together to meet.
struct NineSliceGrid {
  float x[4], y[4], u[4], v[4];
};
NineSliceGrid NineSlices(const CachedTexture& tex, const engine::Rect& r, float pxX, float pxY);

class SceneRenderer {
 public:
  SceneRenderer(SDL_Renderer* renderer, Fonts& fonts);

  // Draws the current engine's scenes into the renderer's target (does not present). The screen
  // is the platform's (engine::Screen); root canvases are refreshed to it first.
  void Draw();

  // The game's rectangle in the target, in pixels from the top-left; empty for the whole target.
  // The viewport is the whole target again once Draw returns.
  void SetViewport(const SDL_Rect& rect) { _viewport = rect; }
  // Shifts everything drawn by this many pixels (the screen shake).
  void SetOffset(float x, float y) { _offset = {x, y}; }
  // Starts making every picture of the current scenes, shown or hidden, at the size it is laid
  // out at now, on the picture cache's worker (only with background rasters on): called when
  // a scene has loaded, so a panel or a banner that shows later does not wait for its raster.
  void Prewarm();
  // Frees every cached texture (after the renderer lost its textures).
  void DropTextures();

  struct Stats {
    int items = 0;      // sprites, particle systems and canvases drawn
    int triangles = 0;  // triangles sent
    int batches = 0;    // SDL_RenderGeometry calls
    int clears = 0;     // whole-target clears (none when an opaque fill covers the view)
  };
  const Stats& lastStats() const { return _stats; }
  PictureCache& pictures() { return _pictures; }
  TextCache& texts() { return _texts; }

 private:
  struct Context {
    engine::Affine2 view;  // world to SDL pixels (y down)
    float alpha = 1.0f;
    bool darken = false;
  };

  void DrawSprite(const engine::SpriteRenderer& sr, const engine::Affine2& view);
  void DrawParticles(const engine::ParticleSystem& ps, const engine::Affine2& view);
  void DrawCanvasItem(engine::Canvas& canvas);
  void DrawTree(engine::GameObject* go, const Context& parent, bool itemRoot);
  void DrawImage(const engine::Image& img, const engine::Rect& r, const engine::Affine2& m,
                 const Context& ctx);
  void DrawText(const engine::TextLabel& label, const engine::Rect& r, const engine::Affine2& m,
                const Context& ctx);
  // An Image of a sliced picture, as its nine parts.
  void DrawSliced(const CachedTexture& tex, const engine::Rect& r, const engine::Affine2& m,
                  SDL_Color color);
  // A part of a sliced picture too small for CopyQuad, copied all the same, drawn at once: SDL's
  // software renderer samples a small triangle up to a texel off (the two halves of a quad
  // disagree by a row in places), which shows as a step where a corner meets a copied edge.
  void CopyPart(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color c);
  void DrawFocusRing(const engine::Rect& r, const engine::Affine2& m, float alpha);

  // Texture coordinates of a quad: u from the left, v from the top.
  struct Uv {
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
  };
  // Batching of triangles that share a texture and a clip. Quad corners are bottom-left,
  // bottom-right, top-right, top-left of the picture.
  void Quad(SDL_Texture* tex, const SDL_FPoint (&p)[4], Uv uv, SDL_Color c);
  // A fan of `count` points (at most kMaxFan) around pts[0].
  static constexpr int kMaxFan = 8;
  void Fan(SDL_Texture* tex, const SDL_FPoint* pts, const SDL_FPoint* uv, int count, SDL_Color c);
  // Into how many parts along each edge the triangle a, b, c must be cut for SDL's software
  // renderer to draw it right with `tex` (see SceneRenderer.cpp); 1 for whole, 0 when even the
  // finest cut is not enough.
  // The screen size and the picture raster cap from the engine's screen; the view of the main
  // camera (or a 10-unit-tall view without one).
  void TakeScreen();
  engine::Affine2 WorldView() const;
  // SDL's software renderer copies an upright textured rectangle far faster than it fills two
  // triangles: large upright quads go that way (drawn at once, after the batch so far).
  // Returns false for a quad it does not take.
  bool CopyQuad(SDL_Texture* tex, const SDL_Vertex (&v)[4], Uv uv, SDL_Color c);
  // A turned, slanted or mirrored picture (a parallelogram) in a readable texture (see
  // PictureCache::SetReadablePixels): the renderer finds each pixel's texel itself and hands SDL
  // an upright band of pixels at a time to blend, instead of triangles, which SDL's software
  // renderer draws at a division per pixel. Returns false for a quad it does not take.
  bool TurnedCopyQuad(SDL_Texture* tex, const SDL_Vertex (&v)[4], Uv uv, SDL_Color c);
  // A tinted or translucent copy that SDL would scale up: the texels of `src` are tinted into a
  // scratch texture first, so SDL blends the scaled pixels without modulating each of them
  // (its slow path). Returns false when it does not take the copy.
  bool TintedCopy(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color c);
  // SDL's own copy of `src` of `tex` to `dst`, tinted by c through SDL's colour and alpha
  // modulation (the texture's own modulation is left white).
  void TintedRenderCopy(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color c);
  // TintedCopy, or SDL's own copy where that does not take it.
  void StretchedCopy(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color c);
  // The whole tw x th texture at its own size with its top-left corner at (x, y) (rounded to
  // whole pixels): what CopyQuad draws for a texture drawn within kUnscaledSlackPx of its own
  // size, which the picture cache makes for every picture whose size holds. SDL copies it pixel
  // for pixel, without the scratch surface of its linear scaling.
  void UnscaledCopy(SDL_Texture* tex, int tw, int th, float x, float y, SDL_Color c);
  static constexpr float kUnscaledSlackPx = 1.0f;
  // A copy of a readable texture scaled up at least twice whose texels have a run of rows all of
  // one colour (the middle of a glow grown past the screen, say): the pixels that only those rows
  // reach are one fill (or nothing, where the rows are clear), and only the rows above and below
  // are stretched. Returns false when it does not take the copy.
  bool FlatRowsCopy(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color c);
  // The fewest rows of pixels FlatRowsCopy fills: below, one stretch is cheaper than three parts.
  static constexpr int kFlatRowsMin = 16;
  // The same for a plain colour: a filled rectangle.
  bool FillQuad(const SDL_Vertex (&v)[4], SDL_Color c);
  // SDL's fill of `dst` in c, blended unless c is opaque.
  void FillRect(const SDL_FRect& dst, SDL_Color c);
  // Cuts the rectangle from tl to br to the drawn-into area; false when nothing of it is inside.
  bool ClipToTarget(SDL_FPoint& tl, SDL_FPoint& br) const;
  // The smallest quad (in square pixels) drawn by the copy, fill and turned paths: SDL's
  // triangles cost tens of cycles a pixel, so even a HUD icon is cheaper as one copy.
  static constexpr float kCopyQuadMinArea = 32.0f * 32.0f;
  int Cuts(SDL_Texture* tex, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) const;
  // The triangle a, b, c cut into n x n triangles, those off the target dropped. Triangles cut
  // with the same a and n share the points along a shared edge from a.
  void CutTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int n);
  void Use(SDL_Texture* tex);
  void Flush();
  // Clears the target, if the frame has not cleared or covered it yet: called before anything
  // is drawn.
  void ClearIfPending();
  void SetClip(const std::optional<SDL_Rect>& clip);
  SDL_Rect ScreenBox(const engine::Affine2& m, const engine::Rect& r) const;

  SDL_Renderer* _renderer;
  Fonts& _fonts;
  bool _softwareTriangles = false;  // SDL's software renderer draws the triangles
  bool _geometryRefused = false;    // SDL refused a batch: said once
  int _maxTexture = 0;              // the renderer's largest texture side; 0: no limit
  PictureCache _pictures;
  TextCache _texts;
  SDL_FPoint _offset{0.0f, 0.0f};
  SDL_Rect _viewport{0, 0, 0, 0};
  float _screenW = 0.0f, _screenH = 0.0f;
  float _targetW = 0.0f, _targetH = 0.0f;  // the drawn-into area (the viewport), pixels
  std::optional<SDL_Rect> _clip;
  bool _clearPending = false;
  SDL_Color _clearColor{0, 0, 0, 255};

  // What a frame draws, in drawing order: kept from frame to frame with its capacity.
  struct Item {
    int order;     // the sorting order
    int sequence;  // creation order among the items, for equal orders
    engine::Component* c;
  };
  std::vector<Item> _items;

  SDL_Texture* _batchTexture = nullptr;
  std::vector<SDL_Vertex> _vertices;
  std::vector<int> _indices;
  std::vector<int> _rowStart;  // CutTriangle's rows
  // The bands TurnedCopyQuad fills and hands to SDL are kTurnedRows high; TintedCopy tints copies
  // of at most kTintedMax square.
  static constexpr int kTurnedRows = 64;
  static constexpr int kTintedMax = 512;
  // The scratch textures those fill, one per band or tinted copy of a frame, kept from frame to
  // frame (each grown to the largest asked of it), bands and tinted copies apart. Locking a
  // texture SDL's queue still holds a copy of makes SDL run its whole queue first; a scratch
  // texture used once per frame is never in it, so the queue runs once, at the present. Once a
  // pool holds kScratchBudgetBytes, the rest of the frame uses its textures again from the first.
  struct Scratch {
    TexturePtr texture;
    int w = 0, h = 0;
  };
  struct ScratchPool {
    std::vector<Scratch> textures;
    size_t used = 0;    // taken in this frame
    int64_t bytes = 0;  // of all its textures
  };
  static constexpr int64_t kScratchBudgetBytes = 8LL << 20;
  ScratchPool _bands, _tints;
  // The next scratch texture of `pool` in this frame, at least w x h; nullptr if it cannot be
  // made.
  SDL_Texture* TakeScratch(ScratchPool& pool, int w, int h);

  // The text sizes drawn lately, per label: the pixel size (rounded) and the first and the last
  // frame of the run of frames it was drawn at that size in. A label drawn at one size for
  // PictureCache::kSteadyFrames frames is rasterised at that very size and drawn a texel a pixel,
  // without SDL's scaling; one whose size still changes keeps the size classes (TextBucket).
  struct TextSize {
    int px = 0;
    uint64_t since = 0, last = 0;
  };
  std::unordered_map<const engine::TextLabel*, TextSize> _textSizes;
  uint64_t _frame = 0;                            // Draw calls so far
  static constexpr uint64_t kForgetFrames = 120;  // a label not drawn for longer is forgotten
  // Whether `label` has been drawn at `px` in each of the last kSteadyFrames frames.
  bool SteadyText(const engine::TextLabel& label, int px);

  // The object of the control with the focus ring, found once per frame; nullptr for none.
  const engine::GameObject* _ringObject = nullptr;
  // The focused field's text label and caret, found once per frame.
  const engine::TextLabel* _caretLabel = nullptr;
  int _caretIndex = 0;
  bool _caretOn = false;
  std::string _caretPrefix;  // the text before the caret, measured

  Stats _stats;
};

}  // namespace platform::sdl
