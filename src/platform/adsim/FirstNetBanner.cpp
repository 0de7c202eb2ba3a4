/*
 * Show and Hide only record a wish and tell the simulation, so Show may come before the load.
 */
#include "platform/adsim/FirstNetBanner.h"

#include "platform/adsim/AdSimulation.h"

namespace adsim {

void FirstNetBanner::Show() {
  if (state() == State::Destroyed) return;
  _wantsVisible = true;
  NotifyChanged();
}

void FirstNetBanner::Hide() {
  _wantsVisible = false;
  NotifyChanged();
}

void FirstNetBanner::Destroy() {
  _wantsVisible = false;
  MarkDestroyed();
  NotifyChanged();
}

void FirstNetBanner::NotifyChanged() {
  AdSimulation* sim = AdSimulation::Find();
  auto self = std::static_pointer_cast<FirstNetBanner>(weak_from_this().lock());
  if (sim && self) sim->BannerChanged(self);
}

void FirstNetBanner::RaiseLoaded() {
  // The strip is updated before the handlers run, so a handler that hides the banner has the last
  // word.
  NotifyChanged();
  onLoaded.Invoke(*this);
}

}  // namespace adsim
