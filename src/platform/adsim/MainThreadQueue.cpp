/*
 * Splits the due events off under the lock and sorts them after it is released, so a pushing
 * thread is not held up by the sort.
 */
#include "platform/adsim/MainThreadQueue.h"

#include <algorithm>
#include <utility>

namespace adsim {

void MainThreadQueue::Push(SecondNetEvent event) {
  std::lock_guard lock(_mutex);
  _events.push_back(std::move(event));
}

std::vector<SecondNetEvent> MainThreadQueue::TakeDue(int64_t frame) {
  std::vector<SecondNetEvent> due;
  {
    std::lock_guard lock(_mutex);
    // The list need not be ordered by frame. With due frames 5, 9 and 6, TakeDue(6) removes the
    // first and third and leaves 9.
    auto notDue =
        std::stable_partition(_events.begin(), _events.end(),
                              [frame](const SecondNetEvent& e) { return e.dueFrame <= frame; });
    due.assign(std::make_move_iterator(_events.begin()), std::make_move_iterator(notDue));
    _events.erase(_events.begin(), notDue);
  }
  std::sort(due.begin(), due.end(),
            [](const SecondNetEvent& a, const SecondNetEvent& b) { return a.serial < b.serial; });
  return due;
}

size_t MainThreadQueue::Size() const {
  std::lock_guard lock(_mutex);
  return _events.size();
}

}  // namespace adsim
