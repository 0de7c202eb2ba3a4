#include "platform/sdl/SdlPlatform.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#if !defined(_WIN32)
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

#include "engine/core/Log.h"

namespace platform::sdl {

namespace {

#if defined(__linux__)
constexpr const char* kLinkOpener = "xdg-open";
// Roughly the longest that OpenURL holds up its caller, which waits while the opener runs.
constexpr std::chrono::milliseconds kLinkOpenerWait{500};
#endif

}  // namespace

std::optional<engine::NetworkReachability> ReachabilityFromRoutes(std::string_view table) {
  std::istringstream in{std::string(table)};
  std::string header;
  // Empty text fails here as well, which is how Reachability learns that there was no table to
  // read.
  if (!std::getline(in, header) || header.find("Destination") == std::string::npos)
    return std::nullopt;
  for (std::string line; std::getline(in, line);) {
    std::istringstream f(line);
    std::string iface, dest, gateway, flags, mask;
    // Iface Destination Gateway Flags RefCnt Use Metric Mask ...
    std::string refcnt, use, metric;
    if (!(f >> iface >> dest >> gateway >> flags >> refcnt >> use >> metric >> mask)) continue;
    // Flags are written in hexadecimal: 0003 gives 3, whose lowest bit is set, so the route is up.
    unsigned long fl = std::strtoul(flags.c_str(), nullptr, 16);
    bool up = (fl & 0x1) != 0;  // RTF_UP
    // A zero destination with a zero mask matches every address, which makes it the default route.
    // Loopback leads nowhere outside the machine.
    if (up && dest == "00000000" && mask == "00000000" && iface != "lo")
      return engine::NetworkReachability::ViaLocalAreaNetwork;
  }
  return engine::NetworkReachability::NotReachable;
}

#if !defined(_WIN32)
std::optional<std::string> OpenWithProgram(const std::string& program, const std::string& url,
                                           std::chrono::milliseconds wait) {
  // The link is one argument with no shell in between, so spaces or & stay part of it. The null
  // ends the list.
  std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()),
                          nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so the message is built from err and not errno.
  if (int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ))
    return "cannot run " + program + " (" + std::strerror(err) + ")";
  auto deadline = std::chrono::steady_clock::now() + wait;
  while (true) {
    int status = 0;
    // WNOHANG returns 0 while the program runs. Asking before the deadline check means even a zero
    // wait looks once.
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return std::nullopt;
      if (WIFEXITED(status))
        return program + " failed (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
      return program + " stopped (signal " + std::to_string(WTERMSIG(status)) + ")";
    }
    if (done < 0 && errno != EINTR) return std::nullopt;  // reaped elsewhere: nothing to tell
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Still running: someone must still collect it when it ends.
  std::thread([pid] {
    // pid is captured by value because OpenWithProgram has returned by the time this ends. Without
    // the wait, the finished program would stay a zombie.
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return std::nullopt;
}
#endif

std::optional<std::string> SdlPlatform::OpenURL(const std::string& url) {
#if defined(__linux__)
  // SDL's opener on Linux starts xdg-open without waiting for it, so it reports success even
  // when there is no xdg-open or it finds nothing to open the link with.
  return OpenWithProgram(kLinkOpener, url, kLinkOpenerWait);
#else
  if (SDL_OpenURL(url.c_str()) != 0) return std::string(SDL_GetError());
  return std::nullopt;
#endif
}

void SdlPlatform::SetClipboardText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0)
    engine::Log::Warning(std::string("Cannot set the clipboard: ") + SDL_GetError());
}

void SdlPlatform::Vibrate(bool mayShake) {
  if (_vibrate) _vibrate(mayShake);
}

engine::NetworkReachability SdlPlatform::Reachability() {
#if defined(__EMSCRIPTEN__)
  // What the browser believes (navigator.onLine).
  const bool online = EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
  return online ? engine::NetworkReachability::ViaLocalAreaNetwork
                : engine::NetworkReachability::NotReachable;
#endif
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

std::string PicturesFolderFrom(std::string_view xdgAnswer, const char* home) {
  if (!home || !*home) return {};
  std::string answer(xdgAnswer);
  while (!answer.empty() && (answer.back() == '\n' || answer.back() == '\r'))
    answer.pop_back();
  if (size_t nl = answer.rfind('\n'); nl != std::string::npos) answer = answer.substr(nl + 1);
  std::string h = home;
  while (h.size() > 1 && h.back() == '/')
    h.pop_back();
  std::string a = answer;
  while (a.size() > 1 && a.back() == '/')
    a.pop_back();
  if (a.empty() || a == h || a.front() != '/') return h + "/Pictures";
  return answer;
}

std::string SdlPlatform::PicturesFolder() {
#if defined(__EMSCRIPTEN__)
  // The page hands the picture to the player itself (a share sheet or a download).
  return {};
#endif
  std::string answer;
#ifdef __linux__
  // A tiny script that reads the user's folder settings; no answer means none are set.
  if (FILE* out = popen("xdg-user-dir PICTURES 2>/dev/null", "r")) {
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, out))
      answer.append(buffer, n);
    pclose(out);
  }
#endif
  return PicturesFolderFrom(answer, std::getenv("HOME"));
}

}  // namespace platform::sdl
