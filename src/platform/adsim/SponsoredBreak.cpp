/*
 * Builds one hidden tree of UI objects on first need and afterwards only changes its texts, button
 * states and visibility. A break runs through Open, SetSecondsLeft and MarkPlayed to Close, while
 * the banner strip is switched on and off independently. Clicks are only passed on through onClose
 * and onBannerClick; whoever sets those decides what happens next.
 */
#include "platform/adsim/SponsoredBreak.h"

#include "engine/core/Engine.h"

using namespace engine;

namespace adsim {

namespace {

// Layout in canvas reference pixels (1080 x 1920; positions from the anchor, y up). Every colour
// is opaque: the break hides the game and the banner completely.
constexpr Color kPanelColor = Color::FromBytes(12, 12, 18);
constexpr Color kTextColor = Color::White();
constexpr Color kHintColor = Color::FromBytes(200, 204, 216);
constexpr Color kCloseFrameColor = Color::FromBytes(205, 209, 222);
constexpr Color kCloseFaceColor = Color::FromBytes(40, 42, 54);
constexpr Color kBannerColor = Color::FromBytes(242, 237, 219);
constexpr Color kBannerTextColor = Color::FromBytes(38, 38, 38);

constexpr float kBannerHeight = 150.0f;
constexpr Vector2 kCloseSize{270.0f, 110.0f};
constexpr Vector2 kCloseMargin{40.0f, 60.0f};  // from the top-right corner
constexpr float kCloseFrame = 5.0f;            // the frame's width around the face
constexpr float kCrossSize = 56.0f;            // the cross's square, at the button's left
constexpr float kCrossBar = 10.0f;             // the thickness of each bar
constexpr float kCrossLeft = 30.0f;            // the cross's left edge from the button's

// The size is added to the span between the anchors: with equal anchors it is the full size, with
// stretched anchors it is the difference from the parent's size, so zero fills the parent.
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

Image* AddImage(GameObject* go, Color color) {
  auto* image = go->AddComponent<Image>();
  image->color = color;
  return image;
}

}  // namespace

void SponsoredBreak::Build() {
  // Open and SetBannerVisible both come through here, so whichever is called first makes the
  // banner and the panel together, and later calls return at once.
  if (_root) return;
  GameObject* root = GameObject::Create("Sponsored break overlay");
  root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  auto* rootRect = root->AddComponent<UIRect>();
  // The banner first: the panel, a later sibling, is drawn over it and takes taps before it.
  BuildBanner(root);
  BuildPanel(root);
  rootRect->ForceLayout();
  Engine::Get().DontDestroyOnLoad(root);
  _root = root;
}

void SponsoredBreak::BuildBanner(GameObject* root) {
  GameObject* banner = GameObject::Create("Sponsored banner", &root->transform());
  // Anchored along the whole bottom edge with its pivot at the bottom: as wide as the canvas and
  // 150 high, growing upwards.
  AddRect(banner, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, kBannerHeight});
  AddImage(banner, kBannerColor);
  _bannerButton = banner->AddComponent<Button>();
  // The callback is looked up at the time of the click, so onBannerClick may be set or replaced
  // after the objects are built. An empty one makes the tap do nothing, but the strip still takes
  // it.
  _bannerButton->AddListener([this] {
    if (onBannerClick) onBannerClick();
  });
  GameObject* text = GameObject::Create("Label", &banner->transform());
  AddRect(text, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  AddLabel(text, "Sponsored", 44.0f, kBannerTextColor);
  // Starts hidden, because Open also builds the banner and must not make it appear.
  banner->SetActive(false);
  _banner = banner;
}

void SponsoredBreak::BuildPanel(GameObject* root) {
  GameObject* panel = GameObject::Create("Sponsored break", &root->transform());
  AddRect(panel, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  AddImage(panel, kPanelColor);
  _panelButton = panel->AddComponent<Button>();
  // Runs the same callback as the close button. Open and MarkPlayed switch this button off and on,
  // so the listener itself needs no check of whether the video has played.
  _panelButton->AddListener([this] {
    if (onClose) onClose();
  });

  GameObject* title = GameObject::Create("Title", &panel->transform());
  // Anchored at 0.6 of the height: on a canvas 1920 high the title is centred at 1152, above the
  // countdown at 960 and the hint at 830.
  AddRect(title, {0.5f, 0.6f}, {0.5f, 0.6f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {960.0f, 140.0f});
  _title = AddLabel(title, kTitle, 80.0f, kTextColor);

  GameObject* countdown = GameObject::Create("Countdown", &panel->transform());
  AddRect(countdown, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {960.0f, 110.0f});
  // Left empty because Open writes the text before the panel is shown.
  _countdown = AddLabel(countdown, "", 56.0f, kTextColor);

  GameObject* hint = GameObject::Create("Hint", &panel->transform());
  AddRect(hint, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -130.0f}, {960.0f, 90.0f});
  _hint = AddLabel(hint, kPlayedHint, 44.0f, kHintColor);

  BuildCloseButton(panel);
  panel->SetActive(false);
  _panel = panel;
}

void SponsoredBreak::BuildCloseButton(GameObject* panel) {
  GameObject* close = GameObject::Create("Close", &panel->transform());
  // Anchor and pivot are both the top-right corner, so the negative margins move the button
  // inwards: its right edge is 40 from the side and its top edge 60 from the top.
  AddRect(close, {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-kCloseMargin.x, -kCloseMargin.y},
          kCloseSize);
  AddImage(close, kCloseFrameColor);
  _closeButton = close->AddComponent<Button>();
  // The click does not hide the panel itself; that takes a call to Close.
  _closeButton->AddListener([this] {
    if (onClose) onClose();
  });
  Transform* c = &close->transform();

  GameObject* face = GameObject::Create("Face", c);
  // Shrinks the face by the frame's width on both sides: 270 x 110 becomes 260 x 100, and the 5
  // pixels left around it show the button's own colour as the frame.
  AddRect(face, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f},
          {-2.0f * kCloseFrame, -2.0f * kCloseFrame});
  AddImage(face, kCloseFaceColor);

  // The cross: two bars turned a quarter-turn apart, drawn as shapes so no font has to have it.
  GameObject* cross = GameObject::Create("Cross", c);
  AddRect(cross, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {kCrossLeft, 0.0f},
          {kCrossSize, kCrossSize});
  for (float degrees : {45.0f, -45.0f}) {
    GameObject* bar = GameObject::Create("Bar", &cross->transform());
    AddRect(bar, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
            {kCrossSize * 1.3f, kCrossBar});
    bar->transform().SetLocalRotation(degrees);
    AddImage(bar, kTextColor);
  }

  // The word fills the rest, right of the cross.
  const float wordLeft = kCrossLeft + kCrossSize;
  GameObject* label = GameObject::Create("Label", c);
  // wordLeft is 30 + 56 = 86. The label is made 86 narrower than the button, 184 wide, and its
  // centre is moved right by 43, so it runs from 86 to the right edge at 270.
  AddRect(label, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {wordLeft * 0.5f, 0.0f},
          {-wordLeft, 0.0f});
  _closeLabel = AddLabel(label, kCloseText, 44.0f, kTextColor);
}

std::string SponsoredBreak::CountdownText(int secondsLeft) const {
  return (_rewarded ? "Reward in " : "Ends in ") + std::to_string(secondsLeft);
}

void SponsoredBreak::Open(bool rewarded, int secondsLeft, bool closable) {
  Build();
  // Set before CountdownText is called, which picks its wording from it; SetSecondsLeft and
  // MarkPlayed use it later too.
  _rewarded = rewarded;
  _title->text = kTitle;
  _countdown->text = CountdownText(secondsLeft);
  // Undoes what MarkPlayed did for the previous break, since the same objects are used again.
  _hint->SetVisible(false);
  _closeLabel->text = rewarded ? kSkipText : kCloseText;
  _closeButton->interactable = closable;
  // A break that cannot be closed yet shows no button at all, rather than a disabled one.
  _closeButton->gameObject()->SetActive(closable);
  // Until the video has played the panel keeps taps and does nothing with them.
  _panelButton->interactable = false;
  _panel->SetActive(true);
}

void SponsoredBreak::SetSecondsLeft(int secondsLeft) {
  // Does nothing before the first build, when there is no label to write to.
  if (_countdown) _countdown->text = CountdownText(secondsLeft);
}

void SponsoredBreak::MarkPlayed() {
  // Checks that the panel exists, not that it is showing; Open resets all that is changed here.
  if (!_panel) return;
  _countdown->text = _rewarded ? "Reward earned" : "";
  _hint->SetVisible(true);
  _closeLabel->text = kCloseText;
  _closeButton->interactable = true;
  _closeButton->gameObject()->SetActive(true);
  _panelButton->interactable = true;
}

void SponsoredBreak::Close() {
  // Only hides the panel, so the next Open finds the objects ready.
  if (_panel) _panel->SetActive(false);
}

bool SponsoredBreak::IsOpen() const {
  return _panel && _panel->activeSelf();
}

void SponsoredBreak::SetBannerVisible(bool visible) {
  // Hiding a banner that was never made needs no objects, so none are built for it.
  if (!visible && !_banner) return;
  Build();
  _banner->SetActive(visible);
}

bool SponsoredBreak::IsBannerVisible() const {
  return _banner && _banner->activeSelf();
}

}  // namespace adsim
