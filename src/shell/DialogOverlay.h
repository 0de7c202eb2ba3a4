// The dimming layer behind dialogs: on while any dialog of DialogController::instance is open,
// off when the last one closes and after every scene load. It keeps the taps off what is behind.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

class DialogController;

class DialogOverlay : public engine::Component {
 public:
  engine::Ref<engine::Image> overlay;  // the image on the same object, taken when created

  void OnDialogOpened();
  void OnDialogClosed();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Ref<DialogController> _controller;
  int _openedId = 0;
  int _closedId = 0;
  int _loadedId = 0;
};
