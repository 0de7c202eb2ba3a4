// One callback of the second network on its way to the listeners: what it is, and the frame in
// which the main thread delivers it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/ports/SecondAdNetwork.h"

namespace adsim {

struct SecondNetEvent {
  enum class Kind { Ready, Error, Started, Finished };

  Kind kind = Kind::Finished;
  std::string placementId;  // Ready, Started, Finished
  std::string message;      // Error
  engine::SecondAdShowResult result = engine::SecondAdShowResult::Failed;  // Finished
  // The frame (engine frame number) whose input phase delivers it.
  int64_t dueFrame = 0;
  // Order of submission; events due in one frame are delivered in this order.
  uint64_t serial = 0;
};

}  // namespace adsim
