/*
 * Builds the records window once, hidden, with its labels empty, and hands those labels to the
 * RecordsUI component on the same panel. A tab press passes that tab's page to RecordsUI::Show,
 * and RecordsTabs reads the current page back on each Update to colour the tabs. OpenRecordsPanel
 * is the way in: it chooses the Runs page, then activates the panel. Closing only deactivates it,
 * so the same objects serve the next opening.
 */
#include "scenes/RecordsPanel.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/UI.h"
#include "scenes/Content.h"
#include "scenes/UIBuilder.h"
#include "shell/PanelBackKey.h"
#include "shell/RecordsUI.h"
#include "shell/SoundManager.h"

using namespace engine;

namespace scenes {

namespace {

constexpr Color kInk = Color::FromBytes(40, 44, 62);

// Layout, in canvas reference pixels (1080 x 1920; positions from the anchor, y up).
struct Layout {
  Color dimColor = Color::FromBytes(0, 0, 0, 170);
  uib::Box box{uib::kCentre, {0.0f, 0.0f}, {980.0f, 1400.0f}};
  const char* boxPicture = "Sprites/panel";
  uib::Text title{{uib::kTop, {0.0f, -110.0f}, {800.0f, 110.0f}}, 88.0f, kInk};
  // The three page tabs, from the box's centre.
  float tabY = 475.0f;
  // Leaves 20 between tabs 270 wide. The outer ones end 425 from the centre, inside the box's
  // half-width of 490.
  float tabStep = 290.0f;
  engine::Vector2 tabSize{270.0f, 100.0f};
  Color tabColor = Color::FromBytes(46, 52, 84);
  Color tabActiveColor = Color::FromBytes(176, 62, 20);
  uib::Text tabText{{uib::kCentre, {}, {250.0f, 80.0f}}, 44.0f, Color::White()};
  uib::Text note{{uib::kCentre, {0.0f, 360.0f}, {880.0f, 56.0f}}, 38.0f, kInk};
  // The column heads, then the rows, each with four columns, from the box's centre.
  float headY = 300.0f;
  float firstRowY = 240.0f;
  // Leaves 4 between rows 54 high. The close button's top edge is 520 below the box's centre, so
  // 13 rows fit above it: the thirteenth ends at 240 - 12 x 58 - 27 = -483.
  float rowStep = 58.0f;
  engine::Vector2 rowSize{860.0f, 54.0f};
  // The outer columns are placed from the row's ends and the inner two from its centre. In a row
  // 860 wide they span -425 to -135, -130 to -20, -15 to 165 and 170 to 430, so widening one means
  // moving its neighbour.
  uib::Text columns[4] = {
      {{uib::kLeft, {150.0f, 0.0f}, {290.0f, 52.0f}}, 32.0f, kInk},    // place and score / name
      {{uib::kCentre, {-75.0f, 0.0f}, {110.0f, 52.0f}}, 32.0f, kInk},  // stage
      {{uib::kCentre, {75.0f, 0.0f}, {180.0f, 52.0f}}, 30.0f, kInk},   // day
      {{uib::kRight, {-130.0f, 0.0f}, {260.0f, 52.0f}}, 30.0f, kInk},  // knife / value
  };
  TextAlign columnAlign[4] = {TextAlign::Left, TextAlign::Center, TextAlign::Center,
                              TextAlign::Right};
  uib::Box close{uib::kBottom, {0.0f, 110.0f}, {500.0f, 140.0f}};
  const char* closePicture = "Sprites/button_wide";
  uib::Text closeText{{uib::kCentre, {}, {440.0f, 100.0f}}, 60.0f, kInk};
};
constexpr Layout kLayout;

struct Tab {
  const char* name;
  const char* text;
  RecordsUI::Page page;
};
// Left to right on the screen. RecordsTabs matches its images to these entries by index.
constexpr Tab kTabs[] = {
    {"RecordsRuns", "RUNS", RecordsUI::Page::Runs},
    {"RecordsDaily", "DAILY", RecordsUI::Page::Daily},
    {"RecordsStats", "STATS", RecordsUI::Page::Stats},
};

// The tabs show which page is up.
class RecordsTabs : public Component {
 public:
  std::vector<Ref<Image>> tabs;
  // Polling the page means that a Show from OpenRecordsPanel recolours the tabs just as a press
  // does.
  void Update() override {
    auto* ui = gameObject()->GetComponent<RecordsUI>();
    if (!ui) return;
    for (size_t i = 0; i < tabs.size(); ++i)
      if (Image* img = tabs[i].Get())
        img->color = kTabs[i].page == ui->page() ? kLayout.tabActiveColor : kLayout.tabColor;
  }
};

// Index 0 is the default knife and the shop's knives follow from 1, the order ShopKnifeList uses.
// With five shop knives, 5 gives shopKnives[4], while 6 or a negative index gives "?".
std::string KnifeName(int index) {
  const GameContent& c = Content();
  if (index == 0) return c.defaultKnife.name;
  if (index > 0 && static_cast<size_t>(index) <= c.shopKnives.size())
    return c.shopKnives[static_cast<size_t>(index - 1)].name;
  return "?";
}

}  // namespace

GameObject* MakeRecordsPanel(Transform* parent) {
  GameObject* panel = uib::Stretch("RecordsPanel", parent);
  uib::AddImage(panel, "", kLayout.dimColor);
  auto* ui = panel->AddComponent<RecordsUI>();
  ui->knifeName = KnifeName;
  // Added in content order, so a boss has the same index here as in the content data.
  for (const BossDef& boss : Content().bosses)
    ui->bossNames.push_back(boss.name);
  auto* tabs = panel->AddComponent<RecordsTabs>();
  GameObject* box = uib::Rect("Box", &panel->transform(), kLayout.box);
  uib::AddImage(box, kLayout.boxPicture);
  Transform* b = &box->transform();
  uib::Label("Title", b, kLayout.title, "RECORDS");
  Ref<RecordsUI> self = ui;
  Button* first = nullptr;
  for (size_t i = 0; i < std::size(kTabs); ++i) {
    const Tab& tab = kTabs[i];
    // Tabs 0, 1 and 2 land at -290, 0 and 290. The 1 subtracted is the middle index of three tabs,
    // so another tab count needs another offset.
    float x = kLayout.tabStep * (static_cast<float>(i) - 1.0f);
    RecordsUI::Page page = tab.page;
    GameObject* button =
        uib::PictureButton(tab.name, b, {uib::kCentre, {x, kLayout.tabY}, kLayout.tabSize}, "",
                           kLayout.tabColor, [self, page] {
                             if (SoundManager::instance) SoundManager::instance->PlaybtnSfx();
                             if (self) self->Show(page);
                           });
    uib::Label("Text", &button->transform(), kLayout.tabText, tab.text);
    tabs->tabs.emplace_back(button->GetComponent<Image>());
    // Keeps the leftmost tab, Runs, as the place where key focus starts.
    if (!first) first = button->GetComponent<Button>();
  }
  ui->note = uib::Label("RecordsNote", b, kLayout.note, "");
  auto makeRow = [&](const std::string& name, float y) {
    GameObject* row = uib::Rect(name, b, {uib::kCentre, {0.0f, y}, kLayout.rowSize});
    std::array<Ref<TextLabel>, RecordsUI::kColumns> labels;
    // The column number also indexes the layout's two arrays of four, so kColumns must not exceed
    // 4.
    for (size_t c = 0; c < RecordsUI::kColumns; ++c) {
      TextLabel* label =
          uib::Label("Column" + std::to_string(c), &row->transform(), kLayout.columns[c], "");
      label->align = kLayout.columnAlign[c];
      labels[c] = label;
    }
    return labels;
  };
  ui->head = makeRow("RecordsHead", kLayout.headY);
  for (size_t r = 0; r < RecordsUI::kRows; ++r)
    ui->rows.push_back(makeRow("RecordsRow" + std::to_string(r),
                               kLayout.firstRowY - kLayout.rowStep * static_cast<float>(r)));
  Ref<GameObject> panelRef = panel;
  GameObject* close = uib::PictureButton("CloseRecords", b, kLayout.close, kLayout.closePicture,
                                         Color::White(), [panelRef] {
                                           if (SoundManager::instance)
                                             SoundManager::instance->PlaybtnSfx();
                                           if (panelRef) panelRef->SetActive(false);
                                         });
  uib::Label("Text", &close->transform(), kLayout.closeText, "BACK");
  panel->AddComponent<PanelBackKey>();
  // Close is also the back key's button, so leaving by key takes the same path as a press.
  FocusScope::DeclarePanel(panel, first, close->GetComponent<Button>());
  panel->SetActive(false);
  return panel;
}

void OpenRecordsPanel(GameObject* panel) {
  if (!panel) return;
  // Without this the panel would reopen on the page last viewed. It runs before activation, so
  // Show must work on a hidden panel.
  if (auto* ui = panel->GetComponent<RecordsUI>()) ui->Show(RecordsUI::Page::Runs);
  panel->SetActive(true);
}

}  // namespace scenes
