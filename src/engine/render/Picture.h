// A picture held in memory: its size in pixels and its pixels, row by row.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Color> pixels;
};

}  // namespace engine
