// The coloured background that outlives scenes and changes colour with a growing ring each time a
// stage is cleared.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

struct ColorBG {
  int id = 0;
  engine::Color colorData;
};

class MainBG : public engine::Component {
 public:
  static inline engine::Ref<MainBG> intance;

  std::vector<ColorBG> _colorArray;
  engine::Ref<engine::Image> mainBg;
  engine::Ref<engine::GameObject> roundScale;
  engine::Ref<engine::Image> round;

  // Draws a colour other than the ring's, grows the ring in it over 1 s, then gives the
  // background that colour. With fewer than two different colours nothing changes.
  void SetRandmBG();

  void Awake() override;
  void Start() override;
};
