// The controls of a replay playing in the window: hold and go on, 1x, 2x and 4x speed (the
// engine's fastForward), a bar that fills as the run plays, and the way out (its button or the
// back key, while nothing is open over the game) back to the home screen. It acts on the playing
// tape (RunTape::Playing) and puts the speed back to 1x when it goes; once the run has ended
// (the game-over view is up) the controls go.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

class ReplayViewer : public engine::Component {
 public:
  // Set up with the controls: the progress bar's fill, the pause button's caption.
  engine::Ref<engine::Image> progress;
  engine::Ref<engine::TextLabel> pauseCaption;

  void Update() override;
  void OnDestroy() override;

  void PauseClick();
  void Speed1Click() { SetSpeed(1); }
  void Speed2Click() { SetSpeed(2); }
  void Speed4Click() { SetSpeed(4); }
  void ExitClick();
  int speed() const { return _speed; }

 private:
  int _speed = 1;
  void SetSpeed(int speed);
};
