// The screen a simulated ad plays on, made of engine UI objects: a root canvas in the persistent
// scene, drawn above everything else (sortingOrder kSortingOrder), holding
//   "Sponsored break"  a full-screen dark panel (it catches every tap, so nothing below reacts)
//                      with the title "Sponsored break", a countdown text ("Reward in 5" for a
//                      rewarded video, "Ends in 3" for an interstitial) and a close button whose
//                      label reads "✕" while the video plays and "Close" once it has played;
//   "Sponsored banner" a strip at the bottom edge, drawn while a banner is shown.
// The app draws these like any other canvas and routes taps to the close button through UIInput;
// a click calls onClose. The objects are made the first time they are needed and kept, hidden,
// between breaks. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace adsim {

class SponsoredBreak {
 public:
  static constexpr int kSortingOrder = 30000;
  static constexpr const char* kTitle = "Sponsored break";
  static constexpr const char* kPlayingCloseText = "✕";
  static constexpr const char* kPlayedCloseText = "Close";

  // Run by a click on the close button (only while it is interactable).
  std::function<void()> onClose;

  // Puts the break up with its countdown at `secondsLeft`. `closable` makes the close button
  // work before the countdown ends.
  void Open(bool rewarded, int secondsLeft, bool closable);
  // Writes the countdown while the video plays.
  void SetSecondsLeft(int secondsLeft);
  // The video has played: the countdown reads "Reward earned" (an interstitial's goes blank) and
  // the close button reads "Close" and works.
  void MarkPlayed();
  // Takes the break down (the banner strip stays as it is).
  void Close();
  bool IsOpen() const;

  void SetBannerVisible(bool visible);
  bool IsBannerVisible() const;

  // The objects, for the app and for tests; null before the first break or banner.
  engine::GameObject* root() const { return _root.Get(); }
  engine::GameObject* panel() const { return _panel.Get(); }
  engine::TextLabel* title() const { return _title.Get(); }
  engine::TextLabel* countdown() const { return _countdown.Get(); }
  engine::Button* closeButton() const { return _closeButton.Get(); }
  engine::TextLabel* closeLabel() const { return _closeLabel.Get(); }
  engine::GameObject* banner() const { return _banner.Get(); }

 private:
  // Makes the objects if they are not there (again).
  void Build();
  std::string CountdownText(int secondsLeft) const;

  bool _rewarded = true;
  engine::Ref<engine::GameObject> _root;
  engine::Ref<engine::GameObject> _panel;
  engine::Ref<engine::TextLabel> _title;
  engine::Ref<engine::TextLabel> _countdown;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::TextLabel> _closeLabel;
  engine::Ref<engine::GameObject> _banner;
};

}  // namespace adsim
