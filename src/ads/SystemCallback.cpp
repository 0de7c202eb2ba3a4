/*
 * Routes a message to its handler by method name, and returns false for a name it does not know.
 */
#include "ads/SystemCallback.h"

#include "engine/core/Log.h"

void SystemCallback::IsPad(const std::string& info) {
  engine::Log::Info("SystemCallback:" + info);
}

bool SystemCallback::ReceiveMessage(const std::string& method, const std::string& message) {
  if (method == "IsPad") {
    IsPad(message);
    return true;
  }
  return false;
}
