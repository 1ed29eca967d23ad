// The box arithmetic of placing texts: the boxes texts take, the lines they keep clear of (each
// as wide as its pen), and chains of lines (the curve, the staircase) that are looked at only
// where they come near a place. Measuring is the caller's: these work on boxes and segments.
#pragma once

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "platform/surface.h"

namespace stagora {

// A rectangle on the surface, in its scale units.
struct SurfaceArea {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  // Whether the two overlap; areas that only touch do not meet.
  bool meets(const SurfaceArea& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
  // How much of this area `o` covers.
  double overlap(const SurfaceArea& o) const;
  bool inside(const SurfaceArea& o) const { return left >= o.left && right <= o.right && top >= o.top && bottom <= o.bottom; }
  double width() const { return right - left; }
  double height() const { return bottom - top; }
  bool operator==(const SurfaceArea&) const = default;
};

SurfaceArea Grown(const SurfaceArea& a, double by);

// A line as it is drawn: as wide as its pen.
struct Stroke {
  plat::Segment segment;
  double halfPen = 0;
};

// Whether the line runs through the inside of the area; one that only touches its edge does not.
bool Crosses(const Stroke& line, const SurfaceArea& area);
// How much of the area the line covers: its length inside the area times its pen.
double Covered(const Stroke& line, const SurfaceArea& area);

// Lines drawn one after the other, each starting where the one before ends: the equilibrium
// curve, whose x only grows, and the staircase, whose x and y only fall. Where the ends of the
// pieces run one way along an axis, the pieces that come near a place are a run of neighbours,
// found by halving; a chain that turns back is looked at piece by piece. It looks at the
// pieces where they are, which must outlive it.
class LineChain {
 public:
  LineChain() = default;
  LineChain(std::span<const plat::Segment> pieces, double halfPen);

  // Whether any piece runs through the area.
  bool crosses(const SurfaceArea& area) const;
  // How much of the area the pieces cover.
  double covered(const SurfaceArea& area) const;
  // Along the x axis (0) or the y axis (1): +1 where the ends of the pieces only grow, -1 where
  // they only fall, 0 where they turn back.
  int direction(int axis) const { return direction_[axis]; }

 private:
  // The first piece and one past the last whose bounds, with the pen, reach into the area.
  std::pair<std::size_t, std::size_t> near(const SurfaceArea& area) const;
  // Along one axis: the run of pieces reaching from `low` to `high`.
  std::pair<std::size_t, std::size_t> runAlong(int axis, double low, double high) const;

  std::span<const plat::Segment> pieces_;
  double halfPen_ = 0;
  int direction_[2] = {0, 0};
};

// Boxes in an order along which their right and bottom edges each run one way, as the stage
// numbers' places along the stairs do: the boxes that meet a place are a run of neighbours,
// found by halving; boxes in no such order are looked at one by one. It looks at the boxes
// where they are, which must outlive it.
class BoxRun {
 public:
  BoxRun() = default;
  explicit BoxRun(std::span<const SurfaceArea> boxes);

  bool meets(const SurfaceArea& area) const;
  // How much of the area the boxes cover, added up.
  double overlap(const SurfaceArea& area) const;

 private:
  // The first box and one past the last that may meet the area.
  std::pair<std::size_t, std::size_t> near(const SurfaceArea& area) const;

  std::span<const SurfaceArea> boxes_;
  double widest_ = 0;
  double tallest_ = 0;
  int direction_[2] = {0, 0};
};

// The lines a run draws, which its texts keep clear of: the straight ones (the frame, the
// diagonal and the three lines of a design), the curve and the stairs.
struct DrawnLines {
  std::vector<Stroke> straight;
  LineChain curve;
  LineChain stairs;

  // Whether a line that is no stair runs through the area.
  bool crossOtherThanStairs(const SurfaceArea& area) const;
  bool cross(const SurfaceArea& area) const { return crossOtherThanStairs(area) || stairs.crosses(area); }
  // How much of the area they cover.
  double covered(const SurfaceArea& area) const;
};

bool MeetsAny(const std::vector<SurfaceArea>& boxes, const SurfaceArea& area);
// How far the area lies from a point: 0 where the point is inside it.
double DistanceTo(const SurfaceArea& a, double X, double Y);
SurfaceArea Shifted(const SurfaceArea& a, double dx, double dy);
// The area moved inside a picture of the given size as far as it fits: along a side it fits, all
// of it; along one it does not, starting at the picture's edge.
SurfaceArea MovedInside(const SurfaceArea& a, double width, double height);

// Places round a text's own place are looked at this far apart: half a line.
inline constexpr int kStepsPerLine = 2;

// A step from a text's place: i across and j down, and how far that is in down steps.
struct Step {
  int i = 0;
  int j = 0;
  double length = 0;
};

// The steps of a window `across` each way across and `down` each way down round (0, 0), each
// across step `wide` down steps long: the nearest first (ties in the order of j, then i).
std::vector<Step> NearestSteps(int across, int down, int wide);

}  // namespace stagora
