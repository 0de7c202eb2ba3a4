/*
 * Shows and steps either the music or the effects volume, chosen by which, reading the level from
 * SoundLevels each time instead of holding it.
 */
#include "shell/VolumeSlider.h"

#include <string>

#include "shell/SoundLevels.h"
#include "shell/SoundManager.h"

int VolumeSlider::Percent() const {
  return which == Which::Music ? SoundLevels::MusicPercent() : SoundLevels::EffectsPercent();
}

void VolumeSlider::Step(int direction) {
  // May leave the range, as 100 + 10 = 110 does; the setter clamps it, so a step past either end
  // changes nothing.
  const int next = Percent() + direction * SoundLevels::kStep;
  if (which == Which::Music)
    SoundLevels::SetMusicPercent(next);
  else
    SoundLevels::SetEffectsPercent(next);
  Refresh();
  // The click tells how loud the effects now are.
  if (SoundManager* sm = SoundManager::instance.Get()) sm->PlaybtnSfx();
}

void VolumeSlider::Refresh() {
  const int p = Percent();
  if (fill) fill->fillAmount = static_cast<float>(p) / 100.0f;
  if (valueText) valueText->text = std::to_string(p) + "%";
}
