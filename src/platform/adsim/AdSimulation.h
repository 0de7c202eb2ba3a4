// The simulated ad service behind the desktop stand-ins of both networks (FirstNet..., SecondNet,
// which implement the engine's FirstAdNetwork and SecondAdNetwork): one engine module that decides
// every load and show, keeps the second network's placements and listeners, and plays the
// sponsored break (SponsoredBreak) a show puts up. InstallSimulatedNetworks (below) makes the two
// stand-ins the engine's ad networks.
//
// Time and order. Everything is counted in engine frames. An action (a load, a show, a close)
// taken in frame f, or between frames before frame f, has its consequences in the input phase of
// frame f + 1 (resp. f) at the earliest; a load takes loadLatency more seconds (rounded to whole
// frames). All of it happens in one hook of FramePhase::Input, in this order:
//   1. due first-network events and load completions, in the order they were caused;
//   2. the break: the frame's input goes to it (see The break); its countdown: one frame off; at
//      its end the reward is earned (the first network's earned-reward event follows next frame)
//      and a WatchesToEnd viewer (or a scripted Watch) closes it; a SkipsAtOnce viewer (or a
//      scripted Skip) closes it in its first frame;
//   3. the second network's results due in this frame, handed over by its worker thread
//      (ResultWorker -> MainThreadQueue), delivered to every listener.
// So first-network events and second-network callbacks run on the main thread, inside a frame,
// never on a worker thread and never inside the call that caused them. A handler that throws is
// caught and logged as an error; the frame goes on.
//
// Decisions. A scripted outcome (QueueLoad / QueueShow) is taken first, oldest first, per network
// and format; otherwise the settings decide (see AdSettings.h for what draws from engine::Random).
// The second network's placements load at Initialize and again after each show; a load that
// fails is tried again after loadLatency.
//
// Settings. A simulation starts from the process defaults (SetDefaultSettings, Configure);
// settings() changes the running one. Changes apply to loads and shows that start afterwards.
//
// The break. One at a time; a show while one is up fails (first network: failed to show, second:
// finished, failed). Close() takes it down: before the countdown ends that is a skip (no
// reward), afterwards a watched video. An interstitial that is not closable at once ignores
// Close() until it has played. A person closes it with the close button, the back key (Escape,
// on its release) or, once the countdown has ended, a tap anywhere on it. While it is up it
// takes all of each frame's input in step 2: the game behind it sees no key and no press (so
// the platform must hand its input to the engine before this hook runs: the app opens its window
// before the first scene starts the ads).
//
// The banner. The strip the first network's shown banner puts up is a button: a tap on it is
// ClickBanner(), never a tap on the game.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ports/SecondAdNetwork.h"
#include "platform/adsim/AdSettings.h"
#include "platform/adsim/MainThreadQueue.h"
#include "platform/adsim/ResultWorker.h"
#include "platform/adsim/SecondNetEvent.h"
#include "platform/adsim/SponsoredBreak.h"

namespace adsim {

class FirstNetAd;
class FirstNetBanner;

// Installs FirstNet and SecondNet as the engine's first and second ad networks. Each engine gets
// its own simulation, made on first use from the process defaults (AdSimulation::Configure...).
void InstallSimulatedNetworks();

class AdSimulation final : public engine::EngineModule {
 public:
  // Made by Engine::Module on the current engine, from the process defaults.
  AdSimulation();
  ~AdSimulation() override;

  // The current engine's simulation (made on first use); the engine must be running.
  static AdSimulation& Get();
  // The current engine's simulation if it has been made, else nullptr.
  static AdSimulation* Find();

  // --- Process defaults (the command line). Each also updates the running simulation, if any.
  static void SetDefaultSettings(const AdSimulationSettings& settings);
  static AdSimulationSettings DefaultSettings();
  // Which networks serve: fill rate 1 for those named, 0 for the others (all formats).
  static void Configure(AdsAvailability availability);
  static void ConfigureViewer(Viewer viewer);

  AdSimulationSettings& settings() { return _settings; }

  // --- Scripted outcomes, taken before the settings are asked.
  void QueueLoad(AdNetworkId network, AdFormat format, LoadOutcome outcome);
  void QueueShow(AdNetworkId network, AdFormat format, ShowOutcome outcome);

