#include "designer/diagram/clear_space.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace stagora {

namespace {

SurfaceArea Grown(const SurfaceArea& a, double by) { return {a.left - by, a.top - by, a.right + by, a.bottom + by}; }

SurfaceArea Bounds(const plat::Segment& s, double halfPen) {
  return Grown({std::min(s.x1, s.x2), std::min(s.y1, s.y2), std::max(s.x1, s.x2), std::max(s.y1, s.y2)}, halfPen);
}

// Whether two areas meet or touch.
bool Touch(const SurfaceArea& a, const SurfaceArea& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// The part of a segment within an area, as the parameters t0 <= t1 along it (0 at its start,
// 1 at its end); none when it misses the area.
std::optional<std::pair<double, double>> Clipped(const plat::Segment& s, const SurfaceArea& a) {
  const double dx = s.x2 - s.x1;
  const double dy = s.y2 - s.y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {s.x1 - a.left, a.right - s.x1, s.y1 - a.top, a.bottom - s.y1};
  double t0 = 0, t1 = 1;
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return std::nullopt;
      continue;
    }
    const double t = q[i] / p[i];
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
double LengthWithin(const plat::Segment& s, double halfPen, const SurfaceArea& area) {
  const SurfaceArea a = Grown(area, halfPen);
  if (std::max(s.x1, s.x2) < a.left || std::min(s.x1, s.x2) > a.right || std::max(s.y1, s.y2) < a.top ||
      std::min(s.y1, s.y2) > a.bottom) {
    return 0;
  }
  const auto part = Clipped(s, a);
  if (!part) return 0;
  const double dx = s.x2 - s.x1;
  const double dy = s.y2 - s.y1;
  const double t = (part->first + part->second) / 2;
  const double x = s.x1 + t * dx;
  const double y = s.y1 + t * dy;
  if (!(x > a.left && x < a.right && y > a.top && y < a.bottom)) return 0;
  // A line of no length within the area still covers its pen's width.
  return std::max((part->second - part->first) * std::hypot(dx, dy), 2 * halfPen);
}

bool IsLine(std::uint32_t item) { return (item & 1) != 0; }
std::size_t Position(std::uint32_t item) { return item >> 1; }

// Where no candidate is free, the least covered (see LeastCoveredPlace).
std::size_t LeastCovered(const std::vector<SurfaceArea>& candidates, ClearOf& near) {
  enum Tier { kClearOfWhatItAlwaysKeepsClearOf, kClearOfTexts, kAny };
  for (const Tier tier : {kClearOfWhatItAlwaysKeepsClearOf, kClearOfTexts, kAny}) {
    std::optional<std::size_t> best;
    double least = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      if (tier == kClearOfWhatItAlwaysKeepsClearOf && near.meets(candidates[i])) continue;
      if (tier == kClearOfTexts && near.meetsText(candidates[i])) continue;
      const double covered = near.covered(candidates[i]);
      if (covered < least) {
        least = covered;
        best = i;
      }
    }
    if (best) return *best;
  }
  return 0;
}


// What the candidates can meet: what lies round all of them, with `room`, filed by squares a
// candidate's height wide; `clear` itself when it is filed already.
template <class Look>
auto LookNear(const std::vector<SurfaceArea>& candidates, ClearOf& clear, double room, Look&& look) {
  if (clear.filed()) return look(clear);
  SurfaceArea region = Grown(candidates.front(), room);
  for (const SurfaceArea& c : candidates) {
    const SurfaceArea r = Grown(c, room);
    region = {std::min(region.left, r.left), std::min(region.top, r.top), std::max(region.right, r.right),
              std::max(region.bottom, r.bottom)};
  }
  const double height = candidates.front().bottom - candidates.front().top;
  ClearOf near = clear.around(region, height > 0 ? height : 1);
  return look(near);
}

}  // namespace

