#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
// Waits compare clocks that add up float steps; this keeps a 0.1 s wait at exactly 6 frames.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

struct Engine::Invocation {
  Ref<Component> host;
  const Component* hostRaw;
  std::string name;
  double due;
  float rate;  // < 0: once
  std::function<void()> fn;
  bool cancelled = false;
};

struct Engine::DelayedDestroy {
  Ref<Object> target;
  double due;
};

struct Engine::Hook {
  int id;
  FramePhase phase;
  std::function<void()> fn;
};

Engine::Engine()
    : _active(std::make_unique<Scene>("", -1)),
      _persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      _tweens(std::make_unique<TweenManager>()) {
  assert(!g_current && "only one engine at a time");
  g_current = this;
}

Engine::~Engine() {
  // Objects go through their lifecycle (OnDisable, OnDestroy) while the engine is still current.
  for (Scene* s : {_active.get(), _persistent.get()})
    DestroyScene(*s);
  _tasks.clear();
  _invokes.clear();
  _graveyard.clear();
  _tweens.reset();
  // A module's destructor that asks for another finds only those still here.
  while (!_modules.empty()) {
    _moduleBySlot.clear();
    _modules.pop_back();
  }
  _active.reset();
  _persistent.reset();
  g_current = nullptr;
}

Engine& Engine::Get() {
  assert(g_current && "no engine is running");
  return *g_current;
}

Engine* Engine::Current() {
  return g_current;
}

void Engine::Tick() {
  _inFrame = true;
  _deltaTime = kFixedStep * _timeScale;
  _time += _deltaTime;
  _unscaledTime += kFixedStep;

  RunHooks(FramePhase::Input);
  Input::RouteKeysToUI();
  RunStarts();
  RunHooks(FramePhase::Controls);
  RunHooks(FramePhase::Physics);
  RunUpdates();
  RunInvokes();
  RunTasks(false);
  _tweens->Update(_deltaTime, kFixedStep);
  RunHooks(FramePhase::Tweens);
  RunHooks(FramePhase::Render);
  RunTasks(true);
  RunHooks(FramePhase::EndOfFrame);
  Cleanup();
  Input::EndFrame();
  ++_frameCount;
  _inFrame = false;
}

void Engine::RunSeconds(double seconds) {
  int frames = static_cast<int>(std::ceil(seconds / kFixedStep - kTimeEpsilon));
  RunFrames(frames);
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
  _builders.emplace_back(std::move(name), std::move(builder));
}

bool Engine::HasScene(std::string_view name) const {
  return std::any_of(_builders.begin(), _builders.end(),
                     [&](const auto& b) { return b.first == name; });
}

void Engine::LoadScene(std::string_view name) {
  for (size_t i = 0; i < _builders.size(); ++i) {
    if (_builders[i].first == name) {
      _pendingLoad = static_cast<int>(i);
      return;
    }
  }
  Log::Error("Cannot load scene \"" + std::string(name) +
             "\": no scene of that name; staying in \"" + _active->name() + "\"");
}

void Engine::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= SceneCount()) {
    Log::Error("Cannot load scene with build index " + std::to_string(buildIndex) +
               ": no such scene; staying in \"" + _active->name() + "\"");
    return;
  }
  _pendingLoad = buildIndex;
}

void Engine::LoadSceneImmediate(std::string_view name) {
  LoadScene(name);
  if (_pendingLoad >= 0) {
    int index = _pendingLoad;
    _pendingLoad = -1;
    DoLoad(index);
  }
  _graveyard.clear();
}

Scene& Engine::ActiveScene() {
  return *_active;
}

void Engine::DoLoad(int buildIndex) {
  DestroyScene(*_active);
  auto& [name, builder] = _builders[static_cast<size_t>(buildIndex)];
  _active = std::make_unique<Scene>(name, buildIndex);
  BeginConstruction();
  builder(*_active);
  EndConstruction();
  auto handlers = _sceneLoaded;
  for (auto& [id, h] : handlers)
    h(*_active);
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  if (obj->transform().Parent()) {
    Log::Warning("DontDestroyOnLoad works on root objects; keeping the root of \"" + obj->name() +
                 "\" instead");
    obj = obj->transform().Root()->gameObject();
  }
  Scene::MoveTree(obj, _persistent.get());
}

