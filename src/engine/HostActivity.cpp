/*
 * Owns the process-wide HostActivity in a function-local static; Current lends a pointer, null
 * until Install supplies one, and Install destroys the previous activity.
 */
#include "engine/HostActivity.h"

#include <utility>

namespace engine {

namespace {

std::unique_ptr<HostActivity>& ActivitySlot() {
  static std::unique_ptr<HostActivity> activity;
  return activity;
}

}  // namespace

HostActivity* HostActivity::Current() {
  return ActivitySlot().get();
}

void HostActivity::Install(std::unique_ptr<HostActivity> activity) {
  ActivitySlot() = std::move(activity);
}

}  // namespace engine
