#include "scenes/BestScoreLabel.h"

#include <string>

#include "records/GameManager.h"
#include "scenes/UIBuilder.h"

using namespace engine;

namespace scenes {

namespace {

// Layout, in canvas reference pixels (1080 x 1920; positions from the anchor, y up).
struct Layout {
  uib::Text label{
      {uib::kTop, {0.0f, -650.0f}, {900.0f, 80.0f}}, 56.0f, Color::FromBytes(255, 255, 255, 200)};
};
constexpr Layout kLayout;

}  // namespace

TextLabel* MakeBestScoreLabel(Transform* parent) {
  return uib::Label("Best", parent, kLayout.label,
                    "BEST " + std::to_string(GameManager::HighScore()));
}

}  // namespace scenes
