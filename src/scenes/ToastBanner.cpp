#include "scenes/ToastBanner.h"

#include "engine/tween/Animator.h"
#include "engine/ui/UI.h"
#include "scenes/UIBuilder.h"
#include "shell/Toast.h"

using namespace engine;

namespace scenes {

namespace {

// Layout, in canvas reference pixels (1080 x 1920; positions from the anchor, y up), and the fade
// times in seconds.
struct Layout {
  // Its centre at a share of the screen's height given by the scene.
  engine::Vector2 bannerSize{900.0f, 110.0f};
  // The background's width follows the message; this is its width before the first one.
  uib::Box background{uib::kCentre, {}, {600.0f, 110.0f}};
  Color backgroundColor = Color::FromBytes(20, 24, 38, 225);
  uib::Text message{{uib::kCentre, {}, {860.0f, 90.0f}}, 48.0f, Color::White()};
  float fadeInSeconds = 0.25f;
  float fadeOutSeconds = 0.35f;
};
constexpr Layout kLayout;

}  // namespace

GameObject* MakeToastBanner(Transform* parent, float heightShare) {
  GameObject* root = uib::Rect("Toast", parent, {{0.5f, heightShare}, {}, kLayout.bannerSize});
  auto* group = root->AddComponent<FadeGroup>();
  group->alpha = 0.0f;
  group->blocksRaycasts = false;
  auto* anim = root->AddComponent<Animator>();
  anim->unscaledTime = true;
  anim->states = {{"Hidden", 0.0f}, {"Shown", 1.0f}};
  anim->transitions = {{"Hidden", "Shown", "", "show", true, kLayout.fadeInSeconds},
                       {"Shown", "Hidden", "", "show", false, kLayout.fadeOutSeconds}};
  GameObject* bg = uib::Rect("Background", &root->transform(), kLayout.background);
  uib::AddImage(bg, "", kLayout.backgroundColor)->raycastTarget = false;
  GameObject* msg = uib::Label("Message", &root->transform(), kLayout.message, "")->gameObject();
  auto* toast = root->AddComponent<Toast>();
  toast->backgroundTransform = bg->GetComponent<UIRect>();
  toast->messageTransform = msg->GetComponent<UIRect>();
  return root;
}

}  // namespace scenes
