/*
 * Looks the label up by child name at each Reload; KeepLevel needs no label, as it turns the
 * item's own transform.
 */
#include "economy/RotaryTableItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void RotaryTableItem::Reload(int count) {
  for (engine::Transform* child : transform().Children()) {
    if (child->gameObject()->name() != "Text") continue;
    _textPro = child->gameObject()->GetComponent<engine::TextLabel>();
    break;
  }
  if (_textPro) _textPro->text = std::to_string(count);
}

void RotaryTableItem::KeepLevel() {
  // World rotation, not local, so the wheel's angle drops out.
  transform().SetRotation(0.0f);
}
