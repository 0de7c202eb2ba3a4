// One kind of event and the handlers that listen for it. The side that raises an event knows
// nothing of who listens: the run raises its events here and the economy, set up by the scenes,
// pays for them (see GameEvents.h). Main thread only; handlers run inside Emit, in the order they
// were connected.
#pragma once

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace records {

template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  // Adds a handler; the number returned is what Disconnect takes (never 0). One connected during
  // an Emit is first called by the next Emit.
  int Connect(Handler handler) {
    (_emitting > 0 ? _pending : _slots).push_back({++_lastId, std::move(handler), false});
    return _lastId;
  }

  // Removes the handler `id` (nothing for an unknown id). Safe inside Emit, the running handler
  // included: one removed there is not called again, even later in the same Emit.
  void Disconnect(int id) {
    for (std::vector<Slot>* list : {&_slots, &_pending})
      for (Slot& s : *list)
        if (s.id == id) s.removed = true;
    if (_emitting == 0) Settle();
  }

  // Calls every handler connected when Emit began. Allocates nothing (a widget's UIEvent copies
  // its list per call; the game's events are raised in play, where steady frames allocate
  // nothing).
  void Emit(Args... args) {
    ++_emitting;
    for (size_t i = 0, n = _slots.size(); i < n; ++i)
      if (!_slots[i].removed) _slots[i].handler(args...);
    if (--_emitting == 0) Settle();
  }

  size_t HandlerCount() const {
    size_t n = 0;
    for (const std::vector<Slot>* list : {&_slots, &_pending})
      for (const Slot& s : *list)
        if (!s.removed) ++n;
    return n;
  }

 private:
  struct Slot {
    int id;
    Handler handler;
    bool removed;
  };

  // Outside any Emit: drops the removed handlers and takes in those connected during one.
  void Settle() {
    std::erase_if(_slots, [](const Slot& s) { return s.removed; });
    for (Slot& s : _pending)
      if (!s.removed) _slots.push_back(std::move(s));
    _pending.clear();
  }

  std::vector<Slot> _slots;
  std::vector<Slot> _pending;
  int _lastId = 0;
  int _emitting = 0;
};

}  // namespace records
