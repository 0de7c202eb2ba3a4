// The home screen's controller: starts the ad facade and leads into the game, the store page,
// the shop and the settings.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

class MainMenu : public engine::Component {
 public:
  static inline engine::Ref<MainMenu> intance;

  engine::Ref<engine::Image> selectedKnifeImage;
  engine::Ref<engine::GameObject> giftBlackScreen;

  void Awake() override;
  void Start() override;
  void OnPlayClick();
  // The day's challenge: a run on the day's seed (records/DailyChallenge).
  void OnDailyClick();
  void RateGame();
  void OpenShopUI();
  void OpenSettingUI();
  void HideGiftParticle();
};

// A corner button whose picture spins and which slides into place when the screen opens.
class Left_Button : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _rotary;
  engine::Ref<engine::GameObject> _shadow;
  engine::Ref<engine::GameObject> pos;
  void Start() override;
  // The picture and its shadow spin, or stand while the player asks for reduced motion
  // (GameManager::ReducedMotion): called when it starts and when the switch changes.
  void FollowReducedMotion();

 private:
  bool _following = false;
  bool _still = false;
};

// Marks the home control; its click is wired in the scene.
class Home_Button : public engine::Component {};
