/*
 * Turns a fixed list of clips into WAV images, made by a worker thread, by the owner's own calls
 * or by the browser page. All three ways append to _made under the mutex, and TakeMade empties it.
 * _done records that nothing more will come, which is what WaitUntilDone waits for on a worker.
 */
#include "platform/audio/ClipMaker.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/audio/Synth.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// The page's synthesiser worker (web/pre.js): whether there is one, and a clip asked of it.
// clang-format off
EM_JS(int, ts_web_can_make_clips, (), {
  return Module.tsWeb && Module.tsWeb.makeClip && typeof Worker !== "undefined" ? 1 : 0;
});
EM_JS(void, ts_web_make_clip, (int maker, int index, const char* name, float length), {
  Module.tsWeb.makeClip(maker, index, UTF8ToString(name), length);
});
// clang-format on

// What the page calls with a finished clip's WAV bytes.
extern "C" EMSCRIPTEN_KEEPALIVE void ts_web_clip_made(int maker, int index, const uint8_t* bytes,
                                                      int size) {
  // An id whose maker is gone finds nothing and the result is dropped. The bytes are copied into a
  // vector, so the page's buffer is not needed after the call.
  if (platform::ClipMaker* m = platform::ClipMaker::OfPage(maker); m && bytes && size > 0)
    m->Deliver(static_cast<size_t>(index), std::vector<uint8_t>(bytes, bytes + size));
}
#else
namespace {
// Outside the browser there is never a page worker, so InPage turns into OnCaller.
int ts_web_can_make_clips() {
  return 0;
}
void ts_web_make_clip(int, int, const char*, float) {}
}  // namespace
#endif

namespace platform {

std::vector<uint8_t> ClipMaker::SynthesizeWav(const engine::AudioClip& clip) {
  return audio::EncodeWav(audio::SynthesizeClip(clip.name, clip.length));
}

namespace {

std::map<int, ClipMaker*>& PageMakers() {
  static std::map<int, ClipMaker*> makers;
  return makers;
}
// Starts at 1, which leaves 0 to mean a maker that was never registered with the page.
int g_nextPageId = 1;
int64_t g_deliveredByPage = 0;

}  // namespace

ClipMaker::ClipMaker(std::vector<engine::AudioClip> clips, MakeFn make, ClipMaking where)
    : _clips(std::move(clips)), _make(make ? std::move(make) : MakeFn(&ClipMaker::SynthesizeWav)) {
  if (where == ClipMaking::InPage && (make || !ts_web_can_make_clips()))
    where = ClipMaking::OnCaller;
  _where = where;
  if (where == ClipMaking::OnWorker) _worker = std::thread([this] { Work(); });
  if (where == ClipMaking::InPage) {
    _pageId = g_nextPageId++;
    // Registered before any clip is requested, so a delivery can find this maker.
    PageMakers()[_pageId] = this;
    _delivered.assign(_clips.size(), false);
    // With no clips no delivery would ever come to set this.
    _done = _clips.empty();
    for (size_t i = 0; i < _clips.size(); ++i)
      ts_web_make_clip(_pageId, static_cast<int>(i), _clips[i].name.c_str(), _clips[i].length);
  }
}

ClipMaker* ClipMaker::OfPage(int id) {
  auto it = PageMakers().find(id);
  return it == PageMakers().end() ? nullptr : it->second;
}

int64_t ClipMaker::DeliveredByPage() {
  return g_deliveredByPage;
}

void ClipMaker::Deliver(size_t index, std::vector<uint8_t> wav) {
  // The first result for a clip wins: a second delivery, or one for a clip WaitUntilDone has
  // already made, is ignored.
  if (_where != ClipMaking::InPage || index >= _clips.size() || _delivered[index]) return;
  _delivered[index] = true;
  ++g_deliveredByPage;
  std::lock_guard lock(_mutex);
  _made.push_back({_clips[index].name, std::move(wav)});
  _done = std::all_of(_delivered.begin(), _delivered.end(), [](bool d) { return d; });
}

ClipMaker::~ClipMaker() {
  {
    std::lock_guard lock(_mutex);
    // Work looks at this between clips, so the join below waits for one clip at most.
    _stop = true;
  }
  if (_worker.joinable()) _worker.join();
  if (_pageId) PageMakers().erase(_pageId);
}

bool ClipMaker::Has(std::string_view name) const {
  return std::any_of(_clips.begin(), _clips.end(),
                     [&](const engine::AudioClip& c) { return c.name == name; });
}

// With two clips, the first call returns true with _done still false, the second returns true and
// sets _done, and the third makes nothing and returns false.
bool ClipMaker::MakeNext() {
  if (_next >= _clips.size()) {
    std::lock_guard lock(_mutex);
    _done = true;
    return false;
  }
  const engine::AudioClip& clip = _clips[_next++];
  std::vector<uint8_t> wav = _make(clip);
  std::lock_guard lock(_mutex);
  _made.push_back({clip.name, std::move(wav)});
  _done = _next >= _clips.size();
  return true;
}

std::vector<ClipMaker::Made> ClipMaker::TakeMade() {
  if (_where == ClipMaking::OnCaller) MakeNext();
  std::lock_guard lock(_mutex);
  // Hands over the list and leaves an empty one, so a clip is returned only once.
  return std::exchange(_made, {});
}

void ClipMaker::WaitUntilDone() {
  if (_where == ClipMaking::InPage) {
    for (size_t i = 0; i < _clips.size(); ++i)
      if (!_delivered[i]) {
        // Marked as delivered first, so the page's own copy is ignored if it arrives later.
        _delivered[i] = true;
        std::vector<uint8_t> wav = _make(_clips[i]);
        std::lock_guard lock(_mutex);
        _made.push_back({_clips[i].name, std::move(wav)});
      }
    std::lock_guard lock(_mutex);
    _done = true;
    return;
  }
  if (_where == ClipMaking::OnCaller) {
    while (MakeNext()) {
    }
    return;
  }
  std::unique_lock lock(_mutex);
  // The condition is tested before sleeping, so a worker that has already finished causes no wait.
  _doneChanged.wait(lock, [this] { return _done; });
}

void ClipMaker::Work() {
  for (const engine::AudioClip& clip : _clips) {
    {
      std::lock_guard lock(_mutex);
      if (_stop) break;
    }
    // Made without the lock, so TakeMade never has to wait for a clip being synthesised.
    std::vector<uint8_t> wav = _make(clip);
    std::lock_guard lock(_mutex);
    _made.push_back({clip.name, std::move(wav)});
  }
  std::lock_guard lock(_mutex);
  // Also reached after an early stop, so a waiting thread is released even if clips are left
  // unmade.
  _done = true;
  _doneChanged.notify_all();
}

}  // namespace platform
