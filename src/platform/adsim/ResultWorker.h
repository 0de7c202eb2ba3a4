// The second network's worker thread. The main thread submits a result; the worker produces it
// (taking AdSimulationSettings::workerMillis of wall-clock time, like a network round trip) and
// pushes it to a MainThreadQueue. The worker touches nothing but the job it was given and the
// queue.
//
// Determinism: before taking the events due in a frame, the main thread calls WaitFor(frame),
// which blocks until every job due by then has been pushed. So a result is delivered in the frame
// it was stamped with, however slow the worker is, and never before.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/adsim/MainThreadQueue.h"
#include "platform/adsim/SecondNetEvent.h"

namespace adsim {

class ResultWorker {
 public:
  explicit ResultWorker(MainThreadQueue& queue) : _queue(queue) {}
  // Finishes the jobs submitted so far, then stops and joins the thread.
  ~ResultWorker();
  ResultWorker(const ResultWorker&) = delete;
  ResultWorker& operator=(const ResultWorker&) = delete;

  // Main thread. Starts the thread on first use; if no thread can be started the job is produced
  // on the calling thread (logged once as an error), still delivered at its frame.
  void Submit(SecondNetEvent event, int workMillis);
  // Main thread: blocks until every job with dueFrame <= frame has been pushed to the queue.
  void WaitFor(int64_t frame);
  // The worker's thread id (a default id before it started).
  std::thread::id threadId() const { return _threadId; }

 private:
  struct Job {
    SecondNetEvent event;
    int workMillis = 0;
  };
  void Run();

  MainThreadQueue& _queue;
  std::mutex _mutex;
  std::condition_variable _wake;      // jobs or stop for the worker
  std::condition_variable _produced;  // progress for WaitFor
  std::deque<Job> _jobs;
  uint64_t _pushedSerial = 0;  // the serial of the last job pushed (jobs go in serial order)
  bool _stop = false;
  std::thread _thread;
  std::thread::id _threadId;
  bool _failed = false;
  // Main thread only: (serial, dueFrame) of the jobs not yet waited for, oldest first.
  std::deque<std::pair<uint64_t, int64_t>> _pending;
};

}  // namespace adsim
