#include "shell/NotificationCenter.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "shell/ArgumentMissingError.h"

namespace Notification {

namespace {
constexpr const char* kNoSuchNotification = "移除操作：没有这个通知";
}  // namespace

NotificationCenter& NotificationCenter::Default() {
  if (!_default) _default.reset(new NotificationCenter());
  return *_default;
}

void NotificationCenter::Register(std::optional<std::string> name, const void* target,
                                  NotificationDelegate action) {
  if (!name) throw ArgumentMissingError("name");
  if (!target) throw ArgumentMissingError("target");
  // An empty handler would only fail later, inside somebody else's post.
  if (!action) throw ArgumentMissingError("action");
  AddValue(*name, target, std::move(action));
}

void NotificationCenter::AddValue(const std::string& key1, const void* key2,
                                  NotificationDelegate val) {
  Registrations& regs = _dic[key1];
  // Remove, then append: a replaced handler moves to the end like any new registration.
  std::erase_if(regs, [key2](const Registration& r) { return r.target == key2; });
  regs.push_back({key2, std::make_shared<const NotificationDelegate>(std::move(val))});
}

void NotificationCenter::RemoveRegister(const std::string& name, const void* target) {
  auto it = _dic.find(name);
  if (it == _dic.end()) {
    engine::Log::Warning(kNoSuchNotification);
    return;
  }
  // The (possibly now empty) list stays: the name remains known.
  std::erase_if(it->second, [target](const Registration& r) { return r.target == target; });
}

void NotificationCenter::Post(const std::string& name, std::any obj, std::any objMsg) {
  auto it = _dic.find(name);
  if (it == _dic.end()) {
    engine::Log::Warning(kNoSuchNotification);
    return;
  }
  const NotificationMessage message(name, std::move(obj), std::move(objMsg));
  // Handlers may register or remove while we walk, so walk a snapshot and check each entry is
  // still registered before calling it; the snapshot's shared_ptr keeps a handler alive while it
  // runs even if it removes itself.
  const Registrations snapshot = it->second;
  for (const Registration& reg : snapshot) {
    const Registrations& current = it->second;  // map nodes stay put while other names are added
    bool stillRegistered = std::any_of(current.begin(), current.end(), [&](const Registration& r) {
      return r.action == reg.action;
    });
    if (stillRegistered) (*reg.action)(message);
  }
}

}  // namespace Notification
