// How long a scene of many objects takes to go at a scene change: N root objects (and N more as
// their children) are built, then the next scene is loaded. Prints one line per size, so the
// growth with N shows (linear: 10x the objects, about 10x the time):
//   scene_release_bench: objects=.. ms=..
//   scene_release_bench [largest N]   (default 100000; sizes N/100, N/10, N)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

int main(int argc, char** argv) {
  const long largest = argc > 1 ? std::atol(argv[1]) : 100000;
  engine::Log::SetConsoleEnabled(false);
  for (long n : {largest / 100, largest / 10, largest}) {
    engine::Engine engine;
    engine.RegisterScene("Many", [n](engine::Scene&) {
      for (long i = 0; i < n; ++i) {
        engine::GameObject* root = engine::GameObject::Create("cell");
        engine::GameObject::Create("knife", &root->transform());
      }
    });
    engine.RegisterScene("Empty", [](engine::Scene&) {});
    engine.LoadSceneImmediate("Many");
    const auto start = std::chrono::steady_clock::now();
    engine.LoadSceneImmediate("Empty");
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("scene_release_bench: objects=%ld ms=%.1f\n", 2 * n, ms);
  }
  return 0;
}
