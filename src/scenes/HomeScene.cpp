#include <string>

#include "ads/GameConfig.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "gameplay/GameManager.h"
#include "scenes/Content.h"
#include "scenes/GameScene.h"
#include "scenes/SceneTunables.h"
#include "scenes/UIBuilder.h"
#include "shell/CommonConfigs.h"
#include "shell/GameMaster.h"
#include "shell/MainMenu.h"
#include "shell/ScreenFader.h"
#include "shell/SettingUI.h"
#include "shell/Toast.h"

using namespace engine;

namespace scenes {

namespace {

const Color kText = Color::White();

// A settings panel with the two switches; hidden until opened.
void MakeSettingsPanel(Transform* hud) {
  GameObject* holder = GameObject::Create("SettingUI", hud);
  auto* ui = holder->AddComponent<SettingUI>();
  GameObject* panel = uib::Stretch("Panel", &holder->transform());
  uib::AddImage(panel, "", Color::FromBytes(0, 0, 0, 170));
  GameObject* box = uib::Rect("Box", &panel->transform(), {0.5f, 0.5f}, {}, {900.0f, 900.0f});
  uib::AddImage(box, "Sprites/panel");
  Transform* b = &box->transform();
  uib::Label("Title", b, {0.5f, 1.0f}, {0.0f, -130.0f}, {800.0f, 110.0f}, "SETTINGS", 88.0f, kText);
  auto row = [&](const std::string& name, const std::string& icon, const std::string& text,
                 float y) {
    GameObject* r = uib::Rect(name, b, {0.5f, 0.5f}, {0.0f, y}, {700.0f, 170.0f});
    GameObject* ic =
        uib::Rect("Icon", &r->transform(), {0.0f, 0.5f}, {80.0f, 0.0f}, {120.0f, 120.0f});
    uib::AddImage(ic, icon);
    auto* label = uib::Label("Label", &r->transform(), {0.5f, 0.5f}, {-20.0f, 0.0f},
                             {320.0f, 100.0f}, text, 60.0f, kText);
    label->align = TextAlign::Left;
    GameObject* sw =
        uib::Rect("Switch", &r->transform(), {1.0f, 0.5f}, {-100.0f, 0.0f}, {170.0f, 90.0f});
    uib::AddImage(sw, "", Color::FromBytes(90, 96, 120));
    GameObject* on = uib::Rect("On", &sw->transform(), {0.5f, 0.5f}, {}, {170.0f, 90.0f});
    uib::AddImage(on, "", Color::FromBytes(88, 204, 110));
    uib::Label("Text", &on->transform(), {0.5f, 0.5f}, {}, {150.0f, 80.0f}, "ON", 48.0f, kText);
    auto* toggle = sw->AddComponent<Toggle>();
    toggle->graphicOn = on;
    return toggle;
  };
  ui->soundToggle = row("Sound", "Sprites/sound_on", "Sound", 120.0f);
  ui->vibrationToggle = row("Vibration", "Sprites/vibration", "Vibration", -90.0f);
  ui->UIParent = panel;
  GameObject* close = uib::Rect("Close", b, {0.5f, 0.0f}, {0.0f, 150.0f}, {500.0f, 150.0f});
  uib::AddImage(close, "Sprites/button_wide");
  uib::Label("Text", &close->transform(), {0.5f, 0.5f}, {}, {440.0f, 110.0f}, "CLOSE", 60.0f,
             kText);
  Ref<GameObject> panelRef = panel;
  close->AddComponent<Button>()->AddListener([panelRef] {
    if (panelRef) panelRef->SetActive(false);
  });
  panel->SetActive(false);
}

GameObject* RoundButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos,
                        float size, const std::string& icon, std::function<void()> onClick) {
  GameObject* go = uib::Rect(name, parent, anchor, pos, {size, size});
  uib::AddImage(go, "Sprites/button_round");
  GameObject* ic =
      uib::Rect("Icon", &go->transform(), {0.5f, 0.5f}, {}, {size * 0.6f, size * 0.6f});
  uib::AddImage(ic, icon)->raycastTarget = false;
  go->AddComponent<Button>()->AddListener(std::move(onClick));
  return go;
}

}  // namespace

void BuildHomeScene(Scene& /*scene*/) {
  MakeCamera();
  EnsureProcessWideObjects();
  if (!GameMaster::instance) GameObject::Create("GameMaster")->AddComponent<GameMaster>();
  GameObject* config = GameObject::Create("GameConfig");
  config->AddComponent<GameConfig>()->androidPackageID = tunables::kAndroidPackageId;

  GameObject* hud = uib::CanvasRoot("HomeHUD", tunables::kOrderHud);
  Transform* h = &hud->transform();
  auto* menu = hud->AddComponent<MainMenu>();
  Ref<MainMenu> ref = menu;
  auto call = [ref](void (MainMenu::*fn)()) {
    return [ref, fn] {
      if (ref) (ref.Get()->*fn)();
    };
  };

  uib::Label("Title", h, {0.5f, 1.0f}, {0.0f, -360.0f}, {1000.0f, 170.0f}, "TIMBER", 170.0f, kText);
  uib::Label("Title2", h, {0.5f, 1.0f}, {0.0f, -510.0f}, {1000.0f, 150.0f}, "STRIKE", 150.0f,
             Color::FromBytes(255, 206, 84));
  GameObject* knife = uib::Rect("SelectedKnife", h, {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 440.0f});
  menu->selectedKnifeImage = uib::AddImage(knife, Content().defaultKnife.sprite);
  DOLocalMoveY(knife->transform(), knife->transform().localPosition().y + 30.0f, 1.2f)
      .SetEase(Ease::InOutQuad)
      .SetLoops(-1, LoopType::Yoyo);

  RoundButton("Play", h, {0.5f, 0.0f}, {0.0f, 520.0f}, 300.0f, "Sprites/play",
              call(&MainMenu::OnPlayClick));
  RoundButton("Rate", h, {0.5f, 0.0f}, {-300.0f, 230.0f}, 170.0f, "Sprites/star",
              call(&MainMenu::RateGame));
  RoundButton("Settings", h, {0.5f, 0.0f}, {0.0f, 230.0f}, 170.0f, "Sprites/gear",
              call(&MainMenu::OpenSettingUI));
  RoundButton("Shop", h, {0.5f, 0.0f}, {300.0f, 230.0f}, 170.0f, "Sprites/shop",
              call(&MainMenu::OpenShopUI));
  MakeSettingsPanel(h);

  GameObject* best = uib::Label("Best", h, {0.5f, 1.0f}, {0.0f, -650.0f}, {900.0f, 80.0f},
                                "BEST " + std::to_string(GameManager::HighScore()), 56.0f,
                                Color::FromBytes(255, 255, 255, 200))
                         ->gameObject();
  (void)best;

  // The back key's "press again" message shows here too.
  MakeToast(h);

  GameObject* fader = uib::Stretch("ScreenFader", h);
  uib::AddImage(fader, "", Color::FromBytes(16, 18, 28))->SetEnabled(false);
  auto* group = fader->AddComponent<FadeGroup>();
  group->alpha = 0.0f;
  group->blocksRaycasts = false;
  auto* anim = fader->AddComponent<Animator>();
  anim->states = {{"ScreenFader_In", 0.0f}, {"ScreenFader_Out", 1.0f}};
  anim->transitions = {{"", "ScreenFader_Out", "fade_out", "", true, ScreenFader::DURATION},
                       {"", "ScreenFader_In", "fade_in", "", true, ScreenFader::DURATION}};
  fader->AddComponent<ScreenFader>();
}

}  // namespace scenes
