#include "scenes/GameScene.h"

#include <algorithm>
#include <string>

#include "ads/AdsShowView.h"
#include "economy/RewardEffect.h"
#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/UI.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/KnifeCounter.h"
#include "scenes/Content.h"
#include "scenes/SceneTunables.h"
#include "scenes/UIBuilder.h"
#include "shell/GeneralFunction.h"
#include "shell/MainBG.h"
#include "shell/SoundManager.h"
#include "shell/Toast.h"
#include "wallet/BTC_Manager.h"
#include "wallet/Wallter_Button.h"

using namespace engine;

namespace scenes {

namespace {

const Color kLabel = Color::White();
const Color kTipBar = Color::FromBytes(20, 24, 38, 230);

void MakeSoundManager() {
  GameObject* go = GameObject::Create("SoundManager");
  auto* sm = go->AddComponent<SoundManager>();
  auto* efx = go->AddComponent<AudioSource>();
  efx->playOnAwake = false;
  efx->loop = true;
  const GameClips& clips = GameClips::Get();
  sm->efxSource = efx;
  sm->btnSfx = clips.button;
  sm->timeSfx = clips.tick;
}

void MakeBackground() {
  const GameContent& content = Content();
  GameObject* canvas = uib::CanvasRoot("Background", tunables::kOrderBackground);
  auto* bg = canvas->AddComponent<MainBG>();
  bg->_colorArray = content.background;
  GameObject* fill = uib::Stretch("mainBg", &canvas->transform());
  Color first = content.background.empty() ? Color::FromBytes(52, 58, 84)
                                           : content.background.front().colorData;
  bg->mainBg = uib::AddImage(fill, "", first);
  GameObject* holder =
      uib::Rect("roundScale", &canvas->transform(), {0.5f, 0.5f}, {0.0f, 220.0f}, {400.0f, 400.0f});
  GameObject* ring = uib::Rect("round", &holder->transform(), {0.5f, 0.5f}, {}, {400.0f, 400.0f});
  bg->round = uib::AddImage(ring, "Sprites/ring", first);
  bg->roundScale = holder;
}

void MakeWalletButton() {
  GameObject* canvas = uib::CanvasRoot("WalletCanvas", tunables::kOrderHud + 5);
  GameObject* button =
      uib::Rect("Wallet", &canvas->transform(), {0.0f, 1.0f}, {110.0f, -110.0f}, {150.0f, 150.0f});
  uib::AddImage(button, "Sprites/wallet");
  auto* click = button->AddComponent<Button>();
  auto* wallet = button->AddComponent<Wallter_Button>();
  Ref<Wallter_Button> ref = wallet;
  click->AddListener([ref] {
    if (ref) ref->ShowTip();
  });
  GameObject* add =
      uib::Rect("AddText", &button->transform(), {0.5f, 0.0f}, {0.0f, -40.0f}, {260.0f, 70.0f});
  wallet->_addText = uib::AddText(add, "", 54.0f, Color::FromBytes(255, 222, 89));
  GameObject* bar =
      uib::Rect("TipBar", &button->transform(), {1.0f, 0.5f}, {210.0f, 0.0f}, {360.0f, 100.0f});
  uib::AddImage(bar, "", kTipBar);
  GameObject* tip = uib::Rect("TipText", &bar->transform(), {0.5f, 0.5f}, {}, {340.0f, 90.0f});
  wallet->_tipText = uib::AddText(tip, "$: 0", 46.0f, kLabel);
  wallet->_tipBar = bar;
}

void MakeAppleCounter() {
  GameObject* canvas = uib::CanvasRoot("AppleCanvas", tunables::kOrderHud + 4);
  GameObject* box =
      uib::Rect("Apples", &canvas->transform(), {1.0f, 1.0f}, {-150.0f, -110.0f}, {260.0f, 110.0f});
  GameObject* icon =
      uib::Rect("AppleIcon", &box->transform(), {1.0f, 0.5f}, {-50.0f, 0.0f}, {90.0f, 90.0f});
  uib::AddImage(icon, "Sprites/apple");
  GameObject* lbl =
      uib::Rect("AppleLabel", &box->transform(), {0.0f, 0.5f}, {80.0f, 0.0f}, {160.0f, 90.0f});
  auto* text = uib::AddText(lbl, "0", 60.0f, kLabel);
  text->align = TextAlign::Right;
  auto* gf = canvas->AddComponent<GeneralFunction>();
  gf->appleLbl = text;
}

GameObject* MakeBanner(const std::string& name, Transform* parent, const std::string& picture,
                       const std::string& text) {
  GameObject* banner = uib::Rect(name, parent, {0.5f, 0.5f}, {0.0f, 450.0f}, {900.0f, 260.0f});
  uib::AddImage(banner, picture);
  uib::Label("Text", &banner->transform(), {0.5f, 0.5f}, {0.0f, 10.0f}, {820.0f, 160.0f}, text,
             96.0f, kLabel);
  banner->SetActive(false);
  return banner;
}

GameObject* MakeButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos,
                       Vector2 size, const std::string& picture, const std::string& text,
                       std::function<void()> onClick, Color textColor = kLabel,
                       Color imageColor = Color::White()) {
  GameObject* go = uib::Rect(name, parent, anchor, pos, size);
  uib::AddImage(go, picture, imageColor);
  go->AddComponent<Button>()->AddListener(std::move(onClick));
  if (!text.empty())
    uib::Label("Text", &go->transform(), {0.5f, 0.5f}, {0.0f, 4.0f}, size - Vector2{40.0f, 30.0f},
               text, 56.0f, textColor);
  return go;
}

void MakeToast(Transform* parent) {
  GameObject* root = uib::Rect("Toast", parent, {0.5f, 0.0f}, {0.0f, 330.0f}, {900.0f, 110.0f});
  auto* group = root->AddComponent<FadeGroup>();
  group->alpha = 0.0f;
  group->blocksRaycasts = false;
  auto* anim = root->AddComponent<Animator>();
  anim->states = {{"Hidden", 0.0f}, {"Shown", 1.0f}};
  anim->transitions = {{"Hidden", "Shown", "", "show", true, 0.25f},
                       {"Shown", "Hidden", "", "show", false, 0.35f}};
  GameObject* bg = uib::Rect("Background", &root->transform(), {0.5f, 0.5f}, {}, {600.0f, 110.0f});
  uib::AddImage(bg, "", Color::FromBytes(20, 24, 38, 225))->raycastTarget = false;
  GameObject* msg = uib::Rect("Message", &root->transform(), {0.5f, 0.5f}, {}, {860.0f, 90.0f});
  uib::AddText(msg, "", 48.0f, kLabel);
  auto* toast = root->AddComponent<Toast>();
  toast->backgroundTransform = bg->GetComponent<UIRect>();
  toast->messageTransform = msg->GetComponent<UIRect>();
}

}  // namespace

