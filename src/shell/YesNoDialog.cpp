/*
 * Both handlers run their callback before Close, while the dialog is still open.
 */
#include "shell/YesNoDialog.h"

void YesNoDialog::OnYesClick() {
  if (onYesClick) onYesClick();
  PlayButton();
  Close();
}

void YesNoDialog::OnNoClick() {
  if (onNoClick) onNoClick();
  PlayButton();
  Close();
}
