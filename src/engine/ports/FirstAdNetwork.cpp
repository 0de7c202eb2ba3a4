/*
 * Gives callers an ad network to talk to even when none was installed: Current names
 * NoFirstAdNetwork as the fallback for the installed one, and the ads it creates accept calls and
 * do nothing.
 */
#include "engine/ports/FirstAdNetwork.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/ports/Installed.h"

namespace engine {

namespace {

// What serves when no network is installed: it never becomes ready, and its ads never load.
class NoBanner final : public FirstAdBanner {
 public:
  void Load(const FirstAdRequest&) override {}
  void Show() override {}
  void Hide() override {}
  void Destroy() override {}
};

class NoInterstitial final : public FirstAdInterstitial {
 public:
  void Load(const FirstAdRequest&) override {}
  // Stays false even after Load, so code that waits for a loaded ad before showing it never gets
  // to Show.
  bool IsLoaded() const override { return false; }
  void Show() override {}
  void Destroy() override {}
};

class NoRewarded final : public FirstAdRewarded {
 public:
  void Load(const FirstAdRequest&) override {}
  bool IsLoaded() const override { return false; }
  void Show() override {}
};

class NoFirstAdNetwork final : public FirstAdNetwork {
 public:
  // The callback is dropped without being called, so nothing that depends on it will run.
  void Initialize(std::function<void()>) override {
    Log::Warning("No first ad network is installed, so it was not started");
  }
  std::shared_ptr<FirstAdBanner> CreateBanner(std::string, FirstAdBanner::Size,
                                              FirstAdBanner::Position) override {
    // A real object rather than null, so callers can use the result without a check.
    return std::make_shared<NoBanner>();
  }
  std::shared_ptr<FirstAdInterstitial> CreateInterstitial(std::string) override {
    return std::make_shared<NoInterstitial>();
  }
  std::shared_ptr<FirstAdRewarded> CreateRewarded(std::string) override {
    return std::make_shared<NoRewarded>();
  }
};

}  // namespace

FirstAdNetwork& FirstAdNetwork::Current() {
  return Installed<FirstAdNetwork>::GetOr<NoFirstAdNetwork>();
}

// Takes over ownership of the network.
void FirstAdNetwork::Install(std::unique_ptr<FirstAdNetwork> network) {
  Installed<FirstAdNetwork>::Set(std::move(network));
}

}  // namespace engine
