/*
 * Works out whether, and how much, the boxes that texts would take collide with drawn lines and
 * with other boxes. Each line is a stroke with a pen half-width, and its length inside an area
 * grown by that half-width gives both the crossing test and the amount covered. LineChain and
 * BoxRun each settle at construction which way their coordinates run along each axis. Their near()
 * then narrows the pieces to examine to one index range by binary search, or keeps the whole range
 * when the order turns back. Free helpers shift, fit and measure areas and order the search steps
 * by distance.
 */
#include "designer/diagram/clear_space.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace stagora {

namespace {

// The part of a segment within an area, as the parameters t0 <= t1 along it (0 at its start,
// 1 at its end); none when it misses the area.
std::optional<std::pair<double, double>> Clipped(const plat::Segment& s, const SurfaceArea& a) {
  // This is Liang-Barsky clipping: for each side, p is how fast the segment moves outward across
  // it and q is how far its start lies inside it, so t = q / p is where it crosses that side.
  const double dx = s.x2 - s.x1;
  const double dy = s.y2 - s.y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {s.x1 - a.left, a.right - s.x1, s.y1 - a.top, a.bottom - s.y1};
  double t0 = 0, t1 = 1;
  for (int i = 0; i < 4; ++i) {
    // A segment parallel to a side lies wholly outside when its start is outside that side (q <
    // 0); otherwise that side sets no limit.
    if (p[i] == 0) {
      if (q[i] < 0) return std::nullopt;
      continue;
    }
    const double t = q[i] / p[i];
    // Sides the segment enters through (p < 0) raise the start parameter, and sides it leaves
    // through lower the end. Example: a level segment from x = -1 to 3 through an area spanning 0
    // to 2 gives t0 = 0.25 and t1 = 0.75.
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
  }
  if (t0 > t1) return std::nullopt;
  return std::pair{t0, t1};
}

// How long a piece of the line, as wide as its pen, lies within the area; a line that only
// touches the area's edge lies within it for no length.
double LengthWithin(const Stroke& line, const SurfaceArea& area) {
  const plat::Segment& s = line.segment;
  // Growing the area by half the pen makes a stroke count as soon as its inked edge reaches the
  // area.
  const SurfaceArea a = Grown(area, line.halfPen);
  // A cheap bounding-box rejection runs before the clipping.
  if (std::max(s.x1, s.x2) < a.left || std::min(s.x1, s.x2) > a.right || std::max(s.y1, s.y2) < a.top ||
      std::min(s.y1, s.y2) > a.bottom) {
    return 0;
  }
  const auto part = Clipped(s, a);
  if (!part) return 0;
  const double dx = s.x2 - s.x1;
  const double dy = s.y2 - s.y1;
  // The midpoint of the clipped part must lie strictly inside the grown area. A segment running
  // along an edge still clips to a piece, but its midpoint sits on the edge, so it counts only as
  // touching.
  const double t = (part->first + part->second) / 2;
  const double x = s.x1 + t * dx;
  const double y = s.y1 + t * dy;
  if (!(x > a.left && x < a.right && y > a.top && y < a.bottom)) return 0;
  // A line of no length within the area still covers its pen's width.
  return std::max((part->second - part->first) * std::hypot(dx, dy), 2 * line.halfPen);
}

// These pick the x (axis 0) or y (axis 1) coordinate of a segment's ends, which lets one body of
// chain code serve both axes.
double Start(const plat::Segment& s, int axis) { return axis == 0 ? s.x1 : s.y1; }
double End(const plat::Segment& s, int axis) { return axis == 0 ? s.x2 : s.y2; }

}  // namespace

// The result is the intersection's width times its height, and 0 when the two only touch or lie
// apart, so it is never negative.
double SurfaceArea::overlap(const SurfaceArea& o) const {
  const double w = std::min(right, o.right) - std::max(left, o.left);
  const double h = std::min(bottom, o.bottom) - std::max(top, o.top);
  return w > 0 && h > 0 ? w * h : 0;
}

SurfaceArea Grown(const SurfaceArea& a, double by) { return {a.left - by, a.top - by, a.right + by, a.bottom + by}; }

bool Crosses(const Stroke& line, const SurfaceArea& area) { return LengthWithin(line, area) > 0; }

// The length inside the area is multiplied by the full pen width: 10 units of line with halfPen
// 0.5 cover 10.
double Covered(const Stroke& line, const SurfaceArea& area) { return LengthWithin(line, area) * 2 * line.halfPen; }

