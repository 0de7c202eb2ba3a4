// Texture caches of the renderer: SVG pictures rasterised at the size they are drawn, and text
// lines rasterised at their pixel size.
//
// Sizes are rounded up to size classes, so a picture that grows or shrinks reuses a few
// textures, and a picture is never rasterised larger than a cap (the screen's longer side, or
// the renderer's largest texture if smaller): past it the renderer scales the capped texture.
// Each cache frees the textures nobody drew for a while, and keeps its textures under a byte
// budget by freeing the least recently drawn ones first (never one drawn in the current frame,
// so a frame that needs more than the budget still draws whole). In the game's window a picture
// that changes size is rasterised anew on a worker thread while the size held is drawn.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Threads.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/SdlHandles.h"

namespace platform::sdl {

// The four borders of a picture drawn in nine slices (see PictureSlices).
struct SliceBorders {
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
  bool operator==(const SliceBorders&) const = default;
};

struct CachedTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  // A picture that declares slices is kept compact: its corners whole, and its edges and middle
  // only kSliceMiddleTexels long along the way they stretch. `texels` are its borders in the
  // texture, rasterised at `texelsPerUnit` of the picture's own units; pictureWidth x
  // pictureHeight is its own size.
  bool sliced = false;
  float pictureWidth = 0.0f, pictureHeight = 0.0f;
  float texelsPerUnit = 0.0f;
  SliceBorders texels;
};

// The largest picture raster, in pixels along its longer side.
inline constexpr int kMaxPictureRaster = 4096;
// Byte budgets of the two caches (4 bytes a pixel); together the renderer's 48 MB.
inline constexpr int64_t kPictureBudgetBytes = 40LL << 20;
inline constexpr int64_t kTextBudgetBytes = 8LL << 20;

// The size class, in pixels along the picture's longer side, a picture is rasterised at to be
// drawn `neededPx` long: rounded up (with half a pixel of slack) to a step of 32 pixels up to
// 1024, of 128 up to 2048 and of 256 above (never more than an eighth too large); 32 at least,
// and `capPx` (at most kMaxPictureRaster) at most.
int PictureBucket(float neededPx, int capPx = kMaxPictureRaster);
// The pixel size a text line of `pixelSize` is rasterised at (then drawn scaled to the exact
// size): exact up to 24 px, then rounded up to a step of 4, at most 512.
int TextBucket(float pixelSize);
// The longest side a picture asks to be rasterised at, from the attribute data-raster-max="N" of
// its root <svg> element: a soft glow looks the same stretched from a small raster, and costs a
// fraction of the memory at a large size. kMaxPictureRaster without one (or for a value that is
// not a whole number from 32 up).
int PictureRasterMax(std::string_view svg);
// The nine-slice borders a picture declares with the attribute data-slice="L T R B" of its root
// <svg> element, in the picture's own units: drawn over any rectangle, its corners keep their
// shape, its edges stretch along their length and its middle both ways, and the cache keeps a
// compact raster of it (see CachedTexture). None without one, or for a value that is not four
// numbers from 0 up.
std::optional<SliceBorders> PictureSlices(std::string_view svg);
// The texels a sliced picture's middle keeps along each way it stretches: its middle has to look
// the same stretched from this few (a plain colour, or a gradient along the stretch).
inline constexpr int kSliceMiddleTexels = 8;
// The raster of a picture with `texels` borders made compact: the corners whole, and of the
// columns and rows between them kSliceMiddleTexels (or all, if fewer) evenly spread from the
// first to the last. A new surface (the same format); nullptr if it cannot be made.
SDL_Surface* CompactSlices(SDL_Surface* full, const SliceBorders& texels);
// The raster size, in pixels, of a picture iw x ih at size class `bucket`.
void RasterSize(float iw, float ih, int bucket, int& w, int& h);
// The picture rasterised at w x h (ARGB8888), made compact if it has `texels` borders; nullptr
// if it cannot be made.
SDL_Surface* Rasterise(const std::string& svg, int w, int h, const SliceBorders* texels);
// The line width, in pixels of the `bucket` raster, that a wrapping label of `fontSize` keeps
// inside a rectangle `width` wide (both in the label's own units); 0 for no room at all.
int TextWrapPixels(float width, float fontSize, int bucket);

