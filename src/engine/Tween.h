// placeholder until the tween library lands
#pragma once
namespace engine {
class TweenManager {
 public:
  void Update(float, float) {}
};
}  // namespace engine
