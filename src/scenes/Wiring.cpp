#include "scenes/Wiring.h"

#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/GTil.h"
#include "economy/KnifeShop.h"
#include "economy/Payouts.h"
#include "engine/ports/PlayerNotice.h"
#include "shell/ShopHooks.h"
#include "shell/StartupHooks.h"
#include "shell/Toast.h"

namespace scenes {

namespace {

// The toast shows one line; at its font size about this many characters fit a portrait screen.
constexpr size_t kToastLineChars = 30;
constexpr float kNoticeSeconds = 2.5f;

}  // namespace

std::vector<std::string> ToastLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (text.size() - start > kToastLineChars) {
    // Break after the last space, or folder separator inside a path, that keeps the line short
    // enough; a path's leading "/" stays with it.
    size_t cut = start + kToastLineChars;
    for (size_t i = start + kToastLineChars - 1; i > start; --i) {
      if (text[i] == ' ' || (text[i] == '/' && text[i - 1] != ' ')) {
        cut = i + 1;
        break;
      }
    }
    std::string line = text.substr(start, cut - start);
    while (!line.empty() && line.back() == ' ')
      line.pop_back();
    lines.push_back(line);
    start = cut;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

void WireSubsystems() {
  StartupHooks::startAds = [] { AdsManager::Init(); };
  StartupHooks::startRemoteFetch = [](engine::Component* host) { GTil::Init(host); };
  // What the platform tells the player (where a screenshot went) shows on the toast.
  // One message, cut into lines that fit the banner, so the whole of it shows at once.
  engine::PlayerNotice::SetHandler([](const std::string& text) {
    std::string lines;
    for (const std::string& line : ToastLines(text))
      lines += (lines.empty() ? "" : "\n") + line;
    Toast::ShowMessage(lines, kNoticeSeconds);
  });
  ShopHooks::showShop = [] {
    if (KnifeShop::intance) KnifeShop::intance->showShop();
  };
  ShopHooks::refreshShop = [] {
    if (KnifeShop::intance) KnifeShop::intance->UpdateUI();
  };
  // The run, the gift and the wheel report; the payout table pays.
  Payouts::Connect();
}

}  // namespace scenes
