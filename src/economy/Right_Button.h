// The gift button of the home screen. It shows the time to the next gift ("00:02:59") or, once
// the gift is due, a blinking "READY!". A tap on a due gift asks for a rewarded video; a watched
// video raises giftWatched (records/GameEvents.h), which the payout table pays (40 to 69 apples and
// 1000 to 4999 dollar units, economy/Payouts.h), shows the dark screen, particles and the gift
// sound, and the next gift is due 3 minutes later. The next gift moment is
// GameManager::NextGiftTime ("LastBonusTime"); this button is its only writer, so it reads the
// stored moment once when it starts and keeps what it writes: a refresh reads only the clock and
// allocates nothing. The wait is never longer than the interval: a moment further away (a clock
// that ran ahead, or went back) is moved to one interval from now, with one warning.
#pragma once

#include <string>

#include "economy/Payouts.h"
#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIFadeGroup.h"

class Right_Button : public engine::Component {
 public:
  // Set up with the scene.
  engine::Ref<engine::GameObject> pos;  // where the button glides to when the screen opens
  engine::Ref<engine::FadeGroup> giftLableGroup;
  engine::Ref<engine::TextLabel> giftLable;
  engine::AudioClipPtr giftSfx;
  engine::Template giftParticle;  // copied under the dark screen at each payout
  engine::Ref<engine::GameObject> giftBlackScreen;

  int timeForNextGift = 3;  // minutes from a payout to the next gift
  // The apple payout's bounds, as the payout table has them.
  static constexpr int minGiftApple = PayoutOf(Payout::Gift).apples.min;
  static constexpr int maxGiftApple = PayoutOf(Payout::Gift).apples.max;  // exclusive
  static constexpr float kBlackScreenSeconds = 2.0f;

  // Refreshes the label and whether the button can be tapped; runs once a second.
  void updateGiftStatus();
  // Pays the gift and starts the next countdown. Pays nothing (one warning) when the scene has no
  // wallet button: the apples and the money go in together or not at all.
  void OnGiftClick();
  void HideGiftParticle();

  bool isViewAd() const { return _isViewAd; }

  // A span of `seconds` as hours, minutes and seconds, each at least two digits: whole seconds
  // (the fraction dropped), every hour shown, so two days read "48:00:00".
  static std::string Countdown(double seconds);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnTap();
  void OnViewRewardAd(bool rewarded);
  // Holds the next gift moment to at most one interval after `now` (one warning, stored again).
  void HoldWaitWithinInterval(double now);

  engine::Ref<engine::Button> _button;
  bool _isViewAd = false;
  // The next gift moment (local seconds), as stored.
  double _nextGift = 0.0;
  // Seconds into the label's blink; negative while it does not blink.
  float _blinkAge = -1.0f;
};
