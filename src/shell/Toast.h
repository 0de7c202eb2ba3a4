// A banner at the screen's edge that shows short messages one at a time, first in, first out.
// Each message occupies the banner for its own time plus one second of hiding.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

class Toast : public engine::Component {
 public:
  struct AToast {
    std::string msg;
    float time = 0.0f;  // seconds on screen before hiding starts
  };

  static inline engine::Ref<Toast> instance;

  // Set up with the scene: the banner's background (its width follows the message) and the
  // rectangle holding the message label.
  engine::Ref<engine::UIRect> backgroundTransform;
  engine::Ref<engine::UIRect> messageTransform;

  bool isShowing = false;

  // Queues the message on the live toast; with none live it is lost, with an error line.
  static void ShowMessage(const std::string& msg, float time);
  // Shows `msg` for a failed save that the caller tells in its own words; the save failures so
  // far then count as told, so kSaveFailedMessage does not follow it.
  static void TellFailedSave(const std::string& msg);
  void Enqueue(const std::string& msg, float time);
  void ShowOldestToast();
  void Show(const AToast& aToast);
  void SetMessage(const std::string& msg);
  void Hide();
  void CompleteHiding();
  void SetEnabled(bool enabled);

  size_t QueueLength() const { return queue.size(); }
  // The message now on the banner (empty when none was shown yet).
  const std::string& CurrentMessage() const { return _current; }

  // Also answers "NotAd" (a screen asked for a video and none can be shown) with
  // kNoVideoMessage, once while it is on the banner or waiting.
  void Awake() override;
  void OnDestroy() override;
  // Tells the player once per scene when the settings store failed to save, and each time its
  // file is found gone.
  void Update() override;

  static constexpr const char* kSaveFailedMessage = "Could not save your progress (disk full?)";
  // Told once each time the store finds its file gone (its folder deleted while the game runs).
  static constexpr const char* kFileGoneMessage = "Save folder gone: your progress is kept";
  static constexpr float kSaveFailedSeconds = 3.0f;
  static constexpr const char* kNoVideoMessage = "No video right now, try again soon";
  static constexpr float kNoVideoSeconds = 2.0f;

 private:
  void TellNoVideo();
  std::deque<AToast> queue;
  float _oneLineHeight = 0.0f;  // the banner's and the message's height as the scene made them
  float _oneLineTextHeight = 0.0f;
  std::string _current;
  int64_t _failedWritesSeen = 0;
  int64_t _fileLossesSeen = 0;
  bool _toldSaveFailed = false;
};