// A chain rises along an axis only if every piece joins its predecessor and none goes backwards;
// falling works the same way. A piece that is level on the axis spoils neither, so an all-level
// chain counts as rising. A broken join or a turn gives 0, and near() then scans every piece.
LineChain::LineChain(std::span<const plat::Segment> pieces, double halfPen) : pieces_(pieces), halfPen_(halfPen) {
  for (int axis = 0; axis < 2; ++axis) {
    bool rises = true, falls = true;
    for (std::size_t k = 0; k < pieces_.size(); ++k) {
      const double start = Start(pieces_[k], axis), end = End(pieces_[k], axis);
      // Each piece starts where the one before ended.
      if (k > 0 && start != End(pieces_[k - 1], axis)) rises = falls = false;
      if (end < start) rises = false;
      if (end > start) falls = false;
    }
    direction_[axis] = rises ? 1 : falls ? -1 : 0;
  }
}

// On a rising chain the ends are sorted, so partition_point finds the first piece whose end plus
// pen reaches low and the first whose start minus pen passes high. A falling chain mirrors these
// tests, and a chain with direction 0 keeps the whole range.
std::pair<std::size_t, std::size_t> LineChain::runAlong(int axis, double low, double high) const {
  const auto begin = pieces_.begin();
  const double pen = halfPen_;
  std::size_t first = 0, last = pieces_.size();
  if (direction_[axis] > 0) {
    // A piece reaches from its start up to its end.
    first = static_cast<std::size_t>(
        std::partition_point(begin, pieces_.end(), [&](const plat::Segment& s) { return End(s, axis) + pen < low; }) - begin);
    last = static_cast<std::size_t>(
        std::partition_point(begin, pieces_.end(), [&](const plat::Segment& s) { return Start(s, axis) - pen <= high; }) -
        begin);
  } else if (direction_[axis] < 0) {
    // A piece reaches from its end up to its start.
    first = static_cast<std::size_t>(
        std::partition_point(begin, pieces_.end(), [&](const plat::Segment& s) { return End(s, axis) - pen > high; }) - begin);
    last = static_cast<std::size_t>(
        std::partition_point(begin, pieces_.end(), [&](const plat::Segment& s) { return Start(s, axis) + pen >= low; }) -
        begin);
  }
  // When the area lies beyond the chain, last can fall below first; the clamp makes the range
  // empty instead.
  return {first, std::max(first, last)};
}

std::pair<std::size_t, std::size_t> LineChain::near(const SurfaceArea& area) const {
  const auto [xFirst, xLast] = runAlong(0, area.left, area.right);
  const auto [yFirst, yLast] = runAlong(1, area.top, area.bottom);
  const std::size_t first = std::max(xFirst, yFirst);
  // A piece must reach the area along both axes, so the two runs are intersected: the later first
  // and the earlier last.
  return {first, std::max(first, std::min(xLast, yLast))};
}

bool LineChain::crosses(const SurfaceArea& area) const {
  const auto [first, last] = near(area);
  for (std::size_t k = first; k < last; ++k) {
    if (Crosses(Stroke{pieces_[k], halfPen_}, area)) return true;
  }
  return false;
}

double LineChain::covered(const SurfaceArea& area) const {
  const auto [first, last] = near(area);
  double covered = 0;
  for (std::size_t k = first; k < last; ++k) covered += Covered(Stroke{pieces_[k], halfPen_}, area);
  return covered;
}

// Direction is judged from the far edges (right, bottom) of consecutive boxes only. widest_ and
// tallest_ bound how far a box's near edge can lie before its far edge, which is what near()
// relies on.
BoxRun::BoxRun(std::span<const SurfaceArea> boxes) : boxes_(boxes) {
  for (int axis = 0; axis < 2; ++axis) {
    bool rises = true, falls = true;
    for (std::size_t k = 1; k < boxes_.size(); ++k) {
      const double before = axis == 0 ? boxes_[k - 1].right : boxes_[k - 1].bottom;
      const double now = axis == 0 ? boxes_[k].right : boxes_[k].bottom;
      if (now < before) rises = false;
      if (now > before) falls = false;
    }
    direction_[axis] = rises ? 1 : falls ? -1 : 0;
  }
  for (const SurfaceArea& b : boxes_) {
    widest_ = std::max(widest_, b.width());
    tallest_ = std::max(tallest_, b.height());
  }
}

