// Lives for the whole process and stays unique; it has no behaviour of its own.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameMaster : public engine::Component {
 public:
  static inline engine::Ref<GameMaster> instance;
  void Awake() override;
};

// Holds named callbacks for the host app; nothing in the game sets or calls them.
class JobWorker : public engine::Component {
 public:
  static inline engine::Ref<JobWorker> instance;
  std::function<void(const std::string&)> onEnterScene;
  std::function<void()> onLink2Store, onDailyGiftReceived, onShowBanner, onCloseBanner,
      onShowFixedBanner, onShowInterstitial;
  void Awake() override { instance = this; }
};
