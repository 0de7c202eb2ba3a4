#include "platform/adsim/SponsoredBreak.h"

#include "engine/Engine.h"

using namespace engine;

namespace adsim {

namespace {

constexpr Color kPanelColor{0.04f, 0.04f, 0.06f, 0.94f};
constexpr Color kCloseColor{1.0f, 1.0f, 1.0f, 0.15f};
constexpr Color kBannerColor{0.95f, 0.93f, 0.86f, 1.0f};
constexpr Color kBannerTextColor{0.15f, 0.15f, 0.15f, 1.0f};
constexpr float kBannerHeight = 150.0f;

UIRect* AddRect(GameObject* go, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 pos,
                Vector2 size) {
  auto* r = go->AddComponent<UIRect>();
  r->anchorMin = anchorMin;
  r->anchorMax = anchorMax;
  r->pivot = pivot;
  r->anchoredPosition = pos;
  r->sizeDelta = size;
  return r;
}

TextLabel* AddLabel(GameObject* go, const std::string& text, float fontSize, Color color) {
  auto* label = go->AddComponent<TextLabel>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  return label;
}

}  // namespace

void SponsoredBreak::Build() {
  if (_root) return;
  GameObject* root = GameObject::Create("Sponsored break overlay");
  root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  auto* rootRect = root->AddComponent<UIRect>();

  GameObject* panel = GameObject::Create("Sponsored break", &root->transform());
  AddRect(panel, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  panel->AddComponent<Image>()->color = kPanelColor;

  GameObject* title = GameObject::Create("Title", &panel->transform());
  AddRect(title, {0.5f, 0.6f}, {0.5f, 0.6f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {960.0f, 140.0f});
  _title = AddLabel(title, kTitle, 80.0f, Color::White());

  GameObject* countdown = GameObject::Create("Countdown", &panel->transform());
  AddRect(countdown, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {960.0f, 110.0f});
  _countdown = AddLabel(countdown, "", 56.0f, Color::White());

  GameObject* close = GameObject::Create("Close", &panel->transform());
  AddRect(close, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-40.0f, -60.0f}, {220.0f, 120.0f});
  close->AddComponent<Image>()->color = kCloseColor;
  _closeButton = close->AddComponent<Button>();
  _closeButton->AddListener([this] {
    if (onClose) onClose();
  });
  GameObject* closeText = GameObject::Create("Label", &close->transform());
  AddRect(closeText, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  _closeLabel = AddLabel(closeText, kPlayingCloseText, 52.0f, Color::White());

  GameObject* banner = GameObject::Create("Sponsored banner", &root->transform());
  AddRect(banner, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, kBannerHeight});
  banner->AddComponent<Image>()->color = kBannerColor;
  GameObject* bannerText = GameObject::Create("Label", &banner->transform());
  AddRect(bannerText, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  AddLabel(bannerText, "Sponsored", 44.0f, kBannerTextColor);

  panel->SetActive(false);
  banner->SetActive(false);
  rootRect->ForceLayout();
  Engine::Get().DontDestroyOnLoad(root);
  _root = root;
  _panel = panel;
  _banner = banner;
}

std::string SponsoredBreak::CountdownText(int secondsLeft) const {
  return (_rewarded ? "Reward in " : "Ends in ") + std::to_string(secondsLeft);
}

void SponsoredBreak::Open(bool rewarded, int secondsLeft, bool closable) {
  Build();
  _rewarded = rewarded;
  _title->text = kTitle;
  _countdown->text = CountdownText(secondsLeft);
  _closeLabel->text = kPlayingCloseText;
  _closeButton->interactable = closable;
  _panel->SetActive(true);
}

void SponsoredBreak::SetSecondsLeft(int secondsLeft) {
  if (_countdown) _countdown->text = CountdownText(secondsLeft);
}

void SponsoredBreak::MarkPlayed() {
  if (!_panel) return;
  _countdown->text = _rewarded ? "Reward earned" : "";
  _closeLabel->text = kPlayedCloseText;
  _closeButton->interactable = true;
}

void SponsoredBreak::Close() {
  if (_panel) _panel->SetActive(false);
}

bool SponsoredBreak::IsOpen() const {
  return _panel && _panel->activeSelf();
}

void SponsoredBreak::SetBannerVisible(bool visible) {
  if (!visible && !_banner) return;
  Build();
  _banner->SetActive(visible);
}

bool SponsoredBreak::IsBannerVisible() const {
  return _banner && _banner->activeSelf();
}

}  // namespace adsim
