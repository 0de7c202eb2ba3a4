/*
 * Saves the current screen as a PNG and tells the player where it went. ShareAtEndOfFrame waits
 * for the frame to finish and drops repeats, Share writes the picture through a temporary file,
 * and KeepCopy then puts a dated copy in the pictures folder. The target is replaced only by a
 * rename after a complete capture.
 */
#include "ads/ScreenshotShare.h"

#include <ctime>
#include <exception>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

#include "ads/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/ports/Platform.h"
#include "engine/ports/PlayerNotice.h"
#include "engine/ports/ScreenCapture.h"

namespace ads {

namespace fs = std::filesystem;

namespace {

// The name is joined to the data folder, so separators and ".." are refused to keep the file
// inside it; an embedded NUL would cut the path short in system calls.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}

// Turns an exception into false, so Share still removes the partial file and tells the player.
bool Capture(engine::ScreenCapture& capture, const std::string& path) {
  try {
    return capture.CapturePng(path);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("ScreenshotShare: the capture failed: ") + e.what());
  } catch (...) {
    engine::Log::Error("ScreenshotShare: the capture failed");
  }
  return false;
}

}  // namespace

engine::Task ScreenshotShare::ShareAtEndOfFrame(std::string fileName, std::string message,
                                                std::string subject) {
  // The frame each file was last captured in: taps in one frame share one capture, so the second
  // neither writes the file again nor says so twice.
  static std::map<std::string, int64_t> capturedIn;
  co_await engine::WaitForEndOfFrame{};
  auto it = capturedIn.find(fileName);
  if (it != capturedIn.end() && it->second == engine::Time::frameCount()) co_return;
  // Noted before the share and whatever its result, so a second request in this frame does not
  // retry a failed one.
  capturedIn[fileName] = engine::Time::frameCount();
  Share(fileName, message, subject);
}

bool ScreenshotShare::Share(const std::string& fileName, const std::string& /*message*/,
                            const std::string& /*subject*/) {
  const std::string& folder = DataFolder::Get();
  if (folder.empty()) {
    engine::Log::Warning("ScreenshotShare: no data folder is set, so no screenshot is taken");
    return false;
  }
  if (!IsPlainName(fileName)) {
    engine::Log::Warning("ScreenshotShare: \"" + fileName + "\" is not a plain file name");
    return false;
  }
  engine::ScreenCapture* capture = engine::ScreenCapture::Current();
  if (!capture) {
    engine::Log::Warning(
        "ScreenshotShare: no screen capture is installed, so no screenshot is "
        "taken");
    return false;
  }
  const fs::path target = fs::path(folder) / (fileName + ".png");
  const fs::path partial = fs::path(folder) / (fileName + ".partial.png");
  std::error_code ec;
  // A partial file left by an interrupted share must go first, or the check after the capture
  // could take it for the new one.
  fs::remove(partial, ec);
  const bool written = Capture(*capture, partial.string()) && fs::is_regular_file(partial, ec);
  if (written) fs::rename(partial, target, ec);
  if (!written || ec) {
    // A separate error code, so the cleanup does not overwrite the reason logged below.
    std::error_code ignored;
    fs::remove(partial, ignored);
    engine::Log::Warning("ScreenshotShare: the screen could not be saved as " + target.string() +
                         (ec ? ": " + ec.message() : std::string()));
    engine::PlayerNotice::Show(kNotSavedNotice);
    return false;
  }
  // A failed copy does not fail the share: the message then names the file in the data folder.
  std::string kept = KeepCopy(target);
  engine::PlayerNotice::Show("The screenshot is saved as " +
                             (kept.empty() ? target.string() : kept));
  return true;
}

std::string ScreenshotShare::CopyName(double localSeconds, int attempt,
                                      const std::string& extension) {
  std::time_t t = static_cast<std::time_t>(localSeconds);
  std::tm parts{};
  gmtime_r(&t, &parts);  // the seconds are local time already
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", &parts);
  std::string name = std::string("Timber Strike ") + stamp;
  // The first attempt has no number; the second ends in " (2)" before the extension.
  if (attempt > 1) name += " (" + std::to_string(attempt) + ")";
  return name + extension;
}

std::string ScreenshotShare::KeepCopy(const fs::path& shot) {
  const std::string extension = shot.extension().string();
  const std::string folder = engine::Platform::Current().PicturesFolder();
  if (folder.empty()) return {};
  std::error_code ec;
  fs::create_directories(folder, ec);
  // Read once, so all attempts share one time stamp and differ only in their number.
  const double now = engine::WallClock::NowLocalSeconds();
  // Never over an earlier share: two in one second get a number.
  for (int attempt = 1; attempt < 100; ++attempt) {
    fs::path copy = fs::path(folder) / CopyName(now, attempt, extension);
    if (fs::exists(copy, ec)) continue;
    // With copy_options::none an existing file is an error, so one that appears after the check
    // above is still not overwritten. Any failed copy ends the loop.
    if (fs::copy_file(shot, copy, fs::copy_options::none, ec)) return copy.string();
    break;
  }
  engine::Log::Warning("ScreenshotShare: no copy in " + folder +
                       (ec ? ": " + ec.message() : std::string()));
  return {};
}

}  // namespace ads
