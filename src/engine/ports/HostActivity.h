// The app's own host activity: the service methods the game calls by name with a list of typed
// arguments ("shareGame", "startVibrator", "composeEmail", "isPad"). A call returns nothing to the
// game; an activity that answers does so later, by sending a text message to a scene object by
// name (a HostMessageSender that the game gives it). The app installs the activity it has (the
// desktop build: platform::DesktopHostActivity); tests install a recorder. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// One argument of an activity call, typed as the activity's method declares it.
using BridgeValue = std::variant<std::string, int32_t, int64_t, std::vector<int64_t>>;
using BridgeArgs = std::vector<BridgeValue>;

enum class CallResult { Done, NoSuchMethod, WrongArguments };

// The way back from an activity to the game: `message` for the method `method` of the active
// scene object named `objectName`, delivered at the start of a later frame.
using HostMessageSender =
    std::function<void(std::string objectName, std::string method, std::string message)>;

class HostActivity {
 public:
  virtual ~HostActivity() = default;
  // Runs `method` with `args`. NoSuchMethod for a method it lacks, WrongArguments when the
  // arguments are not exactly of the types the method takes (then nothing happens).
  virtual CallResult Invoke(const std::string& method, const BridgeArgs& args) = 0;

  // The installed activity, or nullptr.
  static HostActivity* Current();
  // nullptr removes it.
  static void Install(std::unique_ptr<HostActivity> activity);
};

}  // namespace engine
