/*
 * Plays the part of two ad networks on the engine's frame clock. Calls from the game decide an
 * outcome at once, from a queued script or by chance, and put its effects off to a later frame.
 * Step, hooked to the input phase, runs the scheduled actions, then moves on the one sponsored
 * break that can be up, then delivers the second network's events. First-network events are
 * scheduled actions that call the ad object; second-network events pass through a worker and a
 * queue to the listeners. The break's state is shared by both networks, so an ad of one blocks a
 * show of the other.
 */
#include "platform/adsim/AdSimulation.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "platform/adsim/FirstNet.h"
#include "platform/adsim/FirstNetAd.h"
#include "platform/adsim/FirstNetBanner.h"
#include "platform/adsim/SecondNet.h"

namespace adsim {

namespace {

const int kFramesPerSecond = static_cast<int>(std::lround(1.0f / engine::kFixedStep));

// Rounds up, so the countdown reaches 0 when no frame is left and not before. At 60 frames per
// second, 61 frames show 2 seconds, 60 show 1 and 0 show 0.
int SecondsLeft(int framesLeft) {
  return (framesLeft + kFramesPerSecond - 1) / kFramesPerSecond;
}

size_t Index(AdNetworkId network) {
  return network == AdNetworkId::First ? 0 : 1;
}

size_t Index(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return 0;
    case AdFormat::Interstitial:
      return 1;
    case AdFormat::Rewarded:
      break;
  }
  return 2;
}

// Overwrites both fill rates with 1 or 0, so a rate in between set earlier is lost. The other
// settings stay as they are.
void ApplyAvailability(AdSimulationSettings& settings, AdsAvailability availability) {
  const bool first =
      availability == AdsAvailability::Both || availability == AdsAvailability::First;
  const bool second =
      availability == AdsAvailability::Both || availability == AdsAvailability::Second;
  settings.first.fillRate = first ? 1.0f : 0.0f;
  settings.second.fillRate = second ? 1.0f : 0.0f;
}

}  // namespace

void InstallSimulatedNetworks() {
  engine::FirstAdNetwork::Install(std::make_unique<FirstNet>());
  engine::SecondAdNetwork::Install(std::make_unique<SecondNet>());
}

// One set for the whole process. A simulation copies it when it is made, so the setters below
// change both this set and the live simulation's copy.
AdSimulationSettings& AdSimulation::Defaults() {
  static AdSimulationSettings defaults;
  return defaults;
}

AdSimulation::AdSimulation() : _engine(engine::Engine::Get()), _settings(Defaults()) {
  _hookId = _engine.AddFrameHook(engine::FramePhase::Input, [this] { Step(); });
  _overlay.onClose = [this] { Close(); };
  _overlay.onBannerClick = [this] { ClickBanner(); };
}

// The hook's function holds this object's address, so it must be gone from the engine before the
// object is.
AdSimulation::~AdSimulation() {
  _engine.RemoveFrameHook(_hookId);
}

AdSimulation& AdSimulation::Get() {
  return engine::Engine::Get().Module<AdSimulation>();
}

AdSimulation* AdSimulation::Find() {
  engine::Engine* current = engine::Engine::Current();
  return current ? current->FindModule<AdSimulation>() : nullptr;
}

void AdSimulation::SetDefaultSettings(const AdSimulationSettings& settings) {
  Defaults() = settings;
  if (AdSimulation* sim = Find()) sim->_settings = settings;
}

AdSimulationSettings AdSimulation::DefaultSettings() {
  return Defaults();
}

// Takes effect from the next load decided. A load already under way keeps the outcome it was given
// when it started.
void AdSimulation::Configure(AdsAvailability availability) {
  ApplyAvailability(Defaults(), availability);
  if (AdSimulation* sim = Find()) ApplyAvailability(sim->_settings, availability);
}

void AdSimulation::ConfigureViewer(Viewer viewer) {
  Defaults().viewer = viewer;
  if (AdSimulation* sim = Find()) sim->_settings.viewer = viewer;
}

