// The engine: scenes, the frame loop, the registry of live components, tasks, delayed calls and
// deferred destruction. One Engine is current at a time (the app's, or a test's).
//
// One frame (Tick) runs these phases, in this order:
//   1. Input        hooks of FramePhase::Input (the platform feeds events here), then the
//                   frame's keys go to the UI's focus (Input::RouteKeysToUI)
//   2. Starts       Start() of every enabled, active component that has not started
//   3. Controls     hooks of FramePhase::Controls: what the player's input sets moving (a throw)
//                   acts here, so the physics step of the same frame moves it and the frame's
//                   picture shows it
//   4. Physics      hooks of FramePhase::Physics (the fixed step and its contact callbacks)
//   5. Updates      Update() of every started, enabled, active component, in creation order
//   6. Delayed calls, then resumable tasks whose wait is over
//   7. Tweens       hooks of FramePhase::Tweens
//   8. Render       hooks of FramePhase::Render
//   9. End of frame tasks waiting for the end of the frame, hooks of FramePhase::EndOfFrame
//  10. Cleanup      deferred destruction, then a requested scene load (and its loaded event)
// The clock advances by one fixed step at the start of the frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Task.h"
#include "engine/core/Time.h"

namespace engine {

class Component;
class GameObject;
class Object;
class Scene;
class TweenManager;

enum class FramePhase { Input, Controls, Physics, Tweens, Render, EndOfFrame };

using SceneBuilder = std::function<void(Scene& scene)>;

// An engine-wide service that lives as long as the engine (physics world, audio mixer state...).
// Modules are made on first use and destroyed after every object, in reverse order of creation.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The current engine; asserting there is one.
  static Engine& Get();
  static Engine* Current();

