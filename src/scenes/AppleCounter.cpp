/*
 * Assembles the counter as a canvas, a box anchored top right, and inside the box an icon and a
 * number label. The label is handed to a GeneralFunction on the same canvas, and the canvas is
 * returned to the caller.
 */
#include "scenes/AppleCounter.h"

#include "engine/ui/UI.h"
#include "scenes/SceneTunables.h"
#include "scenes/UIBuilder.h"
#include "shell/GeneralFunction.h"

using namespace engine;

namespace scenes {

namespace {

// Layout, in canvas reference pixels (1080 x 1920; positions from the anchor, y up).
struct Layout {
  int sortingOrder = tunables::kOrderHud + 4;
  uib::Box box{uib::kTopRight, {-150.0f, -110.0f}, {260.0f, 110.0f}};
  uib::Box icon{uib::kRight, {-50.0f, 0.0f}, {90.0f, 90.0f}};
  const char* iconPicture = "Sprites/apple";
  // The count, right-aligned against the icon.
  uib::Text count{{uib::kLeft, {80.0f, 0.0f}, {160.0f, 90.0f}}, 60.0f, Color::White()};
};
constexpr Layout kLayout;

}  // namespace

GameObject* MakeAppleCounter() {
  GameObject* canvas = uib::CanvasRoot("AppleCanvas", kLayout.sortingOrder);
  GameObject* box = uib::Rect("Apples", &canvas->transform(), kLayout.box);
  GameObject* icon = uib::Rect("AppleIcon", &box->transform(), kLayout.icon);
  uib::AddImage(icon, kLayout.iconPicture);
  // "0" is only the text until GeneralFunction writes the balance. The 160 wide label and 90 wide
  // icon fill 250 of the box's 260.
  auto* text = uib::Label("AppleLabel", &box->transform(), kLayout.count, "0");
  text->align = TextAlign::Right;
  auto* gf = canvas->AddComponent<GeneralFunction>();
  gf->appleLbl = text;
  return canvas;
}

}  // namespace scenes