int Engine::AddSceneLoaded(std::function<void(Scene&)> handler) {
  int id = _nextHandlerId++;
  _sceneLoaded.emplace_back(id, std::move(handler));
  return id;
}

void Engine::RemoveSceneLoaded(int id) {
  std::erase_if(_sceneLoaded, [id](const auto& p) { return p.first == id; });
}

Scene& Engine::SceneForNewObject(GameObject* parent) {
  return parent ? *parent->scene() : *_active;
}

// ---------------------------------------------------------------- tasks

TaskHandle Engine::StartTask(Component* host, Task task) {
  auto state = task.Release();
  if (!state) return {};
  if (!host || !host->gameObject() || !host->gameObject()->activeInHierarchy()) {
    Log::Warning("A task cannot start on an inactive or missing host");
    return {};
  }
  state->host = host;
  _tasks.push_back(state);
  ResumeTask(state);
  return TaskHandle(state);
}

void Engine::ResumeTask(const std::shared_ptr<detail::TaskState>& t) {
  t->wait = detail::WaitKind::None;
  t->running = true;
  t->coroutine.resume();
  t->running = false;
  if (t->done || t->stopRequested) t->Destroy();
}

void Engine::StopTask(const TaskHandle& handle) {
  auto t = handle.Lock();
  if (!t || t->done) return;
  if (t->running) {
    t->stopRequested = true;
  } else {
    t->Destroy();
  }
}

void Engine::StopTasksOf(Component* host) {
  for (auto& t : _tasks) {
    if (t->host != host || t->done) continue;
    if (t->running) {
      t->stopRequested = true;
    } else {
      t->Destroy();
    }
  }
}

void Engine::RunTasks(bool endOfFrame) {
  // Snapshot: a resumed task may start others; those wait for their own turn. The list is kept
  // from frame to frame (a task cannot run the task phase itself).
  auto& due = _dueTasks;
  due.clear();
  for (auto& t : _tasks) {
    if (t->done || t->stopRequested || t->running) continue;
    bool ready = false;
    if (endOfFrame) {
      ready = t->wait == detail::WaitKind::EndOfFrame;
    } else if (t->suspendFrame < _frameCount) {
      switch (t->wait) {
        case detail::WaitKind::NextFrame:
          ready = true;
          break;
        case detail::WaitKind::GameTime:
          ready = _time >= t->until - kTimeEpsilon;
          break;
        case detail::WaitKind::RealTime:
          ready = _unscaledTime >= t->until - kTimeEpsilon;
          break;
        case detail::WaitKind::Until:
          ready = !t->predicate || t->predicate();
          break;
        default:
          break;
      }
    }
    if (ready) due.emplace_back(t, t->serial);
  }
  for (auto& [t, serial] : due) {
    if (t->done || t->stopRequested || t->serial != serial) continue;
    ResumeTask(t);
  }
  due.clear();
  std::erase_if(_tasks, [](const auto& t) { return t->done; });
}

// ---------------------------------------------------------------- delayed calls

void Engine::AddInvoke(Component* host, std::string name, float delay, float rate,
                       std::function<void()> fn) {
  auto inv = std::make_unique<Invocation>();
  inv->host = host;
  inv->hostRaw = host;
  inv->name = std::move(name);
  inv->due = _time + std::max(0.0f, delay);
  inv->rate = rate;
  inv->fn = std::move(fn);
  _invokes.push_back(std::move(inv));
}

void Engine::CancelInvokes(const Component* host, std::string_view name, bool all) {
  for (auto& inv : _invokes)
    if (inv->hostRaw == host && (all || inv->name == name)) inv->cancelled = true;
}

bool Engine::HasInvoke(const Component* host, std::string_view name, bool any) const {
  for (auto& inv : _invokes)
    if (!inv->cancelled && inv->hostRaw == host && inv->host && (any || inv->name == name))
      return true;
  return false;
}

