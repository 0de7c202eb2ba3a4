#include "engine/ports/SecondAdNetwork.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/ports/Installed.h"

namespace engine {

namespace {

// What serves when no network is installed.
class NoSecondAdNetwork final : public SecondAdNetwork {
 public:
  void Initialize(const std::string&, bool) override { Warn(); }
  bool IsReady(const std::string&) override { return false; }
  void Show(const std::string&) override { Warn(); }
  // Nothing is kept here, so a listener added before the real network is installed must be added
  // again afterwards.
  void AddListener(SecondAdListener*) override {}
  void RemoveListener(SecondAdListener*) override {}

 private:
  static void Warn() { Log::Warning("No second ad network is installed; the call was ignored"); }
};

}  // namespace

SecondAdNetwork& SecondAdNetwork::Current() {
  return Installed<SecondAdNetwork>::GetOr<NoSecondAdNetwork>();
}

void SecondAdNetwork::Install(std::unique_ptr<SecondAdNetwork> network) {
  Installed<SecondAdNetwork>::Set(std::move(network));
}

}  // namespace engine
