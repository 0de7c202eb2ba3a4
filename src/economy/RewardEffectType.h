/*
 * Selects the item count and the spin in RewardEffect::Show.
 */
#pragma once

#include <cstdint>

enum class RewardEffectType : int32_t { NORMAL = 0, NORMALROTATE = 1, MEET = 2, MEETROTATE = 3 };
