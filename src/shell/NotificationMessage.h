// What a post hands to its handlers: the posted name and up to two payloads (an empty std::any
// when absent). One message is made per post and every handler of that post sees the same one.
#pragma once

#include <any>
#include <string>
#include <utility>

namespace Notification {

class NotificationMessage {
 public:
  NotificationMessage(std::string message, std::any objectInfo, std::any objectMsg)
      : message(std::move(message)),
        objectInfo(std::move(objectInfo)),
        objectMsg(std::move(objectMsg)) {}

  std::string message;
  std::any objectInfo;
  std::any objectMsg;
};

}  // namespace Notification