double SurfaceArea::overlap(const SurfaceArea& o) const {
  const double w = std::min(right, o.right) - std::max(left, o.left);
  const double h = std::min(bottom, o.bottom) - std::max(top, o.top);
  return w > 0 && h > 0 ? w * h : 0;
}

void ClearOf::add(const SurfaceArea& box) {
  boxes_.push_back(box);
  if (index_) file(box, static_cast<std::uint32_t>((boxes_.size() - 1) << 1));
}

void ClearOf::add(const plat::Segment& line, double halfPen, Line keep) {
  lines_.push_back({line, halfPen, keep == Line::kAlways});
  if (index_) fileLine(lines_.size() - 1);
}

void ClearOf::fileLine(std::size_t i) {
  // Piece by piece, each no longer than a square, so that a long slanted line is filed with
  // the squares it runs through, not with every square of its bounds.
  // Only the part within the region (and a square round it): what lies outside goes with the
  // squares at its edge.
  const Stroke& l = lines_[i];
  const auto part = Clipped(l.segment, Grown(index_->region, l.halfPen + index_->cell));
  if (!part) return;
  const plat::Segment& whole = l.segment;
  const plat::Segment s{whole.x1 + part->first * (whole.x2 - whole.x1), whole.y1 + part->first * (whole.y2 - whole.y1),
                        whole.x1 + part->second * (whole.x2 - whole.x1), whole.y1 + part->second * (whole.y2 - whole.y1)};
  const double length = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
  const int pieces = std::max(1, static_cast<int>(std::ceil(length / index_->cell)));
  const auto item = static_cast<std::uint32_t>((i << 1) | 1);
  for (int k = 0; k < pieces; ++k) {
    const double t0 = static_cast<double>(k) / pieces, t1 = static_cast<double>(k + 1) / pieces;
    const plat::Segment piece{s.x1 + t0 * (s.x2 - s.x1), s.y1 + t0 * (s.y2 - s.y1), s.x1 + t1 * (s.x2 - s.x1),
                              s.y1 + t1 * (s.y2 - s.y1)};
    file(Bounds(piece, l.halfPen), item);
  }
}

void ClearOf::addOutside(const SurfaceArea& within, std::function<std::vector<SurfaceArea>()> make) {
  within_ = within;
  outside_ = std::move(make);
}

void ClearOf::makeOutside(const SurfaceArea& place) {
  if (!outside_ || place.inside(within_)) return;
  const auto make = std::move(outside_);
  outside_ = nullptr;
  for (const SurfaceArea& box : make()) add(box);
}

int ClearOf::Index::columnOf(double at) const {
  return std::clamp(static_cast<int>(std::floor((at - region.left) / cell)), 0, columns - 1);
}

int ClearOf::Index::rowOf(double at) const {
  return std::clamp(static_cast<int>(std::floor((at - region.top) / cell)), 0, rows - 1);
}

void ClearOf::file(const SurfaceArea& bounds, std::uint32_t item) {
  Index& x = *index_;
  for (int r = x.rowOf(bounds.top); r <= x.rowOf(bounds.bottom); ++r) {
    for (int c = x.columnOf(bounds.left); c <= x.columnOf(bounds.right); ++c) {
      std::vector<std::uint32_t>& square = x.squares[static_cast<std::size_t>(r * x.columns + c)];
      if (square.empty() || square.back() != item) square.push_back(item);
    }
  }
}

void ClearOf::fileBySquares(const SurfaceArea& region, double cell) {
  Index& x = index_.emplace();
  x.region = region;
  x.cell = cell;
  x.columns = std::max(1, static_cast<int>(std::ceil((region.right - region.left) / cell)));
  x.rows = std::max(1, static_cast<int>(std::ceil((region.bottom - region.top) / cell)));
  x.squares.resize(static_cast<std::size_t>(x.columns) * static_cast<std::size_t>(x.rows));
  for (std::size_t i = 0; i < boxes_.size(); ++i) file(boxes_[i], static_cast<std::uint32_t>(i << 1));
  for (std::size_t i = 0; i < lines_.size(); ++i) fileLine(i);
}