// Outcomes are used up in the order queued, one per load of this network and format. The second
// network's own reloads and retries take from the script as well.
void AdSimulation::QueueLoad(AdNetworkId network, AdFormat format, LoadOutcome outcome) {
  _loadScript[Index(network)][Index(format)].push_back(outcome);
}

void AdSimulation::QueueShow(AdNetworkId network, AdFormat format, ShowOutcome outcome) {
  _showScript[Index(network)][Index(format)].push_back(outcome);
}

// --- Time and decisions

int64_t AdSimulation::NextFrame() const {
  return _engine.SuspendStamp() + 1;
}

int AdSimulation::Frames(float seconds) {
  if (!(seconds > 0.0f)) return 0;
  return static_cast<int>(std::lround(seconds / engine::kFixedStep));
}

void AdSimulation::Schedule(int64_t dueFrame, std::function<void()> action) {
  _scheduled.push_back(Scheduled{dueFrame, _nextSerial++, std::move(action)});
}

// Keeps an exception thrown by a handler from leaving Step, where it would drop the remaining
// actions of the frame and leave the break and the second network's events unhandled.
void AdSimulation::Guarded(const char* what, const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("An ad ") + what + " handler failed: " + e.what());
  } catch (...) {
    engine::Log::Error(std::string("An ad ") + what + " handler failed");
  }
}

// The comparison with 0 is negated so that NaN counts as no chance. The draw comes from the side
// stream, which a taped run keeps apart from the run's own draws.
bool AdSimulation::Chance(float probability) const {
  if (!(probability > 0.0f)) return false;
  if (probability >= 1.0f) return true;
  return engine::Random::SideValue() < probability;
}

AdNetworkSettings& AdSimulation::NetworkSettings(AdNetworkId network) {
  return network == AdNetworkId::First ? _settings.first : _settings.second;
}

// A scripted outcome makes no draw. Otherwise the fill is decided first and an error only among
// filled loads: on the first network, a fillRate of 0.8 and an errorRate of 0.1 give 20% no fill,
// 8% error and 72% filled. The second network's errorRate counts at the show instead.
LoadOutcome AdSimulation::DecideLoad(AdNetworkId network, AdFormat format) {
  auto& script = _loadScript[Index(network)][Index(format)];
  if (!script.empty()) {
    LoadOutcome outcome = script.front();
    script.pop_front();
    return outcome;
  }
  const AdNetworkSettings& s = NetworkSettings(network);
  if (!Chance(s.fillRate)) return LoadOutcome::NoFill;
  if (network == AdNetworkId::First && Chance(s.errorRate)) return LoadOutcome::Error;
  return LoadOutcome::Fill;
}

// The caller passes in the default viewer, and this may replace it. A scripted Watch sets
// WatchesToEnd, so the break closes itself even when the settings name a Person. After an
// unscripted failure the viewer is left as it was, and no break opens to use it.
ShowOutcome AdSimulation::DecideShow(AdNetworkId network, AdFormat format, Viewer& viewer) {
  auto& script = _showScript[Index(network)][Index(format)];
  if (!script.empty()) {
    ShowOutcome outcome = script.front();
    script.pop_front();
    viewer = outcome == ShowOutcome::Skip ? Viewer::SkipsAtOnce : Viewer::WatchesToEnd;
    return outcome;
  }
  const AdNetworkSettings& s = NetworkSettings(network);
  if (Chance(s.failToShowRate)) return ShowOutcome::FailToShow;
  if (network == AdNetworkId::Second && Chance(s.errorRate)) return ShowOutcome::Error;
  viewer = Chance(s.skipRate) ? Viewer::SkipsAtOnce : _settings.viewer;
  return viewer == Viewer::SkipsAtOnce ? ShowOutcome::Skip : ShowOutcome::Watch;
}

// --- The frame hook

