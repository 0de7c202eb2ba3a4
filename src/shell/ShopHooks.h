// What the shell's screens ask of the knife shop, which sits above them (economy): the home
// screen's shop button opens it and GeneralFunction refreshes it when it starts (the back key
// reaches the shops as panels of BackKey, like every other panel). The scene setup fills these in
// (scenes::WireSubsystems); a hook left empty does nothing.
#pragma once

#include <functional>

struct ShopHooks {
  // Opens the live knife shop (KnifeShop::showShop); nothing without one.
  static inline std::function<void()> showShop;
  // Refreshes the live knife shop (KnifeShop::UpdateUI); nothing without one.
  static inline std::function<void()> refreshShop;
};