ClearOf ClearOf::around(const SurfaceArea& region, double cell) const {
  ClearOf near;
  near.fileBySquares(region, cell);
  for (const SurfaceArea& b : boxes_) {
    if (Touch(b, region)) near.add(b);
  }
  for (const Stroke& l : lines_) {
    if (Touch(Bounds(l.segment, l.halfPen), region)) near.add(l.segment, l.halfPen, l.always ? Line::kAlways : Line::kWhenMoved);
  }
  near.within_ = within_;
  near.outside_ = outside_;
  return near;
}

template <class Look>
bool ClearOf::anyNear(const SurfaceArea& place, Look&& look) {
  if (!index_) {
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
      if (look(static_cast<std::uint32_t>(i << 1))) return true;
    }
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      if (look(static_cast<std::uint32_t>((i << 1) | 1))) return true;
    }
    return false;
  }
  const Index& x = *index_;
  if (!Touch(place, x.region)) return false;
  seen_.resize(2 * std::max(boxes_.size(), lines_.size()) + 2, 0);
  ++visit_;
  for (int r = x.rowOf(place.top); r <= x.rowOf(place.bottom); ++r) {
    for (int c = x.columnOf(place.left); c <= x.columnOf(place.right); ++c) {
      for (const std::uint32_t item : x.squares[static_cast<std::size_t>(r * x.columns + c)]) {
        if (seen_[item] == visit_) continue;
        seen_[item] = visit_;
        if (look(item)) return true;
      }
    }
  }
  return false;
}

bool ClearOf::meets(const SurfaceArea& place, bool everything) {
  makeOutside(place);
  return anyNear(place, [&](std::uint32_t item) {
    if (!IsLine(item)) return place.meets(boxes_[Position(item)]);
    const Stroke& l = lines_[Position(item)];
    return (everything || l.always) && LengthWithin(l.segment, l.halfPen, place) > 0;
  });
}

bool ClearOf::meetsText(const SurfaceArea& place) {
  makeOutside(place);
  return anyNear(place, [&](std::uint32_t item) { return !IsLine(item) && place.meets(boxes_[Position(item)]); });
}

double ClearOf::covered(const SurfaceArea& place) {
  makeOutside(place);
  double covered = 0;
  anyNear(place, [&](std::uint32_t item) {
    if (IsLine(item)) {
      const Stroke& l = lines_[Position(item)];
      covered += LengthWithin(l.segment, l.halfPen, place) * 2 * l.halfPen;
    } else {
      covered += place.overlap(boxes_[Position(item)]);
    }
    return false;
  });
  return covered;
}

std::optional<std::size_t> FirstFreePlace(const std::vector<SurfaceArea>& candidates, ClearOf& clear, double room) {
  return LookNear(candidates, clear, room, [&](ClearOf& near) -> std::optional<std::size_t> {
    std::optional<std::size_t> withoutRoom;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      if (!near.meets(Grown(candidates[i], room), true)) return i;
      if (!withoutRoom && room > 0 && !near.meets(candidates[i], true)) withoutRoom = i;
    }
    return withoutRoom;
  });
}

std::optional<std::size_t> FirstPlaceClearOfTexts(const std::vector<SurfaceArea>& candidates, ClearOf& clear) {
  return LookNear(candidates, clear, 0, [&](ClearOf& near) -> std::optional<std::size_t> {
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      if (!near.meetsText(candidates[i])) return i;
    }
    return std::nullopt;
  });
}

std::size_t LeastCoveredPlace(const std::vector<SurfaceArea>& candidates, ClearOf& clear) {
  return LookNear(candidates, clear, 0, [&](ClearOf& near) { return LeastCovered(candidates, near); });
}

}  // namespace stagora
