// The process-wide publish/subscribe hub. Handlers are registered under a notification name for a
// target (an identity only: the center never touches it) and are called synchronously, on the
// poster's stack, by every post of that name. Main thread only; no locks.
//
// - At most one handler per (name, target); registering again replaces the handler, which then
//   counts as the newest registration of that name.
// - Handlers of a name are called in registration order, so the call order is the same run to run.
// - A name is known from its first registration on, also after every target has been removed.
//   Removing under, or posting, a name that was never registered logs the warning
//   "移除操作：没有这个通知" and does nothing else.
// - A post calls the handlers registered when it began. A handler removed (or replaced) by an
// earlier
//   handler of the same post is not called; one registered during the post waits for the next post.
// - A handler that throws ends the post: later handlers are not called and the error reaches the
//   caller of Post.
// - The center keeps each handler (and what it captured) alive until its registration is removed,
//   and for the rest of a post that is calling it.
#pragma once

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/ArgumentMissingError.h"
#include "shell/NotificationDelegate.h"
#include "shell/NotificationMessage.h"

namespace Notification {

class NotificationCenter {
 public:
  // The shared instance, made on first use and never replaced or cleared.
  static NotificationCenter& Default();

  // Stores `action` as the handler of `target` under `name`. Raises ArgumentMissingError naming
  // "name" when name is absent, else "target" when target is null, else "action" when action is
  // empty; nothing is stored then.
  void Register(std::optional<std::string> name, const void* target, NotificationDelegate action);
  // Removes the handler of `target` under `name`; an unregistered target is ignored silently.
  void RemoveRegister(const std::string& name, const void* target);
  // Calls every handler of `name` with one message {name, obj, objMsg}.
  void Post(const std::string& name, std::any obj = {}, std::any objMsg = {});

  NotificationCenter(const NotificationCenter&) = delete;
  NotificationCenter& operator=(const NotificationCenter&) = delete;

 private:
  struct Registration {
    const void* target;
    std::shared_ptr<const NotificationDelegate> action;
  };
  // Registrations of one name, oldest first.
  using Registrations = std::vector<Registration>;

  NotificationCenter() = default;
  void AddValue(const std::string& key1, const void* key2, NotificationDelegate val);

  static inline std::unique_ptr<NotificationCenter> _default;
  std::map<std::string, Registrations> _dic;
};

}  // namespace Notification
