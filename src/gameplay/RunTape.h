// The tape of a run: records the player's inputs of a run by run frame (ReplayFile.h) or plays
// a replay's inputs back into the run in their place. The game scene makes one when the run is
// to be taped (a run from Play in the window) or played back (a replay); autoplay and tests run
// without one, and then nothing here touches the run.
//
// When it begins (before the run's first frame) it reseeds the random source with the replay's
// seed and puts the pretend ad networks' draws on a stream of their own (engine::Random's side
// stream), so the run's draws depend on the seed and the inputs alone. Both are put back when it
// goes with the scene.
//
// Recording: the run controller notes each throw, the continue offer coming up, the player's
// answer to it, the video's outcome and a knife chosen over the run (Note); when the game-over
// view comes up the replay is complete and `onFinished` gets it (the scene writes the file).
// Playing: ThrowControl asks PlayDue each frame instead of reading the player's presses; the
// continue offer comes up exactly when it did (OfferDue), and no video is played: its outcome is
// taken from the tape. Playback may be held (Hold), which stands the game's clock.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "gameplay/ReplayFile.h"

class GamePlayManager;

class RunTape : public engine::Component {
 public:
  enum class Mode { Record, Play };

  static inline engine::Ref<RunTape> instance;
  // The live tape of this mode, or null.
  static RunTape* Recording();
  static RunTape* Playing();

  // Set by the scene before the first frame. Record: `replay` holds the header (seed, start);
  // Play: the whole replay to play.
  Mode mode = Mode::Record;
  Replay replay;
  // Record: called once, when the game-over view comes up, with the events and the end frame.
  // Play: called then too (the run's result is the scene's to read).
  std::function<void(Replay&)> onFinished;
  // Play: makes the knife of this shop index the one in hand (set by the scene).
  std::function<void(int index)> chooseKnife;

  // Starts the tape once its fields are set: call it before the scene's other objects are made.
  void Begin();
  void OnDestroy() override;
  // Called when the tape goes with its scene (a replay's store goes back then).
  std::function<void()> onGone;

  // The run frame (see ReplayFile.h) an event now belongs to: inside a frame, that frame's number
  // (from 1); between frames, the next one's.
  int64_t Frame() const { return _completed + 1; }
  // Record: notes an event of the current frame.
  void Note(ReplayEventKind kind, int value = 0);
  // The game-over view came up.
  void Finish();
  bool finished() const { return _finished; }
  // The run frame the game-over view came up in (0 before).
  int64_t finishFrame() const { return _finishFrame; }

  // Play: runs the events due by this frame on the run controller, in their order.
  void PlayDue(GamePlayManager& gm);
  // Play: whether the continue offer came up in this frame of the recorded run.
  bool OfferDue() const;
  // Play: the share of the run played so far, 0 to 1.
  float Progress() const;
  // Play: stands the game's clock (and with it the run) or lets it go on.
  void Hold(bool held);
  bool held() const { return _held; }

 private:
  int64_t _completed = 0;  // run frames run to their end
  // Play: the next event to look at in the input phase (the offer's answers, the video's
  // outcome) and in the update phase (throws and knives, with the throw control).
  size_t _nextInput = 0;
  size_t _nextUpdate = 0;
  bool _finished = false;
  int64_t _finishFrame = 0;
  bool _held = false;
  float _heldScale = 1.0f;
  int _countHook = 0;
  int _inputHook = 0;
  void Play(GamePlayManager& gm, bool updatePhase);
  uint64_t _outerSeed = 0;
};
