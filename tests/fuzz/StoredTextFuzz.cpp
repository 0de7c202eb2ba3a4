// The texts the game reads back from the store: the next gift moment, an action's time and
// colours.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/WallClock.h"
#include "engine/store/SettingsStore.h"
#include "records/GameManager.h"
#include "shell/CUtils.h"
#include "shell/FormatError.h"
#include "shell/HtmlColor.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  engine::WallClock::SetFixed(1.7e9);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  engine::Prefs::SetString("LastBonusTime", text);
  GameManager::NextGiftTime();
  GameManager::GiftAvalible();
  engine::Prefs::SetString("jump_time", text);
  try {
    CUtils::GetActionTime("jump");
    CUtils::IsActionAvailable("jump", 60, false);
  } catch (const FormatError&) {
    // What the helpers promise for a text that is not a number.
  }
  if (auto c = HtmlColor::TryParse(text))
    fuzz::Require(c->r >= 0.0f && c->r <= 1.0f && c->a >= 0.0f && c->a <= 1.0f,
                  "a colour channel outside 0..1");
  HtmlColor::ParseOrBlack(text);
  return 0;
}
