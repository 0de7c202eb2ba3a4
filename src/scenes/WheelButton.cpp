#include "scenes/WheelButton.h"

#include "engine/core/Object.h"
#include "engine/ui/UI.h"
#include "scenes/UIBuilder.h"
#include "shell/MainMenu.h"
#include "shell/SoundManager.h"

using namespace engine;

namespace scenes {

namespace {

// Layout, in canvas reference pixels (1080 x 1920; positions from the anchor, y up). Left of the
// knife on show, across from the gift, under the toast's line.
struct Layout {
  uib::Box button{uib::kLeft, {150.0f, -165.0f}, {190.0f, 190.0f}};
  // Where the button starts its glide in: beyond the left edge.
  float slideFrom = -320.0f;
  const char* wheelPicture = "Sprites/wheel";
  const char* pointerPicture = "Sprites/wheel_pointer";
  uib::Box rotary{uib::kCentre, {}, {170.0f, 170.0f}};
  uib::Box shadow{uib::kCentre, {6.0f, -8.0f}, {170.0f, 170.0f}};
  Color shadowColor = Color::FromBytes(0, 0, 0, 90);
  uib::Box pointer{uib::kCentre, {0.0f, 82.0f}, {34.0f, 51.0f}};
};
constexpr Layout kLayout;

}  // namespace

GameObject* MakeWheelButton(Transform* parent, GameObject* window) {
  uib::Box start = kLayout.button;
  start.pos.x += kLayout.slideFrom;
  GameObject* button = uib::Rect("Wheel", parent, start);
  GameObject* pos = uib::Rect("WheelPos", parent, kLayout.button);
  Transform* b = &button->transform();
  GameObject* shadow = uib::Rect("Shadow", b, kLayout.shadow);
  uib::AddImage(shadow, kLayout.wheelPicture, kLayout.shadowColor);
  GameObject* rotary = uib::Rect("Icon", b, kLayout.rotary);
  uib::AddImage(rotary, kLayout.wheelPicture);
  uib::AddImage(uib::Rect("Pointer", b, kLayout.pointer), kLayout.pointerPicture);

  Ref<GameObject> windowRef = window;
  auto* click = button->AddComponent<Button>();
  click->AddListener([windowRef] {
    if (SoundManager::instance) SoundManager::instance->PlaybtnSfx();
    if (windowRef) windowRef->SetActive(true);
  });
  auto* left = button->AddComponent<Left_Button>();
  left->_rotary = rotary;
  left->_shadow = shadow;
  left->pos = pos;
  return button;
}

}  // namespace scenes
