// The host activity of the desktop build. Its methods, by name:
//   "shareGame"(link: string)            puts the link on the clipboard and tells the player
//                                        (engine::PlayerNotice)
//   "startVibrator"(pattern: int64[], repeat: int32)
//                                        one vibration of the platform (it has no patterns)
//   "composeEmail"(to: string, subject: string)
//                                        opens a mailto: link (both parts percent-encoded) with
//                                        the platform's URL opener
//   "isPad"()                            answers the method "IsPad" of the scene object
//                                        "SystemCallback" with "true" or "false" (IsTabletShaped)
//                                        through the message sender it was given
#pragma once

#include <string>
#include <utility>

#include "engine/ports/HostActivity.h"

namespace platform {

// Whether a screen of this size has a tablet's shape: its longer side is at most 1.6 times its
// shorter side, so 4:3 and 16:10 screens are tablets and 16:9 or taller ones are phones. A screen
// without a size is not a tablet.
bool IsTabletShaped(int width, int height);

class DesktopHostActivity : public engine::HostActivity {
 public:
  // The scene object and method that receive the answer to "isPad".
  static constexpr const char* kAnswerObject = "SystemCallback";
  static constexpr const char* kIsPadAnswer = "IsPad";

  // `sendMessage` carries the answers back to the game; without one, "isPad" answers nothing.
  explicit DesktopHostActivity(engine::HostMessageSender sendMessage)
      : _sendMessage(std::move(sendMessage)) {}

  engine::CallResult Invoke(const std::string& method, const engine::BridgeArgs& args) override;

 private:
  engine::HostMessageSender _sendMessage;
};

}  // namespace platform
