/*
 * Finds the UI element under a pointer and turns a press and release on the same widget into a
 * click, toggle or focus. Raycast walks the enabled root canvases in drawing order and keeps the
 * topmost object that catches taps; WidgetAt then climbs from it to the control that owns it.
 * PointerDown stores that control in _pressed and the outcome in _downTaken, and PointerUp
 * consumes both, so the calls work as a pair.
 */
#include "engine/UIInput.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/GameObject.h"
#include "engine/UI.h"

namespace engine {

namespace {

struct Hit {
  GameObject* go = nullptr;
  int order = INT_MIN;
  long long sequence = -1;
};

bool CatchesTaps(const GameObject* go) {
  // An image with raycastTarget off does not end the search: a Button on the same object still
  // catches the tap.
  for (const auto& c : go->Components()) {
    if (!c->enabled() || c->IsDestroyRequested()) continue;
    if (auto* image = dynamic_cast<const Image*>(c.get())) {
      if (image->raycastTarget) return true;
    } else if (dynamic_cast<const Button*>(c.get()) || dynamic_cast<const Toggle*>(c.get()) ||
               dynamic_cast<const InputField*>(c.get())) {
      return true;
    }
  }
  return false;
}

bool IsMask(const GameObject* go) {
  for (Image* image : go->GetComponents<Image>())
    if (image->enabled() && image->mask) return true;
  return false;
}

// Checks only the object's own groups; Visit returns before descending, so a blocking ancestor has
// already cut off everything below it.
bool BlocksOwnSubtree(const GameObject* go) {
  for (FadeGroup* g : go->GetComponents<FadeGroup>())
    if (g->enabled() && !g->blocksRaycasts) return false;
  return true;
}

// Depth first in drawing order; every object visited gets the next sequence number, so a later
// one is drawn (and hit) over an earlier one.
void Visit(GameObject* go, Vector2 world, int order, std::vector<const UIRect*>& masks,
           long long& sequence, Hit& best) {
  if (!go->activeSelf() || go->IsDestroyRequested() || !BlocksOwnSubtree(go)) return;
  // The nested order replaces the inherited one for the whole subtree: a canvas at 5 under a root
  // at 0 beats siblings drawn after it.
  if (auto* nested = go->GetComponent<Canvas>(); nested && nested->enabled())
    order = nested->sortingOrder;
  ++sequence;
  const UIRect* r = go->GetComponent<UIRect>();
  if (r && !r->enabled()) r = nullptr;
  if (r && CatchesTaps(go) && r->ContainsWorldPoint(world) &&
      std::all_of(masks.begin(), masks.end(),
                  [world](const UIRect* m) { return m->ContainsWorldPoint(world); })) {
    if (order > best.order || (order == best.order && sequence > best.sequence))
      best = {go, order, sequence};
  }
  // Pushed after the object's own test, so a mask clips its descendants but not itself. The pop
  // below must match, or siblings would be clipped too.
  bool masking = r && IsMask(go);
  if (masking) masks.push_back(r);
  for (Transform* child : go->transform().Children())
    Visit(child->gameObject(), world, order, masks, sequence, best);
  if (masking) masks.pop_back();
}

Component* WidgetAt(GameObject* go) {
  for (; go; go = go->ParentObject()) {
    for (const auto& c : go->Components()) {
      if (!c->enabled() || c->IsDestroyRequested()) continue;
      if (dynamic_cast<Button*>(c.get()) || dynamic_cast<Toggle*>(c.get()) ||
          dynamic_cast<InputField*>(c.get()))
        return c.get();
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
  std::vector<Canvas*> roots;
  for (Canvas* c : Engine::Get().FindObjectsOfType<Canvas>())
    if (c->enabled() && c->IsRootCanvas()) roots.push_back(c);
  // Roots with equal order keep their found order; as the sequence counter runs on across roots,
  // the later one wins.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  Hit best;
  long long sequence = 0;
  std::vector<const UIRect*> masks;
  for (Canvas* c : roots)
    Visit(c->gameObject(), c->ScreenToWorld(pixels), c->sortingOrder, masks, sequence, best);
  return best.go;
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
  for (InputField* field : Engine::Get().FindObjectsOfType<InputField>())
    if (field->isFocused() && field != widget.Get()) field->Unfocus();
  if (Component* w = widget.Get(); w && Interactable(w)) {
    _pressed = w;
    if (auto* b = dynamic_cast<Button*>(w)) b->pressed = true;
  }
  // True for any hit, so a plain image with no widget still takes the tap.
  _downTaken = hit != nullptr;
  return _downTaken;
}

bool UIInput::PointerUp(Vector2 pixels) {
  bool taken = _downTaken;
  _downTaken = false;
  // Copied before Release, which resets _pressed; the Ref reads null if the widget was destroyed
  // since the press.
  Ref<Component> widget = _pressed;
  Release();
  Component* w = widget.Get();
  if (!w) return taken;
  GameObject* hit = Raycast(pixels);
  // Sliding off the widget before letting go cancels the click, yet the release still counts as
  // taken.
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
