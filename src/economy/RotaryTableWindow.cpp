#include "economy/RotaryTableWindow.h"

#include <cmath>
#include <optional>
#include <string>

#include "ads/AdsManager.h"
#include "economy/RewardEffect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenCreation.h"
#include "records/GameEvents.h"
#include "records/GameManager.h"
#include "shell/BackKey.h"
#include "shell/RewardVideoResult.h"
#include "shell/SoundManager.h"

using namespace engine;

namespace {

constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.5f;

}  // namespace

RotaryTableDataHandler& RotaryTableWindow::Table() const {
  return table ? *table : RotaryTableDataHandler::Instance();
}

void RotaryTableWindow::Start() {
  const std::vector<RotaryTableData>& rows = Table().GetRotaryTableDatas();
  for (size_t i = items.size(); i < rows.size(); ++i)
    Log::Warning("Configs/Json/rotaryTable row " + std::to_string(i + 1) + ": the wheel has " +
                 std::to_string(items.size()) + " sectors; the row is left out");
  Table().KeepRows(items.size());
  for (size_t i = 0; i < rows.size(); ++i)
    if (items[i]) items[i]->Reload(rows[i].rewardCount);
  KeepLabelsLevel();
  Ref<RotaryTableWindow> self = this;
  if (_goButton) {
    _goButton->AddListener([self] {
      if (self) self->OnGoClick();
    });
    DOScale(_goButton->transform(), kPulseScale, kPulseSeconds)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
  }
  if (_closeBtn) {
    _closeBtn->AddListener([self] {
      if (self) self->OnCloseClick();
    });
  }
  Notification::RegisterRewardVideoResult(this,
                                          [this](bool rewarded) { OnViewRewardAd(rewarded); });
  _registered = true;
}

void RotaryTableWindow::OnEnable() {
  BackKey::Opened(this);
}

void RotaryTableWindow::OnDisable() {
  BackKey::Closed(this);
}

void RotaryTableWindow::Update() {
  // The back key is the window's while it is on top. The close button is hidden while the wheel
  // turns; the back key waits the same way (the press is taken, nothing closes).
  if (BackKey::TakePress(this) && !_isRotare) OnCloseClick();
}

void RotaryTableWindow::OnDestroy() {
  if (_registered) Notification::RemoveRewardVideoResult(this);
}

void RotaryTableWindow::OnGoClick() {
  if (SoundManager::instance) SoundManager::instance->PlaybtnSfx();
  if (_isViewAd || _isRotare) return;
  _isViewAd = true;
  AdsManager::PlayRewardVideoAd();
  // A video refused at once has already answered; Go stays usable then.
  if (_isViewAd && _goButton) _goButton->interactable = false;
}

void RotaryTableWindow::OnCloseClick() {
  if (SoundManager::instance) SoundManager::instance->PlaybtnSfx();
  gameObject()->SetActive(false);
}

void RotaryTableWindow::OnViewRewardAd(bool rewarded) {
  bool asked = _isViewAd;
  _isViewAd = false;
  if (!asked) return;
  if (rewarded) {
    StartRotate();
  } else if (_goButton) {
    _goButton->interactable = true;
  }
}

void RotaryTableWindow::StartRotate() {
  if (_isRotare) return;
  std::optional<RotaryTableData> reward = Table().GetReward();
  if (!reward || !_content) {
    // The table's error was logged when it loaded.
    if (_goButton) _goButton->interactable = true;
    return;
  }
  _isRotare = true;
  if (_closeBtn) _closeBtn->gameObject()->SetActive(false);
  Transform& wheel = _content->transform();
  // From the angle read in 0..360 to the target plus one turn: five to seven turns backwards,
  // coming to rest at 45 x id degrees.
  float from = std::fmod(wheel.localRotation(), 360.0f);
  if (from < 0.0f) from += 360.0f;
  wheel.SetLocalRotation(from);
  KeepLabelsLevel();
  float to = 45.0f * static_cast<float>(reward->id) + kSpinTarget + 360.0f;
  Ref<RotaryTableWindow> self = this;
  RotaryTableData row = *reward;
  // Reduced motion: no spin, the result at once.
  if (GameManager::ReducedMotion()) {
    wheel.SetLocalRotation(to);
    KeepLabelsLevel();
    SpinEnded(row);
    return;
  }
  DOLocalRotate(wheel, to, kSpinSeconds, RotateMode::FastBeyond360)
      .SetEase(Ease::InOutCirc)
      // Each step, right after the wheel has turned and before it is drawn, so no label tilts
      // for a frame.
      .OnUpdate([self] {
        if (self) self->KeepLabelsLevel();
      })
      .OnComplete([self, row] {
        if (self) self->SpinEnded(row);
      });
}

void RotaryTableWindow::KeepLabelsLevel() {
  for (const Ref<RotaryTableItem>& item : items)
    if (item) item->KeepLevel();
}

void RotaryTableWindow::SpinEnded(const RotaryTableData& reward) {
  _isRotare = false;
  if (_closeBtn) _closeBtn->gameObject()->SetActive(true);
  // The prize, for whoever reads the log at info level; it is no error.
  Log::Info(std::to_string(reward.rewardCount));
  records::GameEvents::wheelStopped.Emit(reward.rewardCount);
  if (_goButton) _goButton->interactable = true;
}
