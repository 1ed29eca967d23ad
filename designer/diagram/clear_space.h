// The box arithmetic of placing texts: the boxes texts take, what a text keeps clear of (other
// texts' boxes and the lines drawn, each as wide as its pen), and which of a text's candidate
// places is free. Measuring is the caller's: these work on boxes and segments.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/surface.h"

namespace stagora {

// A rectangle on the surface, in its scale units.
struct SurfaceArea {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  bool meets(const SurfaceArea& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
  // How much of this area `o` covers.
  double overlap(const SurfaceArea& o) const;
  bool inside(const SurfaceArea& o) const { return left >= o.left && right <= o.right && top >= o.top && bottom <= o.bottom; }
  bool operator==(const SurfaceArea&) const = default;
};

// What a text keeps clear of: the boxes of other texts and marks, and the lines drawn, each
// line as wide as its pen. A text keeps clear of every box; of a line either always, or only
// once it has to leave the place it is given (a line that the design itself runs through that
// place). Boxes that only a place outside a given area can meet (the tick labels, outside the
// plot) may be left to be made when the first such place is looked at.
class ClearOf {
 public:
  enum class Line { kAlways, kWhenMoved };
  void add(const SurfaceArea& box);
  void add(const plat::Segment& line, double halfPen, Line keep = Line::kAlways);
  void addOutside(const SurfaceArea& within, std::function<std::vector<SurfaceArea>()> make);
  // Whether a text at `place` would meet any of it that it always keeps clear of, or with
  // `everything` any of it at all; a place that touches a box or a line's edge does not meet
  // it.
  bool meets(const SurfaceArea& place, bool everything = false);
  // Whether it would meet a box: another text, or a mark.
  bool meetsText(const SurfaceArea& place);
  // How much of `place` all of it covers: the boxes' overlap and each line's length inside
  // the place times its pen.
  double covered(const SurfaceArea& place);
  // Files what it holds, and all that is added later, by squares of `cell` over `region`, so
  // that each place is looked at against what lies near it alone; the places looked at then
  // lie within the region.
  void fileBySquares(const SurfaceArea& region, double cell);
  bool filed() const { return index_.has_value(); }
  // Only what lies within or on the edge of `region`, filed by squares of `cell`: all that a
  // place inside the region can meet.
  ClearOf around(const SurfaceArea& region, double cell) const;

 private:
  struct Stroke {
    plat::Segment segment;
    double halfPen;
    bool always;
  };
  // Squares of the region, each with the boxes and lines that reach into it: a box as 2 i, a
  // line as 2 i + 1.
  struct Index {
    SurfaceArea region;
    double cell = 1;
    int columns = 0;
    int rows = 0;
    std::vector<std::vector<std::uint32_t>> squares;
    // The column and row of the square holding a coordinate; beyond the region, the nearest.
    int columnOf(double x) const;
    int rowOf(double y) const;
  };
  void makeOutside(const SurfaceArea& place);
  void file(const SurfaceArea& bounds, std::uint32_t item);
  void fileLine(std::size_t i);
  // Calls `look` with each box and line that may meet `place`, once, until it says true.
  template <class Look>
  bool anyNear(const SurfaceArea& place, Look&& look);

  std::vector<SurfaceArea> boxes_;
  std::vector<Stroke> lines_;
  SurfaceArea within_;
  std::function<std::vector<SurfaceArea>()> outside_;
  std::optional<Index> index_;
  std::vector<std::uint32_t> seen_;
  std::uint32_t visit_ = 0;
};

// The first of the candidates that keeps `room` clear of everything in `clear`, else the first
// that meets none of it; none when every one meets something.
std::optional<std::size_t> FirstFreePlace(const std::vector<SurfaceArea>& candidates, ClearOf& clear, double room);
// The first of the candidates that meets no other text or mark; none when every one does.
std::optional<std::size_t> FirstPlaceClearOfTexts(const std::vector<SurfaceArea>& candidates, ClearOf& clear);
// Where no candidate is free: the one covered least of those that meet nothing the text always
// keeps clear of, else of those that meet no other text, else of all, so a crowded picture
// still spreads its texts as far as it can. `candidates` must not be empty.
std::size_t LeastCoveredPlace(const std::vector<SurfaceArea>& candidates, ClearOf& clear);

}  // namespace stagora
