#include "engine/ui/UIInput.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/PressGate.h"
#include "engine/ui/UI.h"

namespace engine {

namespace {

bool IsWidget(const Component* c) {
  return dynamic_cast<const Button*>(c) || dynamic_cast<const Toggle*>(c) ||
         dynamic_cast<const InputField*>(c);
}

bool HasWidget(const GameObject* go) {
  for (const auto& c : go->Components())
    if (c->enabled() && !c->IsDestroyRequested() && IsWidget(c.get())) return true;
  return false;
}

// Whether an enabled component T on the object passes the test, without listing them.
template <class T, class Test>
bool AnyEnabled(const GameObject* go, Test test) {
  bool any = false;
  go->ForEachComponent<T>([&any, &test](T* t) {
    if (!any && t->enabled() && test(*t)) any = true;
  });
  return any;
}

bool HasTapImage(const GameObject* go) {
  return AnyEnabled<Image>(go, [](const Image& image) { return image.raycastTarget; });
}

bool IsMask(const GameObject* go) {
  return AnyEnabled<Image>(go, [](const Image& image) { return image.mask; });
}

bool BlocksOwnSubtree(const GameObject* go) {
  return !AnyEnabled<FadeGroup>(go, [](const FadeGroup& g) { return !g.blocksRaycasts; });
}

bool IsBlockingGroup(const GameObject* go) {
  return AnyEnabled<FadeGroup>(go, [](const FadeGroup& g) { return g.blocksRaycasts; });
}

// An element under the point that may catch the tap. `keeps`: a control or a panel, which keeps
// the tap; otherwise decoration, which keeps it only over one of those.
struct Hit {
  GameObject* go = nullptr;
  int order = 0;
  long long sequence = 0;
  bool keeps = false;

  bool Above(const Hit& other) const {
    return order > other.order || (order == other.order && sequence > other.sequence);
  }
};

struct Walk {
  explicit Walk(std::vector<const UIRect*>& m) : masks(m) {}
  Vector2 world;
  std::vector<const UIRect*>& masks;  // the masks above the object visited
  long long sequence = 0;
  Hit top;         // the top-most element under the point
  Hit topKeeping;  // the top-most control or panel under the point
};

// Depth first in drawing order; every object visited gets the next sequence number, so a later
// one is drawn (and hit) over an earlier one. `inWidget`: a widget is on an ancestor. Returns
// whether the subtree holds a widget.
bool Visit(GameObject* go, int order, bool inWidget, Walk& walk) {
  if (!go->activeSelf() || go->IsDestroyRequested() || !BlocksOwnSubtree(go)) return false;
  if (auto* nested = go->GetComponent<Canvas>(); nested && nested->enabled())
    order = nested->sortingOrder;
  long long sequence = ++walk.sequence;
  const UIRect* r = go->GetComponent<UIRect>();
  if (r && !r->enabled()) r = nullptr;
  bool widget = HasWidget(go);
  bool under = r && (widget || HasTapImage(go)) && r->ContainsWorldPoint(walk.world) &&
               std::all_of(walk.masks.begin(), walk.masks.end(),
                           [&walk](const UIRect* m) { return m->ContainsWorldPoint(walk.world); });

  bool masking = r && IsMask(go);
  if (masking) walk.masks.push_back(r);
  bool holdsWidget = false;
  for (Transform* child : go->transform().Children())
    holdsWidget |= Visit(child->gameObject(), order, inWidget || widget, walk);
  if (masking) walk.masks.pop_back();

  if (under) {
    // Decided after the children: a panel is known by the controls below it.
    Hit hit{go, order, sequence, widget || inWidget || holdsWidget || IsBlockingGroup(go)};
    if (!walk.top.go || hit.Above(walk.top)) walk.top = hit;
    if (hit.keeps && (!walk.topKeeping.go || hit.Above(walk.topKeeping))) walk.topKeeping = hit;
  }
  return widget || holdsWidget;
}

Component* WidgetAt(GameObject* go) {
  for (; go; go = go->ParentObject()) {
    for (const auto& c : go->Components()) {
      if (!c->enabled() || c->IsDestroyRequested()) continue;
      if (IsWidget(c.get())) return c.get();
    }
  }
  return nullptr;
}

bool Interactable(Component* widget) {
  if (auto* b = dynamic_cast<Button*>(widget)) return b->IsInteractable();
  if (auto* t = dynamic_cast<Toggle*>(widget)) return t->IsInteractable();
  if (auto* f = dynamic_cast<InputField*>(widget)) return f->IsInteractable();
  return false;
}

}  // namespace

GameObject* UIInput::Raycast(Vector2 pixels) const {
  // The lists keep their capacity from one tap to the next.
  Canvas::RootsInDrawOrder(_roots);
  _masks.clear();
  Walk walk(_masks);
  for (Canvas* c : _roots) {
    walk.world = c->ScreenToWorld(pixels);
    Visit(c->gameObject(), c->sortingOrder, false, walk);
  }
  // Decoration on top keeps the tap only when it covers a control or a panel.
  return walk.topKeeping.go ? walk.top.go : nullptr;
}

void UIInput::Release() {
  if (auto* b = dynamic_cast<Button*>(_pressed.Get())) b->pressed = false;
  _pressed.Reset();
}

bool UIInput::PointerDown(Vector2 pixels) {
  Release();
  GameObject* hit = Raycast(pixels);
  Ref<Component> widget = hit ? WidgetAt(hit) : nullptr;
  // A tap anywhere else ends editing; its handlers may change the UI, hence the Ref.
  Engine::Get().ForEachObjectOfType<InputField>([&widget](InputField* field) {
    if (field->isFocused() && field != widget.Get()) field->Unfocus();
  });
  // A panel still coming in (PressGate) keeps the tap and does nothing with it.
  if (Component* w = widget.Get(); w && Interactable(w) && !PressGate::Refuses(w)) {
    _pressed = w;
    if (auto* b = dynamic_cast<Button*>(w)) b->pressed = true;
  }
  _downTaken = hit != nullptr;
  return _downTaken;
}

bool UIInput::PointerUp(Vector2 pixels) {
  bool taken = _downTaken;
  _downTaken = false;
  Ref<Component> widget = _pressed;
  Release();
  Component* w = widget.Get();
  if (!w || PressGate::Refuses(w)) return taken;
  GameObject* hit = Raycast(pixels);
  if (!hit || WidgetAt(hit) != w) return taken;
  if (auto* b = dynamic_cast<Button*>(w)) {
    b->Click();
  } else if (auto* t = dynamic_cast<Toggle*>(w)) {
    t->Click();
  } else if (auto* f = dynamic_cast<InputField*>(w)) {
    f->Focus();
  }
  return taken;
}

}  // namespace engine
