/*
 * Keeps each knife's unlock state as an integer in Prefs, and checks the selection held by
 * GameManager against the list's length.
 */
#include "economy/ShopKnife.h"

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "records/GameManager.h"

std::string ShopStore::UnlockKey(int index) {
  return "KnifeUnlock_" + std::to_string(index);
}

bool ShopStore::KnifeUnlock(int index) {
  return index == 0 || engine::Prefs::GetInt(UnlockKey(index), 0) == 1;
}

void ShopStore::SetKnifeUnlock(int index, bool unlocked) {
  engine::Prefs::SetInt(UnlockKey(index), unlocked ? 1 : 0);
}

int ShopStore::SelectedKnifeIndex(int knifeCount) {
  int stored = GameManager::SelectedKnifeIndex();
  if (stored >= 0 && stored < knifeCount) return stored;
  engine::Log::Warning("SelectedKnifeIndex " + std::to_string(stored) + " is not a knife of " +
                       std::to_string(knifeCount) + "; knife 0 is selected");
  // Storing 0 lets the next call pass the range test without a warning. With knifeCount 0 no index
  // passes, so 0 comes back though the list has no such knife.
  GameManager::SetSelectedKnifeIndex(0);
  return 0;
}