std::pair<std::size_t, std::size_t> BoxRun::near(const SurfaceArea& area) const {
  std::size_t first = 0, last = boxes_.size();
  const auto begin = boxes_.begin();
  for (int axis = 0; axis < 2; ++axis) {
    // A box meets the area only where its far edge lies past the area's near edge and within
    // the widest (tallest) box of its far edge.
    const double low = axis == 0 ? area.left : area.top;
    const double high = (axis == 0 ? area.right + widest_ : area.bottom + tallest_);
    const auto edge = [axis](const SurfaceArea& b) { return axis == 0 ? b.right : b.bottom; };
    std::size_t from = 0, to = boxes_.size();
    if (direction_[axis] > 0) {
      // Example: boxes with right edges 1, 3, 5 and 7, each 2 wide, against an area from 4 to 5.
      // from is the first right edge past 4 (index 2), and to is the first at or past 5 + 2 = 7
      // (index 3), so only box 2 is tested.
      from = static_cast<std::size_t>(std::partition_point(begin, boxes_.end(), [&](const SurfaceArea& b) { return edge(b) <= low; }) - begin);
      to = static_cast<std::size_t>(std::partition_point(begin, boxes_.end(), [&](const SurfaceArea& b) { return edge(b) < high; }) - begin);
    } else if (direction_[axis] < 0) {
      from = static_cast<std::size_t>(std::partition_point(begin, boxes_.end(), [&](const SurfaceArea& b) { return edge(b) >= high; }) - begin);
      to = static_cast<std::size_t>(std::partition_point(begin, boxes_.end(), [&](const SurfaceArea& b) { return edge(b) > low; }) - begin);
    }
    // Each ordered axis narrows the range further; an axis in no order leaves it unchanged.
    first = std::max(first, from);
    last = std::min(last, to);
  }
  return {first, std::max(first, last)};
}

bool BoxRun::meets(const SurfaceArea& area) const {
  const auto [first, last] = near(area);
  for (std::size_t k = first; k < last; ++k) {
    if (boxes_[k].meets(area)) return true;
  }
  return false;
}

double BoxRun::overlap(const SurfaceArea& area) const {
  const auto [first, last] = near(area);
  double covered = 0;
  // Overlaps are added box by box, so a part of the area that several boxes cover counts once for
  // each of them.
  for (std::size_t k = first; k < last; ++k) covered += area.overlap(boxes_[k]);
  return covered;
}

bool DrawnLines::crossOtherThanStairs(const SurfaceArea& area) const {
  for (const Stroke& line : straight) {
    if (Crosses(line, area)) return true;
  }
  // The straight strokes are tested one by one before the curve chain; the stairs are added only
  // by cross().
  return curve.crosses(area);
}

double DrawnLines::covered(const SurfaceArea& area) const {
  double covered = curve.covered(area) + stairs.covered(area);
  for (const Stroke& line : straight) covered += Covered(line, area);
  return covered;
}

bool MeetsAny(const std::vector<SurfaceArea>& boxes, const SurfaceArea& area) {
  return std::any_of(boxes.begin(), boxes.end(), [&area](const SurfaceArea& b) { return area.meets(b); });
}

SurfaceArea Shifted(const SurfaceArea& a, double dx, double dy) { return {a.left + dx, a.top + dy, a.right + dx, a.bottom + dy}; }

// Example, in a picture 100 wide: an area 10 wide at left -3 moves to left 0, one at left 95 moves
// to 90, and one 120 wide goes to left 0.
SurfaceArea MovedInside(const SurfaceArea& a, double width, double height) {
  const auto within = [](double from, double size, double side) {
    return size <= side ? std::min(std::max(from, 0.0), side - size) : 0.0;
  };
  return Shifted(a, within(a.left, a.width(), width) - a.left, within(a.top, a.height(), height) - a.top);
}

double DistanceTo(const SurfaceArea& a, double X, double Y) {
  // On each axis, the larger of the two overshoots and 0 is the distance outside the range. Point
  // (5, 1) from an area spanning 0 to 2 on both axes gives dx 3 and dy 0, a distance of 3.
  const double dx = std::max({a.left - X, 0.0, X - a.right});
  const double dy = std::max({a.top - Y, 0.0, Y - a.bottom});
  return std::hypot(dx, dy);
}

std::vector<Step> NearestSteps(int across, int down, int wide) {
  std::vector<Step> order;
  for (int j = -down; j <= down; ++j) {
    // Across steps are scaled by `wide` before the distance is taken, so with wide 2 the step (1,
    // 0) lies 2 away, and (0, 1), at 1, comes first. The window holds (2·across + 1)(2·down + 1)
    // steps, and (0, 0) alone has length 0.
    for (int i = -across; i <= across; ++i) order.push_back({i, j, std::hypot(i * wide, j)});
  }
  // stable_sort keeps the generation order (j outer, i inner) among steps of equal length.
  std::stable_sort(order.begin(), order.end(), [](const Step& a, const Step& b) { return a.length < b.length; });
  return order;
}

}  // namespace stagora
