// The kinds of dialog (the value indexes DialogController::baseDialogs) and the show policies.
#pragma once

#include <cstdint>

enum class DialogType : int32_t {
  QuitGame = 0,
  Pause = 1,
  Settings = 2,
  YesNo = 3,
  Ok = 4,
  Shop = 5,
  Win = 6,
  RateGame = 7,
};

// What ShowDialog does when a dialog is already showing.
enum class DialogShow : int32_t {
  DONT_SHOW_IF_OTHERS_SHOWING = 0,  // the new dialog is destroyed; the current one stays
  REPLACE_CURRENT = 1,              // the current one closes first
  STACK = 2,                        // the current one hides and comes back when the new one closes
  SHOW_PREVIOUS = 3,                // re-shows a dialog that is on the stack already
  OVER_CURRENT = 4,                 // the current one stays visible under the new one
};