class PictureCache {
 public:
  explicit PictureCache(SDL_Renderer* renderer, int64_t budgetBytes = kPictureBudgetBytes)
      : _renderer(renderer), _budget(budgetBytes) {}
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // In the background, a picture already drawn at another size that is asked for at a new size
  // class (one that grows or shrinks) is rasterised on a worker thread; until the new raster is
  // ready the nearest size held is drawn stretched, so the frame does not wait. Off (the
  // default), every size is rasterised when first asked for: the same frames draw the same
  // pixels, as scripted runs and tests need. A picture's first raster is always made at once.
  // `where` says who makes the background rasters: a worker thread, or the caller between frames
  // through RasteriseQueued (a build without threads).
  // Page (the browser build): the page's raster worker (web/raster-worker.js) makes them and hands
  // the pixels back through TakePageRaster; without one it is Caller.
  enum class Worker { Thread, Caller, Page };
  void SetBackgroundRasters(bool on,
                            Worker where = engine::kHasThreads ? Worker::Thread : Worker::Page);
  bool backgroundRasters() const { return _background; }
  // Worker::Caller: makes queued background rasters until `budgetMs` milliseconds have passed
  // (one at least, when one is due); call it when a frame has been presented. A raster is due
  // once its size has been asked for unchanged over a few frames; an infinite budget makes every
  // queued raster. Nothing with Worker::Thread.
  void RasteriseQueued(double budgetMs);
  // Worker::Page: the page made job `id` (w x h ARGB8888 pixels, tightly packed; nullptr when it
  // could not), in `seconds`. Pixels of a job no longer asked for are dropped.
  void TakePageRaster(int id, const uint8_t* pixels, int w, int h, double seconds);
  // The live cache of a page id, or nullptr.
  static PictureCache* OfPage(int id);
  // Where this cache makes its background rasters (Page falls back as said above), and how many
  // the page has made.
  Worker backgroundWorker() const { return _where; }
  int64_t rasterisedByPage() const { return _byPage; }
  // Worker::Caller: frames (EndFrame calls) a queued raster's size must hold before it is made.
  static constexpr uint64_t kSettleFrames = 10;
  // A picture without slices drawn at one size in every frame (EndFrame call) of this many in a
  // row is rasterised at that very size (its longer side in whole pixels, under the caps) from
  // then on, instead of its size class: the renderer copies it unscaled, as sharp as it can be
  // and without SDL's scaling, which costs a scratch surface per copy. A size that is still
  // changing (a picture growing in) keeps the size classes, so it does not make a raster a frame.
  static constexpr uint64_t kSteadyFrames = 8;
  // With background rasters on, starts making the picture at the size it would be drawn
  // drawWidth x drawHeight on the worker, unless that size is held or being made (a scene's
  // pictures at its load, before they show). Nothing with background rasters off.
  void Prewarm(const std::string& path, float drawWidth, float drawHeight);

  // The SVG picture at resource `path` (without extension), rasterised large enough to be
  // stretched over drawWidth x drawHeight pixels, or as large as the cap allows. nullptr when
  // the picture is missing or cannot be read (logged once per path) or cannot be rasterised at
  // that size (logged once per size).
  // A picture that declares slices comes compact (see CachedTexture), rasterised at the scale
  // its corners are drawn at; with `whole`, it comes whole, as a picture without slices.
  const CachedTexture* Get(const std::string& path, float drawWidth, float drawHeight,
                           bool whole = false);

  // Whether the textures made from now on can be read back with SDL_LockTexture (they are
  // streaming textures in ARGB8888): for the software renderer, which keeps every texture's
  // pixels in memory anyway and whose turned pictures the scene renderer draws itself.
  void SetReadablePixels(bool on) { _readable = on; }

