#include "scenes/Wiring.h"

#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/GTil.h"
#include "economy/KnifeShop.h"
#include "economy/Payouts.h"
#include "economy/ShopKnife.h"
#include "engine/ports/PlayerNotice.h"
#include "records/Achievements.h"
#include "records/GameManager.h"
#include "records/RunRecorder.h"
#include "scenes/Content.h"
#include "shell/ShopHooks.h"
#include "shell/SoundManager.h"
#include "shell/StartupHooks.h"
#include "shell/Toast.h"

namespace scenes {

namespace {

// The toast shows one line; at its font size about this many characters fit a portrait screen.
constexpr size_t kToastLineChars = 30;
constexpr float kNoticeSeconds = 2.5f;
constexpr float kAchievementSeconds = 2.5f;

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
  // The run's records: statistics, boards, the daily attempt and the achievements. A replay's
  // playback disconnects it (RunRecorder::Disconnect) so watching counts nothing.
  records::RunRecorder::Connect();
  records::Achievements::allKnivesUnlocked = [] {
    // The default knife (index 0) and every knife of the shops after it.
    int count = 1 + static_cast<int>(Content().shopKnives.size());
    for (int i = 1; i < count; ++i)
      if (!ShopStore::KnifeUnlock(i)) return false;
    return true;
  };
  // One toast for what was earned together. Not over a run's end: the game-over view's buttons
  // are under the toast, so it waits for the next run or the home screen.
  records::Achievements::onEarned = [](const std::vector<const records::AchievementDef*>& all) {
    if (!Toast::instance || GameManager::isGameOver) return false;
    // One line that fits the banner; the panel has the rest.
    std::string text = all.size() == 1 ? std::string("Achievement: ") + all[0]->title
                                       : std::to_string(all.size()) + " achievements earned";
    Toast::ShowMessage(text, kAchievementSeconds);
    if (SoundManager::instance)
      SoundManager::instance->PlaySingle(GameClips::Get().achievement, 1.0f);
    return true;
  };
}

}  // namespace scenes