void Engine::RunInvokes() {
  size_t n = _invokes.size();
  for (size_t i = 0; i < n; ++i) {
    Invocation* inv = _invokes[i].get();
    if (inv->cancelled) continue;
    if (!inv->host) {
      inv->cancelled = true;
      continue;
    }
    if (_time < inv->due - kTimeEpsilon) continue;
    if (inv->rate < 0.0f) {
      inv->cancelled = true;
    } else {
      inv->due += std::max(inv->rate, kFixedStep * 0.5f);
    }
    // Called in place: a call that cancels invocations only marks them, and entries are removed
    // below, once every call is done. A copy of a capturing callback would allocate.
    inv->fn();
  }
  std::erase_if(_invokes, [](const auto& inv) { return inv->cancelled; });
}

// ---------------------------------------------------------------- hooks

int Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
  int id = _nextHandlerId++;
  // While hooks run, the list must not move under the one that is running: new hooks wait in
  // their own list and join once the outermost run is over.
  (_hookRunDepth > 0 ? _addedHooks : _hooks).push_back({id, phase, std::move(hook)});
  return id;
}

void Engine::RemoveFrameHook(int id) {
  if (id == 0) return;
  if (_hookRunDepth == 0) {
    std::erase_if(_hooks, [id](const Hook& h) { return h.id == id; });
    return;
  }
  // A tombstone: the hook does not run again, and the slot goes once no hook runs.
  for (Hook& h : _hooks) {
    if (h.id != id) continue;
    h.id = 0;
    _hooksRemoved = true;
  }
  std::erase_if(_addedHooks, [id](const Hook& h) { return h.id == id; });
}

void Engine::RunHooks(FramePhase phase) {
  ++_hookRunDepth;
  // By index and without a copy: a hook may add or remove hooks (see AddFrameHook and
  // RemoveFrameHook), and copying each std::function would allocate every frame.
  for (size_t i = 0; i < _hooks.size(); ++i) {
    Hook& h = _hooks[i];
    if (h.id != 0 && h.phase == phase) h.fn();
  }
  if (--_hookRunDepth > 0) return;
  if (_hooksRemoved) {
    std::erase_if(_hooks, [](const Hook& h) { return h.id == 0; });
    _hooksRemoved = false;
  }
  if (!_addedHooks.empty()) {
    for (Hook& h : _addedHooks)
      _hooks.push_back(std::move(h));
    _addedHooks.clear();
  }
}

// ---------------------------------------------------------------- destruction

void Engine::Destroy(Object* obj) {
  if (!obj || obj->_destroyRequested) return;
  obj->_destroyRequested = true;
  ++_componentsVersion;  // lookups skip what is about to go
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    // Mark the tree so lookups skip it for the rest of the frame.
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      g->_destroyRequested = true;
      for (auto& c : g->_components)
        c->_destroyRequested = true;
      for (Transform* t : g->transform().Children())
        stack.push_back(t->gameObject());
    }
  }
  _pendingDestroy.push_back(obj);
  if (!_inFrame) DestroyPending();
}

void Engine::Destroy(Object* obj, float delay) {
  if (!obj) return;
  if (delay <= 0.0f) {
    Destroy(obj);
    return;
  }
  _delayedDestroy.push_back({Ref<Object>(obj), _time + delay});
}

void Engine::DestroyImmediate(Object* obj) {
  if (!obj || !*obj->_alive) return;
  std::erase(_pendingDestroy, obj);
  DestroyNow(obj);
}

void Engine::DestroyNow(Object* obj) {
  if (!*obj->_alive) return;  // already destroyed, waiting in the graveyard
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    DestroyObjectTree(go);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    DestroyComponent(c, true);
  }
}