  // --- The break.
  bool IsBreakShowing() const { return _break.active; }
  // Which network's video is up (meaningful while IsBreakShowing()).
  AdNetworkId breakNetwork() const { return _break.network; }
  AdFormat breakFormat() const { return _break.format; }
  // Whether the video of the break has played to its end.
  bool breakPlayed() const { return _break.active && _break.played; }
  // What the close button, the back key and (once played) a tap on the break do.
  void Close();
  SponsoredBreak& overlay() { return _overlay; }

  // --- The first network's banner: a click on the shown strip opens the landing page and comes
  // back (opening, leaving the application, closed). Nothing happens without a shown banner.
  void ClickBanner();

  // --- The second network, as seen from outside.
  bool secondInitialized() const { return _secondInitialized; }
  int secondInitializeCalls() const { return _secondInitCalls; }
  const std::string& secondGameId() const { return _secondGameId; }
  bool secondTestMode() const { return _secondTestMode; }
  int secondListenerCount() const { return static_cast<int>(_listeners.size()); }
  std::thread::id workerThreadId() const { return _worker.threadId(); }

 private:
  friend class FirstNet;
  friend class FirstNetAd;
  friend class FirstNetBanner;
  friend class SecondNet;

  struct Scheduled {
    int64_t dueFrame;
    uint64_t serial;
    std::function<void()> action;
  };
  struct Placement {
    PlacementSettings settings;
    bool ready = false;
    bool loading = false;
  };
  struct Break {
    bool active = false;
    AdNetworkId network = AdNetworkId::First;
    AdFormat format = AdFormat::Rewarded;
    std::shared_ptr<FirstNetAd> ad;  // first network
    std::string placementId;         // second network
    int framesLeft = 0;
    bool played = false;
    bool closable = false;
    bool justOpened = true;
    Viewer viewer = Viewer::WatchesToEnd;
  };

  // First network, for the stand-ins.
  void FirstInitialize(std::function<void()> onReady);
  void FirstLoad(const std::shared_ptr<FirstNetAd>& ad);
  void FirstShow(const std::shared_ptr<FirstNetAd>& ad);
  void BannerChanged(const std::shared_ptr<FirstNetBanner>& banner);
  // Second network, for the stand-in.
  void SecondInitialize(const std::string& gameId, bool testMode);
  bool SecondIsReady(const std::string& placementId) const;
  void SecondShow(const std::string& placementId);
  void SecondAddListener(engine::SecondAdListener* listener);
  void SecondRemoveListener(engine::SecondAdListener* listener);

  // The frame of the next input phase, and a delay in whole frames after it.
  int64_t NextFrame() const;
  static int Frames(float seconds);
  void Schedule(int64_t dueFrame, std::function<void()> action);
  // Runs `fn`, logging anything it throws.
  static void Guarded(const char* what, const std::function<void()>& fn);
  bool Chance(float probability) const;
  AdNetworkSettings& NetworkSettings(AdNetworkId network);
  LoadOutcome DecideLoad(AdNetworkId network, AdFormat format);
  ShowOutcome DecideShow(AdNetworkId network, AdFormat format, Viewer& viewer);
  void OpenBreak(AdNetworkId network, AdFormat format, Viewer viewer);
  void EndBreak();
  void StartPlacementLoad(Placement& placement, int64_t startFrame);
  Placement* FindPlacement(const std::string& placementId);
  const Placement* FindPlacement(const std::string& placementId) const;
  void SubmitSecond(SecondNetEvent event);
  void DeliverSecond(const SecondNetEvent& event);

  // The input-phase hook.
  void Step();
  void StepBreak();

  engine::Engine& _engine;
  int _hookId = 0;
  AdSimulationSettings _settings;
  std::shared_ptr<const int> _session = std::make_shared<const int>(0);

  std::vector<Scheduled> _scheduled;
  uint64_t _nextSerial = 1;
  std::array<std::array<std::deque<LoadOutcome>, 3>, 2> _loadScript;
  std::array<std::array<std::deque<ShowOutcome>, 3>, 2> _showScript;

  Break _break;
  SponsoredBreak _overlay;
  std::weak_ptr<FirstNetBanner> _stripBanner;

  bool _secondInitialized = false;
  int _secondInitCalls = 0;
  std::string _secondGameId;
  bool _secondTestMode = false;
  std::vector<Placement> _placements;
  std::vector<engine::SecondAdListener*> _listeners;
  uint64_t _nextEventSerial = 1;
  MainThreadQueue _queue;
  ResultWorker _worker{_queue};

  static AdSimulationSettings& Defaults();
};

}  // namespace adsim
