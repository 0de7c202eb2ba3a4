// A notification handler: called with the message of each post of the name it is registered for.
#pragma once

#include <functional>

#include "shell/NotificationMessage.h"

namespace Notification {

using NotificationDelegate = std::function<void(const NotificationMessage&)>;

}  // namespace Notification
