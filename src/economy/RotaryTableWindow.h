// The lucky wheel's window: the wheel with its sector labels, the pulsing Go button and the close
// button. Go asks for a rewarded video; once it has been watched a sector is drawn by weight
// (RotaryTableDataHandler), the wheel turns to it for 5 s and raises wheelStopped with the sector's
// reward (records/GameEvents.h): the payout table flies the coins from the wheel to the wallet
// button and pays the reward into it (economy/Payouts.h).
//
// The set-up runs once, the first time the window's object is active; hiding and showing it keeps
// its state. While it is open the back key closes it (and does nothing while the wheel turns)
// instead of counting toward quitting. A refused or failed video leaves Go usable again; a table
// that cannot be drawn from turns nothing, pays nothing and leaves Go usable again.
#pragma once

#include <vector>

#include "economy/RotaryTableData.h"
#include "economy/RotaryTableDataHandler.h"
#include "economy/RotaryTableItem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

class RotaryTableWindow : public engine::Component {
 public:
  // Set up with the scene. Label i shows row i of the table; rows beyond the labels are reported
  // once and not shown. The labels stay level on the screen however the wheel turns.
  std::vector<engine::Ref<RotaryTableItem>> items;
  // The part of the wheel that turns; at rest at 45 x id degrees for the sector drawn last.
  engine::Ref<engine::GameObject> _content;
  engine::Ref<engine::Button> _goButton;
  engine::Ref<engine::Button> _closeBtn;
  // The table shown and drawn from: the shared one when null. Set before the window first opens.
  RotaryTableDataHandler* table = nullptr;

  bool isRotare() const { return _isRotare; }
  bool isViewAd() const { return _isViewAd; }
  // Seconds of a spin, and the whole turns in its target (seven; five to seven are turned).
  static constexpr float kSpinSeconds = 5.0f;
  static constexpr float kSpinTarget = -2520.0f;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  RotaryTableDataHandler& Table() const;
  void OnGoClick();
  void OnCloseClick();
  void OnViewRewardAd(bool rewarded);
  // Draws and spins.
  void StartRotate();
  void SpinEnded(const RotaryTableData& reward);
  void KeepLabelsLevel();

  bool _isRotare = false;
  bool _isViewAd = false;
  bool _registered = false;
};
