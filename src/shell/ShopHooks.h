// What the shell's screens ask of the knife shop, which sits above them (economy): the home
// screen's shop button opens it, GeneralFunction refreshes it when it starts, and the back key
// closes an open shop before it counts toward leaving the game. The scene setup fills these in
// (scenes::WireSubsystems); a hook left empty does nothing.
#pragma once

#include <functional>

struct ShopHooks {
  // Opens the live knife shop (KnifeShop::showShop); nothing without one.
  static inline std::function<void()> showShop;
  // Refreshes the live knife shop (KnifeShop::UpdateUI); nothing without one.
  static inline std::function<void()> refreshShop;
  // Closes the shop panel on top, if one is open; returns whether it closed one.
  static inline std::function<bool()> closeOnBack;
};
