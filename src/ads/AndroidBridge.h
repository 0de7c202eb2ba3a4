// The name-based call layer between the game and the app's host activity, in place of a Java
// bridge: the game calls an activity method by name with a list of arguments, and the activity
// answers (if at all) by sending a text message to a scene object by name, delivered to a method
// of that object's receiver component at the start of the next frame.
//
// On the desktop the activity is DesktopHostActivity unless another one is installed (tests
// install a recorder). Main thread only; nothing here throws.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Component.h"

namespace ads {

// One argument of an activity call, typed as the activity's method declares it.
using BridgeValue = std::variant<std::string, int32_t, int64_t, std::vector<int64_t>>;
using BridgeArgs = std::vector<BridgeValue>;

enum class CallResult { Done, NoSuchMethod, WrongArguments };

// The app's own activity, reached by method name. Calls return nothing to the game.
class HostActivity {
 public:
  virtual ~HostActivity() = default;
  virtual CallResult Invoke(const std::string& method, const BridgeArgs& args) = 0;
};

// A component that takes messages sent to its scene object by method name.
class MessageReceiver : public engine::Component {
 public:
  // Handles `method` with its text and returns true, or returns false for a method it lacks.
  virtual bool ReceiveMessage(const std::string& method, const std::string& message) = 0;
};

class AndroidBridge {
 public:
  // The activity calls go to; looked up afresh on every call. Installing nullptr restores the
  // desktop activity.
  static HostActivity& CurrentActivity();
  static void InstallActivity(std::unique_ptr<HostActivity> activity);

  // Calls `method` of the current activity. A method the activity lacks, or arguments it does
  // not take, give a warning naming the method; the caller never sees a failure.
  static void Call(const std::string& method, BridgeArgs args);
  template <class... Args>
  static void Call(const std::string& method, Args&&... args) {
    BridgeArgs list;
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
