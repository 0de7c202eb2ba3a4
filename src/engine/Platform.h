// What the game asks of the device: URLs, clipboard, vibration, network reachability, quitting,
// the screen size. The engine keeps a current Platform; the app installs the SDL one, tests and
// headless runs use HeadlessPlatform, which records what was asked.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

class Platform {
 public:
  virtual ~Platform() = default;
  virtual void OpenURL(const std::string& url) = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
  virtual void Vibrate() = 0;
  virtual NetworkReachability Reachability() = 0;
  // Asks the app to quit after this frame.
  virtual void Quit() = 0;
  // The drawable screen in pixels.
  virtual int ScreenWidth() = 0;
  virtual int ScreenHeight() = 0;

  static Platform& Current();
  // Installs a platform (nullptr restores a fresh HeadlessPlatform).
  static void Install(std::unique_ptr<Platform> platform);
};

class HeadlessPlatform : public Platform {
 public:
  void OpenURL(const std::string& url) override { openedUrls.push_back(url); }
  void SetClipboardText(const std::string& text) override { clipboard = text; }
  void Vibrate() override { ++vibrations; }
  NetworkReachability Reachability() override { return reachability; }
  void Quit() override { quitRequested = true; }
  int ScreenWidth() override { return width; }
  int ScreenHeight() override { return height; }

  std::vector<std::string> openedUrls;
  std::string clipboard;
  int vibrations = 0;
  NetworkReachability reachability = NetworkReachability::ViaLocalAreaNetwork;
  bool quitRequested = false;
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
inline void OpenURL(const std::string& url) {
  Platform::Current().OpenURL(url);
}
inline void Quit() {
  Platform::Current().Quit();
}
inline NetworkReachability internetReachability() {
  return Platform::Current().Reachability();
}
}  // namespace Application

}  // namespace engine
