// Who the back key (escape) belongs to. Panels and dialogs that close on it say when they open
// and close; the one opened last is on top. A press goes to one taker at most: the panel on top
// takes it with TakePress, a dialog claims it with Claim as it closes. GeneralFunction's exit
// prompt then leaves the release of that press alone, and ignores any release while a layer is
// open, so closing a panel never also arms "Press again to exit game". Main thread only.
#pragma once

#include "engine/core/Component.h"

class BackKey {
 public:
  // `layer` is open (again: it moves to the top) / closed. Destroyed layers drop out by themselves.
  static void Opened(engine::Component* layer);
  static void Closed(engine::Component* layer);
  static bool IsTop(const engine::Component* layer);
  static bool AnyOpen();

  // The back key went down in this frame, no one has taken this press yet and `layer` is on top:
  // the press is now `layer`'s. False otherwise.
  static bool TakePress(const engine::Component* layer);
  // A dialog closed on the back key in this frame: the press is taken.
  static void Claim();
  // For the exit prompt, on a release of the back key: whether the press it ends was taken, or a
  // layer is open. Forgets the taken press either way.
  static bool ReleaseTaken();
};
