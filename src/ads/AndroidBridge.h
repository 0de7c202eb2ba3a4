// The name-based call layer between the game and the app's host activity (engine::HostActivity),
// in place of a Java bridge: the game calls an activity method by name with a list of arguments,
// and the activity answers (if at all) by sending a text message to a scene object by name
// (SendMessage, the activity's HostMessageSender), delivered to a method of that object's receiver
// component at the start of the next frame.
//
// The app installs the activity (engine::HostActivity::Install); tests install a recorder. Main
// thread only; nothing here throws.
#pragma once

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/ports/HostActivity.h"

namespace ads {

// A component that takes messages sent to its scene object by method name.
class MessageReceiver : public engine::Component {
 public:
  // Handles `method` with its text and returns true, or returns false for a method it lacks.
  virtual bool ReceiveMessage(const std::string& method, const std::string& message) = 0;
};

class AndroidBridge {
 public:
  // Calls `method` of the installed activity, looked up afresh on every call. No activity, a
  // method the activity lacks, or arguments it does not take give a warning naming the method;
  // the caller never sees a failure.
  static void Call(const std::string& method, engine::BridgeArgs args);
  template <class... Args>
  static void Call(const std::string& method, Args&&... args) {
    engine::BridgeArgs list;
    list.reserve(sizeof...(Args));
    (list.emplace_back(std::forward<Args>(args)), ...);
    Call(method, std::move(list));
  }

  // Queues `message` for the method `method` of the active scene object named `objectName`; it
  // is delivered at the start of the next frame of the current engine, to every MessageReceiver
  // of that object. A missing object or method gives a warning then.
  static void SendMessage(std::string objectName, std::string method, std::string message);
};

}  // namespace ads
