// The screenshot share: the screen is captured at the end of the frame into the data folder as
// fileName + ".png" (replacing an earlier one). The desktop has no share sheet, so the message and
// subject go nowhere; instead a copy is kept in the player's pictures folder
// (engine::Platform::PicturesFolder), named with the date and time ("Timber Strike 2027-01-05
// 14-03-59.png", never over an earlier one), and the player is told the whole path of it (of the
// data folder's file without a pictures folder).
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Task.h"

namespace ads {

class ScreenshotShare {
 public:
  // What the player is told when the capture or the file failed.
  static constexpr const char* kNotSavedNotice = "The screenshot could not be saved";

  // Waits for the end of the current frame, then shares (Share). Start it as a task of the
  // component that asks. Shares of one file asked in the same frame make one capture.
  static engine::Task ShareAtEndOfFrame(std::string fileName, std::string message,
                                        std::string subject);

  // Captures now: call it only at the end of a frame. The capture goes to a temporary file beside
  // the target first, so a failed capture keeps the earlier screenshot. Returns whether the file
  // was written; failures (no data folder, no capture installed, a file name that is not a plain
  // name, a failed capture) give a warning; a failed capture or file also tells the player.
  static bool Share(const std::string& fileName, const std::string& message,
                    const std::string& subject);

  // The copy's name for a share at `localSeconds` (local wall-clock seconds since 1970), the
  // `attempt`th in that second from 1, ending in `extension`.
  static std::string CopyName(double localSeconds, int attempt,
                              const std::string& extension = ".png");

  // Copies `file` into the pictures folder under a CopyName with its extension (a replay's export
  // uses it too); the copy's path, or empty (no such folder, or it failed: logged).
  static std::string KeepCopy(const std::filesystem::path& file);
};

}  // namespace ads
