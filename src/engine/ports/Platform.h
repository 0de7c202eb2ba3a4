// What the game asks of the device: URLs, clipboard, vibration, network reachability, quitting,
// the screen size. The engine keeps a current Platform; the app installs the SDL one, tests and
// headless runs use HeadlessPlatform, which records what was asked.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

class Platform {
 public:
  virtual ~Platform() = default;
  // Hands a link to the device (a browser, a mail program). Returns what went wrong when nothing
  // could take it (no program to open links, or it failed), nullopt when it was handed over. The
  // platform logs nothing: the caller says so, to the log and to the player.
  virtual std::optional<std::string> OpenURL(const std::string& url) = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
  // A short vibration. A device without a motor may shake the picture instead, unless
  // `mayShake` is false (the player asked for reduced motion).
  virtual void Vibrate(bool mayShake = true) = 0;
  virtual NetworkReachability Reachability() = 0;
  // Asks the app to quit after this frame.
  virtual void Quit() = 0;
  // Whether the app can quit at all: a game in a browser's page cannot (the page stays), so the
  // back key does not offer to.
  virtual bool CanQuit() const { return true; }
  // The drawable screen in pixels.
  virtual int ScreenWidth() = 0;
  virtual int ScreenHeight() = 0;
  // The player's own folder for pictures (a share keeps a copy there); empty when there is none.
  virtual std::string PicturesFolder() { return {}; }

  static Platform& Current();
  // Installs a platform (nullptr restores a fresh HeadlessPlatform).
  static void Install(std::unique_ptr<Platform> platform);
};

class HeadlessPlatform : public Platform {
 public:
  std::optional<std::string> OpenURL(const std::string& url) override {
    openedUrls.push_back(url);
    return openUrlFailure;
  }
  void SetClipboardText(const std::string& text) override { clipboard = text; }
  void Vibrate(bool mayShake = true) override {
    ++vibrations;
    if (!mayShake) ++stillVibrations;
  }
  NetworkReachability Reachability() override { return reachability; }
  void Quit() override { quitRequested = true; }
  bool CanQuit() const override { return canQuit; }
  int ScreenWidth() override { return width; }
  int ScreenHeight() override { return height; }
  std::string PicturesFolder() override { return picturesFolder; }

  // Every link asked for, also those that failed.
  std::vector<std::string> openedUrls;
  // What OpenURL answers: nullopt (the link was opened) unless a test sets a failure.
  std::optional<std::string> openUrlFailure;
  std::string clipboard;
  bool canQuit = true;
  int vibrations = 0;
  int stillVibrations = 0;  // of those, the ones asked for without a shake
  NetworkReachability reachability = NetworkReachability::ViaLocalAreaNetwork;
  bool quitRequested = false;
  std::string picturesFolder;  // none unless a test sets one
  // A 1080x1920 portrait phone screen.
  int width = 1080;
  int height = 1920;
};

// The current platform as a HeadlessPlatform, or nullptr when another one is installed.
HeadlessPlatform* HeadlessPlatformOrNull();

namespace Screen {
inline int width() {
  return Platform::Current().ScreenWidth();
}
inline int height() {
  return Platform::Current().ScreenHeight();
}
}  // namespace Screen

namespace Application {
inline std::optional<std::string> OpenURL(const std::string& url) {
  return Platform::Current().OpenURL(url);
}
inline void Quit() {
  Platform::Current().Quit();
}
inline bool CanQuit() {
  return Platform::Current().CanQuit();
}
inline NetworkReachability internetReachability() {
  return Platform::Current().Reachability();
}
}  // namespace Application

}  // namespace engine
