#include "gameplay/RunTape.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "gameplay/GamePlayManager.h"

using namespace engine;

RunTape* RunTape::Recording() {
  RunTape* tape = instance.Get();
  return tape && tape->mode == Mode::Record && !tape->_finished ? tape : nullptr;
}

RunTape* RunTape::Playing() {
  RunTape* tape = instance.Get();
  return tape && tape->mode == Mode::Play ? tape : nullptr;
}

void RunTape::Begin() {
  instance = this;
  _outerSeed = Random::Next();
  Random::Seed(replay.seed);
  Random::SetSideStream(true, replay.seed);
  // Counted at the start of each frame, before anything of the run can act in it.
  Engine& engine = Engine::Get();
  // Run frame 1 is the next frame of the engine: what a window's script needs to meet a frame of
  // the run.
  Log::Info(std::string(mode == Mode::Play ? "Replay: playing" : "Replay: taping") +
            " a run after engine frame " + std::to_string(engine.SuspendStamp() + 1));
  // A frame counts once it has run with the clock moving; events inside a frame get its number.
  _countHook = engine.AddFrameHook(FramePhase::EndOfFrame, [this, &engine] {
    if (engine.deltaTime() > 0.0f) ++_completed;
  });
  // The continue offer's answers and the video's outcome come in the input phase, where the
  // player's taps and the ad network's answer come.
  if (mode == Mode::Play)
    _inputHook = engine.AddFrameHook(FramePhase::Input, [this] {
      if (GamePlayManager* gm = GamePlayManager::instance.Get()) Play(*gm, false);
    });
}

void RunTape::OnDestroy() {
  for (int* hook : {&_countHook, &_inputHook}) {
    if (*hook) Engine::Get().RemoveFrameHook(*hook);
    *hook = 0;
  }
  Hold(false);
  Random::SetSideStream(false);
  Random::Seed(_outerSeed);
  if (instance.Get() == this) instance = nullptr;
  if (auto gone = std::move(onGone)) gone();
}

void RunTape::Note(ReplayEventKind kind, int value) {
  if (mode != Mode::Record || _finished) return;
  if (replay.events.size() >= kReplayMaxEvents) return;
  ReplayEvent e;
  e.frame = Frame();
  e.kind = kind;
  e.value = value;
  replay.events.push_back(e);
}

void RunTape::Finish() {
  if (_finished) return;
  _finished = true;
  _finishFrame = Frame();
  if (mode == Mode::Record) replay.endFrame = Frame();
  if (onFinished) onFinished(replay);
}

void RunTape::PlayDue(GamePlayManager& gm) {
  Play(gm, true);
}

void RunTape::Play(GamePlayManager& gm, bool updatePhase) {
  if (mode != Mode::Play) return;
  size_t& next = updatePhase ? _nextUpdate : _nextInput;
  const int64_t now = Frame();
  for (; next < replay.events.size() && replay.events[next].frame <= now; ++next) {
    const ReplayEvent e = replay.events[next];
    const bool ofUpdate = e.kind == ReplayEventKind::Throw || e.kind == ReplayEventKind::Knife;
    if (ofUpdate != updatePhase) continue;
    switch (e.kind) {
      case ReplayEventKind::Throw:
        gm.KnifeShootBtnClick();
        break;
      case ReplayEventKind::Offer:
        break;  // answered by OfferDue when the run ends
      case ReplayEventKind::Watch:
        gm.OnShowAds();
        break;
      case ReplayEventKind::Skip:
        gm.CancleAdsShow();
        break;
      case ReplayEventKind::Reward:
        gm.OnViewRewardAd(e.value == 1);
        break;
      case ReplayEventKind::Knife:
        if (chooseKnife) chooseKnife(e.value);
        gm.FollowChosenKnife();
        break;
    }
  }
}

bool RunTape::OfferDue() const {
  const int64_t now = Frame();
  for (const ReplayEvent& e : replay.events)
    if (e.kind == ReplayEventKind::Offer && e.frame == now) return true;
  return false;
}

float RunTape::Progress() const {
  if (replay.endFrame <= 0) return 1.0f;
  return std::clamp(static_cast<float>(_completed) / static_cast<float>(replay.endFrame), 0.0f,
                    1.0f);
}

void RunTape::Hold(bool held) {
  if (held == _held) return;
  _held = held;
  Engine& engine = Engine::Get();
  if (held) {
    _heldScale = engine.timeScale();
    engine.SetTimeScale(0.0f);
  } else {
    engine.SetTimeScale(_heldScale);
  }
  HoldSound(SoundHold::Game, held);
}
