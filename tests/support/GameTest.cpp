/*
 * Turns object paths into live game objects and acts on them, for tests that play the whole game.
 * Find splits the path, searches the active scene and then the persistent one, and walks down the
 * children; the tap, click and label helpers start from its result and report failure on null.
 * SetUp clears the static run state and registers the scenes, which has to come before LoadScene,
 * and TearDown checks the log captured over the whole test.
 */
#include "support/GameTest.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/ui/UI.h"
#include "records/GameManager.h"
#include "scenes/GameScene.h"
#include "shell/Toast.h"

namespace testsupport {

namespace {

// Empty parts are kept: "a/" gives "a" and "", and an empty path gives one empty part. The result
// is therefore never empty, which lets Find read parts[0]. The views point into the caller's path
// and must not outlive it.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    // Standing in for the missing slash, the end of the path moves start past size() and ends the
    // loop.
    if (slash == std::string_view::npos) slash = path.size();
    parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

// An object marked for destruction is passed over even when inactive ones are asked for.
bool Usable(const engine::GameObject* go, bool includeInactive) {
  return !go->IsDestroyRequested() && (includeInactive || go->activeInHierarchy());
}

engine::GameObject* Descend(engine::GameObject* go, const std::vector<std::string_view>& parts,
                            bool includeInactive) {
  // Starts at 1 because the caller has matched parts[0] to go. Each level takes the first usable
  // child of that name and does not come back to try a sibling with the same name.
  for (size_t i = 1; go && i < parts.size(); ++i) {
    engine::GameObject* next = nullptr;
    for (engine::Transform* child : go->transform().Children()) {
      engine::GameObject* c = child->gameObject();
      if (c->name() == parts[i] && Usable(c, includeInactive)) {
        next = c;
        break;
      }
    }
    go = next;
  }
  return go;
}

// Whether `widgetObject` is `go` or one of its parents.
bool HoldsWidgetOf(const engine::GameObject* widgetObject, const engine::GameObject* go) {
  for (const engine::GameObject* g = go; g; g = g->ParentObject())
    if (g == widgetObject) return true;
  return false;
}

}  // namespace

void GameTest::SetUp() {
  // The run as a fresh process has it: no score, no stage, no run over.
  GameManager::isGameOver = false;
  GameManager::SetScore(0);
  GameManager::SetStage(0);
  scenes::RegisterScenes(eng);
}

void GameTest::TearDown() {
  // Works on a copy from which each match is struck off, so an error logged twice needs two
  // entries.
  std::vector<std::string> accepted = acceptedErrors;
  for (const engine::LogLine& line : lines.Lines()) {
    if (line.level != engine::LogLevel::Error) continue;
    auto it = std::find(accepted.begin(), accepted.end(), line.text);
    if (it != accepted.end()) {
      accepted.erase(it);
      continue;
    }
    ADD_FAILURE() << "error logged: " << line.text;
  }
}

void GameTest::LoadScene(std::string_view name) {
  eng.LoadSceneImmediate(name);
  eng.Tick();
}

engine::GameObject* GameTest::Find(std::string_view path, bool includeInactive) {
  const std::vector<std::string_view> parts = SplitPath(path);
  for (engine::Scene* scene : {&eng.ActiveScene(), &eng.PersistentScene()}) {
    for (const auto& go : scene->Objects()) {
      if (go->name() != parts[0] || !Usable(go.get(), includeInactive)) continue;
      // A failed descent does not end the search: for "Play/Icon", a first "Play" without an
      // "Icon" gives way to the next "Play".
      if (engine::GameObject* found = Descend(go.get(), parts, includeInactive)) return found;
    }
  }
  return nullptr;
}

bool GameTest::Tap(std::string_view path) {
  engine::GameObject* go = Find(path);
  auto* rect = go ? go->GetComponent<engine::UIRect>() : nullptr;
  engine::Canvas* canvas = go ? engine::Canvas::RootOf(go) : nullptr;
  if (!rect || !canvas) return false;
  // The centre goes from the rect's local space through the object's transform and the canvas to
  // screen pixels, which the pointer input takes.
  const engine::Vector2 middle = go->transform().TransformPoint(rect->rect().center());
  const engine::Vector2 pixels = canvas->WorldToScreen(middle);
  engine::UIInput& input = engine::UIInput::Get();
  input.PointerDown(pixels);
  engine::Component* widget = input.pressedWidget();
  // Settled before the release, since a handler run by it could change or destroy these objects.
  // The release follows even after a miss, so no press is left held for the next tap.
  const bool reached = widget && HoldsWidgetOf(widget->gameObject(), go);
  input.PointerUp(pixels);
  return reached;
}

bool GameTest::Click(std::string_view path) {
  engine::GameObject* go = Find(path);
  if (!go) return false;
  if (auto* button = go->GetComponent<engine::Button>()) return button->Click();
  if (auto* toggle = go->GetComponent<engine::Toggle>()) return toggle->Click();
  return false;
}

std::string GameTest::ToastText() {
  Toast* toast = Toast::instance.Get();
  // Checking isShowing keeps text left over in the label from passing for a current message.
  if (!toast || !toast->isShowing || !toast->messageTransform) return "";
  auto* label = toast->messageTransform->gameObject()->GetComponent<engine::TextLabel>();
  return label ? label->text : "";
}

std::string GameTest::LabelText(std::string_view path, bool includeInactive) {
  engine::GameObject* go = Find(path, includeInactive);
  // includeInactive applies to the path only; the label below it may be hidden in either case.
  auto* label = go ? go->GetComponentInChildren<engine::TextLabel>(true) : nullptr;
  if (!label) {
    ADD_FAILURE() << "no label at " << path;
    return "";
  }
  return label->text;
}

}  // namespace testsupport
