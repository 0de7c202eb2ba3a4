// Makes dialogs from templates by kind, shows them under a show policy (DialogShow) and keeps the
// stack of open dialogs: when the dialog on top closes, the one below it comes back.
//
// The newest controller is `instance`. Every dialog it makes is a new copy at the top level of
// the active scene. Scene controls bind to ShowDialog(int).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/UIEvent.h"
#include "shell/Dialog.h"
#include "shell/DialogTypes.h"
#include "shell/YesNoDialog.h"

class DialogController : public engine::Component {
 public:
  static inline engine::Ref<DialogController> instance;

  engine::Ref<Dialog> current;  // the dialog on top, or none
  // Indexed by DialogType; a slot may be left empty. Each copy must carry a Dialog (YesNo: a
  // YesNoDialog).
  std::vector<engine::Template> baseDialogs;
  engine::UIEvent<> onDialogsOpened;         // after every show
  engine::UIEvent<> onDialogsClosed;         // when the last open dialog closes
  std::vector<engine::Ref<Dialog>> dialogs;  // the open dialogs, top last

  // A new dialog of that kind, under DONT_SHOW_IF_OTHERS_SHOWING.
  void ShowDialog(int type);
  void ShowDialog(DialogType type, DialogShow option);
  // The show policy. Does nothing for a null dialog.
  void ShowDialog(Dialog* dialog, DialogShow option);
  // A YesNo dialog with the title and message set and the two callbacks (either may be empty),
  // shown under `option`. nullptr, with an error line and no copy left behind, when the YesNo
  // template is missing or is not a YesNoDialog.
  YesNoDialog* ShowYesNoDialog(const std::string& title, const std::string& content,
                               std::function<void()> onYesListener,
                               std::function<void()> onNoListenter, DialogShow option);
  // A new copy of the template of that kind, not shown yet; nullptr with an error line when there
  // is no such template or the copy carries no Dialog.
  Dialog* GetDialog(DialogType type);

  void CloseCurrentDialog();
  void CloseDialog(DialogType type);
  bool IsDialogShowing() const;
  bool IsDialogShowing(DialogType type) const;

  void OnOneDialogOpened(Dialog& dialog);
  // Pops the closing dialog when it is the current one and brings back the open one below it.
  void OnOneDialogClosed(Dialog& dialog);

  void Awake() override { instance = this; }
};
