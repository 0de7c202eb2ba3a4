/*
 * Carries submitted events through a job list to one worker thread, which sleeps for the job's
 * time and pushes the event to the shared queue. WaitFor compares serials with _pushedSerial to
 * know how far the worker has come, so events must be submitted in rising serial order.
 */
#include "platform/adsim/ResultWorker.h"

#include <chrono>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Threads.h"

namespace adsim {

ResultWorker::~ResultWorker() {
  {
    std::lock_guard lock(_mutex);
    _stop = true;
  }
  _wake.notify_all();
  if (_thread.joinable()) _thread.join();
}

void ResultWorker::Submit(SecondNetEvent event, int workMillis) {
  _pending.emplace_back(event.serial, event.dueFrame);
  if (!engine::kHasThreads) _failed = true;
  if (!_thread.joinable() && !_failed) {
    try {
      _thread = std::thread([this] { Run(); });
      _threadId = _thread.get_id();
    } catch (const std::system_error& e) {
      _failed = true;
      engine::Log::Error(std::string("The second ad network's worker thread did not start (") +
                         e.what() + "); its results are made on the main thread");
    }
  }
  if (_failed) {
    // Read before the move below gives the event away.
    const uint64_t serial = event.serial;
    _queue.Push(std::move(event));
    std::lock_guard lock(_mutex);
    _pushedSerial = serial;
    return;
  }
  {
    std::lock_guard lock(_mutex);
    _jobs.push_back(Job{std::move(event), workMillis});
  }
  _wake.notify_one();
}

void ResultWorker::WaitFor(int64_t frame) {
  uint64_t last = 0;
  // With (4, 10), (5, 10) and (6, 12) pending, WaitFor(10) removes the first two and waits for
  // serial 5. Zero stands for nothing due, so serials start above it.
  while (!_pending.empty() && _pending.front().second <= frame) {
    last = _pending.front().first;
    _pending.pop_front();
  }
  if (last == 0) return;
  std::unique_lock lock(_mutex);
  _produced.wait(lock, [&] { return _pushedSerial >= last; });
}

void ResultWorker::Run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(_mutex);
      _wake.wait(lock, [&] { return _stop || !_jobs.empty(); });
      // Stop alone does not end the loop: jobs still listed are produced first.
      if (_jobs.empty()) return;
      job = std::move(_jobs.front());
      _jobs.pop_front();
    }
    if (job.workMillis > 0) std::this_thread::sleep_for(std::chrono::milliseconds(job.workMillis));
    const uint64_t serial = job.event.serial;
    // Pushed before the serial is published, so a woken WaitFor finds the event already queued.
    _queue.Push(std::move(job.event));
    {
      std::lock_guard lock(_mutex);
      _pushedSerial = serial;
    }
    _produced.notify_all();
  }
}

}  // namespace adsim
