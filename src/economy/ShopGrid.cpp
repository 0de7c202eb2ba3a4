/*
 * Gives both shops the helpers that depend on no cell or shop type, so they need not be templates
 * like the rest of ShopGrid.
 */
#include "economy/ShopGrid.h"

#include "shell/SoundManager.h"
#include "shell/Toast.h"

using namespace engine;

void ShopGrid::Play(const AudioClipPtr& clip) {
  if (SoundManager::instance) SoundManager::instance->PlaySingle(clip, 1.0f);
}

void ShopGrid::Click() {
  if (SoundManager::instance) SoundManager::instance->PlaybtnSfx();
}

void ShopGrid::ShowTooFewApples() {
  Toast::ShowMessage("Opps! Don't have enough apples", 1.5f);
}

Image* ShopGrid::LockOverlay(const Ref<Image>& knifeImage) {
  // front() needs a child to exist, so the count is tested first.
  if (!knifeImage || knifeImage->transform().ChildCount() == 0) return nullptr;
  return knifeImage->transform().Children().front()->gameObject()->GetComponent<Image>();
}
