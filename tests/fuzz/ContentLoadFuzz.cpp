// The content loader with its pictures. The input holds the five content files and one picture,
// separated by NUL bytes (logs, knives, apple, effects, colors, the picture every entry may
// name as "Sprites/p"). Whatever they hold, the load ends with every value in the range the game
// can play with.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/core/Resources.h"
#include "scenes/Content.h"

namespace fs = std::filesystem;

namespace {

fs::path g_root;

void Write(const fs::path& file, std::string_view text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(text.data(), static_cast<std::streamsize>(text.size()));
}

bool Within(float v, float lo, float hi) {
  return v >= lo && v <= hi;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  // Memory-backed when the system has it: every run writes the six files.
  std::error_code ec;
  const fs::path base =
      fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  g_root = base / ("content-fuzz-" + std::to_string(::getpid()));
  fs::create_directories(g_root / "Configs/Json");
  fs::create_directories(g_root / "Sprites");
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(g_root, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* kFiles[] = {"Configs/Json/logs.json",   "Configs/Json/knives.json",
                                 "Configs/Json/apple.json",  "Configs/Json/effects.json",
                                 "Configs/Json/colors.json", "Sprites/p.svg"};
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  for (const char* file : kFiles) {
    size_t cut = rest.find('\0');
    Write(g_root / file, rest.substr(0, cut));
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
  }
  engine::Resources::SetRoot(g_root.string());
  GameContent content;
  const bool playable = LoadGameContent(content);
  fuzz::Require(!playable || !content.logs.empty(), "playable without a log");
  for (const LogDef& log : content.logs) {
    fuzz::Require(log.totalKnife >= 1 && log.totalKnife <= 50, "totalKnife out of range");
    fuzz::Require(Within(log.rimRadiusPx, 40.0f, 400.0f), "rimRadiusPx out of range");
    fuzz::Require(!log.levels.empty(), "a log without a level");
    for (const auto& r : log.rotation)
      fuzz::Require(Within(r.time, 0.05f, 600.0f), "rotation time out of range");
  }
  for (const KnifeDef* k : {&content.defaultKnife}) {
    fuzz::Require(Within(k->speed, 20.0f, 200.0f), "knife speed out of range");
    fuzz::Require(k->colliders.size() == 2, "a knife without two colliders");
  }
  for (const KnifeDef& k : content.shopKnives)
    fuzz::Require(Within(k.speed, 20.0f, 200.0f), "shop knife speed out of range");
  for (const auto& [name, e] : content.effects)
    fuzz::Require(e.burstCount >= 0 && e.burstCount <= 500, "burstCount out of range");
  return 0;
}
