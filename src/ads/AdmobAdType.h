// The ad formats of the first network, by which AdmobManager loads or shows one format.
#pragma once

#include <cstdint>

enum class AdmobAdType : int32_t { All = 0, Banner = 1, Interstitial = 2, RewardVideo = 3 };
