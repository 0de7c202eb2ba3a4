#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/Log.h"

namespace platform::sdl {

std::optional<engine::NetworkReachability> ReachabilityFromRoutes(std::string_view table) {
  std::istringstream in{std::string(table)};
  std::string header;
  if (!std::getline(in, header) || header.find("Destination") == std::string::npos)
    return std::nullopt;
  for (std::string line; std::getline(in, line);) {
    std::istringstream f(line);
    std::string iface, dest, gateway, flags, mask;
    // Iface Destination Gateway Flags RefCnt Use Metric Mask ...
    std::string refcnt, use, metric;
    if (!(f >> iface >> dest >> gateway >> flags >> refcnt >> use >> metric >> mask)) continue;
    unsigned long fl = std::strtoul(flags.c_str(), nullptr, 16);
    bool up = (fl & 0x1) != 0;  // RTF_UP
    if (up && dest == "00000000" && mask == "00000000" && iface != "lo")
      return engine::NetworkReachability::ViaLocalAreaNetwork;
  }
  return engine::NetworkReachability::NotReachable;
}

void SdlPlatform::OpenURL(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0)
    engine::Log::Warning("Cannot open the link " + url + ": " + SDL_GetError());
}

void SdlPlatform::SetClipboardText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0)
    engine::Log::Warning(std::string("Cannot set the clipboard: ") + SDL_GetError());
}

void SdlPlatform::Vibrate() {
  if (_vibrate) _vibrate();
}

engine::NetworkReachability SdlPlatform::Reachability() {
  auto now = std::chrono::steady_clock::now();
  if (!_reach || now - _reachRead > std::chrono::seconds(5)) {
    _reachRead = now;
    std::ifstream in("/proc/net/route");
    std::ostringstream ss;
    if (in) ss << in.rdbuf();
    _reach = ReachabilityFromRoutes(ss.str());
    // No table to read: assume the network is there, as most desktops have one.
    if (!_reach) _reach = engine::NetworkReachability::ViaLocalAreaNetwork;
  }
  return *_reach;
}

}  // namespace platform::sdl
