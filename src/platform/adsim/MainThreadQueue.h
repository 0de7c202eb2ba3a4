// The hand-off from the second network's worker thread to the main thread: a mutex-protected
// list of events, each stamped with the frame it is due in. Any thread pushes; the main thread
// takes what is due at one fixed point of the frame (AdSimulation's input-phase hook).
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/adsim/SecondNetEvent.h"

namespace adsim {

class MainThreadQueue {
 public:
  // Any thread.
  void Push(SecondNetEvent event);
  // Main thread: removes and returns the events due in `frame` or earlier, in serial order.
  std::vector<SecondNetEvent> TakeDue(int64_t frame);
  // Any thread: events waiting.
  size_t Size() const;

 private:
  mutable std::mutex _mutex;
  std::vector<SecondNetEvent> _events;
};

}  // namespace adsim
