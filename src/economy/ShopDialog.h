// Holds the labels of a ruby shop dialog; no behaviour.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

class ShopDialog : public engine::Component {
 public:
  std::vector<engine::Ref<engine::TextLabel>> numRubyTexts;
  std::vector<engine::Ref<engine::TextLabel>> priceTexts;
};
