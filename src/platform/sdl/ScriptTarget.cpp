/*
 * Resolves a path of names to the screen point of one object. FindTapTarget walks the active
 * scene, then the persistent one, and puts each name match through the same tests in turn: it has
 * a visible centre, the centre is on the screen, and the UI there does not give the tap to
 * something else. The first test that fails supplies the reason shown in the error. A single
 * survivor is the target; none or several give an error text. Nothing is kept between calls, so a
 * result holds only for the layout it was computed from.
 */
#include "platform/sdl/ScriptTarget.h"

#include <array>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ports/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UI.h"
#include "platform/sdl/Script.h"

namespace platform::sdl {

namespace {

using engine::GameObject;
using engine::Vector2;

// Matches that cannot be reached are listed up to this many.
constexpr size_t kListed = 8;

// `i` counts the outer names still to be found. For Sponsored break/Close on an object named Close
// it starts at 1 and drops to 0 once an ancestor named Sponsored break turns up; ancestors between
// them are skipped. An empty path matches nothing.
bool Matches(const GameObject* go, const std::vector<std::string>& path) {
  if (path.empty() || go->name() != path.back()) return false;
  // The nearest ancestor with the next name outwards: a greedy walk finds any match there is.
  size_t i = path.size() - 1;
  for (const GameObject* up = go->ParentObject(); up && i > 0; up = up->ParentObject())
    if (up->name() == path[i - 1]) --i;
  return i == 0;
}

std::string HierarchyPath(const GameObject* go) {
  std::string out = go->name();
  for (const GameObject* up = go->ParentObject(); up; up = up->ParentObject())
    out = up->name() + "/" + out;
  return out;
}

// True for the same object or when either one is above the other, so a label and its button count
// in both directions. Siblings do not.
bool Related(const GameObject* a, const GameObject* b) {
  for (const GameObject* g = a; g; g = g->ParentObject())
    if (g == b) return true;
  for (const GameObject* g = b; g; g = g->ParentObject())
    if (g == a) return true;
  return false;
}

bool PartOfControl(const GameObject* go) {
  for (; go; go = go->ParentObject())
    if (go->GetComponent<engine::Button>() || go->GetComponent<engine::Toggle>() ||
        go->GetComponent<engine::InputField>())
      return true;
  return false;
}

// The far edges are outside: on a screen 1280 wide, x = 1279.5 passes and 1280 fails.
bool OnScreen(Vector2 p) {
  return p.x >= 0.0f && p.y >= 0.0f && p.x < static_cast<float>(engine::Screen::width()) &&
         p.y < static_cast<float>(engine::Screen::height());
}

// The object's centre on the screen, or why it has none: "" when found.
std::string Centre(const GameObject* go, Vector2* pixels) {
  // `pixels` is written only on the paths that return "".
  if (!go->activeInHierarchy()) return "inactive";
  // An object without an enabled UIRect is tried as a sprite below.
  if (auto* r = go->GetComponent<engine::UIRect>(); r && r->enabled()) {
    engine::Canvas* canvas = engine::Canvas::RootOf(go);
    if (!canvas || !canvas->isActiveAndEnabled()) return "on no canvas";
    std::array<Vector2, 4> c = r->WorldCorners();
    // Corners 1 and 3 are the neighbours of corner 0, so these are two adjacent sides, and a zero
    // length in either means no area. Corner 2 is opposite, which makes the midpoint of 0 and 2
    // the centre even when the rectangle is rotated.
    bool area = Vector2::Distance(c[0], c[1]) > 0.0f && Vector2::Distance(c[0], c[3]) > 0.0f;
    if (!area || engine::FadeGroup::EffectiveAlpha(go) <= 0.0f) return "hidden";
    *pixels = canvas->WorldToScreen((c[0] + c[2]) * 0.5f);
    return "";
  }
  auto* sr = go->GetComponent<engine::SpriteRenderer>();
  if (!sr || !sr->enabled()) return "not drawn";
  engine::Camera* cam = engine::Camera::main();
  engine::Bounds b = sr->bounds();
  if (!cam || b.size.x <= 0.0f || b.size.y <= 0.0f) return "hidden";
  *pixels = cam->WorldToScreenPoint(b.center);
  return "";
}

std::string List(const std::vector<std::string>& items) {
  std::string out;
  for (size_t i = 0; i < items.size() && i < kListed; ++i)
    out += (i ? ", " : "") + items[i];
  // Ten items give the first eight, then ", and 2 more".
  if (items.size() > kListed) out += ", and " + std::to_string(items.size() - kListed) + " more";
  return out;
}

}  // namespace

TapTarget FindTapTarget(const std::vector<std::string>& path) {
  engine::Engine& e = engine::Engine::Get();
  std::vector<std::string> reached, unreached;
  TapTarget out;
  // Matches from both scenes are counted together, so one in each makes the name ambiguous.
  for (engine::Scene* scene : {&e.ActiveScene(), &e.PersistentScene()}) {
    for (const std::unique_ptr<GameObject>& o : scene->Objects()) {
      GameObject* go = o.get();
      // An object already asked to be destroyed can still be in the list; it must not count as a
      // match.
      if (go->IsDestroyRequested() || !Matches(go, path)) continue;
      Vector2 at;
      std::string why = Centre(go, &at);
      if (why.empty() && !OnScreen(at)) why = "off screen";
      if (why.empty()) {
        GameObject* hit = engine::UIInput::Get().Raycast(at);
        if (hit && !Related(go, hit))
          why = "under " + HierarchyPath(hit);
        else if (!hit && PartOfControl(go))
          why = "taps pass through it";
      }
      if (!why.empty()) {
        unreached.push_back(HierarchyPath(go) + " (" + why + ")");
        continue;
      }
      reached.push_back(HierarchyPath(go));
      // Overwritten by each later match, so it is meaningful only when `found` is set, which needs
      // exactly one.
      out.pixels = at;
    }
  }
  std::string name = "\"" + TargetText(path) + "\"";
  if (reached.size() == 1) {
    out.found = true;
    return out;
  }
  if (reached.empty()) {
    out.error = "no object " + name + " that a tap can reach";
    // The rejected matches and their reasons are reported only when nothing was reachable.
    if (!unreached.empty()) out.error += "; found " + List(unreached);
  } else {
    out.error = name + " matches " + std::to_string(reached.size()) +
                " objects a tap can reach: " + List(reached);
  }
  return out;
}

}  // namespace platform::sdl