  // Runs one fixed frame (see the phases above).
  void Tick();
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i)
      Tick();
  }
  // Runs frames until `seconds` of unscaled time have passed (rounded up to whole frames).
  void RunSeconds(double seconds);

  // --- Scenes ---
  // Registers a scene builder; the build index is the registration order, starting at 0.
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  int SceneCount() const { return static_cast<int>(_builders.size()); }
  // Asks for a load at the end of this frame. An unknown name or index logs an error and the
  // current scene stays. A later request in the same frame replaces an earlier one.
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  // Loads now, outside the frame loop (start-up and tests).
  void LoadSceneImmediate(std::string_view name);
  Scene& ActiveScene();
  // The scene that holds objects that survive loads.
  Scene& PersistentScene() { return *_persistent; }
  // Moves a root object (and its children) to the persistent scene.
  void DontDestroyOnLoad(GameObject* obj);
  // Called after every load, with the new scene. Returns an id for RemoveSceneLoaded.
  int AddSceneLoaded(std::function<void(Scene&)> handler);
  void RemoveSceneLoaded(int id);

  // --- Objects ---
  // Destroys at the end of the frame (a GameObject with its children and components).
  void Destroy(Object* obj);
  // Destroys after `delay` seconds of game time.
  void Destroy(Object* obj, float delay);
  // Destroys at once. Not allowed on an object whose own callback is running further up.
  void DestroyImmediate(Object* obj);

  // Every live component of type T, in creation order (inactive ones too if asked).
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    ForEachObjectOfType<T>([&out](T* t) { out.push_back(t); }, includeInactive);
    return out;
  }
  // Calls fn(T*) for the components FindObjectsOfType<T> would list, in that order, without
  // making the list: for code that runs every frame (the renderer). Components that fn creates
  // are not visited; one that fn destroys is skipped if its turn has not come.
  template <class T, class Fn>
  void ForEachObjectOfType(Fn&& fn, bool includeInactive = false) const {
    if constexpr (std::is_same_v<T, Component>) {
      const size_t n = _components.size();
      for (size_t i = 0; i < n; ++i)
        if (Usable(_components[i], includeInactive)) fn(_components[i]);
    } else {
      // Components that fn adds join the list behind n; read by index, as the list may grow.
      const TypeList& list = *ListOf<T>();
      const size_t n = list.slots.size();
      for (size_t i = 0; i < n; ++i) {
        Component* c = _components[list.slots[i]];  // null once destroyed
        if (Usable(c, includeInactive)) fn(static_cast<T*>(c));
      }
    }
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    if constexpr (std::is_same_v<T, Component>) {
      for (Component* c : _components)
        if (Usable(c, includeInactive)) return c;
    } else {
      for (uint32_t slot : ListOf<T>()->slots)
        if (Component* c = _components[slot]; Usable(c, includeInactive)) return static_cast<T*>(c);
    }
    return nullptr;
  }

  // --- Tweens ---
  // Advanced in the tweens phase of every frame.
  TweenManager& tweens() { return *_tweens; }

  // --- Modules ---
  // The module of type T, made (default-constructed) on first use.
  template <class T>
  T& Module() {
    static_assert(std::is_base_of_v<EngineModule, T>);
    const size_t slot = TypeSlot<T>();
    if (slot < _moduleBySlot.size() && _moduleBySlot[slot])
      return *static_cast<T*>(_moduleBySlot[slot]);
    T* found = nullptr;
    for (auto& m : _modules)
      if (auto* t = dynamic_cast<T*>(m.get())) {
        found = t;
        break;
      }
    if (!found) {
      auto owned = std::make_unique<T>();
      found = owned.get();
      _modules.push_back(std::move(owned));
    }
    if (slot >= _moduleBySlot.size()) _moduleBySlot.resize(slot + 1, nullptr);
    _moduleBySlot[slot] = found;
    return *found;
  }
  template <class T>
  T* FindModule() {
    for (auto& m : _modules)
      if (auto* t = dynamic_cast<T*>(m.get())) return t;
    return nullptr;
  }

  // --- Hooks ---
  // Runs `hook` in `phase` of every frame, in the order hooks were added; returns an id for
  // RemoveFrameHook. A hook added while hooks run first runs in the next phase run after that; a
  // hook removed while hooks run does not run again, not even later in the same phase.
  int AddFrameHook(FramePhase phase, std::function<void()> hook);
  void RemoveFrameHook(int id);

  // --- Clock ---
  float timeScale() const { return _timeScale; }
  void SetTimeScale(float s) { _timeScale = s < 0.0f ? 0.0f : s; }
  double time() const { return _time; }
  double unscaledTime() const { return _unscaledTime; }
  float deltaTime() const { return _deltaTime; }
  float unscaledDeltaTime() const { return kFixedStep; }
  int64_t frameCount() const { return _frameCount; }
  // The frame a wait started in: the current one inside a frame, the last one between frames.
  int64_t SuspendStamp() const { return _inFrame ? _frameCount : _frameCount - 1; }

  // Frame rate the app paces itself to, and vertical sync (0 = off). Read by the platform.
  int targetFrameRate = 60;
  int vSyncCount = 0;
  // Fixed frames the window runs for each one that real time (or a script) asks: 2 or 4 while a
  // replay plays fast, else 1. Read by the platform.
  int fastForward = 1;

  // Changes whenever a component joins or leaves this engine (or is asked to): what was found by
  // looking at the components of objects may be kept while it and
  // Transform::HierarchyVersion() stay.
  uint64_t ComponentsVersion() const { return _componentsVersion; }

  // Called by components and GameObject; not for game code.
  void RegisterComponent(Component* c);
  void WakeComponent(Component* c);
  // An awoken component that was passed over by the starts while disabled or inactive becomes
  // active and enabled: it starts in the next starts phase (or in this one, if still ahead).
  void QueueStart(Component* c);
  bool InConstruction() const { return _constructionDepth > 0; }
  void BeginConstruction() { ++_constructionDepth; }
  void EndConstruction();
  TaskHandle StartTask(Component* host, Task task);
  void StopTasksOf(Component* host);
  void StopTask(const TaskHandle& handle);
  void AddInvoke(Component* host, std::string name, float delay, float rate,
                 std::function<void()> fn);
  void CancelInvokes(const Component* host, std::string_view name, bool all);
  bool HasInvoke(const Component* host, std::string_view name, bool any) const;
  Scene& SceneForNewObject(GameObject* parent);

 private:
  struct Invocation;
  struct DelayedDestroy;
  struct Hook;

  static bool Usable(const Component* c, bool includeInactive);

  // The components of one type, as slots of _components in creation order, kept up to date as
  // components join (RegisterComponent) and as the list is compacted; a destroyed one leaves a
  // null slot, which a walk skips. Made the first time the type is asked for.
  struct TypeList {
    bool (*matches)(const Component*) = nullptr;
    std::vector<uint32_t> slots;
  };
  // One small number per C++ type asked about, for the lists above and the modules.
  static size_t NextTypeSlot();
  template <class T>
  static size_t TypeSlot() {
    static const size_t slot = NextTypeSlot();
    return slot;
  }
  template <class T>
  TypeList* ListOf() const {
    const size_t slot = TypeSlot<T>();
    if (slot >= _typeLists.size()) _typeLists.resize(slot + 1);
    if (!_typeLists[slot]) {
      auto list = std::make_unique<TypeList>();
      list->matches = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
      for (size_t i = 0; i < _components.size(); ++i)
        if (_components[i] && list->matches(_components[i]))
          list->slots.push_back(static_cast<uint32_t>(i));
      _typeLists[slot] = std::move(list);
    }
    return _typeLists[slot].get();
  }
  void RunStarts();
  void RunUpdates();
  void RunInvokes();
  void RunTasks(bool endOfFrame);
  void RunHooks(FramePhase phase);
  void ResumeTask(const std::shared_ptr<detail::TaskState>& t);
  void Cleanup();
  void DestroyPending();
  void DestroyNow(Object* obj);
  void DestroyObjectTree(GameObject* go);
  // Destroys every object of `scene` (each tree through its lifecycle) in O(n).
  void DestroyScene(Scene& scene);
  void DestroyComponent(Component* c, bool detach);
  void UnregisterComponent(Component* c);
  void CompactComponents();
  void DoLoad(int buildIndex);

  std::vector<std::pair<std::string, SceneBuilder>> _builders;
  std::unique_ptr<Scene> _active;
  std::unique_ptr<Scene> _persistent;
  int _pendingLoad = -1;
  int _nextHandlerId = 1;
  std::vector<std::pair<int, std::function<void(Scene&)>>> _sceneLoaded;

  std::vector<Component*> _components;  // creation order; null slots until compacted
  bool _componentsDirty = false;
  uint64_t _componentsVersion = 0;
  mutable std::vector<std::unique_ptr<TypeList>> _typeLists;  // by TypeSlot, null until asked for
  // Slots of the components awoken and not started yet (in no order), and of the started ones
  // in creation order: RunStarts and RunUpdates look at these instead of every component. One
  // that the starts meet disabled or inactive leaves the list until it is enabled and active.
  std::vector<uint32_t> _toStart;
  std::vector<uint32_t> _updating;
  std::vector<uint32_t> _startHeap, _startWaiting;  // RunStarts' own, kept for their capacity
  std::vector<Component*> _pendingWake;
  int _constructionDepth = 0;

  std::vector<std::shared_ptr<detail::TaskState>> _tasks;
  std::vector<std::pair<std::shared_ptr<detail::TaskState>, uint64_t>> _dueTasks;  // RunTasks
  std::vector<std::unique_ptr<Invocation>> _invokes;
  std::vector<Object*> _pendingDestroy;
  std::vector<std::unique_ptr<Object>> _graveyard;  // destroyed, freed at the end of the frame
  // While a whole scene is destroyed, its trees leave the scene together at the end.
  bool _releaseLater = false;
  std::vector<DelayedDestroy> _delayedDestroy;
  std::vector<Hook> _hooks;       // removed ones keep a tombstone (id 0) while hooks run
  std::vector<Hook> _addedHooks;  // added while hooks run; they join _hooks afterwards
  int _hookRunDepth = 0;
  bool _hooksRemoved = false;
  std::unique_ptr<TweenManager> _tweens;
  std::vector<std::unique_ptr<EngineModule>> _modules;
  std::vector<EngineModule*> _moduleBySlot;  // by TypeSlot, filled as modules are asked for

  double _time = 0.0;
  double _unscaledTime = 0.0;
  float _deltaTime = kFixedStep;
  float _timeScale = 1.0f;
  int64_t _frameCount = 0;
  bool _inFrame = false;
};

// Shorthands for game code.
inline void Destroy(Object* obj) {
  Engine::Get().Destroy(obj);
}
inline void Destroy(Object* obj, float delay) {
  Engine::Get().Destroy(obj, delay);
}
inline void DestroyImmediate(Object* obj) {
  Engine::Get().DestroyImmediate(obj);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return Engine::Get().FindObjectOfType<T>(includeInactive);
}

}  // namespace engine
