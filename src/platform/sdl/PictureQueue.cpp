// The picture cache's rasters made away from the frame that asks for them: on a thread of its own,
// by the caller a few at a time once a size has settled, or by the page's raster worker in the
// browser (Textures.h says when each is used); and what collects them into the cache.
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "platform/sdl/Textures.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// The page's raster worker (web/pre.js, web/raster-worker.js).
// clang-format off
EM_JS(int, ts_web_can_raster, (), {
  return Module.tsWeb && Module.tsWeb.raster && typeof Worker !== "undefined" ? 1 : 0;
});
EM_JS(void, ts_web_raster, (int cache, int id, const char* svg, int size, int w, int h), {
  Module.tsWeb.raster(cache, id, HEAPU8.slice(svg, svg + size), w, h);
});
// clang-format on

// What the page calls with a finished raster (pixels nullptr when it could not make it).
extern "C" EMSCRIPTEN_KEEPALIVE void ts_web_raster_done(int cache, int id, const uint8_t* pixels,
                                                        int w, int h, double seconds) {
  if (auto* c = platform::sdl::PictureCache::OfPage(cache))
    c->TakePageRaster(id, pixels, w, h, seconds);
}
#else
namespace {
int ts_web_can_raster() {
  return 0;
}
void ts_web_raster(int, int, const char*, int, int, int) {}
}  // namespace
#endif

namespace platform::sdl {

namespace {

std::unordered_map<int, PictureCache*>& PageCaches() {
  static std::unordered_map<int, PictureCache*> caches;
  return caches;
}
int g_nextPageCache = 1;

}  // namespace

PictureCache::~PictureCache() {
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _stop = true;
    _jobs.clear();
  }
  _wake.notify_all();
  if (_worker.joinable()) _worker.join();
  for (Job& job : _done)
    SDL_FreeSurface(job.surface);
  if (_pageId) PageCaches().erase(_pageId);
}

PictureCache* PictureCache::OfPage(int id) {
  auto it = PageCaches().find(id);
  return it == PageCaches().end() ? nullptr : it->second;
}

void PictureCache::SetBackgroundRasters(bool on, Worker where) {
  if (where == Worker::Page && !ts_web_can_raster()) where = Worker::Caller;
  _background = on;
  _where = where;
  if (where == Worker::Page && !_pageId) {
    _pageId = g_nextPageCache++;
    PageCaches()[_pageId] = this;
  }
}

void PictureCache::TakePageRaster(int id, const uint8_t* pixels, int w, int h, double seconds) {
  auto it = _sent.find(id);
  if (it == _sent.end()) return;
  Job job = std::move(it->second);
  _sent.erase(it);
  job.seconds = seconds;
  SDL_Surface* surface = nullptr;
  if (pixels && w == job.w && h == job.h) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface) {
      for (int y = 0; y < h; ++y)
        std::memcpy(
            static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
            pixels + static_cast<size_t>(y) * w * 4, static_cast<size_t>(w) * 4);
      if (job.compact) {
        SDL_Surface* compact = CompactSlices(surface, job.compact->texels);
        SDL_FreeSurface(surface);
        surface = compact;
      }
    }
  }
  job.surface = surface;
  ++_made;
  if (surface) ++_byPage;
  std::lock_guard<std::mutex> lock(_mutex);
  _done.push_back(std::move(job));
}

void PictureCache::RasteriseQueued(double budgetMs) {
  if (_where == Worker::Page) {
    // The settled ones go to the page's worker; the answers come back through TakePageRaster.
    std::lock_guard<std::mutex> lock(_mutex);
    for (auto it = _jobs.begin(); it != _jobs.end();) {
      if (_frame - it->askedInFrame < kSettleFrames) {
        ++it;
        continue;
      }
      const int id = _nextJob++;
      ts_web_raster(_pageId, id, it->svg->data(), static_cast<int>(it->svg->size()), it->w, it->h);
      _sent.emplace(id, std::move(*it));
      it = _jobs.erase(it);
    }
    return;
  }
  if (_where != Worker::Caller) return;
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    Job job;
    {
      std::lock_guard<std::mutex> lock(_mutex);
      // The oldest raster whose size has held for kSettleFrames (a growing picture is made once
      // it stops growing, not at every size on its way; an unbounded budget takes them all).
      auto ready = std::find_if(_jobs.begin(), _jobs.end(), [&](const Job& j) {
        return std::isinf(budgetMs) || _frame - j.askedInFrame >= kSettleFrames;
      });
      if (ready == _jobs.end()) return;
      job = std::move(*ready);
      _jobs.erase(ready);
    }
    RasteriseJob(job);
    {
      std::lock_guard<std::mutex> lock(_mutex);
      _done.push_back(std::move(job));
    }
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    if (spent.count() >= budgetMs) return;
  }
}

