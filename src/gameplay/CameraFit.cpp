/*
 * Takes the larger of two half-heights, one showing the play area's height, one its width: 9 by 16
 * at aspect 0.5 gives max(8, 9) = 9.
 */
#include "gameplay/CameraFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

float CameraFit::OrthographicSizeFor(engine::Vector2 playArea, float aspect) {
  const float byHeight = playArea.y * 0.5f;
  if (!(aspect > 0.0f)) return byHeight;
  return std::max(byHeight, playArea.x * 0.5f / aspect);
}

void CameraFit::Fit() {
  auto* cam = gameObject()->GetComponent<engine::Camera>();
  if (!cam) return;
  const float size = OrthographicSizeFor(playArea, cam->aspect());
  if (size > 0.0f) cam->orthographicSize = size;
}
