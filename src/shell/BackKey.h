// Who takes a release of the back key before the exit prompt does. A panel that the back key
// closes adds a taker while it is open and removes it when it closes; GeneralFunction offers each
// release to the takers, newest first, and shows the exit prompt only when none took it. Main
// thread only.
#pragma once

#include <functional>

class BackKey {
 public:
  // Adds `take` (called with a release of the back key; true when it used the release). Returns
  // the id for Remove.
  static int Add(std::function<bool()> take);
  // Removes the taker `id`; an unknown id (0 included) is ignored.
  static void Remove(int id);
  // Offers a release to the takers, newest first, until one takes it; true when one did.
  static bool Offer();
};
