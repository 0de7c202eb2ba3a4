// A whole run played by the bot, headless: used by --autoplay, the soak tests and the benchmark.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Engine.h"

namespace scenes {

struct RunReport {
  int stage = 0;
  int score = 0;
  int apples = 0;
  int money = 0;
  std::string ended;  // "stages" (target reached), "strike" (a knife hit a knife), "frames"
  int64_t frames = 0;

  // "run: stage=S score=X apples=A money=M ended=E"
  std::string Line() const;
};

// Loads the game scene, lets the bot play until `stages` is reached, the run ends, or
// `maxFrames` frames have run.
RunReport PlayAutoplayRun(engine::Engine& engine, int stages, int64_t maxFrames);

}  // namespace scenes
