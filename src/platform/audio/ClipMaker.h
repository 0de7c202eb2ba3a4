// Makes clips on a worker thread, so synthesising them never holds up a frame. The worker runs
// pure code (no SDL); the thread that owns the maker takes the finished WAV images and turns them
// into mixer chunks itself. A build without threads (the browser's) makes them on the owner's
// thread instead, one clip per TakeMade call, so a frame waits for one clip at most.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"

namespace platform {

// Where the clips are made: on a worker thread; on the owner's thread, one per TakeMade; or, in
// the browser build, by the page's synthesiser worker (web/synth-worker.js, the same synthesiser
// in a module of its own), whose results come back through Deliver. InPage without such a page, or
// with a maker function of the caller's own, is OnCaller.
enum class ClipMaking { OnWorker, OnCaller, InPage };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr ClipMaking kDefaultClipMaking = ClipMaking::InPage;
#else
inline constexpr ClipMaking kDefaultClipMaking = ClipMaking::OnWorker;
#endif

class ClipMaker {
 public:
  // Makes the WAV file image of a clip. Called on the worker thread only.
  using MakeFn = std::function<std::vector<uint8_t>(const engine::AudioClip& clip)>;

  struct Made {
    std::string name;
    std::vector<uint8_t> wav;
  };

  // The synthesiser's samples of the clip as a WAV image (audio::SynthesizeClip, EncodeWav).
  static std::vector<uint8_t> SynthesizeWav(const engine::AudioClip& clip);

  // Starts the worker on `clips`, in this order. An empty `make` means SynthesizeWav. OnCaller:
  // no worker; each TakeMade makes the next clip first.
  explicit ClipMaker(std::vector<engine::AudioClip> clips, MakeFn make = {},
                     ClipMaking where = kDefaultClipMaking);
  // Stops the worker after the clip it is making, and waits for it.
  ~ClipMaker();
  ClipMaker(const ClipMaker&) = delete;
  ClipMaker& operator=(const ClipMaker&) = delete;

  // Whether `name` is one of the clips this maker was given (made, taken or still to come).
  bool Has(std::string_view name) const;
  // The clips finished since the last call, in the order they were made. Never waits.
  std::vector<Made> TakeMade();
  // Blocks until every clip is made (or the worker stopped). InPage: the clips the page has not
  // delivered yet are made here instead.
  void WaitUntilDone();
  // InPage: the page's worker made clip `index` (in the order given); ignored when that clip is
  // made already.
  void Deliver(size_t index, std::vector<uint8_t> wav);
  // Where this maker makes its clips (InPage falls back as said above).
  ClipMaking where() const { return _where; }
  // Clips the page's worker delivered, in this process.
  static int64_t DeliveredByPage();
  // The live maker of `id` (InPage), or nullptr once it is gone.
  static ClipMaker* OfPage(int id);

 private:
  void Work();
  // OnCaller: makes the next clip, if any is left. False once all are made.
  bool MakeNext();

  const std::vector<engine::AudioClip> _clips;  // never changed: read without the lock
  const MakeFn _make;
  mutable std::mutex _mutex;
  std::condition_variable _doneChanged;
  std::vector<Made> _made;  // finished, not yet taken
  bool _done = false;
  bool _stop = false;
  size_t _next = 0;  // OnCaller: the next clip to make
  ClipMaking _where = ClipMaking::OnWorker;
  int _pageId = 0;               // InPage: this maker's id for the page
  std::vector<bool> _delivered;  // InPage: the clips made so far, by index
  std::thread _worker;           // last: starts once everything above is ready (OnWorker only)
};

}  // namespace platform
