/*
 * Subscribes a component to the rewarded-video notification and reduces each post's payload to a
 * bool; the host pointer identifies the registration, so removal needs the same one.
 */
#include "shell/RewardVideoResult.h"

#include <any>
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "shell/NotificationCenter.h"
#include "shell/NotificationKey.h"

namespace Notification {

void RegisterRewardVideoResult(engine::Component* host, std::function<void(bool)> onResult) {
  engine::Ref<engine::Component> self = host;
  NotificationCenter::Default().Register(
      std::string(NotificationKey::ViewRewardAd), host,
      [self, onResult = std::move(onResult)](const NotificationMessage& msg) {
        if (!self) return;
        // The pointer form of any_cast gives null for an empty or differently typed payload
        // instead of throwing, so that post reports false.
        const bool* value = std::any_cast<bool>(&msg.objectInfo);
        onResult(value && *value);
      });
}

void RemoveRewardVideoResult(engine::Component* host) {
  NotificationCenter::Default().RemoveRegister(NotificationKey::ViewRewardAd, host);
}

}  // namespace Notification
