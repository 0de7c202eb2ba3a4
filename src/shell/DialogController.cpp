/*
 * Turns a request for a kind of dialog into a fresh template copy, applies the show policy against
 * the dialog on top, then listens to the new dialog's events and shows it. Those events drive the
 * way back: when the current dialog closes, OnOneDialogClosed takes it off the stack and shows the
 * next one still open. The state behind both directions is current and dialogs, and the listeners
 * that change it run inside Show and Close, before those calls return.
 */
#include "shell/DialogController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace engine;

void DialogController::ShowDialog(int type) {
  // A number outside the known kinds is not checked here; GetDialog rejects it with an error line.
  ShowDialog(static_cast<DialogType>(type), DialogShow::DONT_SHOW_IF_OTHERS_SHOWING);
}

void DialogController::ShowDialog(DialogType type, DialogShow option) {
  if (Dialog* dialog = GetDialog(type)) ShowDialog(dialog, option);
}

YesNoDialog* DialogController::ShowYesNoDialog(const std::string& title, const std::string& content,
                                               std::function<void()> onYesListener,
                                               std::function<void()> onNoListenter,
                                               DialogShow option) {
  Dialog* made = GetDialog(DialogType::YesNo);
  if (!made) return nullptr;
  auto* dialog = dynamic_cast<YesNoDialog*>(made);
  if (!dialog) {
    Log::Error("DialogController: the YesNo dialog is not a YesNoDialog");
    DestroyImmediate(made->gameObject());
    return nullptr;
  }
  if (dialog->title) dialog->title->text = title;
  if (dialog->message) dialog->message->text = content;
  dialog->onYesClick = std::move(onYesListener);
  dialog->onNoClick = std::move(onNoListenter);
  ShowDialog(dialog, option);
  return dialog;
}

Dialog* DialogController::GetDialog(DialogType type) {
  auto index = static_cast<size_t>(type);
  if (static_cast<int>(type) < 0 || index >= baseDialogs.size() || !baseDialogs[index]) {
    Log::Error("DialogController: no dialog template for kind " +
               std::to_string(static_cast<int>(type)));
    return nullptr;
  }
  GameObject* copy =
      Instantiate(baseDialogs[index], transform().position(), transform().rotation());
  auto* dialog = copy->GetComponent<Dialog>();
  if (!dialog) {
    Log::Error("DialogController: the template " + baseDialogs[index].name + " holds no Dialog");
    DestroyImmediate(copy);
    return nullptr;
  }
  dialog->dialogType = type;
  return dialog;
}

void DialogController::ShowDialog(Dialog* dialog, DialogShow option) {
  if (!dialog) return;
  if (Dialog* top = current.Get()) {
    switch (option) {
      case DialogShow::DONT_SHOW_IF_OTHERS_SHOWING:
        // The copy was already made by GetDialog, so a refused dialog has to be removed here or it
        // would stay in the scene.
        DestroyImmediate(dialog->gameObject());
        return;
      case DialogShow::REPLACE_CURRENT:
        // Closing an open dialog runs OnOneDialogClosed before it returns, which resets current
        // and pops the stack. That is why current is assigned only after the switch.
        top->Close();
        break;
      case DialogShow::STACK:
        // Hide fires no callbacks, so the hidden dialog keeps its stack entry and can be brought
        // back later.
        top->Hide();
        break;
      case DialogShow::SHOW_PREVIOUS:
      case DialogShow::OVER_CURRENT:
        break;
    }
  }
  current = dialog;
  // A dialog coming back still has its listeners and its stack entry; adding them again would
  // handle its next close twice.
  if (option != DialogShow::SHOW_PREVIOUS) {
    Ref<DialogController> self = this;
    dialog->onDialogOpened.AddListener([self](Dialog& d) {
      if (self) self->OnOneDialogOpened(d);
    });
    dialog->onDialogClosed.AddListener([self](Dialog& d) {
      if (self) self->OnOneDialogClosed(d);
    });
    dialogs.emplace_back(dialog);
  }
  dialog->Show();
  if (onDialogsOpened.listenerCount() > 0) onDialogsOpened.Invoke();
}

void DialogController::CloseCurrentDialog() {
  if (Dialog* d = current.Get()) d->Close();
}

void DialogController::CloseDialog(DialogType type) {
  if (Dialog* d = current.Get(); d && d->dialogType == type) d->Close();
}

bool DialogController::IsDialogShowing() const {
  return static_cast<bool>(current);
}

bool DialogController::IsDialogShowing(DialogType type) const {
  return current && current->dialogType == type;
}

void DialogController::OnOneDialogOpened(Dialog& /*dialog*/) {}

void DialogController::OnOneDialogClosed(Dialog& dialog) {
  // A dialog closing beneath the current one changes nothing yet; its entry is dropped when the
  // loop below reaches it.
  if (current.Get() != &dialog) return;
  current = nullptr;
  if (!dialogs.empty()) dialogs.pop_back();
  // A dialog below that has closed on its own (the back key reaches every dialog shown over
  // another) is gone: it is never shown again.
  while (!dialogs.empty() && (!dialogs.back() || dialogs.back()->IsClosing()))
    dialogs.pop_back();
  if (onDialogsClosed.listenerCount() > 0 && dialogs.empty()) onDialogsClosed.Invoke();
  // With current cleared above, the policy switch is skipped. For A hidden under B, closing B pops
  // B and makes A current again, its entry still on the stack.
  if (!dialogs.empty()) ShowDialog(dialogs.back().Get(), DialogShow::SHOW_PREVIOUS);
}
