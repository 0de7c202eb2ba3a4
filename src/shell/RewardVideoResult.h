// The outcome of a rewarded video, for a component that asked for one: the ad facade posts
// "ViewRewardAd" with a bool (true: watched to the end) to every registered component, and each
// decides itself whether the video was its own.
#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace Notification {

// Registers `host` under "ViewRewardAd": every post calls `onResult` with true when the video was
// watched to the end and false for any other outcome (a post without a bool too). Nothing is
// called once `host` is destroyed. Registering again replaces the handler.
void RegisterRewardVideoResult(engine::Component* host, std::function<void(bool)> onResult);
// Removes the registration of `host`; one that was never registered is ignored.
void RemoveRewardVideoResult(engine::Component* host);

}  // namespace Notification
