/*
 * Shows the saved replays in a hidden panel, one page at a time, with buttons to watch or export
 * each. MakeReplaysPanel builds a fixed set of rows once and hands them to a ReplayList component,
 * which only changes their text and visibility. Each time the panel is enabled the list reads the
 * replay folder again and goes back to the first page. OpenReplaysPanel reaches the panel through
 * the shared ReplayList::instance, so it does nothing until a panel has been made.
 */
#include "scenes/ReplaysPanel.h"

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ports/PlayerNotice.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIFocus.h"
#include "scenes/Dialogs.h"
#include "scenes/Replays.h"
#include "scenes/UIBuilder.h"
#include "shell/PanelBackKey.h"
#include "shell/SoundManager.h"

using namespace engine;

namespace scenes {

namespace {

constexpr Color kInk = Color::FromBytes(40, 44, 62);

// Layout, in canvas reference pixels (1080 x 1920; positions from the anchor, y up).
struct Layout {
  Color dimColor = Color::FromBytes(0, 0, 0, 170);
  uib::Box box{uib::kCentre, {0.0f, 40.0f}, {980.0f, 1500.0f}};
  const char* boxPicture = "Sprites/panel";
  uib::Text title{{uib::kTop, {0.0f, -120.0f}, {800.0f, 110.0f}}, 88.0f, kInk};
  // The rows, from the top of the box down.
  float firstRowY = -280.0f;
  // Rows are 140 high, so this step leaves a gap of 20 between them.
  float rowStep = 160.0f;
  // The y here is a placeholder: MakeReplaysPanel sets it for each row.
  uib::Box row{uib::kTop, {0.0f, 0.0f}, {880.0f, 140.0f}};
  Color rowColor = Color::FromBytes(255, 255, 255, 120);
  uib::Text when{{uib::kLeft, {250.0f, 26.0f}, {460.0f, 56.0f}}, 38.0f, kInk};
  uib::Text what{{uib::kLeft, {250.0f, -30.0f}, {460.0f, 56.0f}}, 38.0f, kInk};
  uib::Box watch{uib::kRight, {-300.0f, 0.0f}, {180.0f, 110.0f}};
  uib::Box exportButton{uib::kRight, {-105.0f, 0.0f}, {190.0f, 110.0f}};
  const char* buttonPicture = "Sprites/button_wide";
  uib::Caption rowCaption{{0.0f, 4.0f}, {16.0f, 16.0f}, 36.0f, kInk};
  uib::Text empty{{uib::kTop, {0.0f, -500.0f}, {820.0f, 200.0f}}, 48.0f, kInk};
  uib::Text page{{uib::kBottom, {0.0f, 300.0f}, {300.0f, 70.0f}}, 44.0f, kInk};
  uib::Box prev{uib::kBottom, {-300.0f, 300.0f}, {220.0f, 110.0f}};
  uib::Box next{uib::kBottom, {300.0f, 300.0f}, {220.0f, 110.0f}};
  uib::Box close{uib::kBottom, {0.0f, 120.0f}, {420.0f, 140.0f}};
  uib::Caption caption{{0.0f, 4.0f}, {30.0f, 30.0f}, 52.0f, kInk};
};
constexpr Layout kLayout;

// Silent when there is no SoundManager.
void Click() {
  if (SoundManager::instance) SoundManager::instance->PlaybtnSfx();
}

// The list behind the panel: read again each time it opens.
class ReplayList : public Component {
 public:
  static inline Ref<ReplayList> instance;

  struct Row {
    Ref<GameObject> root;
    Ref<TextLabel> when;
    Ref<TextLabel> what;
  };
  // Filled in order by MakeReplaysPanel: the index here is the number that Entry, Watch and Export
  // take.
  std::vector<Row> rows;
  Ref<TextLabel> empty;
  Ref<TextLabel> pageLabel;
  Ref<GameObject> prev;
  Ref<GameObject> next;

  void Awake() override { instance = this; }
  // Clears the pointer only if it is still this list's, so that destroying an old panel does not
  // cut off a newer one.
  void OnDestroy() override {
    if (instance.Get() == this) instance = nullptr;
  }
  // This can run while the panel is still being built; Show therefore copes with no rows and with
  // labels and buttons not yet set.
  void OnEnable() override {
    _entries = ListReplays(ReplayFolder());
    _page = 0;
    Show();
  }

  // Rounds up, so a part-filled page counts. With 5 rows a page, 11 entries give (11 + 4) / 5 = 3
  // pages. No entries would give 0, which is raised to 1 so that the clamp in Turn has a valid
  // range.
  int Pages() const {
    return std::max<int>(
        1, (static_cast<int>(_entries.size()) + kReplayRowsPerPage - 1) / kReplayRowsPerPage);
  }
  // At either end the page stays as it is: Prev on the first page only clicks.
  void Turn(int by) {
    Click();
    _page = std::clamp(_page + by, 0, Pages() - 1);
    Show();
  }
  // The entry of row `i` on this page, or null.
  const ReplayEntry* Entry(int i) const {
    // With 5 rows a page, row 2 of the second page (_page is 1) is entry 7. The pointer returned
    // is into _entries, so it holds only until the list is read again.
    size_t at = static_cast<size_t>(_page * kReplayRowsPerPage + i);
    return at < _entries.size() ? &_entries[at] : nullptr;
  }
  void Watch(int i) {
    Click();
    const ReplayEntry* e = Entry(i);
    if (!e) return;
    // The list holds only the path and a summary, so the file is read here in full. It may have
    // been deleted since the panel opened, or be refused for its version or content, which the
    // listing does not check; the player is then told why.
    auto loaded = LoadReplay(e->path);
    if (auto* reason = std::get_if<std::string>(&loaded)) {
      ShowMessageDialog("REPLAYS", "This replay cannot be played: " + *reason);
      return;
    }
    WatchReplay(std::get<Replay>(std::move(loaded)));
  }
  // The replay is not checked first, so one that can no longer be played here can still be
  // exported.
  void Export(int i) {
    Click();
    if (const ReplayEntry* e = Entry(i)) PlayerNotice::Show(ExportReplay(e->path));
  }

