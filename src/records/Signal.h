// One kind of event and the handlers that listen for it. The side that raises an event knows
// nothing of who listens: the run raises its events here and the economy, set up by the scenes,
// pays for them (see GameEvents.h). Main thread only; handlers run inside Emit, in the order they
// were connected.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace records {

template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  // Adds a handler; the number returned is what Disconnect takes (never 0).
  int Connect(Handler handler) {
    _slots.push_back({++_lastId, std::move(handler)});
    return _lastId;
  }

  // Removes the handler `id` (nothing for an unknown id). Safe inside Emit: a handler removed
  // there is not called again, even later in the same Emit.
  void Disconnect(int id) {
    for (Slot& s : _slots)
      if (s.id == id) s.handler = nullptr;
    if (_emitting == 0) Compact();
  }

  // Calls every handler connected when Emit began; one connected during it waits for the next.
  void Emit(Args... args) {
    ++_emitting;
    for (size_t i = 0, n = _slots.size(); i < n; ++i)
      if (_slots[i].handler) _slots[i].handler(args...);
    if (--_emitting == 0) Compact();
  }

  size_t HandlerCount() const {
    size_t n = 0;
    for (const Slot& s : _slots)
      if (s.handler) ++n;
    return n;
  }

 private:
  struct Slot {
    int id;
    Handler handler;
  };

  void Compact() {
    std::erase_if(_slots, [](const Slot& s) { return !s.handler; });
  }

  std::vector<Slot> _slots;
  int _lastId = 0;
  int _emitting = 0;
};

}  // namespace records
