// What both knife shops share: a knife of the shop list (the template the run copies and its
// picture), the stored unlock state of each knife and the stored selection.
#pragma once

#include <string>

#include "engine/core/Template.h"

// One knife of a shop's list; its position in the list is its knife index everywhere.
struct ShopKnife {
  engine::Template knife;
  std::string sprite;  // picture resource path, as the knife's sprite
};

struct ShopStore {
  // "KnifeUnlock_" followed by the index in decimal digits.
  static std::string UnlockKey(int index);
  // Knife 0 is always unlocked; any other exactly when its key holds 1.
  static bool KnifeUnlock(int index);
  // Writes 1 or 0 under the knife's key (also for knife 0, whose read ignores it).
  static void SetKnifeUnlock(int index, bool unlocked);
  // The stored selection as an index of a list of `knifeCount` knives. A stored value outside the
  // list (a damaged or older store) reads as 0, with one warning line, and 0 is stored.
  static int SelectedKnifeIndex(int knifeCount);
};
