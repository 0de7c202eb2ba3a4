/*
 * Keeps the app's one activity in the slot of Installed, which owns it until another Install
 * replaces it.
 */
#include "engine/ports/HostActivity.h"

#include <utility>

#include "engine/ports/Installed.h"

namespace engine {

HostActivity* HostActivity::Current() {
  return Installed<HostActivity>::Get();
}

void HostActivity::Install(std::unique_ptr<HostActivity> activity) {
  Installed<HostActivity>::Set(std::move(activity));
}

}  // namespace engine
