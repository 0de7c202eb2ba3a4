#pragma once

#include <string>

#include "engine/core/Template.h"

// A boss log with its name; set up with the scene.
struct Bosses {
  std::string Bossname;
  engine::Template BossTemplate;  // a log whose Circle has isBoss set
};
