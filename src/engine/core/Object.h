// Base of everything that lives in a scene (game objects and components), and the weak handle
// that reads as absent once its target is destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // A process-unique id, never reused.
  uint64_t InstanceId() const { return _id; }
  // True once Destroy has been asked for (the object may still exist until the end of the frame).
  bool IsDestroyRequested() const { return _destroyRequested; }

  // The shared cell that handles read; engine use.
  const std::shared_ptr<Object*>& AliveCell() const { return _alive; }

 protected:
  bool _destroyRequested = false;

 private:
  friend class Scene;
  friend class Engine;
  friend class GameObject;
  uint64_t _id;
  std::shared_ptr<Object*> _alive;
};

// A weak handle to a GameObject or Component. Reads as null once the target is destroyed.
// Copyable, cheap; never owns.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT(google-explicit-constructor): handles stand in for pointers
    if (target) {
      _cell = target->AliveCell();
    }
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const {
    if (!_cell || !*_cell) return nullptr;
    return static_cast<T*>(*_cell);
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  void Reset() { _cell.reset(); }

 private:
  std::shared_ptr<Object*> _cell;
};

}  // namespace engine
