/*
 * Carries calls in both directions between game and host activity. Call runs the activity's method
 * at once and turns a failure into a log line. SendMessage only stores the message in the current
 * engine's queue; a hook in the input phase later finds the target object by name and offers it
 * the message, so receivers run inside a frame and not inside the sender's call.
 */
#include "ads/AndroidBridge.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace ads {

namespace {

struct Message {
  std::string objectName;
  std::string method;
  std::string text;
};

void Deliver(const Message& m) {
  engine::GameObject* target = engine::GameObject::Find(m.objectName);
  if (!target) {
    engine::Log::Warning("AndroidBridge: no active scene object named \"" + m.objectName +
                         "\" takes the message \"" + m.method + "\"");
    return;
  }
  bool handled = false;
  // The receiver is called on the left of `||`, so each one gets the message even after another
  // has handled it; swapped, the first success would silence the rest.
  for (auto* receiver : target->GetComponents<MessageReceiver>())
    handled = receiver->ReceiveMessage(m.method, m.text) || handled;
  if (!handled) {
    engine::Log::Warning("AndroidBridge: the scene object \"" + m.objectName +
                         "\" has no method \"" + m.method + "\"");
  }
}

// The messages of one engine, delivered in its input phase.
class MessageQueue : public engine::EngineModule {
 public:
  MessageQueue() : _engine(engine::Engine::Get()) {
    _hook = _engine.AddFrameHook(engine::FramePhase::Input, [this] { DeliverAll(); });
  }
  // The hook captures `this`, so it must go before the queue does.
  ~MessageQueue() override { _engine.RemoveFrameHook(_hook); }

  void Push(Message m) { _pending.push_back(std::move(m)); }

 private:
  void DeliverAll() {
    std::vector<Message> due;
    // Takes the batch out first: a message sent by a receiver lands in the emptied `_pending`,
    // waits for the next delivery and cannot disturb this loop.
    due.swap(_pending);
    for (const Message& m : due) {
      // Caught per message, so one failing receiver does not cost the messages behind it.
      try {
        Deliver(m);
      } catch (const std::exception& e) {
        engine::Log::Error("AndroidBridge: the message \"" + m.method + "\" failed: " + e.what());
      }
    }
  }

  engine::Engine& _engine;
  int _hook = 0;
  std::vector<Message> _pending;
};

}  // namespace

void AndroidBridge::Call(const std::string& method, engine::BridgeArgs args) {
  engine::HostActivity* activity = engine::HostActivity::Current();
  if (!activity) {
    engine::Log::Warning("AndroidBridge: no host activity is installed, so \"" + method +
                         "\" is not called");
    return;
  }
  engine::CallResult result = engine::CallResult::Done;
  try {
    result = activity->Invoke(method, args);
  } catch (const std::exception& e) {
    engine::Log::Error("AndroidBridge: the activity method \"" + method + "\" failed: " + e.what());
    return;
  }
  if (result == engine::CallResult::NoSuchMethod) {
    engine::Log::Warning("AndroidBridge: the host activity has no method \"" + method + "\"");
  } else if (result == engine::CallResult::WrongArguments) {
    engine::Log::Warning("AndroidBridge: the host activity's method \"" + method +
                         "\" does not take these arguments");
  }
}

void AndroidBridge::SendMessage(std::string objectName, std::string method, std::string message) {
  engine::Engine* current = engine::Engine::Current();
  if (!current) {
    engine::Log::Warning("AndroidBridge: no engine is running, so the message \"" + method +
                         "\" is dropped");
    return;
  }
  current->Module<MessageQueue>().Push(
      {std::move(objectName), std::move(method), std::move(message)});
}

}  // namespace ads
