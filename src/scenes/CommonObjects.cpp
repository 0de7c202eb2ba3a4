#include "scenes/CommonObjects.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "records/GameConfig.h"
#include "scenes/AppleCounter.h"
#include "scenes/Background.h"
#include "scenes/Content.h"
#include "scenes/Dialogs.h"
#include "scenes/Fader.h"
#include "scenes/SceneTunables.h"
#include "scenes/ToastBanner.h"
#include "scenes/UIBuilder.h"
#include "scenes/WalletButton.h"
#include "shell/GameMaster.h"
#include "shell/GeneralFunction.h"
#include "shell/MainBG.h"
#include "shell/Music.h"
#include "shell/SoundManager.h"
#include "wallet/BTC_Manager.h"
#include "wallet/Wallter_Button.h"

using namespace engine;

namespace scenes {

namespace {

constexpr Color kCameraBackground = Color::FromBytes(40, 44, 62);

void MakeCamera() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  auto* c = cam->AddComponent<Camera>();
  c->orthographicSize = tunables::kCameraSize;
  c->backgroundColor = kCameraBackground;
}

void MakeSoundManager() {
  GameObject* go = GameObject::Create("SoundManager");
  auto* sm = go->AddComponent<SoundManager>();
  auto* efx = go->AddComponent<AudioSource>();
  // A looping source has to wait until it is started, so playing on wake is switched off.
  efx->playOnAwake = false;
  efx->loop = true;
  const GameClips& clips = GameClips::Get();
  sm->efxSource = efx;
  sm->btnSfx = clips.button;
  sm->timeSfx = clips.tick;
}

// One music player for the whole process, so the track runs on through scene changes: each
// scene's SceneMusic asks it for the scene's track.
void MakeMusic() {
  GameObject* go = GameObject::Create("MusicPlayer");
  auto voice = [go] {
    auto* source = go->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->loop = true;
    return source;
  };
  auto* music = go->AddComponent<Music>();
  music->audioSource = voice();
  // The second voice: scene changes and the music switch crossfade.
  music->crossfadeSource = voice();
  const GameClips& clips = GameClips::Get();
  music->musicClips = {nullptr, clips.musicHome, clips.musicRun, clips.musicBoss};
  Engine::Get().DontDestroyOnLoad(go);
}

// Their instance fields are set when they wake, once the scene is built: what they find here is
// what survived from an earlier scene.
void MakeProcessWideObjects() {
  if (!SoundManager::instance) MakeSoundManager();
  if (!MainBG::intance) MakeBackground();
  if (!Wallter_Button::intance) MakeWalletButton();
  if (!GeneralFunction::intance) MakeAppleCounter();
  if (!GameMaster::instance) GameObject::Create("GameMaster")->AddComponent<GameMaster>();
  if (!Music::instance) MakeMusic();
}

}  // namespace

void MakeCommonObjects(const std::string& hudName, float toastHeight,
                       const std::function<void(GameObject& hud)>& makePanels, Music::Type track) {
  MakeCamera();
  MakeProcessWideObjects();
  GameObject::Create("SceneMusic")->AddComponent<SceneMusic>()->track = track;
  GameObject::Create("BTC_Manager")->AddComponent<BTC::BTC_Manager>();
  GameObject* config = GameObject::Create("GameConfig");
  config->AddComponent<GameConfig>()->androidPackageID = tunables::kAndroidPackageId;

  GameObject* hud = uib::CanvasRoot(hudName, tunables::kOrderHud);
  if (makePanels) makePanels(*hud);
  MakeToastBanner(&hud->transform(), toastHeight);
  MakeFader(&hud->transform());
  MakeDialogs();
}

}  // namespace scenes
