// The host activity of the desktop build. Its methods, by name:
//   "shareGame"(link: string)            puts the link on the clipboard and tells the player
//   "startVibrator"(pattern: int64[], repeat: int32)
//                                        one vibration of the platform (it has no patterns)
//   "composeEmail"(to: string, subject: string)
//                                        opens a mailto: link (both parts percent-encoded) with
//                                        the platform's URL opener
//   "isPad"()                            answers SystemCallback.IsPad with "true" or "false"
//                                        at the start of the next frame (IsTabletShaped)
#pragma once

#include "ads/AndroidBridge.h"

namespace platform {

using ads::BridgeArgs;
using ads::CallResult;
using ads::HostActivity;

// Whether a screen of this size has a tablet's shape: its longer side is at most 1.6 times its
// shorter side, so 4:3 and 16:10 screens are tablets and 16:9 or taller ones are phones. A screen
// without a size is not a tablet.
bool IsTabletShaped(int width, int height);

class DesktopHostActivity : public HostActivity {
 public:
  CallResult Invoke(const std::string& method, const BridgeArgs& args) override;
};

}  // namespace platform
