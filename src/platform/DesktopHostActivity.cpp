/*
 * Turns a method name and loosely typed arguments from the game into calls on the current engine
 * platform. Invoke compares the name with those it knows, checks the argument types before it
 * reads a value, and then acts; an unknown name and wrong arguments give different results. The
 * answer to isPad goes back through the stored message sender, not through the return value.
 */
#include "platform/DesktopHostActivity.h"

#include <cstddef>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/ports/Platform.h"
#include "engine/ports/PlayerNotice.h"
#include "platform/UrlEncoding.h"

namespace platform {

using engine::BridgeArgs;
using engine::CallResult;

namespace {

// Whether the arguments are exactly of the types T..., in order.
template <class... T>
bool Takes(const BridgeArgs& args) {
  if (args.size() != sizeof...(T)) return false;
  std::size_t i = 0;
  // The size test above keeps i within args. The fold runs left to right and stops at the first
  // mismatch, so i++ pairs each type with its own argument.
  return (std::holds_alternative<T>(args[i++]) && ...);
}

template <class T>
const T& Arg(const BridgeArgs& args, std::size_t i) {
  return std::get<T>(args[i]);
}

}  // namespace

bool IsTabletShaped(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  const int64_t longer = width > height ? width : height;
  const int64_t shorter = width > height ? height : width;
  // The ratio 1.6 as 8/5 in whole numbers, 64 bits wide so the products cannot overflow. 2560x1600
  // gives 12800 <= 12800, a tablet; 1920x1080 gives 9600 <= 8640, not one.
  return longer * 5 <= shorter * 8;
}

CallResult DesktopHostActivity::Invoke(const std::string& method, const BridgeArgs& args) {
  engine::Platform& platform = engine::Platform::Current();
  if (method == "shareGame") {
    if (!Takes<std::string>(args)) return CallResult::WrongArguments;
    const std::string& link = Arg<std::string>(args, 0);
    platform.SetClipboardText(link);
    engine::PlayerNotice::Show("The link to the game is on the clipboard: " + link);
    return CallResult::Done;
  }
  if (method == "startVibrator") {
    if (!Takes<std::vector<int64_t>, int32_t>(args)) return CallResult::WrongArguments;
    platform.Vibrate();
    return CallResult::Done;
  }
  if (method == "composeEmail") {
    if (!Takes<std::string, std::string>(args)) return CallResult::WrongArguments;
    const std::string link = MailtoLink(Arg<std::string>(args, 0), Arg<std::string>(args, 1));
    // A link that cannot be opened is logged, and the caller still gets Done.
    if (auto error = platform.OpenURL(link))
      engine::Log::Warning("composeEmail: cannot open " + link + ": " + *error);
    return CallResult::Done;
  }
  if (method == "isPad") {
    if (!Takes<>(args)) return CallResult::WrongArguments;
    const bool pad = IsTabletShaped(platform.ScreenWidth(), platform.ScreenHeight());
    if (_sendMessage) _sendMessage(kAnswerObject, kIsPadAnswer, pad ? "true" : "false");
    return CallResult::Done;
  }
  return CallResult::NoSuchMethod;
}

}  // namespace platform
