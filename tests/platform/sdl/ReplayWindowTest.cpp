// A replay end to end, through the game's own program: a run played by a script in the window is
// kept as a file; the file played headless prints the recorded result line, played in the window
// it draws the recorded run's frames pixel for pixel, and a file of other content is refused.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/SdlHandles.h"
#include "support/HeadlessEngine.h"

namespace fs = std::filesystem;
using platform::sdl::SurfacePtr;

namespace {

// Engine frames of the recorded run's captures (the run starts after the home screen's Play).
constexpr int kShots[] = {200, 400, 700, 1000, 1200};

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the game with `args` in `dir`; its exit status. Output and errors go to files there.
int Game(const fs::path& dir, const std::string& args, const std::string& name) {
  const std::string command =
      "cd '" + dir.string() + "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
      TS_GAME_PROGRAM + "' " + args + " >" + name + ".out 2>" + name + ".err";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

SurfacePtr LoadRgba(const fs::path& file) {
  SurfacePtr raw(IMG_Load(file.c_str()));
  if (!raw) return nullptr;
  return SurfacePtr(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Rows of `a` and `b` that differ in the run's part of the screen: the HUD above the replay's
// progress bar and the play between it and the corner buttons (where a replay shows its own
// controls); the ad banner is the ad network's, not the run's.
int DifferentRows(SDL_Surface* a, SDL_Surface* b) {
  int rows = 0;
  for (int y = 0; y < a->h; ++y) {
    const double at = static_cast<double>(y) / a->h;
    if ((at >= 0.195 && at < 0.225) || at >= 0.715) continue;
    const auto* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
    const auto* rb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
    rows += std::memcmp(ra, rb, static_cast<size_t>(a->w) * 4) != 0;
  }
  return rows;
}

TEST(ReplayWindowTest, AScriptedRunPlaysBackTheSameHeadlessAndInTheWindow) {
  testsupport::TempFolder folder;
  const fs::path dir = folder.path();
  // The run: Play, then a press on the play area every few frames until well past its end.
  {
    std::ofstream script(dir / "record.txt");
    script << "at 30 tap @Play\n";
    for (int f = 90; f < 640; f += 6)
      script << "at " << f << " tap 0.5 0.6\n";
    for (int f : kShots)
      script << "at " << f << " shot rec" << f << ".png\n";
    script << "at 1300 quit\n";
  }
  ASSERT_EQ(Game(dir, "--seed 7 --data-dir data --log-level info --script record.txt", "record"), 0)
      << Read(dir / "record.err");
  std::smatch m;
  const std::string log = Read(dir / "record.err");
  ASSERT_TRUE(std::regex_search(log, m, std::regex("taping a run after engine frame ([0-9]+)")))
      << log;
  const int start = std::stoi(m[1]);
  std::vector<fs::path> kept;
  for (const auto& e : fs::directory_iterator(dir / "data" / "replays"))
    kept.push_back(e.path());
  ASSERT_EQ(kept.size(), 1u) << "one run, one replay";
  const std::string text = Read(kept[0]);
  ASSERT_TRUE(std::regex_search(text, m, std::regex("\nresult (run: [^\n]*ended=gameover)\n")))
      << text;
  const std::string recorded = m[1];

  // Headless, in another save folder: the recorded line, status 0.
  EXPECT_EQ(Game(dir, "--headless --data-dir other --replay '" + kept[0].string() + "'", "play"), 0)
      << Read(dir / "play.err");
  EXPECT_EQ(Read(dir / "play.out"), recorded + "\n");

  // In the window: the same frames of the run.
  {
    std::ofstream script(dir / "watch.txt");
    for (int f : kShots)
      script << "at " << f - start << " shot watch" << f << ".png\n";
    script << "at " << kShots[std::size(kShots) - 1] - start + 1 << " quit\n";
  }
  ASSERT_EQ(
      Game(dir, "--data-dir other --script watch.txt --replay '" + kept[0].string() + "'", "watch"),
      0)
      << Read(dir / "watch.err");
  for (int f : kShots) {
    SCOPED_TRACE("engine frame " + std::to_string(f));
    SurfacePtr a = LoadRgba(dir / ("rec" + std::to_string(f) + ".png"));
    SurfacePtr b = LoadRgba(dir / ("watch" + std::to_string(f) + ".png"));
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->w, b->w);
    ASSERT_EQ(a->h, b->h);
    EXPECT_EQ(DifferentRows(a.get(), b.get()), 0);
  }

  // The same file with other content or of another version: refused with the reason, status 2.
  struct Case {
    std::regex from;
    std::string to;
    std::string reason;
  };
  const Case cases[] = {
      {std::regex("\ncontent [0-9a-f]+\n"), "\ncontent 0123456789abcdef\n", "other content"},
      {std::regex("\ngame [^\n]+\n"), "\ngame 99.0.0\n", "version 99.0.0"},
      {std::regex("\nend "), "\nthrow 1\nend ", "out of frame order"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    {
      std::ofstream changed(dir / "changed.replay", std::ios::binary);
      changed << std::regex_replace(text, c.from, c.to, std::regex_constants::format_first_only);
    }
    EXPECT_EQ(Game(dir, "--headless --data-dir other --replay changed.replay", "refused"), 2);
    EXPECT_NE(Read(dir / "refused.err").find(c.reason), std::string::npos)
        << Read(dir / "refused.err");
    EXPECT_EQ(Read(dir / "refused.out"), "");
  }
}

}  // namespace
