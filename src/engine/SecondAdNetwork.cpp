#include "engine/SecondAdNetwork.h"

#include <utility>

#include "engine/Log.h"

namespace engine {

namespace {

// What serves when no network is installed.
class NoSecondAdNetwork final : public SecondAdNetwork {
 public:
  void Initialize(const std::string&, bool) override { Warn(); }
  bool IsReady(const std::string&) override { return false; }
  void Show(const std::string&) override { Warn(); }
  // The listener is not kept, since this network has no event to report; RemoveListener therefore
  // has nothing to undo.
  void AddListener(SecondAdListener*) override {}
  void RemoveListener(SecondAdListener*) override {}

 private:
  static void Warn() { Log::Warning("No second ad network is installed; the call was ignored"); }
};

std::unique_ptr<SecondAdNetwork>& Slot() {
  static std::unique_ptr<SecondAdNetwork> network;
  return network;
}

}  // namespace

SecondAdNetwork& SecondAdNetwork::Current() {
  auto& network = Slot();
  if (!network) network = std::make_unique<NoSecondAdNetwork>();
  return *network;
}

void SecondAdNetwork::Install(std::unique_ptr<SecondAdNetwork> network) {
  Slot() = std::move(network);
}

}  // namespace engine
