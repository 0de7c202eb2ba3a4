// Cost of one committed settings write to a real file, and of one read.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace {

// A store in a fresh temporary folder, removed again afterwards.
class TempStore {
 public:
  TempStore() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "settings-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) _dir = pattern;
    if (!_dir.empty()) store = engine::SettingsStore::Open(_dir + "/settings.sqlite3");
  }
  ~TempStore() {
    store.reset();
    std::error_code ec;
    if (!_dir.empty()) std::filesystem::remove_all(_dir, ec);
  }
  TempStore(const TempStore&) = delete;
  TempStore& operator=(const TempStore&) = delete;

  std::unique_ptr<engine::SettingsStore> store;

 private:
  std::string _dir;
};

void BM_SetIntCommitted(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  TempStore temp;
  if (!temp.store) {
    state.SkipWithError("could not open a settings store in the temp folder");
    return;
  }
  int value = 0;
  for (auto _ : state)
    temp.store->SetInt("volume", ++value);
  benchmark::DoNotOptimize(temp.store->GetInt("volume"));
}
BENCHMARK(BM_SetIntCommitted);

void BM_GetInt(benchmark::State& state) {
  engine::Log::SetConsoleEnabled(false);
  TempStore temp;
  if (!temp.store) {
    state.SkipWithError("could not open a settings store in the temp folder");
    return;
  }
  for (int i = 0; i < 100; ++i)
    temp.store->SetInt("key" + std::to_string(i), i);
  for (auto _ : state)
    benchmark::DoNotOptimize(temp.store->GetInt("key42", -1));
}
BENCHMARK(BM_GetInt);

}  // namespace

BENCHMARK_MAIN();