void AdSimulation::Step() {
  const int64_t frame = _engine.frameCount();

  // The due actions are moved out before any of them runs, because an action may call Schedule and
  // grow _scheduled. What it adds waits for a later Step, even if its frame has come.
  std::vector<Scheduled> due;
  auto notDue = std::stable_partition(_scheduled.begin(), _scheduled.end(),
                                      [frame](const Scheduled& s) { return s.dueFrame <= frame; });
  due.assign(std::make_move_iterator(_scheduled.begin()), std::make_move_iterator(notDue));
  _scheduled.erase(_scheduled.begin(), notDue);
  // Actions due in the same frame run in the order they were scheduled. The order of an ad's
  // opening, reward and closed events rests on this.
  std::sort(due.begin(), due.end(), [](const Scheduled& a, const Scheduled& b) {
    return a.dueFrame != b.dueFrame ? a.dueFrame < b.dueFrame : a.serial < b.serial;
  });
  for (const Scheduled& s : due)
    Guarded("event", s.action);

  StepBreak();

  // Waits for the worker before the queue is read, so the frame of delivery does not depend on how
  // long the worker takes.
  _worker.WaitFor(frame);
  for (const SecondNetEvent& event : _queue.TakeDue(frame))
    DeliverSecond(event);
}

// Fills in the break except for its ad or placementId, which the caller must set first: EndBreak
// needs them to tell whose break has ended.
void AdSimulation::OpenBreak(AdNetworkId network, AdFormat format, Viewer viewer) {
  const AdNetworkSettings& s = NetworkSettings(network);
  const bool rewarded = format == AdFormat::Rewarded;
  _break.active = true;
  _break.network = network;
  _break.format = format;
  _break.framesLeft = Frames(rewarded ? s.rewardedLength : s.interstitialLength);
  _break.played = false;
  // A rewarded break can be closed early at the cost of its reward. An interstitial can be held
  // open until it has played.
  _break.closable = rewarded || s.interstitialClosableAtOnce;
  _break.viewer = viewer;
  _overlay.Open(rewarded, SecondsLeft(_break.framesLeft), _break.closable);
}

void AdSimulation::StepBreak() {
  if (!_break.active) return;
  // The break stands in front of the game, as an ad's own screen would: this frame's keys and
  // presses are the break's, and the game behind it sees none of them (the UI has had the
  // pointer already). The back key, on its release like the game's own, closes the break.
  const bool back = engine::Input::GetKeyUp(engine::KeyCode::Escape);
  // Enter or Space (a pad's A, Start) close it once it says "Tap anywhere to close".
  const bool enter = engine::Input::GetKeyDown(engine::KeyCode::Return) ||
                     engine::Input::GetKeyDown(engine::KeyCode::Space) ||
                     engine::Input::GetKeyDown(engine::KeyCode::Start);
  // Ends the frame's input for all that runs after this hook, so the keys above have to be read
  // first.
  engine::Input::EndFrame();
  if (back || (enter && _break.played)) {
    Close();
    if (!_break.active) return;
  }
  // Close refuses while an interstitial may not be closed yet. The countdown then goes on below,
  // and this viewer closes the break in the frame after it has played.
  if (_break.viewer == Viewer::SkipsAtOnce) {
    Close();
    if (!_break.active) return;
  }
  if (!_break.played) {
    // A break of zero length skips the countdown and counts as played in its first step. A break
    // with one frame left is played in this one.
    if (_break.framesLeft > 0) --_break.framesLeft;
    if (_break.framesLeft > 0) {
      _overlay.SetSecondsLeft(SecondsLeft(_break.framesLeft));
      return;
    }
    _break.played = true;
    _overlay.MarkPlayed();
    if (_break.network == AdNetworkId::First && _break.format == AdFormat::Rewarded) {
      std::shared_ptr<FirstNetAd> ad = _break.ad;
      std::string type = _settings.first.rewardType;
      double amount = _settings.first.rewardAmount;
      // Scheduled before the Close below can schedule the closed event, so with both due in the
      // same frame the reward still comes first. The ad and the reward are copied because EndBreak
      // clears _break and the settings may change.
      Schedule(NextFrame(), [ad, type, amount] {
        if (ad->_state != FirstNetAd::State::Destroyed) ad->RaiseEarnedReward(type, amount);
      });
    }
  }
  if (_break.viewer == Viewer::WatchesToEnd) Close();
}

