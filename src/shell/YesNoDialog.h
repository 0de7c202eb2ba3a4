// A dialog with a title, a message and two buttons; each calls its callback, clicks and closes.
#pragma once

#include <functional>

#include "shell/Dialog.h"

class YesNoDialog : public Dialog {
 public:
  std::function<void()> onYesClick;  // may be absent
  std::function<void()> onNoClick;   // may be absent

  virtual void OnYesClick();
  virtual void OnNoClick();
};
