// The templates the game scene copies to make live objects, built from the content data: the
// logs (with their break effects), the knife, the apple and the particle effects.
#pragma once

#include <string>

#include "engine/core/Template.h"
#include "scenes/Content.h"

// A named effect of the content; an empty template (and a warning) when there is none.
engine::Template MakeEffectTemplate(const std::string& name, const GameContent& content);
engine::Template MakeKnifeTemplate(const KnifeDef& def);
engine::Template MakeAppleTemplate(const GameContent& content);
engine::Template MakeLogTemplate(const LogDef& def, bool isBoss, const GameContent& content);
