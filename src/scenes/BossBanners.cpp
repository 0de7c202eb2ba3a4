#include "scenes/BossBanners.h"

#include "engine/UI.h"
#include "scenes/UIBuilder.h"

using namespace engine;

namespace scenes {

namespace {

struct Banner {
  const char* name;
  const char* picture;
  const char* text;
};

// Layout, in canvas reference pixels (1080 x 1920; positions from the anchor, y up). Both banners
// share the place and the text look.
struct Layout {
  uib::Box banner{uib::kCentre, {0.0f, 450.0f}, {900.0f, 260.0f}};
  uib::Text text{{uib::kCentre, {0.0f, 10.0f}, {820.0f, 160.0f}}, 96.0f, Color::White()};
  Banner start{"BossFightStart", "Sprites/banner_boss_start", "BOSS FIGHT!"};
  Banner end{"BossFightEnd", "Sprites/banner_boss_end", "BOSS DEFEATED!"};
};
constexpr Layout kLayout;

GameObject* MakeBanner(Transform* parent, const Banner& def) {
  GameObject* banner = uib::Rect(def.name, parent, kLayout.banner);
  uib::AddImage(banner, def.picture);
  uib::Label("Text", &banner->transform(), kLayout.text, def.text);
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
