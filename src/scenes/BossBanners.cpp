#include "scenes/BossBanners.h"

#include "engine/ui/UI.h"
#include "scenes/UIBuilder.h"

using namespace engine;

namespace scenes {

namespace {

constexpr Color kInk = Color::FromBytes(40, 44, 62);

struct Banner {
  const char* name;
  const char* picture;
  const char* text;
  Color color;  // of the text, against the ribbon's colour
};

// Layout, in canvas reference pixels (1080 x 1920; positions from the anchor, y up). Both banners
// share the place and the text's place and size: the ribbons' art is 900 x 260 with a star at
// x 148 and 752, and the text keeps between them.
struct Layout {
  uib::Box banner{uib::kCentre, {0.0f, 450.0f}, {900.0f, 260.0f}};
  uib::Box text{uib::kCentre, {0.0f, 10.0f}, {540.0f, 120.0f}};
  float fontSize = 72.0f;
  Banner start{"BossFightStart", "Sprites/banner_boss_start", "BOSS FIGHT!", Color::White()};
  Banner end{"BossFightEnd", "Sprites/banner_boss_end", "BOSS DEFEATED!", kInk};
};
constexpr Layout kLayout;

GameObject* MakeBanner(Transform* parent, const Banner& def) {
  GameObject* banner = uib::Rect(def.name, parent, kLayout.banner);
  uib::AddImage(banner, def.picture);
  uib::Label("Text", &banner->transform(), {kLayout.text, kLayout.fontSize, def.color}, def.text);
  banner->SetActive(false);
  return banner;
}

}  // namespace

BossBanners MakeBossBanners(Transform* parent) {
  BossBanners banners;
  banners.start = MakeBanner(parent, kLayout.start);
  banners.end = MakeBanner(parent, kLayout.end);
  return banners;
}

}  // namespace scenes
