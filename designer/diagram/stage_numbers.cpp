// Where the stage numbers go: see the head of text_places.h.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "designer/diagram/diagram_measures.h"
#include "designer/diagram/text_places.h"

namespace stagora {

using namespace diagram_measures;

namespace {

// Each stage number up and to the left of its corner on the curve, this far from it.
constexpr double kScreenStageNumberGap = 2;
constexpr double kPrinterStageNumberGap = 0.5;
// One that has to move keeps its centre within this many lines of the corner.
constexpr int kStageNumberReachLines = 2;
// A hair: how much of a line a number keeps within its reach and from the frame.
constexpr double kStageNumberSpareLines = 0.01;
// Two numbers whose lines share this much of a line's height read as one line.
constexpr double kOneLineShare = 0.5;
constexpr double kWordGapLines = 1.0 / 3;
// Two numbers whose tops lie this close, in lines, stand on one baseline, and read as one
// number up to this gap between them.
constexpr double kOneBaselineTops = 0.15;
constexpr double kOneBaselineGapLines = 0.35;

// v moved into [low, high]; the middle where the range is empty.
double Within(double v, double low, double high) { return low > high ? (low + high) / 2 : std::min(std::max(v, low), high); }

// The centres a number `a` lines `h` high may have inside the `plot`: half a line or half its
// width from the frame, and a hair.
SurfaceArea CentreLimits(const SurfaceArea& a, const SurfaceArea& plot, double h) {
  const double hair = h * kStageNumberSpareLines;
  const double ex = std::max(a.width(), h) / 2 + hair, ey = h / 2 + hair;
  return SurfaceArea{plot.left + ex, plot.top + ey, plot.right - ex, plot.bottom - ey};
}
bool InPlot(const SurfaceArea& a, const SurfaceArea& plot, double h) {
  const SurfaceArea limits = CentreLimits(a, plot, h);
  const double cx = (a.left + a.right) / 2, cy = (a.top + a.bottom) / 2;
  return cx >= limits.left && cx <= limits.right && cy >= limits.top && cy <= limits.bottom;
}
SurfaceArea IntoPlot(const SurfaceArea& a, const SurfaceArea& plot, double h) {
  const SurfaceArea limits = CentreLimits(a, plot, h);
  const double cx = Within((a.left + a.right) / 2, limits.left, limits.right);
  const double cy = Within((a.top + a.bottom) / 2, limits.top, limits.bottom);
  return SurfaceArea{cx - a.width() / 2, cy - h / 2, cx + a.width() / 2, cy + h / 2};
}
// Besides the plot, a number may stand in the picture's margins above and right of the frame,
// where no tick label stands; in the others it would be taken for one.
bool InMarginsAboveOrRight(const SurfaceArea& a, const SurfaceArea& plot, double pictureWidth) {
  return a.left >= plot.left && a.bottom <= plot.bottom && a.top >= 0 && a.right <= pictureWidth;
}

// The steps round a number's own place as far as its centre can stay within its reach of the
// corner, half a line apart and a line apart, and within the farther reach.
const std::vector<Step>& StageNumberSteps() {
  static const std::vector<Step> steps =
      NearestSteps((kStageNumberReachLines + 1) * kStepsPerLine, (kStageNumberReachLines + 1) * kStepsPerLine, 1);
  return steps;
}
const std::vector<Step>& CoarseStageNumberSteps() {
  static const std::vector<Step> steps = NearestSteps(kStageNumberReachLines + 1, kStageNumberReachLines + 1, 1);
  return steps;
}
}  // namespace

StairsOnSurface WalkStairs(const Staircase& staircase, const PlotFrame& frame) {
  StairsOnSurface stairs;
  double prevX = frame.X(staircase.PuntoX[1]);
  double prevY = frame.Y(staircase.PuntoY[1]);
  for (int i = 1; i <= staircase.NumPuntos && i <= kMaxPointIndex; ++i) {
    if (staircase.PuntoX[static_cast<std::size_t>(i)] == 0) break;
    const double X = frame.X(staircase.PuntoX[static_cast<std::size_t>(i)]);
    const double Y = frame.Y(staircase.PuntoY[static_cast<std::size_t>(i)]);
    stairs.pieces.push_back(plat::Segment{prevX, prevY, X, Y});
    if (i % 2 == 0) stairs.corners.push_back({X, Y, stairs.pieces.size() - 1, i / 2});
    prevX = X;
    prevY = Y;
  }
  return stairs;
}

std::vector<SurfaceArea> DiagramTextPlacer::ownNumberPlaces(const StairsOnSurface& stairs, std::vector<double>& widths) {
  const double gap = screen() ? kScreenStageNumberGap : kPrinterStageNumberGap;
  const double h = s_.textHeight();
  std::vector<SurfaceArea> own;
  own.reserve(stairs.corners.size());
  for (const StairsOnSurface::Corner& corner : stairs.corners) {
    const auto stage = static_cast<std::size_t>(corner.stage);
    if (widths.size() < stage) widths.resize(stage, -1);
    if (widths[stage - 1] < 0) widths[stage - 1] = s_.textWidth(std::to_string(corner.stage));
    const double w = widths[stage - 1];
    own.push_back(SurfaceArea{corner.X - gap - w, corner.Y - gap - h, corner.X - gap, corner.Y - gap});
  }
  return own;
}

std::vector<SurfaceArea> DiagramTextPlacer::numberStarts(const std::vector<SurfaceArea>& own) {
  const double h = s_.textHeight();
  const SurfaceArea plot = plotArea();
  std::vector<SurfaceArea> starts;
  starts.reserve(own.size());
  for (const SurfaceArea& a : own) {
    starts.push_back(InPlot(a, plot, h) || InMarginsAboveOrRight(a, plot, s_.scaleWidth()) ? a : IntoPlot(a, plot, h));
  }
  return starts;
}

std::vector<PlacedText> DiagramTextPlacer::placeStageNumbers(const StairsOnSurface& stairs, const DrawnLines& lines,
                                                             const std::vector<SurfaceArea>& labels,
                                                             const std::vector<SurfaceArea>& marks,
                                                             const std::vector<SurfaceArea>& own) {
  using Corner = StairsOnSurface::Corner;
  const std::vector<Corner>& corners = stairs.corners;
  const std::size_t n = corners.size();
  const double h = s_.textHeight();
  // A hair within its reach and inside the frame, so that a reader rounding a number's place
  // still finds it there.
  const double hair = h * kStageNumberSpareLines;
  const double reach = kStageNumberReachLines * h - hair;
  const double step = h / kStepsPerLine;
  const SurfaceArea plot = plotArea();
  const double pictureWidth = s_.scaleWidth(), pictureHeight = s_.scaleHeight();
  // A number moved keeps a blank's width from another on its line, and at least a third of a
  // line, as a reader takes the gap between two words.
  const double blank = n > 0 ? std::max(s_.textWidth(" "), h * kWordGapLines) : 0;
  const double baselineGap = kOneBaselineGapLines * h;
  const double besideText = std::max(blank, baselineGap);
  // Off the frame: a place outside the plot keeps as far from the frame as one moved inside.
  const double frameRoom = halfPen() + room();
  const SurfaceArea aroundFrame = Grown(plot, frameRoom);
  // How much of `a` the frame's sides cover: a number at its own place in the margins may stand
  // on the frame, as it does where nothing near is clear.
  const std::array<Stroke, 4> frameSides = {Stroke{{plot.left, plot.top, plot.right, plot.top}, halfPen()},
                                            Stroke{{plot.right, plot.top, plot.right, plot.bottom}, halfPen()},
                                            Stroke{{plot.right, plot.bottom, plot.left, plot.bottom}, halfPen()},
                                            Stroke{{plot.left, plot.bottom, plot.left, plot.top}, halfPen()}};
  const auto frameCovered = [&](const SurfaceArea& a) {
    double covered = 0;
    for (const Stroke& side : frameSides) covered += Covered(side, a);
    return covered;
  };

  // A number stays inside the plot, its centre half a line or half its width from the frame.
  const auto inPlot = [&](const SurfaceArea& a) { return InPlot(a, plot, h); };
  const auto intoPlot = [&](const SurfaceArea& a) { return IntoPlot(a, plot, h); };
  const auto withinReach = [](const SurfaceArea& a, const Corner& c, double far) {
    const double dx = (a.left + a.right) / 2 - c.X, dy = (a.top + a.bottom) / 2 - c.Y;
    return dx * dx + dy * dy <= far * far;
  };

  const auto inMarginsAboveOrRight = [&](const SurfaceArea& a) { return InMarginsAboveOrRight(a, plot, pictureWidth); };
  // A number keeps a blank from a caption on its line, so as not to read as part of it: in
  // those margins 0.35 of a line from one that shares any of its height; inside the plot, where
  // words stand a blank apart, the width of a blank from one that shares half a line or more.
  const double space = n > 0 ? s_.textWidth(" ") : 0;
  const auto meetsLabel = [&](const SurfaceArea& a) {
    if (MeetsAny(marks, a)) return true;
    const bool inside = a.inside(plot);
    const double gap = inside ? space : besideText;
    return std::any_of(labels.begin(), labels.end(), [&](const SurfaceArea& b) {
      const double shared = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
      const bool onItsLine = inside ? shared >= kOneLineShare * std::min(a.height(), b.height()) : shared > 0;
      return a.meets(b) || (onItsLine && a.left < b.right + gap && b.left < a.right + gap);
    });
  };

  // Each number's own place where it lies inside the plot, or in those margins off every other
  // text; else moved inside the plot.
  std::vector<PlacedText> numbers(n);
  std::vector<SurfaceArea> home(n);
  for (std::size_t k = 0; k < n; ++k) {
    numbers[k].text = std::to_string(corners[k].stage);
    home[k] = inPlot(own[k]) || (inMarginsAboveOrRight(own[k]) && !meetsLabel(own[k])) ? own[k] : intoPlot(own[k]);
  }

  // Where the stairs are smaller than a number (the next corner closer across than the wider
  // of the two numbers, or up and down than a line, and within a number's reach the other
  // way), a reader cannot tell by which of those corners a number stands: the corners crowd.
  // There no place is refused as lying nearer one of them, counting order decides instead; a
  // number that leaves its place stands apart from the others wherever their own places meet,
  // and takes the place first along the stairs, so that those after it find room after it.
  const auto together = [&](std::size_t i, std::size_t j) {
    const double dx = std::abs(corners[i].X - corners[j].X), dy = std::abs(corners[i].Y - corners[j].Y);
    const double w = std::max(own[i].width(), own[j].width());
    return (dx < w && dy < reach) || (dy < h && dx < reach);
  };
  std::vector<char> crowded(n);
  for (std::size_t k = 0; k + 1 < n; ++k) {
    if (together(k, k + 1)) crowded[k] = crowded[k + 1] = 1;
  }

  // The places of the numbers: those before the one being placed as placed, those after it at
  // home. Where the stairs run one way, the corners ever farther along them lie ever farther
  // from a place, so a look along them stops at the first whose number cannot reach it: each
  // lies within `farthest` of its corner, as far as the farthest placed so far or at home.
  std::vector<SurfaceArea> placed = home;
  const auto offCorner = [](const SurfaceArea& a, const Corner& c) {
    return std::max({c.X - a.left, a.right - c.X, c.Y - a.top, a.bottom - c.Y});
  };
  double farthestPlaced = 0, farthestHome = 0;
  for (std::size_t k = 0; k < n; ++k) farthestHome = std::max(farthestHome, offCorner(home[k], corners[k]));
  const int dirX = lines.stairs.direction(0), dirY = lines.stairs.direction(1);
  const bool oneWay = dirX != 0 && dirY != 0;
  // Whether the corner lies too far on to come within `farthest` of `a`, when the look moves on
  // along x by the sign of `towardsX` and along y by that of `towardsY`.
  const auto past = [&](const Corner& c, const SurfaceArea& a, double farthest, int towardsX, int towardsY) {
    const bool pastX = towardsX > 0 ? c.X - farthest >= a.right : c.X + farthest <= a.left;
    const bool pastY = towardsY > 0 ? c.Y - farthest >= a.bottom : c.Y + farthest <= a.top;
    return oneWay && (pastX || pastY);
  };
  // Calls `see` with each other number's place that may come within `farthest` more of `a`
  // than its own reach (with `later`, also those after k at home) and its index, until it says
  // enough.
  const auto lookAlong = [&](const SurfaceArea& a, std::size_t k, bool later, double farther, const auto& see) {
    for (std::size_t j = k; j-- > 0 && !past(corners[j], a, farthestPlaced + farther, -dirX, -dirY);) {
      if (see(j)) return;
    }
    if (!later) return;
    for (std::size_t j = k + 1; j < n && !past(corners[j], a, farthestHome + farther, dirX, dirY); ++j) {
      if (see(j)) return;
    }
  };
  // How many other numbers meet `a` (with `later`, also those after k at home), up to `enough`.
  const auto meeting = [&](const SurfaceArea& a, std::size_t k, bool later, int enough) {
    int count = 0;
    lookAlong(a, k, later, 0, [&](std::size_t j) {
      count += placed[j].meets(a);
      return count >= enough;
    });
    return count;
  };
  // Whether two numbers stand side by side on one line closer than a blank, so that they read
  // as one number; or on one baseline, a little farther apart still.
  const auto oneLine = [&](const SurfaceArea& a, const SurfaceArea& b) {
    const double shared = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return shared >= kOneLineShare * std::min(a.height(), b.height()) && a.left < b.right + blank &&
           b.left < a.right + blank;
  };
  const auto oneBaseline = [&](const SurfaceArea& a, const SurfaceArea& b) {
    return std::abs(a.top - b.top) <= kOneBaselineTops * h && a.left <= b.right + baselineGap &&
           b.left <= a.right + baselineGap;
  };
  // Where corners crowd, two numbers whose lines share any height read as one closer than a
  // blank.
  const auto sharingHeight = [&](const SurfaceArea& a, const SurfaceArea& b) {
    return std::min(a.bottom, b.bottom) > std::max(a.top, b.top) && a.left < b.right + blank && b.left < a.right + blank;
  };
  // Whether `a` stands so beside another number where the two numbers' own places do not
  // stand so; where corners crowd, whether it stands so at all.
  const auto besideAnother = [&](const SurfaceArea& a, std::size_t k) {
    bool beside = false;
    lookAlong(a, k, true, besideText, [&](std::size_t j) {
      const SurfaceArea& b = placed[j];
      beside = crowded[k] ? sharingHeight(a, b) || oneBaseline(a, b)
                          : (oneLine(a, b) && !oneLine(own[k], own[j])) || (oneBaseline(a, b) && !oneBaseline(own[k], own[j]));
      return beside;
    });
    return beside;
  };
  // Whether `a` lies nearer another corner than its own, so that it would read as that stair's:
  // where the number's own place already lies nearer that corner, nearer it than that; a corner
  // that crowds its own does not count.
  const auto nearerAnotherCorner = [&](const SurfaceArea& a, std::size_t k) {
    const Corner& mine = corners[k];
    const double there = DistanceTo(a, mine.X, mine.Y);
    const double atOwnPlace = DistanceTo(own[k], mine.X, mine.Y);
    const auto nearer = [&](const Corner& c) {
      const double allowed = std::min(0.0, DistanceTo(own[k], c.X, c.Y) - atOwnPlace);
      return DistanceTo(a, c.X, c.Y) - there < allowed;
    };
    bool found = false;
    for (std::size_t j = k; !found && j-- > 0 && !past(corners[j], a, there, -dirX, -dirY);) {
      found = !together(j, k) && nearer(corners[j]);
    }
    for (std::size_t j = k + 1; !found && j < n && !past(corners[j], a, there, dirX, dirY); ++j) {
      found = !together(j, k) && nearer(corners[j]);
    }
    return found;
  };
  // Whether `a` keeps the numbers in counting order along the stairs: seen from the number
  // before it (as placed) and from the one after it (at its own place and at home), it lies the
  // way the stairs run between their corners, wherever their own places do.
  const auto centre = [](const SurfaceArea& a) { return SurfacePoint{(a.left + a.right) / 2, (a.top + a.bottom) / 2}; };
  const auto inOrder = [&](const SurfaceArea& a, std::size_t k) {
    const auto along = [&](const SurfaceArea& from, const SurfaceArea& to, std::size_t j) {
      const SurfacePoint f = centre(from), t = centre(to);
      return (t.X - f.X) * (corners[k].X - corners[j].X) + (t.Y - f.Y) * (corners[k].Y - corners[j].Y);
    };
    if (k > 0 && along(placed[k - 1], a, k - 1) <= 0 && along(own[k - 1], own[k], k - 1) > 0) return false;
    if (k + 1 < n && along(own[k + 1], own[k], k + 1) > 0 &&
        (along(own[k + 1], a, k + 1) <= 0 || along(home[k + 1], a, k + 1) <= 0)) {
      return false;
    }
    return true;
  };
  // Whether `a` stands in the numbers' order and beside no other; for the number's home, as
  // worked out the first time it is asked.
  std::optional<bool> homeStandsApart;
  const auto standsApart = [&](const SurfaceArea& a, std::size_t k) {
    if (!(a == home[k])) return inOrder(a, k) && !besideAnother(a, k);
    if (!homeStandsApart) homeStandsApart = inOrder(a, k) && !besideAnother(a, k);
    return *homeStandsApart;
  };
  // A number that leaves its place reads as its own stair's: never beside another number on
  // its line, nor out of the stairs' order, nor nearer another corner.
  const auto readsAsOwn = [&](const SurfaceArea& a, std::size_t k) { return standsApart(a, k) && !nearerAnotherCorner(a, k); };

  // The places among `steps` round `at` whose centre keeps within reach of the corner, off
  // every label, and either inside the plot (off the frame where the number's own place is
  // inside it) or in the margins above and right of it clear of the frame (or the number's own
  // place there), the nearest first, to `take` until it says enough.
  const auto lookRound = [&](std::size_t k, const std::vector<Step>& steps, double unit, const auto& take) {
    const Corner& corner = corners[k];
    const SurfaceArea& at = home[k];
    const bool ownInside = inPlot(own[k]);
    // Beyond this many steps from `at` every place is out of reach.
    const double farthestStep =
        (reach + std::hypot((at.left + at.right) / 2 - corner.X, (at.top + at.bottom) / 2 - corner.Y)) / unit;
    for (const Step& t : steps) {
      if (t.length > farthestStep) return;
      const SurfaceArea c = Shifted(at, t.i * unit, t.j * unit);
      if (!withinReach(c, corner, reach)) continue;
      if (inPlot(c)) {
        if (ownInside && !Grown(c, frameRoom).inside(plot)) continue;
      } else if (!inMarginsAboveOrRight(c) || (c.meets(aroundFrame) && !(c == at && at == own[k]))) {
        continue;
      }
      if (meetsLabel(c)) continue;
      if (take(c)) return;
    }
  };

  for (std::size_t k = 0; k < n; ++k) {
    const SurfaceArea& at = home[k];
    homeStandsApart.reset();
    // Where the stairs are denser than a number is large (its own place meets those of the
    // numbers two before and two after it), no place near its corner is clear of its
    // neighbours: it keeps its own place. At either end of such a run there may be room.
    const bool dense = k > 1 && k + 2 < n && own[k].meets(own[k - 2]) && own[k].meets(own[k + 2]);
    const bool moved = !(at == own[k]);
    std::optional<SurfaceArea> place;
    if (dense) {
      if (!moved && !meetsLabel(at)) place = at;
    } else if (!meetsLabel(at) && meeting(at, k, false, 1) == 0 && !lines.cross(at) && (!moved || readsAsOwn(at, k))) {
      place = at;
    } else {
      // The nearest place clear of every text and line, else of the places clear of every text
      // the one the lines cover least; where corners crowd, of those clear of every text and
      // line the first along the stairs (the way back from the next corner to the one before).
      // The nearest of equals.
      std::optional<SurfaceArea> clearOfTexts;
      double leastCovered = 0;
      const Corner& before = corners[k > 0 ? k - 1 : k];
      const Corner& after = corners[k + 1 < n ? k + 1 : k];
      const auto back = [&](const SurfaceArea& a) {
        const SurfacePoint c = centre(a);
        return c.X * (before.X - after.X) + c.Y * (before.Y - after.Y);
      };
      lookRound(k, StageNumberSteps(), step, [&](const SurfaceArea& c) {
        if (meeting(c, k, true, 1) > 0 || !readsAsOwn(c, k)) return false;
        if (lines.cross(c)) {
          const double covered = lines.covered(c) - (c == own[k] && !inPlot(c) ? frameCovered(c) : 0);
          if (!clearOfTexts || covered < leastCovered) {
            clearOfTexts = c;
            leastCovered = covered;
          }
          return false;
        }
        if (!place || back(c) > back(*place)) place = c;
        return !crowded[k];
      });
      if (!place) place = clearOfTexts;
    }
    // Else, for a number that its own place would put outside the plot or on a label, the
    // place within reach that meets the fewest other numbers, so that a number moved meets no
    // more of them than where it had to leave: the nearest of those, looked at a line apart.
    const auto fewestMet = [&]() {
      // Off a label, any place that reads as its own; else no place meeting more numbers than
      // its own place moved inside the plot.
      int fewest = meetsLabel(at) ? std::numeric_limits<int>::max() : meeting(at, k, true, std::numeric_limits<int>::max()) + 1;
      lookRound(k, CoarseStageNumberSteps(), h, [&](const SurfaceArea& c) {
        if (!readsAsOwn(c, k)) return false;
        const int count = meeting(c, k, true, fewest);
        if (count < fewest) {
          place = c;
          fewest = count;
        }
        return fewest == 0;
      });
    };
    if (!place && (moved || meetsLabel(at))) fewestMet();
    // Else its own place moved inside the plot, where that sets it neither beside another number
    // nor out of their order; else its own place, where the design sets it, unless that lies in
    // the margins left of or below the frame. On a picture smaller than its plot's margins,
    // inside the picture as far as it fits.
    if (!place && moved && !standsApart(at, k) && inMarginsAboveOrRight(own[k])) place = own[k];
    placed[k] = place ? *place : at;
    if (screen()) placed[k] = MovedInside(placed[k], pictureWidth, pictureHeight);
    farthestPlaced = std::max(farthestPlaced, offCorner(placed[k], corners[k]));
    numbers[k].x = placed[k].left;
    numbers[k].y = placed[k].top;
  }
  return numbers;
}

}  // namespace stagora
