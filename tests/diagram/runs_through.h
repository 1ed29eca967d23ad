// Whether a drawn line runs through a text's box: looked at every quarter pixel along it, as
// wide as its pen, so the tests do not lean on the drawing's own arithmetic.
#pragma once

#include <algorithm>
#include <cmath>

#include "designer/diagram/clear_space.h"
#include "platform/recording_surface.h"

namespace stagora {

inline bool RunsThrough(const plat::RecordedOp& line, const SurfaceArea& box) {
  const double half = line.pen / 2;
  const double length = std::hypot(line.x2 - line.x1, line.y2 - line.y1);
  const int steps = std::max(1, static_cast<int>(length * 4));
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    const double x = line.x1 + t * (line.x2 - line.x1), y = line.y1 + t * (line.y2 - line.y1);
    if (x > box.left - half && x < box.right + half && y > box.top - half && y < box.bottom + half) return true;
  }
  return false;
}

}  // namespace stagora