  // The longest side pictures are rasterised at from now on (clamped to 32..kMaxPictureRaster).
  void SetRasterCap(int px);
  int rasterCap() const { return _cap; }

  // Frees the textures not used in the last `maxIdleFrames` calls of EndFrame, then the least
  // recently used ones while over the budget.
  void EndFrame(int maxIdleFrames = 300);
  void Clear();
  size_t size() const { return _entries.size(); }
  // Bytes of the textures held, and the budget they are kept under.
  int64_t bytes() const { return _bytes; }
  int64_t budget() const { return _budget; }
  // Pictures rasterised so far (each size counts), and how many of them in the background.
  int64_t rasterised() const { return _rasterised; }
  int64_t rasterisedInBackground() const { return _rasterisedInBackground; }
  // Rasters made so far, counting those a worker made for a size that was held by then.
  int64_t rastersMade() const { return _made; }
  // A picture whose raster takes longer than this (seconds; a scene's pictures are first made on
  // the worker at its load) is refused with one line and drawn as the built-in shape from then
  // on, so no picture can stall frames.
  static constexpr double kRasterBudgetSeconds = 0.25;
  void SetRasterBudget(double seconds) { _rasterBudget = seconds; }
  // Takes the rasters the worker has finished as textures (Get and EndFrame do it too).
  void CollectBackgroundRasters();
  // Waits until the worker has nothing left to do, then collects (tests).
  void FinishBackgroundRasters();

 private:
  struct Entry {
    CachedTexture tex;
    TexturePtr owner;
    int64_t bytes = 0;
    uint64_t lastFrame = 0;
  };
  struct Source {
    float width = 0.0f, height = 0.0f;   // the picture's own size
    std::string svg;                     // the file's text
    int rasterMax = kMaxPictureRaster;   // its own limit (see PictureRasterMax)
    std::optional<SliceBorders> slices;  // its own borders (see PictureSlices)
    int shownBucket = 0;                 // the size class drawn last
    int pendingBucket = 0;               // the size class the worker is making; 0: none
    int wantedBucket = 0;                // asked for while the worker was busy with another
    bool builtIn = false;                // drawn as the built-in shape (over the time budget)
  };
  // How a sliced picture's raster is made compact: its borders in texels, and its scale.
  struct Compact {
    SliceBorders texels;
    float texelsPerUnit = 0.0f;
  };
  struct Job {
    std::string path;
    const std::string* svg = nullptr;
    int bucket = 0, w = 0, h = 0;
    std::optional<Compact> compact;  // made compact so, for a sliced picture
    SDL_Surface* surface = nullptr;  // the result
    bool onWorker = true;            // false: taken back and made by the drawing thread
    uint64_t askedInFrame = 0;       // Worker::Caller: when its size was last asked for
    double seconds = 0.0;            // how long the raster took
  };
  Source* Load(const std::string& path);
  // Whether a raster of `src` that took `seconds` was over the budget; if so the picture is the
  // built-in shape from now on (one line). Only while no worker job reads its text.
  bool OverBudget(const std::string& path, Source& src, double seconds);
  // The size class `src` is rasterised at to be drawn drawWidth x drawHeight, under the caps.
  int BucketFor(const Source& src, float drawWidth, float drawHeight, bool whole) const;
  // The longer side, in whole pixels under the caps, of `src` drawn drawWidth x drawHeight.
  int ExactFor(const Source& src, float drawWidth, float drawHeight) const;
  // Notes that `path` is drawn with its longer side `px` long in this frame; whether it has been
  // in each of the last kSteadyFrames frames.
  bool Steady(const std::string& path, int px);
  // How the w x h raster of `src` is made compact; none for a picture without slices or for a
  // whole raster of one.
  static std::optional<Compact> CompactFor(const Source& src, int w, int h, bool whole);
  // Keeps `surface` as the entry `key`: a raster of `src`, made compact so if `compact`.
  const CachedTexture* Insert(const std::string& key, SurfacePtr surface, const Source& src,
                              const std::optional<Compact>& compact);
  const CachedTexture* Held(const std::string& path, int bucket);
  void Queue(const std::string& path, Source& src, int bucket);
  void Work();
  // Makes the job's raster (off the lock), counting it.
  void RasteriseJob(Job& job);
  // A raster of `path` the worker has in hand, for a frame that has no raster of it at all:
  // taken back from the queue and made at once, or waited for when the worker has begun it, then
  // collected. So a picture prewarmed at a scene's load is not made twice by its first frame.
  void AwaitPending(const std::string& path);

