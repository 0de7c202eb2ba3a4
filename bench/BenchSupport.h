// What the window benchmarks share: clocks, peak memory, the malloc count of the counting preload,
// percentiles, child processes of the bench's own binary and the bare SDL program they are held
// against.
//
// The bare program is the fair floor of a frame: SDL_Init, a window and a renderer chosen as the
// game's window chooses them, under the same hints (SDL_HINT_RENDER_VSYNC 0,
// SDL_HINT_RENDER_SCALE_QUALITY linear, and SDL_HINT_FRAMEBUFFER_ACCELERATION 0 on an invisible
// driver), the game's pictures rasterised once at the size they are drawn, and each quad drawn
// with SDL_RenderCopyExF at the game's sampling (nearest texel, as the game's triangles and its
// turned-picture sampler take it). BareCall() and BareHints() say so in each bench's output.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/SdlApp.h"

namespace bench {

// The game's window as the benches run it: unpaced and in lockstep (a fixed frame for each drawn
// one), its pictures rasterised in the background as the game's window has them.
inline platform::sdl::SdlApp::Options GameWindowOptions(int width, int height) {
  platform::sdl::SdlApp::Options o;
  o.window.width = width;
  o.window.height = height;
  o.unpaced = true;
  o.lockstep = true;
  o.backgroundRasters = true;
  return o;
}

inline int64_t MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// CPU time of the whole process (every thread, user and system), in seconds.
inline double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

inline double PeakRssMb() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0.0;
}

// malloc, calloc and realloc calls of the whole process so far, when the counting preload
// (bench/malloc_count.c, LD_PRELOAD=build/bench/libts_malloc_count.so) is loaded; -1 without it.
inline long long MallocCalls() {
  using Count = unsigned long long (*)();
  static Count count = reinterpret_cast<Count>(dlsym(RTLD_DEFAULT, "ts_malloc_count"));
  return count ? static_cast<long long>(count()) : -1;
}

struct FrameStats {
  double p50 = 0.0, p99 = 0.0, max = 0.0;
};

// Nearest-rank percentiles.
inline FrameStats Summarise(std::vector<double> ms) {
  FrameStats s;
  if (ms.empty()) return s;
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) {
    size_t i = static_cast<size_t>(std::ceil(q * static_cast<double>(ms.size())));
    return ms[std::clamp<size_t>(i, 1, ms.size()) - 1];
  };
  s.p50 = at(0.50);
  s.p99 = at(0.99);
  s.max = ms.back();
  return s;
}

inline bool ParseSize(const std::string& text, int& w, int& h) {
  return std::sscanf(text.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0;
}

struct ChildResult {
  bool ok = false;
  std::string how;                       // why it failed
  std::vector<std::string> lines;        // every line of its standard output
  std::map<std::string, double> values;  // of the last "<prefix>: k=v ..." line
  std::string line;                      // that line
};

// "k=v k=v" words into numbers (text values read as 0).
inline std::map<std::string, double> ParseValues(const std::string& words) {
  std::map<std::string, double> out;
  std::istringstream in(words);
  for (std::string w; in >> w;)
    if (auto eq = w.find('='); eq != std::string::npos)
      out[w.substr(0, eq)] = std::atof(w.c_str() + eq + 1);
  return out;
}

// Runs this binary with `args` and "--start <now>" (the moment before the fork, for the time to
// the first frame) and reads its output; the result line is the last one starting "<prefix>: ".
inline ChildResult RunChild(const std::vector<std::string>& args, const std::string& prefix) {
  ChildResult out;
  int fds[2];
  if (pipe(fds) != 0) {
    out.how = "no pipe";
    return out;
  }
  std::vector<std::string> all{"/proc/self/exe"};
  all.insert(all.end(), args.begin(), args.end());
  all.push_back("--start");
  all.push_back(std::to_string(MonotonicNs()));
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    std::vector<char*> argv;
    for (std::string& a : all)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    execv("/proc/self/exe", argv.data());
    _exit(127);
  }
  close(fds[1]);
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
    text.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    out.lines.push_back(line);
    if (line.rfind(prefix + ": ", 0) != 0) continue;
    out.line = line;
    out.values = ParseValues(line.substr(prefix.size() + 2));
  }
  if (WIFSIGNALED(status)) {
    out.how = std::string("killed by signal ") + std::to_string(WTERMSIG(status)) + " (" +
              strsignal(WTERMSIG(status)) + ")";
  } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    out.how = "exit status " + std::to_string(WEXITSTATUS(status));
  } else if (out.line.empty()) {
    out.how = "no result line";
  } else {
    out.ok = true;
  }
  return out;
}

