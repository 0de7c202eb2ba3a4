/*
 * Looks up a stage's save and can delete it.
 */
#include "shell/CareTaker.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

CareTaker::CareTaker(std::string name) : _name(std::move(name)) {
  // A stored empty text is reported as well.
  if (engine::Prefs::GetString(_name, "").empty()) engine::Log::Error("该关卡没有存档");
}

void CareTaker::ClearInfo() {
  engine::Prefs::DeleteKey(_name);
}
