#include "platform/audio/ClipMaker.h"

#include <algorithm>
#include <utility>

#include "platform/audio/Synth.h"

namespace platform {

std::vector<uint8_t> ClipMaker::SynthesizeWav(const engine::AudioClip& clip) {
  return audio::EncodeWav(audio::SynthesizeClip(clip.name, clip.length));
}

ClipMaker::ClipMaker(std::vector<engine::AudioClip> clips, MakeFn make, ClipMaking where)
    : _clips(std::move(clips)), _make(make ? std::move(make) : MakeFn(&ClipMaker::SynthesizeWav)) {
  if (where == ClipMaking::OnWorker) _worker = std::thread([this] { Work(); });
}

ClipMaker::~ClipMaker() {
  {
    std::lock_guard lock(_mutex);
    _stop = true;
  }
  if (_worker.joinable()) _worker.join();
}

bool ClipMaker::Has(std::string_view name) const {
  return std::any_of(_clips.begin(), _clips.end(),
                     [&](const engine::AudioClip& c) { return c.name == name; });
}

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
  if (!_worker.joinable()) MakeNext();
  std::lock_guard lock(_mutex);
  return std::exchange(_made, {});
}

void ClipMaker::WaitUntilDone() {
  if (!_worker.joinable()) {
    while (MakeNext()) {
    }
    return;
  }
  std::unique_lock lock(_mutex);
  _doneChanged.wait(lock, [this] { return _done; });
}

void ClipMaker::Work() {
  for (const engine::AudioClip& clip : _clips) {
    {
      std::lock_guard lock(_mutex);
      if (_stop) break;
    }
    std::vector<uint8_t> wav = _make(clip);
    std::lock_guard lock(_mutex);
    _made.push_back({clip.name, std::move(wav)});
  }
  std::lock_guard lock(_mutex);
  _done = true;
  _doneChanged.notify_all();
}

}  // namespace platform
