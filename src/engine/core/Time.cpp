/*
 * Forwards each clock call to the engine that Engine::Get returns; nothing is stored here, so a
 * read gives that engine's value at the moment of the call.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

float Time::deltaTime() {
  return Engine::Get().deltaTime();
}
float Time::unscaledDeltaTime() {
  return Engine::Get().unscaledDeltaTime();
}
double Time::time() {
  return Engine::Get().time();
}
double Time::unscaledTime() {
  return Engine::Get().unscaledTime();
}
float Time::timeScale() {
  return Engine::Get().timeScale();
}
void Time::SetTimeScale(float scale) {
  Engine::Get().SetTimeScale(scale);
}
int64_t Time::frameCount() {
  return Engine::Get().frameCount();
}

}  // namespace engine
