// A whole run played by the bot, headless: used by --autoplay, the soak tests and the benchmark.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Engine.h"

namespace scenes {

struct RunReport {
  int stage = 0;
  int score = 0;
  int apples = 0;
  int money = 0;
  int highscore = 0;
  bool continued = false;  // the bot watched a video to continue
  // "stages" (target reached), "gameover" (the game-over view came up), "frames" (limit hit)
  std::string ended;
  int64_t frames = 0;

  // "run: stage=S score=X apples=A money=M highscore=H continued=0|1 ended=E"
  std::string Line() const;
};

// Loads the game scene, lets the bot play until `stages` is reached, the run ends, or
// `maxFrames` frames have run.
RunReport PlayAutoplayRun(engine::Engine& engine, int stages, int64_t maxFrames);

}  // namespace scenes