  SDL_Renderer* _renderer;
  int64_t _budget;
  int _cap = kMaxPictureRaster;
  double _rasterBudget = kRasterBudgetSeconds;
  std::unordered_map<std::string, Entry> _entries;   // by path and size class
  std::unordered_map<std::string, Source> _sources;  // by path
  std::unordered_set<std::string> _failed;           // paths that could not be read
  std::unordered_set<std::string> _failedSizes;      // path and size class: no texture
  std::string _key;      // Get's lookup key, kept so that a lookup does not allocate
  std::string _heldKey;  // the same for the size drawn while a new one is made
  // The exact sizes drawn lately (by path and size), with the first and the last frame of the
  // run of frames each was drawn in; those not drawn for as long as an idle texture are
  // forgotten.
  struct Drawn {
    uint64_t since = 0, last = 0;
  };
  std::unordered_map<std::string, Drawn> _drawn;
  std::string _drawnKey;  // Steady's lookup key, kept like _key
  std::vector<Job> _collected;
  uint64_t _frame = 1;
  int64_t _bytes = 0;
  int64_t _rasterised = 0;
  int64_t _rasterisedInBackground = 0;

  bool _background = false;
  Worker _where = Worker::Thread;
  int _pageId = 0;                     // Worker::Page: this cache's id for the page
  int _nextJob = 1;                    // Worker::Page: ids of the jobs sent
  int64_t _byPage = 0;                 // Worker::Page: rasters the page made
  std::unordered_map<int, Job> _sent;  // Worker::Page: the jobs the page is making
  bool _readable = false;
  std::thread _worker;
  std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<Job> _jobs;          // waiting for the worker
  std::vector<Job> _done;         // made, not yet collected
  int _working = 0;               // jobs taken by the worker, not yet done
  std::atomic<int64_t> _made{0};  // rasters made, those thrown away too
  bool _stop = false;
};

class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, Fonts& fonts, int64_t budgetBytes = kTextBudgetBytes)
      : _renderer(renderer), _fonts(fonts), _budget(budgetBytes) {}

  // The text drawn white at `pixelSize` (an em in pixels) in the face asked for; lines split at
  // '\n', aligned by `align` (TTF_WRAPPED_ALIGN_*), and with `wrapPixels` above 0 also between
  // words so that no line is wider than that. The colour is applied when drawing. nullptr for
  // empty text or when no font is available.
  const CachedTexture* Get(const std::string& text, bool bold, int pixelSize, int align,
                           int wrapPixels = 0);

  void EndFrame(int maxIdleFrames = 120);
  void Clear();
  size_t size() const { return _entries.size(); }
  int64_t bytes() const { return _bytes; }
  int64_t budget() const { return _budget; }
  int64_t rasterised() const { return _rasterised; }
  // As PictureCache::SetReadablePixels: the software renderer tints such texts itself.
  void SetReadablePixels(bool on) { _readable = on; }

 private:
  struct Entry {
    CachedTexture tex;
    TexturePtr owner;
    int64_t bytes = 0;
    uint64_t lastFrame = 0;
  };
  SDL_Renderer* _renderer;
  Fonts& _fonts;
  int64_t _budget;
  std::unordered_map<std::string, Entry> _entries;
  uint64_t _frame = 1;
  int64_t _bytes = 0;
  int64_t _rasterised = 0;
  bool _readable = false;
};

}  // namespace platform::sdl
