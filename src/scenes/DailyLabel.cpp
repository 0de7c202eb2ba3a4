#include "scenes/DailyLabel.h"

#include "engine/ui/UI.h"
#include "records/DailyChallenge.h"
#include "scenes/UIBuilder.h"

using namespace engine;

namespace scenes {

namespace {

// Layout, in canvas reference pixels (1080 x 1920; positions from the anchor, y up): right of the
// stage icons, where the score is on the left.
struct Layout {
  uib::Text label{
      {uib::kTopRight, {-190.0f, -292.0f}, {260.0f, 64.0f}}, 44.0f, Color::FromBytes(255, 206, 84)};
};
constexpr Layout kLayout;

}  // namespace

void MakeDailyLabel(Transform* parent) {
  if (!records::DailyChallenge::Active()) return;
  uib::Label("DailyLabel", parent, kLayout.label,
             records::DailyChallenge::NextAttemptScored() ? "DAILY" : "PRACTICE");
}

}  // namespace scenes
