// The receiving end of the host activity's answers: the scene object named "SystemCallback"
// carries this component, and the activity sends to it by method name. The game takes no
// decision on the answers; they are only logged.
#pragma once

#include <string>

#include "ads/AndroidBridge.h"

class SystemCallback : public ads::MessageReceiver {
 public:
  // The name of the scene object that carries this component.
  static constexpr const char* kObjectName = "SystemCallback";

  // The answer to "isPad": logs "SystemCallback:" followed by the answer.
  void IsPad(const std::string& info);

  bool ReceiveMessage(const std::string& method, const std::string& message) override;
};
