/*
 * Runs a list of clips through one make function on a worker thread and gathers the results under
 * _mutex until the owner collects them. The constructor starts the work, TakeMade polls for
 * results, WaitUntilDone blocks, and the destructor can end the run early.
 */
#include "platform/audio/ClipMaker.h"

#include <algorithm>
#include <utility>

#include "platform/audio/Synth.h"

namespace platform {

std::vector<uint8_t> ClipMaker::SynthesizeWav(const engine::AudioClip& clip) {
  return audio::EncodeWav(audio::SynthesizeClip(clip.name, clip.length));
}

ClipMaker::ClipMaker(std::vector<engine::AudioClip> clips, MakeFn make)
    : _clips(std::move(clips)),
      _make(make ? std::move(make) : MakeFn(&ClipMaker::SynthesizeWav)),
      _worker([this] { Work(); }) {}

ClipMaker::~ClipMaker() {
  {
    std::lock_guard lock(_mutex);
    _stop = true;
  }
  _worker.join();
}

bool ClipMaker::Has(std::string_view name) const {
  return std::any_of(_clips.begin(), _clips.end(),
                     [&](const engine::AudioClip& c) { return c.name == name; });
}

std::vector<ClipMaker::Made> ClipMaker::TakeMade() {
  std::lock_guard lock(_mutex);
  return std::exchange(_made, {});
}

void ClipMaker::WaitUntilDone() {
  std::unique_lock lock(_mutex);
  _doneChanged.wait(lock, [this] { return _done; });
}

void ClipMaker::Work() {
  for (const engine::AudioClip& clip : _clips) {
    {
      std::lock_guard lock(_mutex);
      if (_stop) break;
    }
    // Made outside the lock, so TakeMade never has to wait for a synthesis.
    std::vector<uint8_t> wav = _make(clip);
    std::lock_guard lock(_mutex);
    _made.push_back({clip.name, std::move(wav)});
  }
  // Reached after a stop as well, so WaitUntilDone is released either way.
  std::lock_guard lock(_mutex);
  _done = true;
  _doneChanged.notify_all();
}

}  // namespace platform
