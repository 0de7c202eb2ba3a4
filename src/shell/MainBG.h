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
  // The index in _colorArray of the ring's colour (the next draw differs from it); 0 when it is
  // none of them.
  int ColourIndex() const;
  // Shows colour `index` at once, a ring growing in stopped (a replay starts from the colour its
  // run started from). Nothing for an index out of range.
  void ShowColourNow(int index);

  void Awake() override;
  void Start() override;
};
