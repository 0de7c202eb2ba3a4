#include "scenes/HomeMenu.h"

#include <functional>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenCreation.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UI.h"
#include "records/GameManager.h"
#include "scenes/AchievementsPanel.h"
#include "scenes/Content.h"
#include "scenes/RecordsPanel.h"
#include "scenes/ReplaysPanel.h"
#include "scenes/UIBuilder.h"
#include "shell/SoundManager.h"
#include "wallet/Wallter_Button.h"

using namespace engine;

namespace scenes {

namespace {

// A round button with an icon in the middle.
struct RoundButton {
  const char* name;
  engine::Vector2 pos;  // from the bottom centre of the screen
  float size;           // diameter
  const char* icon;
  void (MainMenu::*onClick)();
};

// Layout, in canvas reference pixels (1080 x 1920; positions from the anchor, y up), and the
// knife's bobbing in pixels and seconds.
struct Layout {
  // The two title lines stack without touching: 275..435 and 440..590 from the top.
  uib::Text title{{uib::kTop, {0.0f, -355.0f}, {1000.0f, 160.0f}}, 170.0f, Color::White()};
  uib::Text title2{
      {uib::kTop, {0.0f, -515.0f}, {1000.0f, 150.0f}}, 150.0f, Color::FromBytes(255, 206, 84)};
  uib::Box knife{uib::kCentre, {}, {110.0f, 440.0f}};
  float knifeBobHeight = 30.0f;
  float knifeBobSeconds = 1.2f;
  const char* buttonPicture = "Sprites/button_round";
  // The icon's diameter as a share of the button's.
  float iconShare = 0.6f;
  // The small buttons stand clear of the ad banner (the bottom 150), Play clear of them.
  RoundButton buttons[4] = {
      {"Play", {0.0f, 520.0f}, 300.0f, "Sprites/play", &MainMenu::OnPlayClick},
      {"Rate", {-400.0f, 270.0f}, 170.0f, "Sprites/star", &MainMenu::RateGame},
      {"Settings", {0.0f, 270.0f}, 170.0f, "Sprites/gear", &MainMenu::OpenSettingUI},
      {"Shop", {200.0f, 270.0f}, 170.0f, "Sprites/shop", &MainMenu::OpenShopUI},
  };
  // The records' buttons: the day's challenge and the boards on either side of Play; the replays
  // and the achievements in the small row (Settings stays under Play, where the keys find it).
  // At the wide picture's own shape (600 x 180), so a steady frame copies its raster unscaled.
  uib::Box daily{uib::kBottom, {-360.0f, 520.0f}, {300.0f, 90.0f}};
  uib::Box records{uib::kBottom, {360.0f, 520.0f}, {300.0f, 90.0f}};
  const char* widePicture = "Sprites/button_wide";
  uib::Text wideText{
      {uib::kCentre, {0.0f, 4.0f}, {260.0f, 70.0f}}, 44.0f, Color::FromBytes(40, 44, 62)};
  RoundButton replays{"Replays", {-200.0f, 270.0f}, 170.0f, "Sprites/restart", nullptr};
  engine::Vector2 achievementsPos{400.0f, 270.0f};
  const char* achievementsIcon = "Sprites/trophy";
};
constexpr Layout kLayout;

// The knife's bobbing, on while the player has not asked for reduced motion.
class KnifeBob : public Component {
 public:
  float restY = 0.0f;

  void Start() override { Follow(); }
  void Follow() {
    bool still = GameManager::ReducedMotion();
    if (_following && still == _still) return;
    _following = true;
    _still = still;
    KillTweensOf(gameObject());
    Vector2 p = transform().localPosition();
    transform().SetLocalPosition({p.x, restY});
    if (still) return;
    DOLocalMoveY(transform(), restY + kLayout.knifeBobHeight, kLayout.knifeBobSeconds)
        .SetEase(Ease::InOutQuad)
        .SetLoops(-1, LoopType::Yoyo);
  }

 private:
  bool _following = false;
  bool _still = false;
};

GameObject* MakeRoundButton(Transform* parent, const RoundButton& def,
                            std::function<void()> onClick) {
  GameObject* go =
      uib::PictureButton(def.name, parent, {uib::kBottom, def.pos, {def.size, def.size}},
                         kLayout.buttonPicture, Color::White(), std::move(onClick));
  float icon = def.size * kLayout.iconShare;
  uib::AddImage(uib::Rect("Icon", &go->transform(), {uib::kCentre, {}, {icon, icon}}), def.icon)
      ->raycastTarget = false;
  return go;
}

// The panels the records' buttons open, made over the home screen after it (SetHomePanels).
Ref<GameObject> recordsPanel;
Ref<GameObject> achievementsPanel;

}  // namespace

void SetHomePanels(GameObject* records, GameObject* achievements) {
  recordsPanel = records;
  achievementsPanel = achievements;
}

void MakeHomeMenu(Transform* parent, MainMenu& menu) {
  uib::Label("Title", parent, kLayout.title, "TIMBER");
  uib::Label("Title2", parent, kLayout.title2, "STRIKE");
  GameObject* knife = uib::Rect("SelectedKnife", parent, kLayout.knife);
  menu.selectedKnifeImage = uib::AddImage(knife, Content().defaultKnife.sprite);
  knife->AddComponent<KnifeBob>()->restY = knife->transform().localPosition().y;

  Component* play = nullptr;
  for (const RoundButton& def : kLayout.buttons) {
    GameObject* button = MakeRoundButton(parent, def, uib::Call(&menu, def.onClick));
    if (!play) play = button->GetComponent<Button>();
  }
  auto click = [] {
    if (SoundManager::instance) SoundManager::instance->PlaybtnSfx();
  };
  GameObject* daily = uib::PictureButton("Daily", parent, kLayout.daily, kLayout.widePicture,
                                         Color::White(), uib::Call(&menu, &MainMenu::OnDailyClick));
  uib::Label("Text", &daily->transform(), kLayout.wideText, "DAILY");
  GameObject* records = uib::PictureButton("Records", parent, kLayout.records, kLayout.widePicture,
                                           Color::White(), [click] {
                                             click();
                                             OpenRecordsPanel(recordsPanel.Get());
                                           });
  uib::Label("Text", &records->transform(), kLayout.wideText, "RECORDS");
  MakeRoundButton(parent, kLayout.replays, [click] {
    click();
    OpenReplaysPanel();
  });
  MakeRoundButton(parent,
                  {"Achievements", kLayout.achievementsPos, kLayout.buttons[1].size,
                   kLayout.achievementsIcon, nullptr},
                  [click] {
                    click();
                    OpenAchievementsPanel(achievementsPanel.Get());
                  });
  // Keys and the gamepad start on Play; the back key stays the game's (the exit prompt). The
  // wallet button, on its own canvas over every scene, is one of the screen's controls too.
  FocusScope* screen = FocusScope::DeclareScreen(parent->gameObject(), play);
  // (Made just before by the common objects, or kept from an earlier scene: its instance field is
  // set only once it wakes.)
  GameObject* wallet =
      Wallter_Button::intance ? Wallter_Button::intance->gameObject() : GameObject::Find("Wallet");
  if (wallet) screen->alsoReach.emplace_back(wallet);
}

void FollowReducedMotion() {
  Engine::Get().ForEachObjectOfType<KnifeBob>([](KnifeBob* bob) { bob->Follow(); });
  Engine::Get().ForEachObjectOfType<Left_Button>([](Left_Button* b) { b->FollowReducedMotion(); });
}

}  // namespace scenes
