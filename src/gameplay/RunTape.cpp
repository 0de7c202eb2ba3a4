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
  _hook = engine.AddFrameHook(FramePhase::Input, [this, &engine] {
    if (engine.deltaTime() > 0.0f) ++_frame;
  });
}

void RunTape::OnDestroy() {
  if (_hook) Engine::Get().RemoveFrameHook(_hook);
  _hook = 0;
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
  e.frame = std::max<int64_t>(_frame, 1);
  e.kind = kind;
  e.value = value;
  replay.events.push_back(e);
}

void RunTape::Finish() {
  if (_finished) return;
  _finished = true;
  if (mode == Mode::Record) replay.endFrame = std::max<int64_t>(_frame, 1);
  if (onFinished) onFinished(replay);
}

void RunTape::PlayDue(GamePlayManager& gm) {
  if (mode != Mode::Play) return;
  while (_next < replay.events.size() && replay.events[_next].frame <= _frame) {
    const ReplayEvent e = replay.events[_next++];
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
  for (const ReplayEvent& e : replay.events)
    if (e.kind == ReplayEventKind::Offer && e.frame == _frame) return true;
  return false;
}

float RunTape::Progress() const {
  if (replay.endFrame <= 0) return 1.0f;
  return std::clamp(static_cast<float>(_frame) / static_cast<float>(replay.endFrame), 0.0f, 1.0f);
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
