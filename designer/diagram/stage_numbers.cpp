// Where the stage numbers go: see the head of text_places.h.
#include <algorithm>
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
// Where no place within that reach is off the legends, the axis captions and the points'
// captions and labels, a number looks as far as this.
constexpr int kStageNumberFarReachLines = 5;

// v moved into [low, high]; the middle where the range is empty.
double Within(double v, double low, double high) { return low > high ? (low + high) / 2 : std::min(std::max(v, low), high); }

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
const std::vector<Step>& FarStageNumberSteps() {
  static const std::vector<Step> steps = NearestSteps((kStageNumberFarReachLines + 1) * kStepsPerLine,
                                                      (kStageNumberFarReachLines + 1) * kStepsPerLine, 1);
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

std::vector<PlacedText> DiagramTextPlacer::placeStageNumbers(const StairsOnSurface& stairs, const DrawnLines& lines,
                                                             const std::vector<SurfaceArea>& labels,
                                                             std::vector<double>& widths) {
  using Corner = StairsOnSurface::Corner;
  const std::vector<Corner>& corners = stairs.corners;
  const std::size_t n = corners.size();
  const double gap = screen() ? kScreenStageNumberGap : kPrinterStageNumberGap;
  const double h = s_.textHeight();
  // A hair within its reach and inside the frame, so that a reader rounding a number's place
  // still finds it there.
  const double hair = h * kStageNumberSpareLines;
  const double reach = kStageNumberReachLines * h - hair;
  const double farReach = kStageNumberFarReachLines * h;
  const double step = h / kStepsPerLine;
  const SurfaceArea plot = plotArea();

  // A number stays inside the plot, its centre half a line or half its width from the frame.
  const auto centreLimits = [&](const SurfaceArea& a) {
    const double ex = std::max(a.width(), h) / 2 + hair, ey = h / 2 + hair;
    return SurfaceArea{plot.left + ex, plot.top + ey, plot.right - ex, plot.bottom - ey};
  };
  const auto inPlot = [&](const SurfaceArea& a) {
    const SurfaceArea limits = centreLimits(a);
    const double cx = (a.left + a.right) / 2, cy = (a.top + a.bottom) / 2;
    return cx >= limits.left && cx <= limits.right && cy >= limits.top && cy <= limits.bottom;
  };
  const auto intoPlot = [&](const SurfaceArea& a) {
    const SurfaceArea limits = centreLimits(a);
    const double cx = Within((a.left + a.right) / 2, limits.left, limits.right);
    const double cy = Within((a.top + a.bottom) / 2, limits.top, limits.bottom);
    return SurfaceArea{cx - a.width() / 2, cy - h / 2, cx + a.width() / 2, cy + h / 2};
  };
  const auto withinReach = [](const SurfaceArea& a, const Corner& c, double far) {
    const double dx = (a.left + a.right) / 2 - c.X, dy = (a.top + a.bottom) / 2 - c.Y;
    return dx * dx + dy * dy <= far * far;
  };

  // Each number's own place, up and to the left of its corner where neither the curve nor the
  // stairs run, and that place moved inside the plot.
  std::vector<PlacedText> numbers(n);
  std::vector<SurfaceArea> own(n), home(n);
  for (std::size_t k = 0; k < n; ++k) {
    numbers[k].text = std::to_string(corners[k].stage);
    const auto stage = static_cast<std::size_t>(corners[k].stage);
    if (widths.size() < stage) widths.resize(stage, -1);
    if (widths[stage - 1] < 0) widths[stage - 1] = s_.textWidth(numbers[k].text);
    const double w = widths[stage - 1];
    own[k] = SurfaceArea{corners[k].X - gap - w, corners[k].Y - gap - h, corners[k].X - gap, corners[k].Y - gap};
    home[k] = intoPlot(own[k]);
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
  // Whether the corner lies too far on to meet `a` with a number `farthest` from it, when the
  // look moves on along x by the sign of `towardsX` and along y by that of `towardsY`.
  const auto past = [&](const Corner& c, const SurfaceArea& a, double farthest, int towardsX, int towardsY) {
    const bool pastX = towardsX > 0 ? c.X - farthest >= a.right : c.X + farthest <= a.left;
    const bool pastY = towardsY > 0 ? c.Y - farthest >= a.bottom : c.Y + farthest <= a.top;
    return oneWay && (pastX || pastY);
  };
  // How many other numbers meet `a` (with `later`, also those after k at home), up to `enough`.
  const auto meeting = [&](const SurfaceArea& a, std::size_t k, bool later, int enough) {
    int count = 0;
    for (std::size_t j = k; count < enough && j-- > 0 && !past(corners[j], a, farthestPlaced, -dirX, -dirY);) {
      count += placed[j].meets(a);
    }
    if (!later) return count;
    for (std::size_t j = k + 1; count < enough && j < n && !past(corners[j], a, farthestHome, dirX, dirY); ++j) {
      count += placed[j].meets(a);
    }
    return count;
  };
  const auto meetsLabel = [&](const SurfaceArea& a) { return MeetsAny(labels, a); };

  // The places among `steps` round `at` whose centre keeps within `far` of the corner, inside
  // the plot and off every label, the nearest first, to `take` until it says enough.
  const auto lookRound = [&](const SurfaceArea& at, const Corner& corner, const std::vector<Step>& steps, double unit,
                             double far, const auto& take) {
    // Beyond this many steps from `at` every place is out of reach.
    const double farthestStep = (far + std::hypot((at.left + at.right) / 2 - corner.X, (at.top + at.bottom) / 2 - corner.Y)) / unit;
    for (const Step& t : steps) {
      if (t.length > farthestStep) return;
      const SurfaceArea c = Shifted(at, t.i * unit, t.j * unit);
      if (inPlot(c) && withinReach(c, corner, far) && !meetsLabel(c) && take(c)) return;
    }
  };

  for (std::size_t k = 0; k < n; ++k) {
    const Corner& corner = corners[k];
    const SurfaceArea& at = home[k];
    // Where the stairs are denser than a number is large (three numbers' own places meet), no
    // place near a corner is clear of its neighbours: each keeps its own place.
    const bool dense = (k > 1 && own[k].meets(own[k - 2])) || (k + 2 < n && own[k].meets(own[k + 2]));
    std::optional<SurfaceArea> place;
    if (dense) {
      if (at == own[k] && !meetsLabel(at)) place = at;
    } else if (!meetsLabel(at) && meeting(at, k, false, 1) == 0 && !lines.cross(at)) {
      place = at;
    } else {
      // The nearest place clear of every text and line, else of every text.
      std::optional<SurfaceArea> clearOfTexts;
      lookRound(at, corner, StageNumberSteps(), step, reach, [&](const SurfaceArea& c) {
        if (meeting(c, k, false, 1) > 0) return false;
        if (!clearOfTexts) clearOfTexts = c;
        if (lines.cross(c)) return false;
        place = c;
        return true;
      });
      if (!place) place = clearOfTexts;
    }
    if (!place) {
      // Else, and for a crowded number moved inside the plot or off a label, the place within
      // reach that meets the fewest other numbers, so that a number moved meets no more of
      // them than where it had to leave: the nearest of those, looked at a line apart.
      int fewest = 0;
      lookRound(at, corner, CoarseStageNumberSteps(), h, reach, [&](const SurfaceArea& c) {
        const int count = meeting(c, k, true, place ? fewest : std::numeric_limits<int>::max());
        if (!place || count < fewest) {
          place = c;
          fewest = count;
        }
        return fewest == 0;
      });
    }
    // Never over a legend, an axis caption or a point's caption or label: where none is clear
    // of those within reach, the nearest that is farther off.
    if (!place) {
      lookRound(at, corner, FarStageNumberSteps(), step, farReach, [&](const SurfaceArea& c) {
        place = c;
        return true;
      });
    }
    placed[k] = place.value_or(at);
    farthestPlaced = std::max(farthestPlaced, offCorner(placed[k], corner));
    numbers[k].x = placed[k].left;
    numbers[k].y = placed[k].top;
  }
  return numbers;
}

}  // namespace stagora
