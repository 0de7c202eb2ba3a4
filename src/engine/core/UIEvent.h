// A list of handlers a widget calls when something happens to it (a click, a new value).
// Handlers run in the order they were added. During a call, a handler may add or remove handlers
// (itself included), clear the list, or destroy the widget that owns the event: a handler removed
// before its turn does not run, one added during the call waits for the next call, and the call
// never touches the event again after it has started. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UIEvent {
 public:
  using Handler = std::function<void(Args...)>;

  // Returns an id (> 0) for RemoveListener. An empty handler is not added and gives 0.
  int AddListener(Handler handler) {
    if (!handler) return 0;
    int id = _nextId++;
    _entries.push_back(std::make_shared<Entry>(Entry{id, std::move(handler), false}));
    return id;
  }
  // False when no handler has this id (already removed, or never added).
  bool RemoveListener(int id) {
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
      if ((*it)->id == id) {
        (*it)->removed = true;
        _entries.erase(it);
        return true;
      }
    }
    return false;
  }
  void RemoveAllListeners() {
    for (auto& e : _entries)
      e->removed = true;
    _entries.clear();
  }
  int listenerCount() const { return static_cast<int>(_entries.size()); }

  void Invoke(Args... args) const {
    // The snapshot keeps every handler alive for the whole call, so one that removes itself (or
    // frees the owner) does not pull its own closure out from under itself.
    std::vector<std::shared_ptr<Entry>> snapshot = _entries;
    for (auto& e : snapshot)
      if (!e->removed) e->fn(args...);
  }

 private:
  struct Entry {
    int id;
    Handler fn;
    bool removed;
  };
  std::vector<std::shared_ptr<Entry>> _entries;
  int _nextId = 1;
};

}  // namespace engine
