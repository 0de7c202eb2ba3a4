// The one installed implementation of an interface T, for the interfaces the app fills in at start
// (the platform, the sound backend, the screen capture, the ad networks...). Install hands the
// object over (nullptr removes it); the interface's own Current() reads it. Main thread only.
#pragma once

#include <memory>
#include <utility>

namespace engine {

template <class T>
class Installed {
 public:
  // The installed object, or nullptr.
  static T* Get() { return Slot().get(); }
  // The installed object; when none is installed, a Fallback is made and installed first.
  template <class Fallback>
  static T& GetOr() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<Fallback>();
    return *slot;
  }
  static void Set(std::unique_ptr<T> object) { Slot() = std::move(object); }

 private:
  static std::unique_ptr<T>& Slot() {
    static std::unique_ptr<T> object;
    return object;
  }
};

}  // namespace engine
