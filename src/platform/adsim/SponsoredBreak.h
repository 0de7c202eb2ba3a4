// The screen a simulated ad plays on, made of engine UI objects: a root canvas in the persistent
// scene, drawn above everything else (sortingOrder kSortingOrder), holding, from the bottom up,
//   "Sponsored banner" a strip at the bottom edge, drawn while a banner is shown; it is a button
//                      (a tap on it is the banner's, never the game's) that runs onBannerClick;
//   "Sponsored break"  a full-screen opaque panel over everything, the banner included; it keeps
//                      every tap, so nothing below reacts. It holds the title "Sponsored break",
//                      a countdown text ("Reward in 5" for a rewarded video, "Ends in 3" for an
//                      interstitial) and the close button "Close": a framed box with a cross drawn
//                      from two bars and a word, "Skip" while a rewarded video plays (closing then
//                      loses the reward), "Close" otherwise. Once the video has played the
//                      countdown reads "Reward earned" (an interstitial's goes blank), a hint
//                      reads "Tap anywhere to close", and the panel itself is a button: a tap
//                      anywhere on it closes the break.
// The app draws these like any other canvas and routes taps through UIInput; a click on the close
// button, or on the panel once the video has played, calls onClose. The objects are made the
// first time they are needed and kept, hidden, between breaks. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

namespace adsim {

class SponsoredBreak {
 public:
  static constexpr int kSortingOrder = 30000;
  static constexpr const char* kTitle = "Sponsored break";
  static constexpr const char* kSkipText = "Skip";
  static constexpr const char* kCloseText = "Close";
  static constexpr const char* kPlayedHint = "Tap anywhere to close";

  // Run by a click on the close button (only while it is interactable), or on the panel once the
  // video has played.
  std::function<void()> onClose;
  // Run by a click on the banner strip.
  std::function<void()> onBannerClick;

  // Puts the break up with its countdown at `secondsLeft`. `closable` makes the close button
  // work (and show) before the countdown ends.
  void Open(bool rewarded, int secondsLeft, bool closable);
  // Writes the countdown while the video plays.
  void SetSecondsLeft(int secondsLeft);
  // The video has played: the countdown reads "Reward earned" (an interstitial's goes blank),
  // the close button reads "Close" and works, and a tap anywhere on the panel closes the break.
  void MarkPlayed();
  // Takes the break down (the banner strip stays as it is).
  void Close();
  bool IsOpen() const;

  void SetBannerVisible(bool visible);
  bool IsBannerVisible() const;

  // The objects, for the app and for tests; null before the first break or banner.
  engine::GameObject* root() const { return _root.Get(); }
  engine::GameObject* panel() const { return _panel.Get(); }
  // The panel's own button: a tap anywhere once the video has played.
  engine::Button* panelButton() const { return _panelButton.Get(); }
  engine::TextLabel* title() const { return _title.Get(); }
  engine::TextLabel* countdown() const { return _countdown.Get(); }
  engine::TextLabel* hint() const { return _hint.Get(); }
  engine::Button* closeButton() const { return _closeButton.Get(); }
  engine::TextLabel* closeLabel() const { return _closeLabel.Get(); }
  engine::GameObject* banner() const { return _banner.Get(); }
  engine::Button* bannerButton() const { return _bannerButton.Get(); }

 private:
  // Makes the objects if they are not there (again).
  void Build();
  void BuildBanner(engine::GameObject* root);
  void BuildPanel(engine::GameObject* root);
  void BuildCloseButton(engine::GameObject* panel);
  std::string CountdownText(int secondsLeft) const;

  bool _rewarded = true;
  engine::Ref<engine::GameObject> _root;
  engine::Ref<engine::GameObject> _panel;
  engine::Ref<engine::Button> _panelButton;
  engine::Ref<engine::TextLabel> _title;
  engine::Ref<engine::TextLabel> _countdown;
  engine::Ref<engine::TextLabel> _hint;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::TextLabel> _closeLabel;
  engine::Ref<engine::GameObject> _banner;
  engine::Ref<engine::Button> _bannerButton;
};

}  // namespace adsim
