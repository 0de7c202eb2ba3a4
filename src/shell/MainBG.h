// The coloured background that outlives scenes and changes colour with a growing ring each time a
// stage is cleared.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/UI.h"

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
