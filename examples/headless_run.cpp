// A headless scripted run of the real game: no window, a save file of its own, the bot playing
// the game scene for two stages (scenes/AutoplayRun.h), then the run's line. The same seed plays
// the same run.
//
//   build/examples/headless_run [seed]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/store/SettingsStore.h"
#include "platform/adsim/AdSimulation.h"
#include "scenes/AutoplayRun.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const fs::path save = fs::temp_directory_path() / ("headless_run_" + std::to_string(::getpid()));
  fs::create_directories(save);
  auto store = engine::SettingsStore::Open((save / "settings.sqlite3").string());
  if (!store) {
    std::fprintf(stderr, "headless_run: cannot open a settings store in %s\n",
                 save.string().c_str());
    return 1;
  }
  engine::Prefs::Install(std::move(store));
  // The pretend ad networks, as the app has them: the bot watches the continue video once.
  adsim::InstallSimulatedNetworks();
  engine::Random::Seed(argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1);

  scenes::RunReport report;
  {
    engine::Engine engine;
    report = scenes::PlayAutoplayRun(engine, 2, 60 * 60 * 5);
  }
  std::printf("%s\n", report.Line().c_str());
  engine::Prefs::Install(nullptr);
  fs::remove_all(save);
  return report.ended == "stages" ? 0 : 1;
}
