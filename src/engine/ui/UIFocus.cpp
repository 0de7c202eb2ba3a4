#include "engine/ui/UIFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/PressGate.h"
#include "engine/ui/UI.h"

namespace engine {

namespace {

// The widget on the object that can take the focus, or nullptr.
Component* ControlOn(const GameObject* go) {
  if (!go->GetComponent<UIRect>() || !go->GetComponent<UIRect>()->enabled()) return nullptr;
  Component* found = nullptr;
  go->ForEachComponent<Component>([&found](Component* c) {
    if (found || !c->enabled() || c->IsDestroyRequested()) return;
    if (auto* b = dynamic_cast<Button*>(c); b && b->IsInteractable()) found = c;
    if (auto* t = dynamic_cast<Toggle*>(c); t && t->IsInteractable()) found = c;
    if (auto* f = dynamic_cast<InputField*>(c); f && f->IsInteractable()) found = c;
  });
  return found;
}

bool Walkable(const GameObject* go) {
  if (!go->activeSelf() || go->IsDestroyRequested()) return false;
  bool blocks = true;
  go->ForEachComponent<FadeGroup>([&blocks](FadeGroup* g) {
    if (g->enabled() && !g->blocksRaycasts) blocks = false;
  });
  return blocks;
}

FocusScope* ScopeOn(const GameObject* go) {
  FocusScope* s = go->GetComponent<FocusScope>();
  return s && s->enabled() && !s->IsDestroyRequested() ? s : nullptr;
}

// Whether `a` comes before `b` in a depth-first walk of the tree that holds both (an object
// before its children, siblings in order).
bool Before(const GameObject* a, const GameObject* b) {
  auto depth = [](const GameObject* g) {
    int d = 0;
    for (; g->ParentObject(); g = g->ParentObject())
      ++d;
    return d;
  };
  int da = depth(a), db = depth(b);
  const GameObject* x = a;
  const GameObject* y = b;
  for (; da > db; --da)
    x = x->ParentObject();
  for (; db > da; --db)
    y = y->ParentObject();
  if (x == y) return x == a && a != b;  // one holds the other: the holder comes first
  while (x->ParentObject() != y->ParentObject()) {
    x = x->ParentObject();
    y = y->ParentObject();
  }
  if (const GameObject* parent = x->ParentObject())
    for (Transform* child : parent->transform().Children()) {
      if (child->gameObject() == x) return true;
      if (child->gameObject() == y) return false;
    }
  return false;
}

// Where a scope is drawn, for finding the one on top: the sortingOrder it is drawn at (of the
// nearest enabled canvas at or above it), the place of its root canvas among the roots in drawing
// order, and its object, for the order within that root.
struct Place {
  FocusScope* scope = nullptr;
  int order = 0;
  size_t root = 0;
  const GameObject* go = nullptr;
};

// The place of `s`, or false when a walk of the roots would not meet it: disabled, not the first
// scope on its object, under no enabled root canvas, or on or under an object between the root
// and itself that is inactive or see-through for taps.
bool PlaceOf(FocusScope* s, const std::vector<Canvas*>& roots, Place& out) {
  const GameObject* go = s->gameObject();
  if (!s->enabled() || go->GetComponent<FocusScope>() != s) return false;
  int order = 0;
  bool ordered = false;
  int step = 0, blockedStep = -1, canvasStep = -1;
  Canvas* root = nullptr;
  for (const GameObject* g = go; g; g = g->ParentObject(), ++step) {
    if (!Walkable(g)) blockedStep = step;
    if (Canvas* c = g->GetComponent<Canvas>()) {
      root = c;
      canvasStep = step;
      if (!ordered && c->enabled()) {
        order = c->sortingOrder;
        ordered = true;
      }
    }
  }
  if (!root || (blockedStep >= 0 && blockedStep <= canvasStep)) return false;
  auto it = std::find(roots.begin(), roots.end(), root);
  if (it == roots.end()) return false;
  out = {s, order, static_cast<size_t>(it - roots.begin()), go};
  return true;
}

// Whether a scope at `p` is drawn over one at `top`.
bool Over(const Place& p, const Place& top) {
  if (p.order != top.order) return p.order > top.order;
  if (p.root != top.root) return p.root > top.root;
  return Before(top.go, p.go);
}

Vector2 Centre(const Component* c) {
  const UIRect* r = c->gameObject()->GetComponent<UIRect>();
  if (!r) return c->transform().position();
  auto corners = r->WorldCorners();
  return (corners[0] + corners[2]) * 0.5f;
}

void Press(Component* c) {
  if (auto* b = dynamic_cast<Button*>(c)) {
    b->Click();
  } else if (auto* t = dynamic_cast<Toggle*>(c)) {
    t->Click();
  } else if (auto* f = dynamic_cast<InputField*>(c)) {
    f->Focus();
  }
}

}  // namespace

FocusScope* FocusScope::DeclarePanel(GameObject* root, Component* primary, Button* back) {
  auto* scope = root->GetComponent<FocusScope>();
  if (!scope) scope = root->AddComponent<FocusScope>();
  scope->primary = primary;
  scope->backButton = back;
  return scope;
}

FocusScope* FocusScope::DeclareScreen(GameObject* root, Component* primary) {
  auto* scope = root->AddComponent<FocusScope>();
  scope->primary = primary;
  scope->screen = true;
  return scope;
}

FocusScope* FocusScope::DeclareOverPlay(GameObject* root) {
  FocusScope* scope = DeclareScreen(root, nullptr);
  scope->overPlay = true;
  return scope;
}

void UIFocus::CollectControls(GameObject* go, bool root) {
  if (!Walkable(go)) return;
  if (!root && ScopeOn(go)) return;
  if (Component* c = ControlOn(go)) _controls.push_back(c);
  for (Transform* child : go->transform().Children())
    CollectControls(child->gameObject(), false);
}

FocusScope* UIFocus::FindTop() {
  Canvas::RootsInDrawOrder(_roots);
  Place top, p;
  Engine::Get().ForEachObjectOfType<FocusScope>([&](FocusScope* s) {
    if (PlaceOf(s, _roots, p) && (!top.scope || Over(p, top))) top = p;
  });
  return top.scope;
}

void UIFocus::Track() {
  FocusScope* top = FindTop();
  FocusScope* old = _scope.Get();
  if (top == old) return;
  // A scope that is only covered keeps its focus for when it is on top again; one that went
  // away starts from its primary control next time.
  if (old) old->_lastFocused = old->gameObject()->activeInHierarchy() ? _focused : nullptr;
  _scope = top;
  _focused = top ? top->_lastFocused : nullptr;
  if (!_focused && top) _focused = top->primary;
  if (top) top->_lastFocused.Reset();
  _scopeSince = Engine::Get().unscaledTime();
  // Back to play: the keys throw again until Tab brings the ring up.
  if (top && top->overPlay) _playRing = false;
}

void UIFocus::Refresh() {
  Track();
  FocusScope* topScope = _scope.Get();
  _controls.clear();
  if (topScope) {
    CollectControls(topScope->gameObject(), true);
    for (const Ref<GameObject>& extra : topScope->alsoReach)
      if (GameObject* go = extra.Get()) CollectControls(go, true);
  }
  Component* f = _focused.Get();
  if (!f || std::find(_controls.begin(), _controls.end(), f) == _controls.end()) {
    Component* primary = topScope ? topScope->primary.Get() : nullptr;
    bool primaryOk =
        primary && std::find(_controls.begin(), _controls.end(), primary) != _controls.end();
    _focused = primaryOk ? primary : _controls.empty() ? nullptr : _controls.front();
  }
}

FocusScope* UIFocus::TopScope() {
  Refresh();
  return _scope.Get();
}

Component* UIFocus::Focused() {
  Refresh();
  return _focused.Get();
}

const std::vector<Component*>& UIFocus::Controls() {
  Refresh();
  return _controls;
}

bool UIFocus::SetFocus(Component* control) {
  Refresh();
  if (!control || std::find(_controls.begin(), _controls.end(), control) == _controls.end())
    return false;
  _focused = control;
  return true;
}

Component* UIFocus::Nearest(Component* from, Vector2 direction) const {
  Vector2 origin = Centre(from);
  Component* best = nullptr;
  float bestScore = 0.0f;
  for (Component* c : _controls) {
    if (c == from) continue;
    Vector2 v = Centre(c) - origin;
    float along = v.x * direction.x + v.y * direction.y;
    if (along <= 1e-4f) continue;
    // Straight ahead wins over nearer but far to the side.
    float side = std::fabs(v.x * direction.y - v.y * direction.x);
    float score = along + 2.0f * side;
    if (!best || score < bestScore) {
      best = c;
      bestScore = score;
    }
  }
  return best;
}

bool UIFocus::KeyDown(KeyCode key) {
  Refresh();
  FocusScope* scope = _scope.Get();
  if (!scope) return false;
  if (scope->overPlay) {
    if (key == KeyCode::Space || key == KeyCode::Start || key == KeyCode::Pause ||
        key == KeyCode::Escape)
      return false;
    if (key == KeyCode::Return && !ringVisible()) return false;
  }
  if (key == KeyCode::Escape) {
    if (Button* back = scope->backButton.Get(); back && back->IsInteractable()) {
      back->Click();  // may close or destroy the scope: nothing of it is read afterwards
      return true;
    }
    if (scope->onBack) {
      std::function<void()> onBack = scope->onBack;
      onBack();
      return true;
    }
    return !scope->screen;
  }
  Component* focused = _focused.Get();
  // A gamepad's Start presses like Enter on a menu.
  if (key == KeyCode::Space || key == KeyCode::Return || key == KeyCode::Start) {
    _ring = true;
    if (focused && Engine::Get().unscaledTime() - _scopeSince >= kSettleSeconds &&
        !PressGate::Refuses(focused))
      Press(focused);
    return true;
  }
  Vector2 direction;
  switch (key) {
    case KeyCode::Up:
      direction = {0.0f, 1.0f};
      break;
    case KeyCode::Down:
      direction = {0.0f, -1.0f};
      break;
    case KeyCode::Left:
      direction = {-1.0f, 0.0f};
      break;
    case KeyCode::Right:
      direction = {1.0f, 0.0f};
      break;
    case KeyCode::Tab:
    case KeyCode::ShiftTab:
      break;
    default:
      return false;
  }
  // The first key after the pointer only shows where the focus is.
  if (!ringVisible() || !focused) {
    _ring = true;
    _playRing = true;
    if (auto* field = dynamic_cast<InputField*>(focused)) field->Focus();
    return true;
  }
  Component* next = nullptr;
  if (scope->turnPage && (key == KeyCode::Left || key == KeyCode::Right)) {
    std::function<Component*(Component*, int)> turn = scope->turnPage;
    if (Component* onNewPage = turn(focused, key == KeyCode::Right ? 1 : -1)) {
      _focused = onNewPage;
      return true;
    }
  }
  if (key == KeyCode::Tab || key == KeyCode::ShiftTab) {
    auto it = std::find(_controls.begin(), _controls.end(), focused);
    auto n = static_cast<long>(_controls.size());
    long i = it - _controls.begin();
    i = key == KeyCode::Tab ? (i + 1) % n : (i + n - 1) % n;
    next = _controls[static_cast<size_t>(i)];
  } else {
    next = Nearest(focused, direction);
  }
  if (next) {
    _focused = next;
    // A field the keys reach takes letters at once.
    if (auto* field = dynamic_cast<InputField*>(next)) field->Focus();
  }
  return true;
}

}  // namespace engine