// The overlay's close button and StepBreak both end a break through here. The call does nothing
// without a break, or before the end of one that is not closable yet, so callers look at
// _break.active afterwards.
void AdSimulation::Close() {
  if (!_break.active) return;
  if (!_break.played && !_break.closable) return;
  EndBreak();
}

void AdSimulation::EndBreak() {
  // The break is taken out and reset first, so that from here on a new show is no longer turned
  // away.
  Break ended = std::move(_break);
  _break = Break{};
  _overlay.Close();
  if (ended.network == AdNetworkId::First) {
    std::shared_ptr<FirstNetAd> ad = ended.ad;
    // A used ad has to be loaded again before FirstShow accepts it. An ad destroyed during its
    // break stays destroyed and raises no closed event.
    if (ad->_state != FirstNetAd::State::Destroyed) ad->_state = FirstNetAd::State::Used;
    Schedule(NextFrame(), [ad] {
      if (ad->_state != FirstNetAd::State::Destroyed) ad->RaiseClosed();
    });
    return;
  }
  SecondNetEvent finished;
  finished.kind = SecondNetEvent::Kind::Finished;
  finished.placementId = ended.placementId;
  // What counts is whether the countdown ended, not who closed the break: a close before that is
  // reported as Skipped.
  finished.result =
      ended.played ? engine::SecondAdShowResult::Finished : engine::SecondAdShowResult::Skipped;
  SubmitSecond(std::move(finished));
  if (Placement* p = FindPlacement(ended.placementId)) StartPlacementLoad(*p, NextFrame());
}

// --- First network

void AdSimulation::FirstInitialize(std::function<void()> onReady) {
  if (!onReady) return;
  Schedule(NextFrame(), std::move(onReady));
}

// The outcome is decided at the call and reported after the latency. An empty ad unit id fails the
// same way, but takes no script entry and makes no draw.
void AdSimulation::FirstLoad(const std::shared_ptr<FirstNetAd>& ad) {
  ad->_state = FirstNetAd::State::Loading;
  const uint64_t serial = ++ad->_loadSerial;
  std::string failure;
  if (ad->_adUnitId.empty()) {
    failure = "Invalid ad unit id";
  } else {
    switch (DecideLoad(AdNetworkId::First, ad->_format)) {
      case LoadOutcome::Fill:
        break;
      case LoadOutcome::NoFill:
        failure = "No fill";
        break;
      case LoadOutcome::Error:
        failure = "Network error";
        break;
    }
  }
  Schedule(NextFrame() + Frames(_settings.first.loadLatency), [this, ad, serial, failure] {
    // Drops the result of a load that a newer one has replaced, or whose ad was destroyed. If load
    // 1 is pending when load 2 starts, the ad's serial is 2, so the action holding serial 1
    // returns and load 2 reports alone.
    if (ad->_state != FirstNetAd::State::Loading || ad->_loadSerial != serial) return;
    if (failure.empty()) {
      ad->_state = FirstNetAd::State::Loaded;
      ad->_session = _session;
      ad->RaiseLoaded();
    } else {
      ad->_state = FirstNetAd::State::Idle;
      ad->RaiseFailedToLoad(failure);
    }
  });
}

