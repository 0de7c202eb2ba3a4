// Shared by the fuzz targets: quiet logging, and a check that stops the run as a finding.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace fuzz {

inline void Quiet() {
  engine::Log::SetConsoleEnabled(false);
}

// A broken promise of the code under test: libFuzzer keeps the input as a crash.
inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz finding: %s\n", what);
  std::abort();
}

}  // namespace fuzz