// ---- The bare SDL program ----------------------------------------------------------------

inline const char* BareCall() {
  return "SDL_RenderCopyExF per quad, SDL_ScaleModeNearest, pictures rasterised at the drawn size, "
         "a busy run's layout (turning log, knives, HUD, chips) at the asked quad count";
}

// The hints the game's window sets, as set here (call after SDL_Init).
inline std::string BareHints() {
  auto hint = [](const char* name) {
    const char* v = SDL_GetHint(name);
    return std::string(v ? v : "unset");
  };
  return std::string("SDL_RENDER_VSYNC=") + hint(SDL_HINT_RENDER_VSYNC) +
         " SDL_RENDER_SCALE_QUALITY=" + hint(SDL_HINT_RENDER_SCALE_QUALITY) +
         " SDL_FRAMEBUFFER_ACCELERATION=" + hint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
}

struct BareTexture {
  SDL_Texture* texture = nullptr;
  float w = 0.0f, h = 0.0f;  // drawn size in pixels
};

// A window and renderer like the game's, the game's pictures and three text lines, and a frame
// of any number of quads: a background, a ring, a turning log with knives, HUD icons and text,
// the rest small chips flying round the log.
class BareProgram {
 public:
  // nullptr when it opened; else what failed.
  const char* Open(int width, int height) {
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || TTF_Init() != 0) return SDL_GetError();
    const char* driver = SDL_GetCurrentVideoDriver();
    bool invisible =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    _window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (!_window) return SDL_GetError();
    if (invisible) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    _r = SDL_CreateRenderer(_window, -1,
                            invisible ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
    if (!_r) return SDL_GetError();
    SDL_GetRendererOutputSize(_r, &_w, &_h);
    float k = static_cast<float>(_w) / 540.0f;  // sizes below are pixels of a 540 px wide screen
    std::string sprites = engine::Resources::Root() + "/Sprites/";
    // Drawn at the raster's own size: nothing stretched.
    auto tex = [&](const std::string& name, float w, float h) {
      BareTexture t{Rasterise(sprites + name + ".svg", static_cast<int>(std::lround(w * k)),
                              static_cast<int>(std::lround(h * k)))};
      int tw = 0, th = 0;
      if (t.texture) SDL_QueryTexture(t.texture, nullptr, nullptr, &tw, &th);
      t.w = static_cast<float>(tw);
      t.h = static_cast<float>(th);
      return t;
    };
    _pics = {tex("log_wood", 270, 270), tex("knife_default", 30, 120), tex("wood_chip", 14, 14),
             tex("coin", 30, 30),       tex("apple", 45, 45),          tex("wallet", 75, 75),
             tex("stage_icon", 22, 22), tex("ring", 200, 200)};
    std::string fontFile = platform::sdl::FindFontFile(true);
    if (!fontFile.empty()) _font = TTF_OpenFont(fontFile.c_str(), static_cast<int>(40 * k));
    for (const char* text : {"STAGE 1", "$: 101", "0"}) {
      SDL_Surface* s =
          _font ? TTF_RenderUTF8_Blended(_font, text, SDL_Color{255, 255, 255, 255}) : nullptr;
      if (!s) continue;
      BareTexture t{SDL_CreateTextureFromSurface(_r, s), static_cast<float>(s->w),
                    static_cast<float>(s->h)};
      SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeNearest);
      SDL_FreeSurface(s);
      _labels.push_back(t);
    }
    return nullptr;
  }

  ~BareProgram() {
    for (BareTexture& t : _pics)
      if (t.texture) SDL_DestroyTexture(t.texture);
    for (BareTexture& t : _labels)
      SDL_DestroyTexture(t.texture);
    if (_font) TTF_CloseFont(_font);
    if (_r) SDL_DestroyRenderer(_r);
    if (_window) SDL_DestroyWindow(_window);
    TTF_Quit();
    SDL_Quit();
  }

  SDL_Renderer* renderer() const { return _r; }
  std::string RendererName() const {
    SDL_RendererInfo info{};
    return _r && SDL_GetRendererInfo(_r, &info) == 0 ? info.name : "none";
  }

  // Reads the events, draws `quads` quads at animation step `frame`, presents.
  void Frame(int quads, int frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    const float W = static_cast<float>(_w), H = static_cast<float>(_h);
    const float k = W / 540.0f;
    const float turn = 2.0f * static_cast<float>(frame);
    int drawn = 0;
    SDL_SetRenderDrawColor(_r, 20, 24, 38, 255);
    SDL_RenderClear(_r);
    auto quad = [&](const BareTexture& t, float cx, float cy, float deg, SDL_Color c = kWhite) {
      if (!t.texture || drawn >= quads) return;
      SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(t.texture, c.a);
      SDL_FRect dst{cx - t.w * 0.5f, cy - t.h * 0.5f, t.w, t.h};
      SDL_RenderCopyExF(_r, t.texture, nullptr, &dst, static_cast<double>(deg), nullptr,
                        SDL_FLIP_NONE);
      ++drawn;
    };
    const BareTexture &log = _pics[0], &knife = _pics[1], &chip = _pics[2], &coin = _pics[3],
                      &apple = _pics[4], &wallet = _pics[5], &dot = _pics[6], &ring = _pics[7];
    // The background as the game draws a one-colour picture: a fill.
    SDL_SetRenderDrawColor(_r, 52, 58, 84, 255);
    SDL_RenderFillRectF(_r, nullptr);
    ++drawn;
    quad(ring, W * 0.5f, H * 0.5f - 110 * k, 0.0f);
    for (int i = 0; i < 8; ++i) {
      float a = (turn + 45.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
      quad(knife, W * 0.5f + std::sin(a) * 150 * k, H * 0.36f + std::cos(a) * 150 * k,
           -turn - 45.0f * static_cast<float>(i));
    }
    quad(knife, W * 0.5f, H * 0.8f, 0.0f);
    quad(log, W * 0.5f, H * 0.36f, turn);
    quad(apple, W * 0.5f + 120 * k, H * 0.30f, turn);
    quad(apple, W - 40 * k, 55 * k, 0.0f);
    quad(wallet, 55 * k, 55 * k, 0.0f);
    for (int i = 0; i < 5; ++i)
      quad(dot, W * 0.5f + (static_cast<float>(i) - 2.0f) * 40 * k, 145 * k, 0.0f);
    for (size_t i = 0; i < _labels.size(); ++i)
      quad(_labels[i], W * 0.5f, (100 + 50 * static_cast<float>(i)) * k, 0.0f);
    for (int i = 0; i < 4; ++i)
      quad(coin, 80 * k + 20 * k * static_cast<float>(i), 120 * k + 30 * k * static_cast<float>(i),
           0.0f);
    for (int i = 0; drawn < quads && chip.texture; ++i) {
      float a = static_cast<float>(i) * 2.4f + turn * 0.01f;
      float d = (60.0f + static_cast<float>((i * 37) % 200)) * k;
      quad(chip, W * 0.5f + std::cos(a) * d, H * 0.5f + std::sin(a) * d,
           static_cast<float>(i) * 31.0f + turn);
    }
    SDL_RenderPresent(_r);
  }

 private:
  static constexpr SDL_Color kWhite{255, 255, 255, 255};

  SDL_Texture* Rasterise(const std::string& svgPath, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(svgPath.c_str(), "rb");
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, std::max(w, 1), std::max(h, 1)) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(_r, s);
    SDL_FreeSurface(s);
    if (t) {
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    }
    return t;
  }

  SDL_Window* _window = nullptr;
  SDL_Renderer* _r = nullptr;
  int _w = 0, _h = 0;
  std::vector<BareTexture> _pics;
  std::vector<BareTexture> _labels;
  TTF_Font* _font = nullptr;
};

}  // namespace bench