void Engine::DestroyComponent(Component* c, bool detach) {
  c->_destroyRequested = true;
  if (c->_enabledCalled) {
    c->_enabledCalled = false;
    c->OnDisable();
  }
  if (c->_awoken) c->OnDestroy();
  StopTasksOf(c);
  CancelInvokes(c, {}, true);
  UnregisterComponent(c);
  std::erase(_pendingWake, c);
  std::erase(_pendingDestroy, static_cast<Object*>(c));
  *c->_alive = nullptr;
  if (detach) {
    auto& list = c->gameObject()->_components;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) {
      _graveyard.push_back(std::move(*it));
      list.erase(it);
    }
  }
}

void Engine::DestroyScene(Scene& scene) {
  // Every tree goes through its lifecycle, then the scene gives them all up in one pass: O(n)
  // for a scene of n objects (one pass per tree would be O(n^2)).
  _releaseLater = true;
  for (GameObject* root : scene.RootObjects())
    if (*root->_alive) DestroyObjectTree(root);
  _releaseLater = false;
  // A callback on the way may have destroyed objects of the other scene too.
  scene.ReleaseDestroyed(_graveyard);
  for (Scene* other : {_active.get(), _persistent.get()})
    if (other && other != &scene) other->ReleaseDestroyed(_graveyard);
}

void Engine::DestroyObjectTree(GameObject* root) {
  std::vector<GameObject*> tree;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    tree.push_back(g);
    g->_destroyRequested = true;
    for (auto& c : g->_components)
      c->_destroyRequested = true;
    for (auto it = g->transform().Children().rbegin(); it != g->transform().Children().rend(); ++it)
      stack.push_back((*it)->gameObject());
  }
  // Every component is disabled before any is destroyed.
  for (GameObject* g : tree) {
    for (size_t i = 0; i < g->_components.size(); ++i) {
      Component* c = g->_components[i].get();
      if (c->_enabledCalled) {
        c->_enabledCalled = false;
        c->OnDisable();
      }
    }
  }
  for (GameObject* g : tree) {
    for (size_t i = 0; i < g->_components.size(); ++i)
      DestroyComponent(g->_components[i].get(), false);
  }
  root->transform().DetachFromParent();
  for (GameObject* g : tree)
    *g->_alive = nullptr;
  // One pass for the whole tree (every pointer there is still allocated: freed only with the
  // graveyard).
  std::erase_if(_pendingDestroy, [](Object* o) { return *o->_alive == nullptr; });
  // Callers up the stack may still hold raw pointers into the tree (a singleton that removes
  // itself in Awake, say), so the memory goes to the graveyard, freed once no callback runs. Each
  // scene the tree is in gives up all of its destroyed objects in one pass.
  Scene* scene = root->_scene;
  bool mixed = false;  // a tree lives in one scene; should it not, both are looked through
  for (GameObject* g : tree) {
    g->_transform._children.clear();
    mixed = mixed || g->_scene != scene;
  }
  if (_releaseLater) return;  // a whole scene goes: released once, after its last tree
  scene->ReleaseDestroyed(_graveyard);
  if (mixed)
    for (Scene* other : {_active.get(), _persistent.get()})
      if (other != scene) other->ReleaseDestroyed(_graveyard);
}

void Engine::DestroyPending() {
  if (!_delayedDestroy.empty()) {
    std::vector<Object*> ready;
    std::erase_if(_delayedDestroy, [&](DelayedDestroy& d) {
      if (!d.target) return true;
      if (_time < d.due - kTimeEpsilon) return false;
      ready.push_back(d.target.Get());
      return true;
    });
    for (Object* o : ready) {
      if (!o->_destroyRequested) {
        o->_destroyRequested = true;
        _pendingDestroy.push_back(o);
      }
    }
  }
  while (!_pendingDestroy.empty()) {
    Object* o = _pendingDestroy.front();
    _pendingDestroy.erase(_pendingDestroy.begin());
    DestroyNow(o);
  }
}

void Engine::Cleanup() {
  DestroyPending();
  if (_pendingLoad >= 0) {
    int index = _pendingLoad;
    _pendingLoad = -1;
    DoLoad(index);
  }
  CompactComponents();
  _graveyard.clear();
}

}  // namespace engine