 private:
  std::vector<ReplayEntry> _entries;
  int _page = 0;

  void Show() {
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
      const ReplayEntry* e = Entry(i);
      Row& row = rows[static_cast<size_t>(i)];
      // Rows past the last entry are hidden, not emptied; their old text stays until an entry uses
      // them again.
      if (row.root) row.root->SetActive(e != nullptr);
      if (!e) continue;
      row.when->text = e->date;
      row.what->text = "Stage " + std::to_string(e->stage) + "   Score " + std::to_string(e->score);
    }
    if (empty) empty->gameObject()->SetActive(_entries.empty());
    // With a single page there is nowhere to turn, so the page label and both buttons are hidden.
    const bool paged = Pages() > 1;
    if (pageLabel) {
      pageLabel->gameObject()->SetActive(paged);
      // _page counts from 0, the label from 1.
      pageLabel->text = std::to_string(_page + 1) + " / " + std::to_string(Pages());
    }
    if (prev) prev->SetActive(paged);
    if (next) next->SetActive(paged);
  }
};

GameObject* WideButton(const std::string& name, Transform* parent, const uib::Box& box,
                       const uib::Caption& caption, const char* text,
                       std::function<void()> onClick) {
  GameObject* b = uib::PictureButton(name, parent, box, kLayout.buttonPicture, Color::White(),
                                     std::move(onClick));
  uib::AddCaption(b, caption, text);
  return b;
}

}  // namespace

GameObject* MakeReplaysPanel(Transform* parent) {
  GameObject* panel = uib::Stretch("ReplaysPanel", parent);
  uib::AddImage(panel, "", kLayout.dimColor);
  panel->AddComponent<PanelBackKey>();
  auto* list = panel->AddComponent<ReplayList>();
  // Set here as well as in Awake, so that OpenReplaysPanel finds the list whether or not Awake has
  // run by then.
  ReplayList::instance = list;
  GameObject* box = uib::Rect("Box", &panel->transform(), kLayout.box);
  uib::AddImage(box, kLayout.boxPicture);
  Transform* b = &box->transform();
  uib::Label("Title", b, kLayout.title, "REPLAYS");
  Component* firstWatch = nullptr;
  for (int i = 0; i < kReplayRowsPerPage; ++i) {
    const std::string n = std::to_string(i + 1);
    uib::Box place = kLayout.row;
    // The third row (i = 2) is at -280 - 160 * 2 = -600.
    place.pos.y = kLayout.firstRowY - kLayout.rowStep * static_cast<float>(i);
    GameObject* row = uib::Rect("Replay" + n, b, place);
    uib::AddImage(row, "", kLayout.rowColor)->raycastTarget = false;
    Transform* r = &row->transform();
    ReplayList::Row parts;
    parts.root = row;
    parts.when = uib::Label("When", r, kLayout.when, "");
    parts.when->align = TextAlign::Left;
    parts.what = uib::Label("What", r, kLayout.what, "");
    parts.what->align = TextAlign::Left;
    parts.what->bold = false;
    // The buttons hold the row's index, not an entry, so the same button serves whatever replay
    // the current page shows there. The plain list pointer is enough because the buttons sit under
    // the panel that carries the list.
    GameObject* watch = WideButton("Watch" + n, r, kLayout.watch, kLayout.rowCaption, "WATCH",
                                   [list, i] { list->Watch(i); });
    WideButton("Export" + n, r, kLayout.exportButton, kLayout.rowCaption, "EXPORT",
               [list, i] { list->Export(i); });
    if (!firstWatch) firstWatch = watch->GetComponent<Button>();
    list->rows.push_back(parts);
  }
  list->empty =
      uib::Label("NoReplays", b, kLayout.empty, "No replays yet: every run you play is kept here.");
  list->empty->wrap = true;
  list->pageLabel = uib::Label("ReplaysPage", b, kLayout.page, "1 / 1");
  list->prev = WideButton("ReplaysPrev", b, kLayout.prev, kLayout.caption, "PREV",
                          [list] { list->Turn(-1); });
  list->next = WideButton("ReplaysNext", b, kLayout.next, kLayout.caption, "NEXT",
                          [list] { list->Turn(1); });
  GameObject* close = WideButton("CloseReplays", b, kLayout.close, kLayout.caption, "CLOSE",
                                 [panel = Ref<GameObject>(panel)] {
                                   Click();
                                   if (panel) panel->SetActive(false);
                                 });
  // Keys start on the newest replay's Watch (on Close while there is none); B closes.
  FocusScope::DeclarePanel(panel, firstWatch, close->GetComponent<Button>());
  // Hidden only once everything is built; the next opening enables the list, which then fills the
  // finished rows.
  panel->SetActive(false);
  return panel;
}

void OpenReplaysPanel() {
  if (ReplayList* list = ReplayList::instance.Get()) list->gameObject()->SetActive(true);
}

}  // namespace scenes
