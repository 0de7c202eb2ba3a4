// A scene component that starts the second ad network (game id, test mode off) when it starts,
// and does nothing else.
#pragma once

#include "engine/core/Component.h"

class VideoAdsManager : public engine::Component {
 public:
  void Start() override;
};
