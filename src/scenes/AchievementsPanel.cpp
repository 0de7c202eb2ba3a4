/*
 * Builds the achievements panel once, hidden, and opens it on request. Construction reads the
 * achievements table to make one row per entry and hands the count and row labels to the
 * AchievementsUI component, which the opening call asks to show itself before the panel is made
 * active. Sizes, positions and colours come from one constant layout, so the building code holds
 * only structure. The panel must therefore be made before it can be opened, and it can be closed
 * and reopened without being rebuilt.
 */
#include "scenes/AchievementsPanel.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/UI.h"
#include "records/Achievements.h"
#include "scenes/UIBuilder.h"
#include "shell/AchievementsUI.h"
#include "shell/PanelBackKey.h"
#include "shell/SoundManager.h"

using namespace engine;

namespace scenes {

namespace {

// Defined ahead of Layout because the default values of its text styles use it.
constexpr Color kInk = Color::FromBytes(40, 44, 62);

// Layout, in canvas reference pixels (1080 x 1920; positions from the anchor, y up). Fifteen rows
// of two lines: the title over how it is earned, the day (or LOCKED) on the right.
struct Layout {
  Color dimColor = Color::FromBytes(0, 0, 0, 170);
  uib::Box box{uib::kCentre, {0.0f, 0.0f}, {980.0f, 1400.0f}};
  const char* boxPicture = "Sprites/panel";
  uib::Text title{{uib::kTop, {0.0f, -85.0f}, {800.0f, 90.0f}}, 72.0f, kInk};
  uib::Text count{{uib::kTop, {0.0f, -160.0f}, {800.0f, 50.0f}}, 36.0f, kInk};
  // Row i sits at 470 - 62 * i from the box centre, so the fifteenth is at 470 - 868 = -398. The
  // box reaches down to -700, and the close button needs part of what remains; a longer table has
  // to be checked against that space.
  float firstRowY = 470.0f;
  float rowStep = 62.0f;
  // The height stays just under rowStep, which leaves 2 pixels between rows; change the two
  // together.
  engine::Vector2 rowSize{860.0f, 60.0f};
  uib::Text rowTitle{{uib::kLeft, {290.0f, 15.0f}, {560.0f, 32.0f}}, 30.0f, kInk};
  uib::Text rowWhat{{uib::kLeft, {290.0f, -16.0f}, {560.0f, 28.0f}}, 24.0f, kInk};
  uib::Text rowState{{uib::kRight, {-125.0f, 0.0f}, {230.0f, 40.0f}}, 28.0f, kInk};
  Color earnedColor = kInk;
  Color lockedColor = Color::FromBytes(96, 98, 112);
  uib::Box close{uib::kBottom, {0.0f, 80.0f}, {460.0f, 120.0f}};
  const char* closePicture = "Sprites/button_wide";
  uib::Text closeText{{uib::kCentre, {}, {440.0f, 100.0f}}, 60.0f, kInk};
};
constexpr Layout kLayout;

}  // namespace

// Returns the panel inactive, with its rows fixed to the table as it was at this moment.
GameObject* MakeAchievementsPanel(Transform* parent) {
  GameObject* panel = uib::Stretch("AchievementsPanel", parent);
  uib::AddImage(panel, "", kLayout.dimColor);
  auto* ui = panel->AddComponent<AchievementsUI>();
  ui->earnedColor = kLayout.earnedColor;
  ui->lockedColor = kLayout.lockedColor;
  GameObject* box = uib::Rect("Box", &panel->transform(), kLayout.box);
  uib::AddImage(box, kLayout.boxPicture);
  Transform* b = &box->transform();
  uib::Label("Title", b, kLayout.title, "ACHIEVEMENTS");
  // The label starts blank, and the component keeps the handle to it, as it does for the state
  // labels of the rows.
  ui->count = uib::Label("AchievementsCount", b, kLayout.count, "");
  const auto& table = records::Achievements::Table();
  for (size_t i = 0; i < table.size(); ++i) {
    GameObject* row =
        uib::Rect(std::string("Achievement_") + table[i].id, b,
                  {uib::kCentre,
                   {0.0f, kLayout.firstRowY - kLayout.rowStep * static_cast<float>(i)},
                   kLayout.rowSize});
    Transform* r = &row->transform();
    AchievementsUI::Row labels;
    labels.title = uib::Label("Title", r, kLayout.rowTitle, table[i].title);
    labels.what = uib::Label("What", r, kLayout.rowWhat, table[i].what);
    labels.state = uib::Label("State", r, kLayout.rowState, "");
    labels.title->align = TextAlign::Left;
    labels.what->align = TextAlign::Left;
    labels.state->align = TextAlign::Right;
    // Appending inside the loop keeps ui->rows[i] matched to table[i]; skipping or reordering a
    // row here would break that match.
    ui->rows.push_back(labels);
  }
  // The click handler captures this reference and not the raw pointer, because a Ref reads as null
  // once its object is destroyed and the handler can then test it.
  Ref<GameObject> panelRef = panel;
  GameObject* close = uib::PictureButton("CloseAchievements", b, kLayout.close,
                                         kLayout.closePicture, Color::White(), [panelRef] {
                                           // The sound is optional: without a live SoundManager
                                           // the button still closes the panel.
                                           if (SoundManager::instance)
                                             SoundManager::instance->PlaybtnSfx();
                                           if (panelRef) panelRef->SetActive(false);
                                         });
  uib::Label("Text", &close->transform(), kLayout.closeText, "BACK");
  panel->AddComponent<PanelBackKey>();
  // The list only reads; the close button is the one control, and has the focus.
  FocusScope::DeclarePanel(panel, close->GetComponent<Button>(), close->GetComponent<Button>());
  // Hidden only after all children and components are in place, so the caller gets a finished
  // panel that waits for OpenAchievementsPanel.
  panel->SetActive(false);
  return panel;
}

void OpenAchievementsPanel(GameObject* panel) {
  // A null panel is ignored, so a caller without one may still call this.
  if (!panel) return;
  // Show runs while the panel is still inactive, so what it sets is in place before the panel
  // appears. It runs on every opening, not just the first.
  if (auto* ui = panel->GetComponent<AchievementsUI>()) ui->Show();
  panel->SetActive(true);
}

}  // namespace scenes