void MakeCamera() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  auto* c = cam->AddComponent<Camera>();
  c->orthographicSize = tunables::kCameraSize;
  c->backgroundColor = Color::FromBytes(40, 44, 62);
}

void EnsureProcessWideObjects() {
  if (!SoundManager::instance) MakeSoundManager();
  if (!MainBG::intance) MakeBackground();
  if (!Wallter_Button::intance) MakeWalletButton();
  if (!GeneralFunction::intance) MakeAppleCounter();
}

void BuildGameScene(Scene& /*scene*/) {
  const GameContent& content = Content();
  MakeCamera();
  EnsureProcessWideObjects();
  GameObject::Create("BTC_Manager")->AddComponent<BTC::BTC_Manager>();

  GameObject* circleSpawn = GameObject::Create("CircleSpawnPoint");
  circleSpawn->transform().SetPosition(tunables::kLogSpawn);
  GameObject* knifeSpawn = GameObject::Create("KnifeSpawnPoint");
  knifeSpawn->transform().SetPosition(tunables::kKnifeSpawn);

  GameObject* hud = uib::CanvasRoot("HUD", tunables::kOrderHud);
  Transform* h = &hud->transform();

  auto* stage = uib::Label("StageLabel", h, {0.5f, 1.0f}, {0.0f, -205.0f}, {900.0f, 110.0f},
                           "STAGE 1", 80.0f, content.stageIconNormal);
  GameObject* icons = uib::Rect("StageIcons", h, {0.5f, 1.0f}, {0.0f, -290.0f}, {420.0f, 60.0f});
  std::vector<Ref<Image>> stageIcons;
  for (int i = 0; i < 5; ++i) {
    bool boss = i == 4;
    GameObject* icon =
        uib::Rect("Icon" + std::to_string(i), &icons->transform(), {0.5f, 0.5f},
                  {-180.0f + 90.0f * i, 0.0f}, {boss ? 64.0f : 44.0f, boss ? 64.0f : 44.0f});
    stageIcons.emplace_back(uib::AddImage(
        icon, boss ? "Sprites/stage_icon_boss" : "Sprites/stage_icon", content.stageIconNormal));
  }

  GameObject* counter =
      uib::Rect("KnifeCounter", h, {0.0f, 0.0f}, {150.0f, 280.0f}, {220.0f, 120.0f});
  GameObject* knifeIcon =
      uib::Rect("KnifeIcon", &counter->transform(), {0.0f, 0.5f}, {30.0f, 0.0f}, {40.0f, 110.0f});
  uib::AddImage(knifeIcon, "Sprites/knife_icon");
  auto* kc = counter->AddComponent<KnifeCounter>();
  kc->countText = uib::Label("Count", &counter->transform(), {0.5f, 0.5f}, {30.0f, 0.0f},
                             {160.0f, 100.0f}, "x0", 64.0f, kLabel);

  GameObject* bossStart =
      MakeBanner("BossFightStart", h, "Sprites/banner_boss_start", "BOSS FIGHT!");
  GameObject* bossEnd = MakeBanner("BossFightEnd", h, "Sprites/banner_boss_end", "BOSS DEFEATED!");

  GameObject* fly = uib::Stretch("RewardEffect", h);
  auto* effect = fly->AddComponent<RewardEffect>();
  effect->item = Template{"Coin", [](GameObject& root) {
                            auto* r = root.AddComponent<UIRect>();
                            r->sizeDelta = {64.0f, 64.0f};
                            uib::AddImage(&root, "Sprites/coin");
                          }};

  GameObject* controller = GameObject::Create("GamePlayManager");
  auto* gm = controller->AddComponent<GamePlayManager>();
  Ref<GamePlayManager> ref = gm;
  auto call = [ref](void (GamePlayManager::*fn)()) {
    return [ref, fn] {
      if (ref) (ref.Get()->*fn)();
    };
  };

  // The continue offer: the score, a countdown ring and the choice.
  GameObject* offer = uib::Stretch("ContinueOffer", h);
  uib::AddImage(offer, "", Color::FromBytes(0, 0, 0, 170));
  auto* slide = offer->AddComponent<AdsShowView>();
  GameObject* window =
      uib::Rect("Window", &offer->transform(), {0.5f, 0.5f}, {0.0f, 1000.0f}, {900.0f, 1100.0f});
  slide->window = window;
  uib::AddImage(window, "Sprites/panel");
  Transform* w = &window->transform();
  uib::Label("Title", w, {0.5f, 1.0f}, {0.0f, -140.0f}, {800.0f, 110.0f}, "CONTINUE?", 90.0f,
             Color::FromBytes(40, 44, 62));
  GameObject* ring = uib::Rect("Timer", w, {0.5f, 0.5f}, {0.0f, 90.0f}, {380.0f, 380.0f});
  // The countdown: a pie that empties behind the score.
  auto* timer = uib::AddImage(ring, "Sprites/stage_icon", Color::FromBytes(255, 206, 84));
  timer->fillMethod = Image::FillMethod::Radial360;
  auto* offerScore = uib::Label("Score", w, {0.5f, 0.5f}, {0.0f, 90.0f}, {340.0f, 160.0f}, "0",
                                120.0f, Color::FromBytes(40, 44, 62));
  MakeButton("Watch", w, {0.5f, 0.0f}, {0.0f, 330.0f}, {600.0f, 180.0f}, "Sprites/button_wide",
             "WATCH VIDEO", call(&GamePlayManager::OnShowAds));
  MakeButton("NoThanks", w, {0.5f, 0.0f}, {0.0f, 140.0f}, {520.0f, 130.0f}, "", "No, thanks",
             call(&GamePlayManager::CancleAdsShow), Color::FromBytes(90, 96, 120), Color::Clear());
  offer->SetActive(false);

  // The game-over view.
  GameObject* over = uib::Stretch("GameOverView", h);
  uib::AddImage(over, "", Color::FromBytes(0, 0, 0, 150));
  Transform* o = &over->transform();
  auto* overScore =
      uib::Label("Score", o, {0.5f, 0.5f}, {0.0f, 420.0f}, {900.0f, 220.0f}, "0", 200.0f, kLabel);
  auto* overStage = uib::Label("Stage", o, {0.5f, 0.5f}, {0.0f, 250.0f}, {900.0f, 100.0f},
                               "Stage 1", 72.0f, content.stageIconActive);
  GameObject* best = uib::Rect("NewBest", o, {0.5f, 0.5f}, {0.0f, 620.0f}, {420.0f, 168.0f});
  uib::AddImage(best, "Sprites/badge_new_best");
  uib::Label("Text", &best->transform(), {0.5f, 0.5f}, {0.0f, 8.0f}, {360.0f, 90.0f}, "NEW BEST!",
             56.0f, kLabel);
  MakeButton("Restart", o, {0.5f, 0.5f}, {0.0f, -120.0f}, {600.0f, 180.0f}, "Sprites/button_wide",
             "RESTART", call(&GamePlayManager::RestartGame));
  MakeButton("Home", o, {0.5f, 0.5f}, {0.0f, -330.0f}, {160.0f, 160.0f}, "Sprites/home", "",
             call(&GamePlayManager::BackToHome));
  over->SetActive(false);

  MakeToast(h);

  gm->adsShowView = offer;
  gm->adTimerImage = timer;
  gm->adSocreLbl = offerScore;
  gm->gameOverView = over;
  gm->gameOverSocreLbl = overScore;
  gm->gameOverStageLbl = overStage;
  gm->newBestScore = best;
  for (const LogDef& log : content.logs)
    gm->circleTemplates.push_back(MakeLogTemplate(log, false, content));
  for (const BossDef& boss : content.bosses)
    gm->BossTemplates.push_back({boss.name, MakeLogTemplate(boss.log, true, content)});
  gm->circleSpawnPoint = circleSpawn;
  float aspect =
      static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
  gm->circleWidthByScreen =
      tunables::kCircleWidthByScreen * std::min(1.0f, tunables::kDesignAspect / aspect);
  gm->knifeTemplate = MakeKnifeTemplate(content.defaultKnife);
  gm->KnifeSpawnPoint = knifeSpawn;
  gm->knifeHeightByScreen = tunables::kKnifeHeightByScreen;
  gm->AppleTemplate = MakeAppleTemplate(content);
  gm->lblStage = stage;
  gm->stageIcons = stageIcons;
  gm->stageIconActiveColor = content.stageIconActive;
  gm->stageIconNormalColor = content.stageIconNormal;
  gm->bossFightStart = bossStart;
  gm->bossFightEnd = bossEnd;
  gm->bossFightStartSounds = {GameClips::Get().bossStart};
  gm->bossFightEndSounds = {GameClips::Get().bossEnd};
}

void RegisterScenes(Engine& engine) {
  engine.RegisterScene(kHomeScene, BuildHomeScene);
  engine.RegisterScene(kGameScene, BuildGameScene);
}

}  // namespace scenes
