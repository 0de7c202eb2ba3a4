// The metainfo's screenshots are what the game looks like now: the game plays their capture script
// (packaging/screenshots/capture.txt) and each picture the metainfo names must match the fresh
// capture but for the colour reduction they were stored with (scripts/screenshots.sh remakes them).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/WindowIcon.h"
#include "support/HeadlessEngine.h"

namespace fs = std::filesystem;
using platform::sdl::SurfacePtr;

namespace {

const fs::path kPackaging = TS_PACKAGING_DIR;

struct Listed {
  std::string file;  // under packaging/screenshots/
  int width = 0, height = 0;
};

std::vector<Listed> MetainfoScreenshots() {
  std::ifstream in(kPackaging / (std::string(platform::sdl::kDesktopId) + ".metainfo.xml"));
  std::stringstream text;
  text << in.rdbuf();
  const std::string xml = text.str();
  std::vector<Listed> out;
  const std::regex image(
      "<image type=\"source\" width=\"([0-9]+)\" height=\"([0-9]+)\">[^<]*/packaging/"
      "screenshots/([^<]+)</image>");
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), image); it != std::sregex_iterator();
       ++it)
    out.push_back({(*it)[3].str(), std::stoi((*it)[1].str()), std::stoi((*it)[2].str())});
  return out;
}

SurfacePtr LoadRgba(const fs::path& file) {
  SurfacePtr raw(IMG_Load(file.c_str()));
  if (!raw) return nullptr;
  return SurfacePtr(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// The share of pixels whose colour differs by more than the colour reduction can explain.
double DifferentShare(SDL_Surface* a, SDL_Surface* b) {
  constexpr int kReductionError = 40;  // of 255, in the channel that differs most
  long different = 0;
  for (int y = 0; y < a->h; ++y) {
    const auto* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
    const auto* rb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
    for (int x = 0; x < a->w * 4; x += 4) {
      int worst = 0;
      for (int c = 0; c < 3; ++c)
        worst = std::max(worst, std::abs(ra[x + c] - rb[x + c]));
      different += worst > kReductionError;
    }
  }
  return static_cast<double>(different) / (static_cast<double>(a->w) * a->h);
}

TEST(StoreScreenshots, AreTheGamesOwnCaptureOfNow) {
  const std::vector<Listed> listed = MetainfoScreenshots();
  ASSERT_GE(listed.size(), 2u) << "the metainfo lists its screenshots";

  testsupport::TempFolder folder;
  const fs::path shots = folder.path() / "shots";
  fs::create_directories(shots);
  fs::copy_file(kPackaging / "screenshots/capture.txt", shots / "capture.txt");
  const std::string command = "cd '" + shots.string() +
                              "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                              TS_GAME_PROGRAM + "' --seed 3 --data-dir '" +
                              (folder.path() / "data").string() + "' --script capture.txt";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  for (const Listed& shot : listed) {
    SCOPED_TRACE(shot.file);
    SurfacePtr stored = LoadRgba(kPackaging / "screenshots" / shot.file);
    SurfacePtr fresh = LoadRgba(shots / shot.file);
    ASSERT_TRUE(stored) << "packaging/screenshots/" << shot.file << ": " << IMG_GetError();
    ASSERT_TRUE(fresh) << "capture.txt makes no " << shot.file;
    EXPECT_EQ(stored->w, shot.width) << "the metainfo's width";
    EXPECT_EQ(stored->h, shot.height) << "the metainfo's height";
    ASSERT_EQ(stored->w, fresh->w);
    ASSERT_EQ(stored->h, fresh->h);
    // Stale pictures (a button added since, a panel moved) differ over several per cent.
    EXPECT_LT(DifferentShare(stored.get(), fresh.get()), 0.002)
        << "packaging/screenshots/" << shot.file << " is stale: run scripts/screenshots.sh";
  }
}

}  // namespace
