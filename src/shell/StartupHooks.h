// What the shell's screens start in the subsystems above them. The shell is the lowest game
// folder, so it does not call the ad subsystem by name: the scene setup fills these hooks in once
// (scenes::WireSubsystems) before the first scene loads. A hook left empty does nothing, which is
// what a test of a lone screen wants.
#pragma once

#include <functional>

namespace engine {
class Component;
}

struct StartupHooks {
  // Called by the home screen's controller when it is created: starts the ad facade (once per
  // process; the facade guards repeats).
  static inline std::function<void()> startAds;
  // Called by each scene fader when it starts, with the fader as the host of the fetch's task:
  // starts the remote value fetch.
  static inline std::function<void(engine::Component* host)> startRemoteFetch;
};