void AdSimulation::FirstShow(const std::shared_ptr<FirstNetAd>& ad) {
  const bool rewarded = ad->_format == AdFormat::Rewarded;
  auto failToShow = [&](std::string message) {
    if (!rewarded) return;  // the interstitial has no failed-to-show event
    Schedule(NextFrame(), [ad, message] {
      if (ad->_state != FirstNetAd::State::Destroyed) ad->RaiseFailedToShow(message);
    });
  };
  if (ad->state() != FirstNetAd::State::Loaded) {
    failToShow("The ad is not loaded");
    return;
  }
  // The ad stays loaded here and no script entry is used, so it can be shown once the other break
  // is over. A failure decided by DecideShow below spends the ad.
  if (_break.active) {
    failToShow("Another ad is showing");
    return;
  }
  Viewer viewer = _settings.viewer;
  const ShowOutcome outcome = DecideShow(AdNetworkId::First, ad->_format, viewer);
  if (outcome == ShowOutcome::FailToShow || outcome == ShowOutcome::Error) {
    ad->_state = FirstNetAd::State::Used;
    failToShow(outcome == ShowOutcome::FailToShow ? "Simulated failure to show" : "Network error");
    return;
  }
  ad->_state = FirstNetAd::State::Showing;
  _break.ad = ad;
  OpenBreak(AdNetworkId::First, ad->_format, viewer);
  Schedule(NextFrame(), [ad] {
    if (ad->_state != FirstNetAd::State::Destroyed) ad->RaiseOpening();
  });
}

// The strip shows one banner, the last to become visible. If A is shown, then B, hiding A leaves
// the strip up because it belongs to B. The lock shows that the strip does not keep its banner
// alive.
void AdSimulation::BannerChanged(const std::shared_ptr<FirstNetBanner>& banner) {
  if (banner->IsVisible()) {
    _stripBanner = banner;
    _overlay.SetBannerVisible(true);
  } else if (_stripBanner.lock() == banner) {
    _stripBanner.reset();
    _overlay.SetBannerVisible(false);
  }
}

void AdSimulation::ClickBanner() {
  std::shared_ptr<FirstNetBanner> banner = _stripBanner.lock();
  if (!banner || !banner->IsVisible()) return;
  // Each event checks the state again when it runs, so a handler that destroys the banner on
  // opening stops the two events after it. The captured pointer keeps the object alive until then.
  auto raise = [banner](void (FirstNetAd::*event)()) {
    return [banner, event] {
      if (banner->state() != FirstNetAd::State::Destroyed) ((*banner).*event)();
    };
  };
  Schedule(NextFrame(), raise(&FirstNetAd::RaiseOpening));
  Schedule(NextFrame(), raise(&FirstNetAd::RaiseLeftApplication));
  Schedule(NextFrame(), raise(&FirstNetAd::RaiseClosed));
}

// --- Second network

void AdSimulation::SecondInitialize(const std::string& gameId, bool testMode) {
  // Repeated calls are counted but change nothing: the game id, test mode and placements of the
  // first call stay.
  ++_secondInitCalls;
  if (_secondInitialized) return;
  _secondInitialized = true;
  _secondGameId = gameId;
  _secondTestMode = testMode;
  _placements.clear();
  for (const PlacementSettings& p : _settings.second.placements)
    _placements.push_back(Placement{p});
  // Loads start after the list is complete, since adding a placement could move the ones that
  // references point to.
  for (Placement& p : _placements)
    StartPlacementLoad(p, NextFrame());
}

AdSimulation::Placement* AdSimulation::FindPlacement(const std::string& placementId) {
  for (Placement& p : _placements)
    if (p.settings.id == placementId) return &p;
  return nullptr;
}

const AdSimulation::Placement* AdSimulation::FindPlacement(const std::string& placementId) const {
  for (const Placement& p : _placements)
    if (p.settings.id == placementId) return &p;
  return nullptr;
}

// One load per placement at a time; a call during a load is ignored. The scheduled action finds
// the placement again by its id and does not hold on to the reference.
void AdSimulation::StartPlacementLoad(Placement& placement, int64_t startFrame) {
  if (placement.loading) return;
  placement.ready = false;
  placement.loading = true;
  const LoadOutcome outcome = DecideLoad(AdNetworkId::Second, placement.settings.format);
  std::string id = placement.settings.id;
  Schedule(startFrame + Frames(_settings.second.loadLatency), [this, id, outcome] {
    Placement* p = FindPlacement(id);
    if (!p) return;
    // Has to be cleared before the retry, which would otherwise return at once and leave the
    // placement without a load. With a fill rate of 0 the retries go on, each scheduled for a
    // later frame even at zero latency.
    p->loading = false;
    if (outcome != LoadOutcome::Fill) {
      StartPlacementLoad(*p, NextFrame());  // tried again after loadLatency
      return;
    }
    // SecondIsReady answers true from here on, before the listeners get the Ready event.
    p->ready = true;
    SecondNetEvent ready;
    ready.kind = SecondNetEvent::Kind::Ready;
    ready.placementId = id;
    SubmitSecond(std::move(ready));
  });
}

