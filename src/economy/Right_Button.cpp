/*
 * Runs the gift button as a cycle of countdown, due gift, rewarded video and payout. A refresh
 * once a second compares the kept gift moment with the clock and sets the label and the button,
 * while Update only animates the blink that a refresh starts. A tap marks a video as requested,
 * and the result callback pays only if that mark is set. Paying raises the gift event, stores the
 * next moment and refreshes at once.
 */
#include "economy/Right_Button.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ads/AdsManager.h"
#include "economy/Payouts.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "records/GameEvents.h"
#include "records/GameManager.h"
#include "shell/CornerSlide.h"
#include "shell/RewardVideoResult.h"
#include "shell/SoundManager.h"
#include "wallet/Wallter_Button.h"

using namespace engine;

namespace {

constexpr const char* kRefresh = "updateGiftStatus";
constexpr const char* kHide = "HideGiftParticle";
constexpr float kBlinkSeconds = 0.4f;
constexpr float kSlideSeconds = 0.8f;

}  // namespace

std::string Right_Button::Countdown(double seconds) {
  // Cutting off the fraction turns 179.9 seconds into 179, shown as "00:02:59"; a negative span
  // shows "00:00:00".
  long long whole = static_cast<long long>(std::trunc(std::max(seconds, 0.0)));
  char text[32];
  // For 7384 seconds this gives 2 hours, 123 % 60 = 3 minutes and 4 seconds: "02:03:04".
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60,
                whole % 60);
  return text;
}

void Right_Button::Awake() {
  Notification::RegisterRewardVideoResult(this,
                                          [this](bool rewarded) { OnViewRewardAd(rewarded); });
}

void Right_Button::OnDestroy() {
  // The registered callback holds a bare this, so it has to be removed before the object goes
  // away.
  Notification::RemoveRewardVideoResult(this);
}

void Right_Button::Start() {
  _nextGift = GameManager::NextGiftTime();
  // Done before the first refresh, so the label never starts from a wait longer than the interval.
  HoldWaitWithinInterval(WallClock::NowLocalSeconds());
  if (pos) CornerSlide::Glide(transform(), *pos, kSlideSeconds);
  _button = gameObject()->GetComponent<Button>();
  Ref<Right_Button> self = this;
  if (_button) {
    _button->AddListener([self] {
      if (self) self->OnTap();
    });
  }
  CancelInvoke(kRefresh);
  InvokeRepeating(kRefresh, 0.0f, 1.0f, [self] {
    if (self) self->updateGiftStatus();
  });
}

void Right_Button::updateGiftStatus() {
  // One read of the clock per refresh: the label and the state agree.
  const double now = WallClock::NowLocalSeconds();
  HoldWaitWithinInterval(now);
  double remaining = _nextGift - now;
  if (remaining <= 0.0) {
    if (_button) _button->interactable = true;
    // Each refresh restarts the blink. It lasts 0.8 s of the one-second period, so the label then
    // stays fully visible until the next refresh.
    _blinkAge = 0.0f;
    if (giftLable) giftLable->text = "READY!";
  } else {
    if (_button) _button->interactable = false;
    if (giftLable) giftLable->text = Countdown(remaining);
  }
}

void Right_Button::HoldWaitWithinInterval(double now) {
  bool clamped = false;
  _nextGift = WallClock::ClampStoredMoment(_nextGift, now, timeForNextGift * 60.0, &clamped);
  if (!clamped) return;
  // The clock ran ahead when the moment was written, or went back since: the wait is never longer
  // than one interval. Written back so the next start finds it sound.
  Log::Warning("The next gift was due more than " + std::to_string(timeForNextGift) +
               " minutes from now (the clock moved); it is due in " +
               std::to_string(timeForNextGift) + " minutes");
  // Reached only when the moment was moved, so an ordinary refresh writes nothing to the record.
  GameManager::SetNextGiftTime(_nextGift);
}

void Right_Button::Update() {
  if (_blinkAge < 0.0f) return;
  // Out over 0.4 s and back in over 0.4 s, linear, from each refresh of a due gift.
  _blinkAge += static_cast<float>(Time::deltaTime());
  float alpha = 1.0f;
  if (_blinkAge < kBlinkSeconds) {
    // At 0.1 s the alpha is 0.75; on the way back, at 0.6 s, it is 0.5.
    alpha = 1.0f - _blinkAge / kBlinkSeconds;
  } else if (_blinkAge < 2.0f * kBlinkSeconds) {
    alpha = (_blinkAge - kBlinkSeconds) / kBlinkSeconds;
  } else {
    // Stops the blink with alpha still at 1, so a countdown that begins in the middle of a blink
    // ends up with a fully visible label.
    _blinkAge = -1.0f;
  }
  if (giftLableGroup) giftLableGroup->alpha = alpha;
}

void Right_Button::OnTap() {
  if (SoundManager::instance) SoundManager::instance->PlaybtnSfx();
  // While a video is pending, further taps only play the click sound and request no second one.
  if (_isViewAd) return;
  _isViewAd = true;
  AdsManager::PlayRewardVideoAd();
}

void Right_Button::OnViewRewardAd(bool rewarded) {
  // The mark is read and then cleared whatever the result, so an unrewarded video can be asked for
  // again and a result this button did not request pays nothing.
  bool asked = _isViewAd;
  _isViewAd = false;
  if (asked && rewarded) OnGiftClick();
}

void Right_Button::OnGiftClick() {
  // Checked here as well as in Payouts::Pay, because otherwise the countdown would restart for a
  // gift that was not paid.
  Wallter_Button* wallet = FindObjectOfType<Wallter_Button>();
  if (!wallet) {
    Log::Warning("The gift found no wallet button to pay into; nothing was paid");
    return;
  }
  if (SoundManager::instance) SoundManager::instance->PlaybtnSfx();
  records::GameEvents::giftWatched.Emit();
  _nextGift = WallClock::NowLocalSeconds() + timeForNextGift * 60.0;
  GameManager::SetNextGiftTime(_nextGift);
  // Disables the button now instead of at the next repeat, up to a second later.
  updateGiftStatus();
  if (giftBlackScreen) {
    giftBlackScreen->SetActive(true);
    if (giftParticle) Instantiate(giftParticle, &giftBlackScreen->transform());
  }
  if (SoundManager::instance && giftSfx) SoundManager::instance->PlaySingle(giftSfx, 1.0f);
  Ref<Right_Button> self = this;
  Invoke(kHide, kBlackScreenSeconds, [self] {
    if (self) self->HideGiftParticle();
  });
}

void Right_Button::HideGiftParticle() {
  if (giftBlackScreen) giftBlackScreen->SetActive(false);
}