void PictureCache::Queue(const std::string& path, Source& src, int bucket) {
  if (src.pendingBucket == bucket) return;
  if (src.pendingBucket != 0 && _where != Worker::Thread) {
    // Not begun yet (nothing runs beside the caller): the queued raster takes the new size, and
    // waits until the picture has kept one size for a while.
    auto queued =
        std::find_if(_jobs.begin(), _jobs.end(), [&path](const Job& j) { return j.path == path; });
    if (queued != _jobs.end()) {
      queued->bucket = bucket;
      RasterSize(src.width, src.height, bucket, queued->w, queued->h);
      queued->compact = CompactFor(src, queued->w, queued->h, false);
      queued->askedInFrame = _frame;
      src.pendingBucket = bucket;
      src.wantedBucket = 0;
      return;
    }
  }
  if (src.pendingBucket != 0) {
    // One raster of a picture at a time: a picture that keeps growing gets the size it has
    // when the worker is free again, not every size on its way.
    src.wantedBucket = bucket;
    return;
  }
  Job job;
  job.path = path;
  job.svg = &src.svg;  // a source is never removed, so its text stays where it is
  job.bucket = bucket;
  RasterSize(src.width, src.height, bucket, job.w, job.h);
  job.compact = CompactFor(src, job.w, job.h, false);
  job.askedInFrame = _frame;
  src.pendingBucket = bucket;
  src.wantedBucket = 0;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _jobs.push_back(std::move(job));
  }
  if (_where != Worker::Thread) return;  // made (or sent to the page) by RasteriseQueued
  if (!_worker.joinable()) _worker = std::thread([this] { Work(); });
  _wake.notify_all();
}

void PictureCache::RasteriseJob(Job& job) {
  const auto start = std::chrono::steady_clock::now();
  job.surface = Rasterise(*job.svg, job.w, job.h, job.compact ? &job.compact->texels : nullptr);
  job.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ++_made;
}

bool PictureCache::OverBudget(const std::string& path, Source& src, double seconds) {
  if (src.builtIn || !(seconds > _rasterBudget)) return false;
  engine::Log::Warning(
      "Picture \"" + path + "\" took " + std::to_string(static_cast<int>(seconds * 1000.0)) +
      " ms to rasterise, more than " + std::to_string(static_cast<int>(_rasterBudget * 1000.0)) +
      "; drawn as the built-in shape");
  // The rasters already made stay until they age out (a frame may be drawing one); every new
  // one is of the built-in shape.
  src.builtIn = true;
  src.svg = engine::BuiltInPictureSvg(src.width, src.height);
  src.slices.reset();
  return true;
}

void PictureCache::Work() {
  std::unique_lock<std::mutex> lock(_mutex);
  for (;;) {
    _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
    if (_stop) return;
    Job job = std::move(_jobs.front());
    _jobs.pop_front();
    ++_working;
    lock.unlock();
    RasteriseJob(job);
    lock.lock();
    --_working;
    _done.push_back(std::move(job));
    _wake.notify_all();
  }
}

void PictureCache::CollectBackgroundRasters() {
  _collected.clear();
  {
    std::lock_guard<std::mutex> lock(_mutex);
    if (_done.empty()) return;
    _collected.swap(_done);
  }
  for (Job& job : _collected) {
    SurfacePtr surface(job.surface);
    job.surface = nullptr;
    std::string key = job.path + '#' + std::to_string(job.bucket);
    Source& src = _sources[job.path];
    // This was the picture's only job, so its text is free to change; the next Get makes the
    // built-in shape in its place.
    if (OverBudget(job.path, src, job.seconds)) {
      surface.reset();
    } else if (surface && !_entries.count(key)) {
      if (Insert(key, std::move(surface), src, job.compact) && job.onWorker)
        ++_rasterisedInBackground;
    } else if (!surface) {
      engine::Log::Warning("Picture \"" + job.path + "\" cannot be drawn at " +
                           std::to_string(job.w) + "x" + std::to_string(job.h) + " px");
      _failedSizes.insert(key);
    }
    src.pendingBucket = 0;
    int wanted = src.wantedBucket;
    src.wantedBucket = 0;
    if (wanted != 0 && wanted != job.bucket && !Held(job.path, wanted) &&
        !_failedSizes.count(job.path + '#' + std::to_string(wanted)))
      Queue(job.path, src, wanted);
  }
  _collected.clear();
}

void PictureCache::AwaitPending(const std::string& path) {
  {
    std::unique_lock<std::mutex> lock(_mutex);
    auto queued =
        std::find_if(_jobs.begin(), _jobs.end(), [&path](const Job& j) { return j.path == path; });
    if (queued != _jobs.end()) {
      Job job = std::move(*queued);
      _jobs.erase(queued);
      lock.unlock();
      RasteriseJob(job);
      job.onWorker = false;
      lock.lock();
      _done.push_back(std::move(job));
    } else {
      auto finished = [this, &path] {
        return std::any_of(_done.begin(), _done.end(),
                           [&path](const Job& j) { return j.path == path; });
      };
      _wake.wait(lock, [&] { return _stop || finished() || _working == 0; });
    }
  }
  CollectBackgroundRasters();
}

void PictureCache::FinishBackgroundRasters() {
  if (_where == Worker::Caller) RasteriseQueued(std::numeric_limits<double>::infinity());
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(_mutex);
      _wake.wait(lock, [this] { return _jobs.empty() && _working == 0; });
      if (_done.empty()) return;
    }
    CollectBackgroundRasters();
  }
}
}  // namespace platform::sdl