bool AdSimulation::SecondIsReady(const std::string& placementId) const {
  const Placement* p = FindPlacement(placementId);
  return _secondInitialized && p && p->ready;
}

void AdSimulation::SecondShow(const std::string& placementId) {
  auto failed = [&] {
    SecondNetEvent event;
    event.kind = SecondNetEvent::Kind::Finished;
    event.placementId = placementId;
    event.result = engine::SecondAdShowResult::Failed;
    SubmitSecond(std::move(event));
  };
  Placement* p = FindPlacement(placementId);
  // A refused show is reported as a finished one with the result Failed. If another break was the
  // reason, the placement stays ready.
  if (!_secondInitialized || !p || !p->ready || _break.active) {
    failed();
    return;
  }
  p->ready = false;
  Viewer viewer = _settings.viewer;
  const ShowOutcome outcome = DecideShow(AdNetworkId::Second, p->settings.format, viewer);
  if (outcome == ShowOutcome::FailToShow || outcome == ShowOutcome::Error) {
    // A failure to show names its placement in a Finished event; a network error carries a message
    // and no placement. Either way the ad is spent and a new load starts.
    if (outcome == ShowOutcome::FailToShow) {
      failed();
    } else {
      SecondNetEvent error;
      error.kind = SecondNetEvent::Kind::Error;
      error.message = "Network error";
      SubmitSecond(std::move(error));
    }
    StartPlacementLoad(*p, NextFrame());
    return;
  }
  _break.placementId = placementId;
  OpenBreak(AdNetworkId::Second, p->settings.format, viewer);
  SecondNetEvent started;
  started.kind = SecondNetEvent::Kind::Started;
  started.placementId = placementId;
  SubmitSecond(std::move(started));
}

// Adding a listener twice has no effect, so it gets an event once. The list holds plain pointers
// and does not own them: a listener must be removed before it is destroyed.
void AdSimulation::SecondAddListener(engine::SecondAdListener* listener) {
  if (std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end())
    _listeners.push_back(listener);
}

void AdSimulation::SecondRemoveListener(engine::SecondAdListener* listener) {
  std::erase(_listeners, listener);
}

void AdSimulation::SubmitSecond(SecondNetEvent event) {
  // The frame and serial are set here, before the worker has the event, so its speed cannot change
  // them.
  event.dueFrame = NextFrame();
  event.serial = _nextEventSerial++;
  _worker.Submit(std::move(event), _settings.workerMillis);
}

void AdSimulation::DeliverSecond(const SecondNetEvent& event) {
  // Handlers may add or remove listeners, so the loop runs over a copy. A listener added during
  // this delivery first hears the next event.
  const std::vector<engine::SecondAdListener*> snapshot = _listeners;
  for (engine::SecondAdListener* listener : snapshot) {
    // A listener removed by an earlier one during this delivery is not called.
    if (std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end()) continue;
    // Guarded one by one, so a listener that throws does not keep the event from the others.
    Guarded("callback", [&] {
      switch (event.kind) {
        case SecondNetEvent::Kind::Ready:
          listener->OnPlacementReady(event.placementId);
          break;
        case SecondNetEvent::Kind::Error:
          listener->OnNetworkError(event.message);
          break;
        case SecondNetEvent::Kind::Started:
          listener->OnShowStarted(event.placementId);
          break;
        case SecondNetEvent::Kind::Finished:
          listener->OnShowFinished(event.placementId, event.result);
          break;
      }
    });
  }
}

}  // namespace adsim
