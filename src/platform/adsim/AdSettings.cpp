/*
 * Maps the exact, case-sensitive names of the availability choices to their enum values, and other
 * text to nullopt.
 */
#include "platform/adsim/AdSettings.h"

namespace adsim {

std::optional<AdsAvailability> AdsAvailabilityFromName(std::string_view name) {
  if (name == "both") return AdsAvailability::Both;
  if (name == "first") return AdsAvailability::First;
  if (name == "second") return AdsAvailability::Second;
  if (name == "none") return AdsAvailability::None;
  return std::nullopt;
}

}  // namespace adsim
