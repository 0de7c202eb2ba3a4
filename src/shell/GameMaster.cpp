/*
 * Keeps the first object across scene loads and destroys a later one on a different object.
 */
#include "shell/GameMaster.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

void GameMaster::Awake() {
  if (!instance) {
    instance = this;
  } else if (instance->gameObject() != gameObject()) {
    engine::Destroy(gameObject());
    return;
  }
  engine::Engine::Get().DontDestroyOnLoad(gameObject());
}
