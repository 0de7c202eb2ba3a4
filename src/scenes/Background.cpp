#include "scenes/Background.h"

#include "engine/ui/UI.h"
#include "scenes/Content.h"
#include "scenes/SceneTunables.h"
#include "scenes/UIBuilder.h"
#include "shell/MainBG.h"

using namespace engine;

namespace scenes {

namespace {

// Layout, in canvas reference pixels (1080 x 1920; positions from the anchor, y up). The colours
// come from the content's colour table.
struct Layout {
  int sortingOrder = tunables::kOrderBackground;
  // The first colour when the content has none.
  Color fallbackColor = Color::FromBytes(52, 58, 84);
  uib::Box ringHolder{uib::kCentre, {0.0f, 220.0f}, {400.0f, 400.0f}};
  uib::Box ring{uib::kCentre, {}, {400.0f, 400.0f}};
  const char* ringPicture = "Sprites/ring";
};
constexpr Layout kLayout;

}  // namespace

GameObject* MakeBackground() {
  const GameContent& content = Content();
  GameObject* canvas = uib::CanvasRoot("Background", kLayout.sortingOrder);
  auto* bg = canvas->AddComponent<MainBG>();
  bg->_colorArray = content.background;
  GameObject* fill = uib::Stretch("mainBg", &canvas->transform());
  Color first =
      content.background.empty() ? kLayout.fallbackColor : content.background.front().colorData;
  bg->mainBg = uib::AddImage(fill, "", first);
  GameObject* holder = uib::Rect("roundScale", &canvas->transform(), kLayout.ringHolder);
  GameObject* ring = uib::Rect("round", &holder->transform(), kLayout.ring);
  bg->round = uib::AddImage(ring, kLayout.ringPicture, first);
  bg->roundScale = holder;
  return canvas;
}

}  // namespace scenes
