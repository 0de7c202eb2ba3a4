// Latency of one committed settings write to a real file, and of one read: every call is timed
// on its own, so the rare slow write (a WAL checkpoint, a sync) shows in the tail instead of
// vanishing in an average. The writes come back to back, the worst case for the store: they
// leave its background checkpoint no quiet moment, so once per SettingsStore::kMaxWalFrames
// writes one waits for it (that shows in max). Prints the percentiles of each and ends with one
// summary line for the writes:
//   settings_bench: p50_us=.. p99_us=.. p999_us=.. max_us=..
//   settings_bench [writes] [keys]     (defaults: 100000 writes over 50 keys)
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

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

struct Percentiles {
  double p50, p99, p999, max;
};

// Nearest-rank percentiles of `us` (sorted in place).
Percentiles Summarise(std::vector<double>& us) {
  std::sort(us.begin(), us.end());
  auto at = [&](double q) {
    size_t rank = static_cast<size_t>(q * static_cast<double>(us.size()));
    return us[std::min(rank, us.size() - 1)];
  };
  return {at(0.50), at(0.99), at(0.999), us.back()};
}

void Print(const char* what, size_t n, const Percentiles& p) {
  std::printf("%-16s n=%zu  p50 %8.2f us  p99 %8.2f us  p99.9 %8.2f us  max %9.2f us\n", what, n,
              p.p50, p.p99, p.p999, p.max);
}

template <class Fn>
double TimeUs(Fn&& fn) {
  auto start = std::chrono::steady_clock::now();
  fn();
  auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::micro>(end - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const long writes = argc > 1 ? std::max(1L, std::atol(argv[1])) : 100000;
  const int keys = argc > 2 ? std::max(1, std::atoi(argv[2])) : 50;
  engine::Log::SetConsoleEnabled(false);

  TempStore temp;
  if (!temp.store) {
    std::fprintf(stderr, "settings_bench: could not open a settings store in the temp folder\n");
    return 1;
  }
  std::vector<std::string> names;
  for (int i = 0; i < keys; ++i)
    names.push_back("key" + std::to_string(i));

  std::vector<double> writeUs;
  writeUs.reserve(static_cast<size_t>(writes));
  for (long i = 0; i < writes; ++i) {
    const std::string& key = names[static_cast<size_t>(i % keys)];
    int value = static_cast<int>(i);
    writeUs.push_back(TimeUs([&] { temp.store->SetInt(key, value); }));
  }

  std::vector<double> readUs;
  readUs.reserve(static_cast<size_t>(writes));
  long sum = 0;
  for (long i = 0; i < writes; ++i) {
    const std::string& key = names[static_cast<size_t>(i % keys)];
    readUs.push_back(TimeUs([&] { sum += temp.store->GetInt(key, -1); }));
  }
  if (sum < 0) std::printf("unexpected read result\n");

  Percentiles w = Summarise(writeUs);
  Print("committed write", writeUs.size(), w);
  Print("read", readUs.size(), Summarise(readUs));
  std::printf("settings_bench: p50_us=%.2f p99_us=%.2f p999_us=%.2f max_us=%.2f\n", w.p50, w.p99,
              w.p999, w.max);
  return 0;
}
