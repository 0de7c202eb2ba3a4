/*
 * Lays the content's children out in pages and shows one page at a time. Buttons, wheel, drags and
 * focus keys all end in ShowPage, which clamps the page, so turning past an end stays on the same
 * page. Start hooks up the buttons and the enclosing focus scope, while Update polls the wheel and
 * the pointer.
 */
#include "economy/ShopPages.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UIFocus.h"

using namespace engine;

int ShopPages::pageCount() const {
  int cells = content ? content->transform().ChildCount() : 0;
  // Rounds up: at 12 cells a page, 25 cells give (25 + 11) / 12 = 3 pages. The minimum of 1 keeps
  // ShowPage's clamp range valid when there are no cells.
  return std::max(1, (cells + perPage() - 1) / perPage());
}

void ShopPages::ShowPage(int p) {
  _page = std::clamp(p, 0, pageCount() - 1);
  if (content) {
    int k = 0;
    for (Transform* child : content->transform().Children()) {
      GameObject* cell = child->gameObject();
      int onPage = k % perPage();
      cell->SetActive(k / perPage() == _page);
      if (auto* r = cell->GetComponent<UIRect>()) {
        // Centred on the content: 4 columns 220 apart run from x = -330 to 330, and 3 rows from y
        // = 220 down to -220.
        float x = (static_cast<float>(onPage % columns) - (columns - 1) * 0.5f) * spacing.x;
        float y = ((rows - 1) * 0.5f - static_cast<float>(onPage / columns)) * spacing.y;
        r->anchoredPosition = {x, y};
        r->ForceLayout();
      }
      ++k;
    }
  }
  Color on = Color::White(), off{1.0f, 1.0f, 1.0f, 0.35f};
  auto look = [&](Button* b, bool usable) {
    if (!b) return;
    b->interactable = usable;
    if (auto* img = b->gameObject()->GetComponent<Image>()) img->color = usable ? on : off;
  };
  look(prevBtn.Get(), _page > 0);
  look(nextBtn.Get(), _page < pageCount() - 1);
}

void ShopPages::ShowPageOf(int index) {
  ShowPage(index / perPage());
}

void ShopPages::Start() {
  Ref<ShopPages> self = this;
  if (prevBtn)
    prevBtn->AddListener([self] {
      if (self) self->PrevPage();
    });
  if (nextBtn)
    nextBtn->AddListener([self] {
      if (self) self->NextPage();
    });
  ShowPage(_page);
  // The keys turn the page at its edges, in the panel that holds the grid.
  for (GameObject* go = gameObject(); go; go = go->ParentObject()) {
    if (auto* scope = go->GetComponent<FocusScope>()) {
      scope->turnPage = [self](Component* from, int step) -> Component* {
        return self ? self->TurnPageFrom(from, step) : nullptr;
      };
      // Only the nearest enclosing scope gets the handler.
      break;
    }
  }
}

Component* ShopPages::TurnPageFrom(Component* from, int step) {
  // Only a direct child of the content counts as a cell.
  if (!from || !content || from->transform().Parent() != &content->transform()) return nullptr;
  const auto& cells = content->transform().Children();
  int count = static_cast<int>(cells.size());
  int index = 0;
  while (index < count && cells[static_cast<size_t>(index)] != &from->transform())
    ++index;
  int onPage = index % perPage();
  int column = onPage % columns, row = onPage / columns;
  bool atEdge = step > 0 ? (column == columns - 1 || index == count - 1) : column == 0;
  int page = _page + step;
  if (!atEdge || page < 0 || page >= pageCount()) return nullptr;
  // Turned first, so the target cell is already active when it is returned.
  ShowPage(page);
  // The same row on the new page, from the side the focus came in; the nearest cell there is.
  int target = page * perPage() + row * columns + (step > 0 ? 0 : columns - 1);
  // The last page may be short: with 14 cells, Right from cell 11 (row 2) aims at 20 and lands on
  // 13.
  target = std::min(target, count - 1);
  GameObject* cell = cells[static_cast<size_t>(target)]->gameObject();
  return cell->GetComponent<Button>();
}

void ShopPages::Update() {
  auto* area = content ? content->GetComponent<UIRect>() : nullptr;
  if (!area) return;
  // The wheel over the grid: down shows the next page, up the one before.
  float wheel = Input::ScrollDelta();
  if (wheel != 0.0f && area->ContainsScreenPoint(Input::scrollPosition())) {
    if (wheel < 0.0f) NextPage();
    if (wheel > 0.0f) PrevPage();
  }
  if (Input::GetPointerDown()) {
    _dragFrom = Input::pointerPosition();
    // A press outside the grid leaves this false, so its release turns nothing.
    _dragging = area->ContainsScreenPoint(_dragFrom);
  }
  if (!Input::GetPointerUp() || !_dragging) return;
  _dragging = false;
  Canvas* canvas = Canvas::RootOf(content.Get());
  float scale = canvas ? canvas->scaleFactor() : 1.0f;
  // Screen distance to canvas units: at scale 2, a drag of 240 is 120 units, just enough at the
  // default swipeDistance.
  float dx = (Input::pointerPosition().x - _dragFrom.x) / (scale > 0.0f ? scale : 1.0f);
  if (dx <= -swipeDistance) NextPage();
  if (dx >= swipeDistance) PrevPage();
}
