// The pages of a shop's grid: the cells (the children of `content`, in knife order) are laid out
// `columns` wide and `rows` high, one page at a time. The page buttons turn the page, and so do
// the mouse wheel over the grid (down: the next page) and a horizontal drag across it (a swipe
// left shows the next page). Left and Right from a cell at a page's side edge turn the page too
// (the panel's FocusScope::turnPage), the focus going to the same row's cell on the new page.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

class ShopPages : public engine::Component {
 public:
  // Set up with the scene. Spacing and the first cell's place are canvas units from the
  // content's centre; the first cell of a page is the top-left one.
  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::Button> prevBtn;
  engine::Ref<engine::Button> nextBtn;
  int columns = 4;
  int rows = 3;
  engine::Vector2 spacing{220.0f, 220.0f};
  // A drag at least this long (canvas units) turns the page.
  float swipeDistance = 120.0f;

  int perPage() const { return columns * rows; }
  int pageCount() const;
  int page() const { return _page; }
  // Shows page `p` (clamped to the pages there are) and greys the buttons at the ends.
  void ShowPage(int p);
  // Shows the page that holds cell `index`.
  void ShowPageOf(int index);
  void NextPage() { ShowPage(_page + 1); }
  void PrevPage() { ShowPage(_page - 1); }

  // The cell the focus goes to after Left (-1) or Right (+1) from `from` turned the page, or
  // nullptr when `from` is no cell at that edge of its page or there is no page that way.
  engine::Component* TurnPageFrom(engine::Component* from, int step);

  void Start() override;
  void Update() override;

 private:
  int _page = 0;
  bool _dragging = false;
  engine::Vector2 _dragFrom;
};
