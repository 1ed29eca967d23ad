// Where the diagram's texts land on pictures from the smallest the window leaves to the report's
// and on paper: every text inside the picture; the point captions clear of the legends, the axis
// captions, the tick labels, the stage numbers and each other; no line through a caption or a
// stage number where a place nearby is clear; each stage number by its corner inside the plot or
// the margins above and right of it, on no other text, in counting order, no two reading as one,
// and the numbers of crowded stairs meeting each other no more than their own places do;
// measured with the real fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "designer/calculation/design_calculation.h"
#include "designer/diagram/diagram.h"
#include "designer/diagram/text_places.h"
#include "platform/encoding.h"
#include "platform/recording_surface.h"
#include "tests/diagram/diagram_colours.h"
#include "tests/diagram/runs_through.h"
#include "tests/diagram/window_texts.h"

namespace stagora {
namespace {

using plat::RecordedOp;
using namespace diagram_colours;

const char* const kCaptions[] = {"(Xb, Yb)", "(Zf, Zf)", "(Xd, Yd)", "(Xq, Yq)"};

SurfaceArea Box(const RecordedOp& op) { return SurfaceArea{op.x1, op.y1, op.x2, op.y2}; }

std::string Text(const RecordedOp& op) { return plat::Utf16ToCp1252(op.text); }

bool IsCaption(const std::string& text) {
  return std::find_if(std::begin(kCaptions), std::end(kCaptions), [&](const char* c) { return text == c; }) !=
         std::end(kCaptions);
}

// The texts of one drawing sorted by what they are.
struct Sorted {
  std::vector<RecordedOp> ticks, numbers, captions, legends, titles;
  std::vector<SurfaceArea> strokes;  // the legends' sample strokes
};

Sorted Sort(const std::vector<RecordedOp>& ops, const DiagramTexts& texts) {
  Sorted s;
  constexpr std::size_t kTickLabels = 22;  // drawn first, with the background
  for (const RecordedOp& op : ops) {
    if (op.kind != RecordedOp::Text) continue;
    const std::string text = Text(op);
    if (s.ticks.size() < kTickLabels) {
      s.ticks.push_back(op);
    } else if (IsCaption(text)) {
      s.captions.push_back(op);
    } else if (text == texts.Enrich_op_line || text == texts.Exhaus_op_line || text == texts.q_line) {
      s.legends.push_back(op);
    } else if (std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      s.numbers.push_back(op);
    } else {
      s.titles.push_back(op);
    }
  }
  // Each line colour's last segment is its legend's sample, drawn right after the line.
  for (const plat::Color c : {kEnriching, kStripping, kQLine}) {
    const auto last = std::find_if(ops.rbegin(), ops.rend(), [c](const RecordedOp& op) {
      return op.kind == RecordedOp::Line && op.color == c;
    });
    if (last == ops.rend()) continue;
    s.strokes.push_back(SurfaceArea{std::min(last->x1, last->x2), last->y1 - last->pen / 2,
                                    std::max(last->x1, last->x2), last->y1 + last->pen / 2});
  }
  return s;
}

struct Picture {
  double width, height;
  DiagramTarget target;
};

// Whether a stage number stands at its own place, up and to the left of its corner, or at that
// place moved inside the plot (its centre half a line, or half its width, and a hair from the
// frame): where it stays when no place near the corner reads better.
SurfaceArea OwnPlaceInside(const SurfaceArea& number, const StairsOnSurface::Corner& corner, const PlotFrame& f,
                           double gap) {
  const double w = number.width(), h = number.height(), hair = h * 0.01;
  const SurfaceArea own{corner.X - gap - w, corner.Y - gap - h, corner.X - gap, corner.Y - gap};
  const double ex = std::max(w, h) / 2 + hair, ey = h / 2 + hair;
  const double cx = std::clamp((own.left + own.right) / 2, f.M + ex, f.M + f.W - ex);
  const double cy = std::clamp((own.top + own.bottom) / 2, f.B - f.H + ey, f.B - ey);
  return SurfaceArea{cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
}

bool AtItsOwnPlace(const SurfaceArea& number, const StairsOnSurface::Corner& corner, const PlotFrame& f, double gap) {
  const double w = number.width(), h = number.height();
  const SurfaceArea own{corner.X - gap - w, corner.Y - gap - h, corner.X - gap, corner.Y - gap};
  const SurfaceArea home = OwnPlaceInside(number, corner, f, gap);
  constexpr double kSame = 1e-6;
  const auto at = [&](const SurfaceArea& place) {
    return std::abs(number.left - place.left) <= kSame && std::abs(number.top - place.top) <= kSame;
  };
  return at(own) || at(home);
}

TEST(DiagramTextPlaces, EveryTextIsInsideThePictureAndTheCaptionsMeetNoOtherText) {
  // Points that crowd a corner of the plot, by its tick labels, leave their captions no room
  // within reach off every other text: those captions keep only their reach (below).
  struct Design {
    const char* name;
    DesignData data;
    bool crowdingACorner = false;
  };
  const Design designs[] = {
      {"opening", {2, 0.5, 0.46, 0.85, 0.17, 3, 1}},
      {"bottoms low, feed near the legends", {2.5, 1, 0.18, 0.9, 0.05, 5, 1}},
      {"many stages", {1.5, 1, 0.5, 0.95, 0.05, 6, 1}},
      {"q between 0.1 and 0.4", {2, 0.3, 0.46, 0.85, 0.17, 3, 1}},
      {"q between 0.4 and 0.8", {2, 0.6, 0.46, 0.85, 0.17, 3, 1}},
      {"points at the top corner", {2, 1, 0.97, 0.99, 0.95, 3, 1}, true},
      {"refused: all points at 0", {2, 1, 0, 0, 0, 3, 1}, true},
      {"refused: all points at 1", {2, 1, 1, 1, 1, 3, 1}, true},
      {"refused: points close together", {2, 1, 0.11, 0.12, 0.1, 3, 1}, true},
      {"refused: below the minimum reflux", {2, 0.5, 0.46, 0.85, 0.17, 0.5, 1}},
      {"distillate at the top corner", {2.5, 1, 0.46, 0.99, 0.17, 3, 1}},
      {"bottoms at the foot", {2.5, 1, 0.46, 0.85, 0.01, 3, 1}},
  };
  // The window's picture at its smallest (the window at its smallest, or fitted into a screen
  // of 800 x 600 pixels, as at scale 2 on 1600 x 1200) and a little below, a narrow one, a
  // short one, as designed, and the report's.
  const Picture pictures[] = {{255, 520, DiagramTarget::kScreen}, {269, 552, DiagramTarget::kScreen},
                              {390, 540, DiagramTarget::kScreen}, {442, 420, DiagramTarget::kScreen},
                              {442, 604, DiagramTarget::kScreen}, {700, 700, DiagramTarget::kReport}};
  const DiagramTexts texts = WindowTexts();
  for (const Picture& p : pictures) {
    for (const Design& d : designs) {
      SCOPED_TRACE(std::string(d.name) + " on " + std::to_string(static_cast<int>(p.width)) + " x " +
                   std::to_string(static_cast<int>(p.height)));
      const DesignResult r = CalculateDesign(d.data, false, nullptr);
      plat::RecordingSurface s(p.width, p.height, 15, plat::RecordingSurface::Metrics::RealFonts);
      s.setFontName("Arial");
      s.setFontSize(9);
      DrawDiagram(s, p.target, r, EquilibriumModel::Volatility(r.data.alpha), texts);
      const Sorted t = Sort(s.ops(), texts);
      ASSERT_EQ(t.ticks.size(), 22u);
      ASSERT_EQ(t.captions.size(), r.ok() ? 4u : 3u);
      ASSERT_EQ(t.legends.size(), r.ok() ? 3u : 0u);
      ASSERT_EQ(t.titles.empty(), !r.ok());

      for (const RecordedOp& op : s.ops()) {
        if (op.kind != RecordedOp::Text) continue;
        EXPECT_GE(op.x1, 0) << Text(op);
        EXPECT_GE(op.y1, 0) << Text(op);
        EXPECT_LE(op.x2, p.width) << Text(op);
        EXPECT_LE(op.y2, p.height) << Text(op);
      }
      // The legends' texts end inside the plot's frame.
      for (const RecordedOp& op : t.legends) EXPECT_LE(op.x2, p.width - kScreenMargin) << Text(op);

      std::vector<std::pair<std::string, SurfaceArea>> others;
      for (const auto* group : {&t.ticks, &t.numbers, &t.legends, &t.titles}) {
        for (const RecordedOp& op : *group) others.emplace_back(Text(op), Box(op));
      }
      for (const SurfaceArea& stroke : t.strokes) others.emplace_back("a legend's stroke", stroke);
      // On a picture smaller than designed a caption may stand on a tick label or a stage
      // number where nothing within its reach is clear of them.
      const bool designed = p.width >= 442 && p.height >= 540;
      const std::size_t fromLegends = designed ? 0 : t.ticks.size() + t.numbers.size();
      for (std::size_t i = 0; i < t.captions.size() && !d.crowdingACorner; ++i) {
        const SurfaceArea caption = Box(t.captions[i]);
        for (std::size_t j = fromLegends; j < others.size(); ++j) {
          EXPECT_FALSE(caption.meets(others[j].second)) << Text(t.captions[i]) << " meets " << others[j].first;
        }
        for (std::size_t j = 0; j < i; ++j) {
          EXPECT_FALSE(caption.meets(Box(t.captions[j]))) << Text(t.captions[i]) << " meets " << Text(t.captions[j]);
        }
      }
      // The stage numbers keep clear of every other text but each other, which crowded stairs
      // leave no room for (DiagramStageNumbers below); where no place by its corner reads as its
      // own but its own place, a number stays there.
      const PlotFrame frame = PlotFrame::Screen(p.width, p.height);
      const StairsOnSurface stairs = WalkStairs(r.staircase, frame);
      ASSERT_EQ(t.numbers.size(), r.ok() ? stairs.corners.size() : 0u);
      for (std::size_t k = 0; k < t.numbers.size(); ++k) {
        const RecordedOp& number = t.numbers[k];
        if (AtItsOwnPlace(Box(number), stairs.corners[k], frame, 2)) continue;
        for (std::size_t j = t.ticks.size() + t.numbers.size(); j < others.size(); ++j) {
          EXPECT_FALSE(Box(number).meets(others[j].second)) << "stage " << Text(number) << " meets " << others[j].first;
        }
        for (const RecordedOp& tick : t.ticks) EXPECT_FALSE(Box(number).meets(Box(tick))) << "stage " << Text(number);
      }
      // Legends and axis captions keep clear of each other as well.
      std::vector<RecordedOp> fixed = t.legends;
      fixed.insert(fixed.end(), t.titles.begin(), t.titles.end());
      for (std::size_t i = 0; i < fixed.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
          EXPECT_FALSE(Box(fixed[i]).meets(Box(fixed[j]))) << Text(fixed[i]) << " meets " << Text(fixed[j]);
        }
      }
    }
  }
}

TEST(DiagramTextPlaces, NoLineRunsThroughAStageNumberOrACaptionWhereAPlaceNearbyIsClear) {
  // Designs whose captions and stage numbers crowd a corner, where their stairs ran through the
  // captions; a feed of saturated vapour, whose intersection lies left of the diagonal, so that
  // the diagonal ran through "(Xq, Yq)"; a feed below its dew point; and the opening design, whose
  // distillate's caption met the frame's right side on the smallest picture. Accepted and refused.
  // The stage numbers of the last three are apart enough to find room by their corners.
  const DesignData designs[] = {{2.5, 1, 0.46, 0.99, 0.17, 3, 1}, {2.5, 1, 0.46, 0.85, 0.01, 3, 1},
                                {2.5, 1, 0.46, 0.99, 0.17, 0.5, 1}, {2.5, 1, 0.46, 0.85, 0.01, 0.5, 1},
                                {2, 0, 0.6, 0.9, 0.1, 4, 1},        {3, -0.5, 0.4, 0.9, 0.1, 3, 1},
                                {2, 0, 0.46, 0.85, 0.17, 3, 1},     {2, 0.5, 0.46, 0.85, 0.17, 3, 1},
                                {4, 0.3, 0.5, 0.8, 0.2, 2, 1}};
  constexpr std::size_t kStagesApart = 6;
  const Picture pictures[] = {{255, 520, DiagramTarget::kScreen}, {269, 552, DiagramTarget::kScreen},
                              {442, 604, DiagramTarget::kScreen}, {700, 700, DiagramTarget::kReport}};
  const DiagramTexts texts = WindowTexts();
  for (const Picture& p : pictures) {
    for (std::size_t k = 0; k < std::size(designs); ++k) {
      const DesignData& d = designs[k];
      SCOPED_TRACE("q " + std::to_string(d.q) + ", xD " + std::to_string(d.xD) + ", xB " + std::to_string(d.xB) +
                   ", R " + std::to_string(d.R) + " on " + std::to_string(static_cast<int>(p.width)) + " x " +
                   std::to_string(static_cast<int>(p.height)));
      const DesignResult r = CalculateDesign(d, false, nullptr);
      plat::RecordingSurface s(p.width, p.height, 15, plat::RecordingSurface::Metrics::RealFonts);
      s.setFontName("Arial");
      s.setFontSize(9);
      DrawDiagram(s, p.target, r, EquilibriumModel::Volatility(r.data.alpha), texts);
      const Sorted t = Sort(s.ops(), texts);
      ASSERT_EQ(t.numbers.empty(), !r.ok());
      std::vector<RecordedOp> lines;
      for (const RecordedOp& op : s.ops()) {
        if (op.kind == RecordedOp::Line && op.color != kGrid) lines.push_back(op);
      }
      // The stairs run through no caption. Where the lines meet round the intersection, and on
      // a picture smaller than designed, a caption may have no place within its reach that no
      // other line crosses: a line through a caption still reads, a caption nearer another point
      // does not.
      const bool designed = p.width >= 442;
      std::vector<RecordedOp> texted;
      for (const RecordedOp& caption : t.captions) {
        if (designed && Text(caption) != "(Xq, Yq)") texted.push_back(caption);
      }
      if (k >= kStagesApart) texted.insert(texted.end(), t.numbers.begin(), t.numbers.end());
      for (const RecordedOp& caption : t.captions) {
        for (const RecordedOp& line : lines) {
          if (line.color != kScreenStairs) continue;
          EXPECT_FALSE(RunsThrough(line, Box(caption))) << Text(caption) << " on a stair";
        }
      }
      for (const RecordedOp& text : texted) {
        for (const RecordedOp& line : lines) {
          EXPECT_FALSE(RunsThrough(line, Box(text))) << Text(text) << " at " << text.x1 << ", " << text.y1
                                                     << "; line from " << line.x1 << ", " << line.y1 << " to "
                                                     << line.x2 << ", " << line.y2;
        }
      }
    }
  }
}

// Designs by how closely their stairs follow each other: sparse to denser than a number is
// large.
// A design with the name a failure gives it.
struct NamedDesign {
  const char* name;
  DesignData data;
};

struct Crowded {
  const char* name;
  DesignData data;
  int stages;
};
const Crowded kCrowdedDesigns[] = {
    {"the opening design", {2, 0.5, 0.46, 0.85, 0.17, 3, 1}, 8},
    {"a high-purity column", {2.5, 1, 0.46, 0.99, 0.01, 3, 1}, 15},
    {"about 50 stages", {1.25, 1, 0.5, 0.99, 0.01, 20, 1}, 53},
    {"about 230 stages", {1.05, 1, 0.5, 0.99, 0.01, 120, 1}, 228},
    {"495 stages", {1.02, 1, 0.5, 0.99, 0.01, 803, 1}, 495},
};

// The window's picture at its smallest and as designed, the report's, and the paper. On the
// smallest the axis captions and the legends take much of the plot, where stairs run.
struct Surface {
  double width, height;
  DiagramTarget target;
  bool smallest = false;
};
const Surface kSurfaces[] = {{255, 520, DiagramTarget::kScreen, true},
                             {442, 604, DiagramTarget::kScreen},
                             {700, 700, DiagramTarget::kReport},
                             {9921, 14031, DiagramTarget::kPrinter}};

// How far the box lies from a point.
double Distance(const SurfaceArea& box, double X, double Y) {
  const double dx = std::max({box.left - X, 0.0, X - box.right});
  const double dy = std::max({box.top - Y, 0.0, Y - box.bottom});
  return std::hypot(dx, dy);
}

struct CrowdedDrawing {
  DesignResult result;
  Sorted texts;
  StairsOnSurface stairs;
  PlotFrame frame;
};

// What is drawn in the surface's units (on paper millimetres, not the printer's pixels).
RecordedOp InUnits(RecordedOp op, double pixelsPerUnit) {
  op.x1 /= pixelsPerUnit;
  op.y1 /= pixelsPerUnit;
  op.x2 /= pixelsPerUnit;
  op.y2 /= pixelsPerUnit;
  op.pen /= pixelsPerUnit;
  return op;
}

CrowdedDrawing DrawCrowded(const Crowded& c, const Surface& on, const DiagramTexts& texts = WindowTexts()) {
  CrowdedDrawing run{CalculateDesign(c.data, false, nullptr), {}, {}, {}};
  const bool paper = on.target == DiagramTarget::kPrinter;
  constexpr double kPrinterDpi = 1200;
  plat::RecordingSurface s(on.width, on.height, paper ? 1440 / kPrinterDpi : 15, plat::RecordingSurface::Metrics::RealFonts);
  if (paper) {
    s.setScaleMode(plat::ScaleMode::Millimetres);
  } else {
    s.setFontName("Arial");
    s.setFontSize(9);
  }
  DrawDiagram(s, on.target, run.result, EquilibriumModel::Volatility(run.result.data.alpha), texts);
  std::vector<RecordedOp> ops = s.ops();
  const double pixelsPerUnit = paper ? kPrinterDpi / 25.4 : 1;
  for (RecordedOp& op : ops) op = InUnits(op, pixelsPerUnit);
  run.texts = Sort(ops, texts);
  run.frame = paper ? PlotFrame::Printer() : PlotFrame::Screen(on.width, on.height);
  run.stairs = WalkStairs(run.result.staircase, run.frame);
  return run;
}

std::string Where(const Crowded& c, const Surface& on) {
  return std::string(c.name) + " on " + std::to_string(static_cast<int>(on.width)) + " x " +
         std::to_string(static_cast<int>(on.height)) +
         (on.target == DiagramTarget::kPrinter ? " (paper)" : on.target == DiagramTarget::kReport ? " (report)" : "");
}

TEST(DiagramTextPlaces, EachCaptionStandsWithinTwoLinesOfItsOwnMarkAndNoNearerAnother) {
  // Where the design's own place is nearer another mark already, no nearer that mark than
  // there.
  const NamedDesign designs[] = {
      {"opening", {2, 0.5, 0.46, 0.85, 0.17, 3, 1}},
      {"saturated vapour feed", {2, 0, 0.46, 0.85, 0.17, 3, 1}},
      {"subcooled feed", {2, 1.5, 0.46, 0.85, 0.17, 3, 1}},
      {"q between 0.1 and 0.4", {2, 0.3, 0.46, 0.85, 0.17, 3, 1}},
      {"reflux 3, liquid feed", {2, 1, 0.46, 0.85, 0.17, 3, 1}},
      {"high purity", {2.5, 1, 0.46, 0.99, 0.01, 3, 1}},
      {"about 50 stages", {1.25, 1, 0.5, 0.99, 0.01, 20, 1}},
      {"about 230 stages", {1.05, 1, 0.5, 0.99, 0.01, 120, 1}},
      {"refused: below the minimum reflux", {2.5, 1, 0.46, 0.99, 0.01, 0.5, 1}},
      {"refused: bottoms above the feed", {2.5, 1, 0.46, 0.99, 0.6, 3, 1}},
      {"refused: no efficiency", {2.5, 1, 0.46, 0.99, 0.01, 3, 0}},
      {"refused: points close together", {2, 1, 0.11, 0.12, 0.1, 3, 1}},
  };
  const Surface surfaces[] = {{255, 520, DiagramTarget::kScreen}, {269, 552, DiagramTarget::kScreen},
                              {442, 420, DiagramTarget::kScreen}, {442, 604, DiagramTarget::kScreen},
                              {700, 700, DiagramTarget::kReport}, {9921, 14031, DiagramTarget::kPrinter}};
  for (const Surface& on : surfaces) {
    for (const NamedDesign& d : designs) {
      const Crowded design{d.name, d.data, 0};
      SCOPED_TRACE(Where(design, on));
      const CrowdedDrawing run = DrawCrowded(design, on);
      const DesignResult& r = run.result;
      const PlotFrame& f = run.frame;
      const bool paper = on.target == DiagramTarget::kPrinter;
      const double shift = paper ? 1 : 4;
      struct Mark {
        const char* caption;
        double x, y;
        SurfacePoint asked;
      };
      const double q = r.data.q;
      const SurfacePoint intersection = q > 0.1 && q <= 0.4   ? SurfacePoint{paper ? -2.0 : -10, paper ? 2.0 : 10}
                                        : q > 0.4 && q < 0.8 ? SurfacePoint{paper ? 2.0 : 10, paper ? -1.0 : -6}
                                                             : SurfacePoint{paper ? 1.0 : 6, paper ? 1.0 : 6};
      std::vector<Mark> marks = {{"(Xb, Yb)", r.data.xB, r.data.xB, {shift, shift}},
                                 {"(Zf, Zf)", r.data.zF, r.data.zF, {shift, shift}},
                                 {"(Xd, Yd)", r.data.xD, r.data.xD, {shift, shift}}};
      if (r.ok()) marks.push_back({"(Xq, Yq)", r.lines.xq, r.lines.yq, intersection});
      ASSERT_EQ(run.texts.captions.size(), marks.size());
      for (const RecordedOp& op : run.texts.captions) {
        const SurfaceArea box = Box(op);
        const auto mine = std::find_if(marks.begin(), marks.end(), [&](const Mark& m) { return Text(op) == m.caption; });
        ASSERT_NE(mine, marks.end());
        const double X = f.X(mine->x), Y = f.Y(mine->y);
        const double own = Distance(box, X, Y);
        EXPECT_LE(own, 2 * box.height() + 1e-9) << Text(op) << " is " << own / box.height() << " lines from its mark";
        const SurfaceArea asked = Shifted(SurfaceArea{X, Y, X + box.width(), Y + box.height()}, mine->asked.X, mine->asked.Y);
        for (const Mark& other : marks) {
          if (&other == &*mine) continue;
          const double oX = f.X(other.x), oY = f.Y(other.y);
          // Marks closer together than that share the places round them.
          if (std::hypot(oX - X, oY - Y) <= 2 * box.height()) continue;
          const double allowed = std::min(0.0, Distance(asked, oX, oY) - Distance(asked, X, Y));
          EXPECT_GE(Distance(box, oX, oY) - own, allowed - 1e-9) << Text(op) << " nearer the mark of " << other.caption;
        }
      }
    }
  }
}

// The window's texts with a component name of 120 characters: axis captions of three or four
// lines on the smallest picture, over the ends of the stairs.
DiagramTexts LongNameTexts() {
  DiagramTexts t = WindowTexts();
  const std::string name(120, 'n');
  t.RotuloEjeX = "x, mole fraction of " + name + " in the liquid";
  t.RotuloEjeY = "y, mole fraction of " + name + " in the vapour";
  return t;
}

// The own place of a number drawn as `number` by its corner: up and to the left of it.
SurfaceArea OwnPlace(const SurfaceArea& number, const StairsOnSurface::Corner& corner, double gap) {
  return SurfaceArea{corner.X - gap - number.width(), corner.Y - gap - number.height(), corner.X - gap, corner.Y - gap};
}

bool Same(const SurfaceArea& a, const SurfaceArea& b) {
  constexpr double kSame = 1e-6;
  return std::abs(a.left - b.left) <= kSame && std::abs(a.top - b.top) <= kSame;
}

double PageWidth(const Surface& on) { return on.target == DiagramTarget::kPrinter ? on.width * 25.4 / 1200 : on.width; }

TEST(DiagramStageNumbers, EachStaysWithinTwoLinesOfItsCornerInsideThePlotOrAboveAndRightOfIt) {
  // Above and right of the frame no tick label stands; in the other margins a number stands
  // only at its own place, where nothing else reads as its stair's.
  for (const DiagramTexts& texts : {WindowTexts(), LongNameTexts()}) {
    for (const Surface& on : kSurfaces) {
      for (const Crowded& c : kCrowdedDesigns) {
        SCOPED_TRACE(Where(c, on) + (texts.RotuloEjeX.size() > 100 ? ", long name" : ""));
        const CrowdedDrawing run = DrawCrowded(c, on, texts);
        ASSERT_TRUE(run.result.ok());
        ASSERT_EQ(run.stairs.corners.size(), static_cast<std::size_t>(c.stages));
        ASSERT_EQ(run.texts.numbers.size(), run.stairs.corners.size());
        const Sorted& t = run.texts;
        const PlotFrame& f = run.frame;
        const double gap = on.target == DiagramTarget::kPrinter ? 0.5 : 2;
        constexpr double kRounding = 1e-9;
        for (std::size_t k = 0; k < t.numbers.size(); ++k) {
          const RecordedOp& number = t.numbers[k];
          const StairsOnSurface::Corner& corner = run.stairs.corners[k];
          ASSERT_EQ(Text(number), std::to_string(corner.stage));
          const double h = number.y2 - number.y1;
          const double cx = (number.x1 + number.x2) / 2, cy = (number.y1 + number.y2) / 2;
          EXPECT_LE(std::hypot(cx - corner.X, cy - corner.Y), 2 * h + kRounding) << "stage " << corner.stage;
          const bool inPlot = cx >= f.M + h / 2 - kRounding && cx <= f.M + f.W - h / 2 + kRounding &&
                              cy >= f.B - f.H + h / 2 - kRounding && cy <= f.B - h / 2 + kRounding;
          const bool aboveOrRight = number.x1 >= f.M - kRounding && number.y2 <= f.B + kRounding &&
                                    number.y1 >= -kRounding && number.x2 <= PageWidth(on) + kRounding;
          const bool own = Same(Box(number), OwnPlace(Box(number), corner, gap));
          EXPECT_TRUE(inPlot || aboveOrRight || own) << "stage " << corner.stage << " at " << number.x1 << ", " << number.y1;
        }
      }
    }
  }
}

// Two numbers read as one where they stand on one baseline, their tops within 0.15 of a line
// and the gap between them from -0.5 to 0.35 of a line, or side by side, sharing 60 % of a
// line's height or more with a gap of less than a third of a line.
double Apart(const SurfaceArea& a, const SurfaceArea& b) { return std::max(a.left, b.left) - std::min(a.right, b.right); }
double Shared(const SurfaceArea& a, const SurfaceArea& b) { return std::min(a.bottom, b.bottom) - std::max(a.top, b.top); }
double Line(const SurfaceArea& a, const SurfaceArea& b) { return std::min(a.height(), b.height()); }
bool OnOneBaseline(const SurfaceArea& a, const SurfaceArea& b) {
  return std::abs(a.top - b.top) <= 0.15 * Line(a, b) && Apart(a, b) >= -0.5 * Line(a, b) && Apart(a, b) <= 0.35 * Line(a, b);
}
bool SideBySide(const SurfaceArea& a, const SurfaceArea& b) {
  return Shared(a, b) >= 0.6 * Line(a, b) && Apart(a, b) >= 0 && Apart(a, b) < Line(a, b) / 3;
}
// Where two numbers' own places already stand so, on one line closer than that or over each
// other, or on one baseline, their numbers may too: crowded stairs set them so.
bool OwnPlacesOnOneLine(const SurfaceArea& a, const SurfaceArea& b) {
  return Shared(a, b) >= 0.5 * Line(a, b) && Apart(a, b) < Line(a, b) / 3;
}
bool OwnPlacesOnOneBaseline(const SurfaceArea& a, const SurfaceArea& b) {
  return std::abs(a.top - b.top) <= 0.15 * Line(a, b) && Apart(a, b) <= 0.35 * Line(a, b);
}
// Whether two numbers read as one where their own places do not stand so.
bool ReadAsOneApartFromTheirOwnPlaces(const SurfaceArea& a, const SurfaceArea& b, const SurfaceArea& ownA,
                                      const SurfaceArea& ownB) {
  return (SideBySide(a, b) && !OwnPlacesOnOneLine(ownA, ownB)) || (OnOneBaseline(a, b) && !OwnPlacesOnOneBaseline(ownA, ownB));
}

// Whether two corners crowd: the stair between them smaller than a number (closer across than
// the wider of their numbers, or up and down than a line) and within two lines the other way,
// so that a reader cannot tell by which of them a number stands.
bool CornersCrowd(const StairsOnSurface::Corner& a, const StairsOnSurface::Corner& b, double widest, double line) {
  const double dx = std::abs(a.X - b.X), dy = std::abs(a.Y - b.Y);
  const double reach = 1.99 * line;
  return (dx < widest && dy < reach) || (dy < line && dx < reach);
}

TEST(DiagramStageNumbers, OneThatLeavesItsPlaceNeitherStandsBesideAnotherOnItsLineNorNearerAnotherCorner) {
  // Where the number's own place already does, no more than there; a corner that crowds its
  // own does not count. A number moved inside the plot has left its place too; one with nothing
  // nearer that reads as its own may stay nearer another corner there.
  for (const Surface& on : kSurfaces) {
    for (const Crowded& c : kCrowdedDesigns) {
      SCOPED_TRACE(Where(c, on));
      const CrowdedDrawing run = DrawCrowded(c, on);
      const std::vector<RecordedOp>& numbers = run.texts.numbers;
      ASSERT_EQ(numbers.size(), run.stairs.corners.size());
      const double gap = on.target == DiagramTarget::kPrinter ? 0.5 : 2;
      for (std::size_t k = 0; k < numbers.size(); ++k) {
        const SurfaceArea a = Box(numbers[k]);
        const StairsOnSurface::Corner& corner = run.stairs.corners[k];
        const SurfaceArea own = OwnPlace(a, corner, gap);
        if (Same(a, own)) continue;
        const bool movedInside = AtItsOwnPlace(a, corner, run.frame, gap);
        const double mine = Distance(a, corner.X, corner.Y);
        for (std::size_t j = 0; j < numbers.size(); ++j) {
          if (j == k) continue;
          const SurfaceArea b = Box(numbers[j]);
          const StairsOnSurface::Corner& other = run.stairs.corners[j];
          const SurfaceArea otherOwn = OwnPlace(b, other, gap);
          EXPECT_FALSE(ReadAsOneApartFromTheirOwnPlaces(a, b, own, otherOwn))
              << "stage " << Text(numbers[k]) << " beside " << Text(numbers[j]);
          if (movedInside || CornersCrowd(corner, other, std::max(a.width(), b.width()), a.height())) continue;
          const double allowed = std::min(0.0, Distance(own, other.X, other.Y) - Distance(own, corner.X, corner.Y));
          EXPECT_GE(Distance(a, other.X, other.Y) - mine, allowed - 1e-9)
              << "stage " << Text(numbers[k]) << " nearer the corner of stage " << other.stage;
        }
      }
    }
  }
}

TEST(DiagramStageNumbers, AtTheCrowdedTopCornerTheyReadInCountingOrderAndNoTwoAsOne) {
  // The numbers of the first stairs, whose own places lie above the frame, once all moved
  // inside it onto one line: "2" "1" read "21" on the designed picture, "3" "1" read "31" on a
  // maximised window's, and on paper up to four numbers stood on one baseline. Where its own
  // place in the margin above the frame is clear of every other text, a number is not moved
  // inside; neighbours read in the order of their corners along the stairs; no two read as
  // one where their own places do not.
  const Crowded designs[] = {
      {"15 stages to 0.995", {3, 1, 0.5, 0.995, 0.005, 2, 1}, 15},
      {"a high-purity column", {2.5, 1, 0.46, 0.99, 0.01, 3, 1}, 15},
      {"about 50 stages", {1.25, 1, 0.5, 0.99, 0.01, 20, 1}, 53},
      {"about 230 stages", {1.05, 1, 0.5, 0.99, 0.01, 120, 1}, 228},
  };
  const Surface surfaces[] = {{255, 520, DiagramTarget::kScreen},
                              {442, 604, DiagramTarget::kScreen},
                              {1390, 1031, DiagramTarget::kScreen},  // maximised on 1920 x 1080
                              {9921, 14031, DiagramTarget::kPrinter}};
  for (const Surface& on : surfaces) {
    for (const Crowded& c : designs) {
      SCOPED_TRACE(Where(c, on));
      const CrowdedDrawing run = DrawCrowded(c, on);
      const Sorted& t = run.texts;
      const PlotFrame& f = run.frame;
      ASSERT_EQ(t.numbers.size(), static_cast<std::size_t>(c.stages));
      const double gap = on.target == DiagramTarget::kPrinter ? 0.5 : 2;
      std::vector<SurfaceArea> others;
      for (const auto* group : {&t.ticks, &t.captions, &t.legends, &t.titles}) {
        for (const RecordedOp& op : *group) others.push_back(Box(op));
      }
      std::vector<SurfaceArea> placed, own;
      for (std::size_t k = 0; k < t.numbers.size(); ++k) {
        placed.push_back(Box(t.numbers[k]));
        own.push_back(OwnPlace(placed.back(), run.stairs.corners[k], gap));
      }
      const auto centre = [](const SurfaceArea& a) { return SurfacePoint{(a.left + a.right) / 2, (a.top + a.bottom) / 2}; };
      for (std::size_t k = 0; k < placed.size(); ++k) {
        const std::string stage = Text(t.numbers[k]);
        const bool aboveTheFrame = own[k].top < f.B - f.H && own[k].left >= f.M && own[k].top >= 0;
        // Clear of them on its line by more than a gap between words.
        const double h = own[k].height();
        const SurfaceArea wordApart{own[k].left - 0.4 * h, own[k].top, own[k].right + 0.4 * h, own[k].bottom};
        const bool clear = std::none_of(others.begin(), others.end(), [&](const SurfaceArea& o) { return o.meets(wordApart); });
        if (aboveTheFrame && clear) {
          EXPECT_FALSE(AtItsOwnPlace(placed[k], run.stairs.corners[k], f, gap) && !Same(placed[k], own[k]))
              << "stage " << stage << " moved inside the frame from its own place above it";
        }
        if (k + 1 < placed.size()) {
          const StairsOnSurface::Corner &a = run.stairs.corners[k], &b = run.stairs.corners[k + 1];
          const auto along = [&](const SurfaceArea& from, const SurfaceArea& to) {
            return (centre(to).X - centre(from).X) * (b.X - a.X) + (centre(to).Y - centre(from).Y) * (b.Y - a.Y);
          };
          if (along(own[k], own[k + 1]) > 0) {
            EXPECT_GT(along(placed[k], placed[k + 1]), 0) << "stage " << stage << " and the next out of order";
          }
        }
        for (std::size_t j = 0; j < k; ++j) {
          EXPECT_FALSE(ReadAsOneApartFromTheirOwnPlaces(placed[k], placed[j], own[k], own[j]))
              << Text(t.numbers[j]) << " and " << stage << " read as one";
        }
      }
    }
  }
}

TEST(DiagramStageNumbers, NoneLeavesItsPlaceForAnotherTextAndTheyMeetEachOtherNoMoreThanAtTheirOwnPlaces) {
  // On paper none stands on another text. On a picture, where the axis captions or a point's
  // caption take all the room round a corner that reads as its own, a number keeps its own place.
  for (const Surface& on : kSurfaces) {
    for (const Crowded& c : kCrowdedDesigns) {
      SCOPED_TRACE(Where(c, on));
      const CrowdedDrawing run = DrawCrowded(c, on);
      const Sorted& t = run.texts;
      const bool paper = on.target == DiagramTarget::kPrinter;
      const double gap = paper ? 0.5 : 2;
      std::vector<std::pair<std::string, SurfaceArea>> others;
      for (const auto* group : {&t.ticks, &t.captions, &t.legends, &t.titles}) {
        for (const RecordedOp& op : *group) others.emplace_back(Text(op), Box(op));
      }
      for (const SurfaceArea& stroke : t.strokes) others.emplace_back("a legend's stroke", stroke);
      ASSERT_EQ(t.numbers.size(), run.stairs.corners.size());
      for (std::size_t k = 0; k < t.numbers.size(); ++k) {
        const SurfaceArea number = Box(t.numbers[k]);
        if (!paper && AtItsOwnPlace(number, run.stairs.corners[k], run.frame, gap)) continue;
        for (const auto& [what, box] : others) EXPECT_FALSE(number.meets(box)) << "stage " << Text(t.numbers[k]) << " on " << what;
      }
      // Each number's own place, up and to the left of its corner, moved inside the plot.
      std::vector<SurfaceArea> own;
      for (std::size_t k = 0; k < t.numbers.size(); ++k) {
        own.push_back(OwnPlaceInside(Box(t.numbers[k]), run.stairs.corners[k], run.frame, gap));
      }
      const auto pairsMeeting = [](const std::vector<SurfaceArea>& boxes) {
        int pairs = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
          for (std::size_t j = 0; j < i; ++j) pairs += boxes[i].meets(boxes[j]);
        }
        return pairs;
      };
      // Where the captions leave the stairs room.
      if (on.smallest) continue;
      std::vector<SurfaceArea> drawn;
      for (const RecordedOp& n : t.numbers) drawn.push_back(Box(n));
      EXPECT_LE(pairsMeeting(drawn), pairsMeeting(own));
    }
  }
}

// The columns of very high purity whose first stairs crowd the plot's top corner, and the
// window's pictures they were seen on: as designed and at its smallest, at scale 1 and 2 (on a
// screen of 850 x 650 pixels the designed window is fitted in).
struct Picture2 {
  double width, height;
};
const Crowded kVeryHighPurity[] = {
    {"alpha 5, xD 0.999, xB 0.01, R 2", {5, 1, 0.5, 0.999, 0.01, 2, 1}, 10},
    {"alpha 4, xD 0.999, xB 0.001, R 1.5", {4, 1, 0.5, 0.999, 0.001, 1.5, 1}, 15},
    {"alpha 6, xD 0.9999, xB 0.0001, R 1", {6, 1, 0.5, 0.9999, 0.0001, 1, 1}, 16},
    {"alpha 3, xD 0.995, xB 0.005, R 2", {3, 1, 0.5, 0.995, 0.005, 2, 1}, 15},
};
const Picture2 kWindowPictures[] = {{442, 604}, {306, 592}, {269, 546}, {269, 569}};

// One window picture's drawing, with its lines and the width of a blank in its font.
struct WindowDrawing {
  DesignResult result;
  std::vector<RecordedOp> ops;
  Sorted texts;
  StairsOnSurface stairs;
  PlotFrame frame;
  double blank = 0;
};
WindowDrawing DrawOnWindowPicture(const DesignData& d, const Picture2& p) {
  WindowDrawing run{CalculateDesign(d, false, nullptr), {}, {}, {}, PlotFrame::Screen(p.width, p.height), 0};
  plat::RecordingSurface s(p.width, p.height, 15, plat::RecordingSurface::Metrics::RealFonts);
  s.setFontName("Arial");
  s.setFontSize(9);
  const DiagramTexts texts = WindowTexts();
  DrawDiagram(s, DiagramTarget::kScreen, run.result, EquilibriumModel::Volatility(run.result.data.alpha), texts);
  run.ops = s.ops();
  run.texts = Sort(run.ops, texts);
  run.stairs = WalkStairs(run.result.staircase, run.frame);
  run.blank = s.textWidth(" ");
  return run;
}

TEST(DiagramStageNumbers, InsideThePlotAsOutsideANumberKeepsABlankFromACaptionOnItsLine) {
  // "...in the vapour5" on the designed picture, "15(Xb, Yb)" at scale 2, "(Xq, Yq)6" on the
  // smallest picture. Inside the plot, words stand a blank apart: a number sharing half a line
  // or more with a caption, an axis caption or a legend keeps a blank's width from it. In the
  // margins above and right it keeps 0.35 of a line from one sharing any of its height.
  const NamedDesign designs[] = {
      {"alpha 4, xD 0.999, xB 0.001, R 1.5", {4, 1, 0.5, 0.999, 0.001, 1.5, 1}},
      {"alpha 3, xD 0.995, xB 0.005, R 2", {3, 1, 0.5, 0.995, 0.005, 2, 1}},
      {"q 0", {2, 0, 0.46, 0.85, 0.17, 3, 1}},
      {"the opening design", {2, 0.5, 0.46, 0.85, 0.17, 3, 1}},
      {"15 stages to 0.99", {2.5, 1, 0.46, 0.99, 0.01, 3, 1}},
  };
  for (const Picture2& p : kWindowPictures) {
    for (const NamedDesign& d : designs) {
      SCOPED_TRACE(std::string(d.name) + " on " + std::to_string(static_cast<int>(p.width)) + " x " +
                   std::to_string(static_cast<int>(p.height)));
      const WindowDrawing run = DrawOnWindowPicture(d.data, p);
      const Sorted& t = run.texts;
      ASSERT_FALSE(t.numbers.empty());
      const PlotFrame& f = run.frame;
      const SurfaceArea plot{f.M, f.B - f.H, f.M + f.W, f.B};
      for (const RecordedOp& number : t.numbers) {
        const SurfaceArea a = Box(number);
        const bool inside = a.inside(plot);
        for (const auto* group : {&t.captions, &t.titles, &t.legends}) {
          for (const RecordedOp& text : *group) {
            const SurfaceArea b = Box(text);
            const double shared = Shared(a, b);
            const bool onItsLine = inside ? shared >= 0.5 * Line(a, b) : shared > 0;
            if (!onItsLine) continue;
            EXPECT_GE(Apart(a, b), inside ? run.blank : 0.35 * a.height())
                << "stage " << Text(number) << " beside \"" << Text(text) << "\"";
          }
        }
      }
    }
  }
}

TEST(DiagramStageNumbers, AtTheCrowdedTopCornerOfVeryHighPurityColumnsEachOfTheFirstReadsByItself) {
  // "2" under the tread, the curve and the operating line; "1" on "2"; "3" and "4" one blob;
  // "32" on one line: the first corners lie within a pixel or two of each other, and the right
  // margin stood empty. Stages 1 to 5 each stand inside the picture, never in the margins left
  // of or below the frame, on no other number or text, and in counting order; those whose
  // corners lie within a line of the first also under no line (the frame aside, whose top edge
  // may run through the foot of a number at its own place above it).
  const std::vector<Color> drawnLines = {kGreyCurve, kEnriching, kStripping, kQLine, kScreenStairs};
  for (const Picture2& p : kWindowPictures) {
    for (const Crowded& c : kVeryHighPurity) {
      const Surface on{p.width, p.height, DiagramTarget::kScreen};
      SCOPED_TRACE(Where(c, on));
      const WindowDrawing run = DrawOnWindowPicture(c.data, p);
      const Sorted& t = run.texts;
      const PlotFrame& f = run.frame;
      ASSERT_EQ(t.numbers.size(), static_cast<std::size_t>(c.stages));
      std::vector<RecordedOp> lines;
      for (const RecordedOp& op : run.ops) {
        if (op.kind == RecordedOp::Line && std::find(drawnLines.begin(), drawnLines.end(), op.color) != drawnLines.end()) {
          lines.push_back(op);
        }
      }
      std::vector<SurfaceArea> texts;
      for (const auto* group : {&t.ticks, &t.captions, &t.legends, &t.titles}) {
        for (const RecordedOp& op : *group) texts.push_back(Box(op));
      }
      const auto centre = [](const SurfaceArea& a) { return SurfacePoint{(a.left + a.right) / 2, (a.top + a.bottom) / 2}; };
      for (std::size_t k = 0; k < 5; ++k) {
        const SurfaceArea a = Box(t.numbers[k]);
        const std::string stage = Text(t.numbers[k]);
        EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= p.width && a.bottom <= p.height) << "stage " << stage;
        EXPECT_TRUE(a.left >= f.M - 1e-9 && a.bottom <= f.B + 1e-9) << "stage " << stage << " left of or below the frame";
        for (std::size_t j = 0; j < t.numbers.size(); ++j) {
          if (j != k) {
            EXPECT_FALSE(a.meets(Box(t.numbers[j]))) << "stage " << stage << " on " << Text(t.numbers[j]);
          }
        }
        for (const SurfaceArea& b : texts) EXPECT_FALSE(a.meets(b)) << "stage " << stage << " on a text";
        const StairsOnSurface::Corner& first = run.stairs.corners[0];
        const StairsOnSurface::Corner& mine = run.stairs.corners[k];
        if (std::hypot(mine.X - first.X, mine.Y - first.Y) < a.height()) {
          for (const RecordedOp& line : lines) {
            EXPECT_FALSE(RunsThrough(line, a)) << "stage " << stage << " under a line from " << line.x1 << ", "
                                               << line.y1 << " to " << line.x2 << ", " << line.y2;
          }
        }
        if (k + 1 < 5) {
          const StairsOnSurface::Corner &from = run.stairs.corners[k], &to = run.stairs.corners[k + 1];
          const SurfacePoint here = centre(a), next = centre(Box(t.numbers[k + 1]));
          EXPECT_GT((next.X - here.X) * (to.X - from.X) + (next.Y - here.Y) * (to.Y - from.Y), 0)
              << "stage " << stage << " and the next out of order";
        }
      }
    }
  }
}

TEST(DiagramStageNumbers, ATinyPictureIsDrawnWithEveryTextInside) {
  // From smaller than a caption or a number is large, where nothing has room, to a plot a few
  // lines across: nothing is lost, and every text is inside the picture as far as it fits.
  // Along a side it fits it lies within the picture; along one it does not, it starts there.
  const DesignResult r = CalculateDesign(DesignData{2, 0.5, 0.46, 0.85, 0.17, 3, 1}, false, nullptr);
  const auto inside = [](double from, double to, double side) {
    return to - from <= side ? from >= 0 && to <= side : from >= 0 && from < side;
  };
  for (const double side : {1.0, 12.0, 30.0, 40.0, 50.0, 100.0}) {
    SCOPED_TRACE(testing::Message() << side << " x " << side);
    plat::RecordingSurface s(side, side, 15, plat::RecordingSurface::Metrics::RealFonts);
    s.setFontName("Arial");
    s.setFontSize(9);
    const PointLabelPlaces labels =
        DrawDiagram(s, DiagramTarget::kScreen, r, EquilibriumModel::Volatility(r.data.alpha), WindowTexts());
    EXPECT_TRUE(labels.show);
    int numbers = 0;
    std::string outside;
    for (const RecordedOp& op : s.ops()) {
      if (op.kind != RecordedOp::Text) continue;
      numbers += Text(op).size() == 1 && Text(op)[0] >= '1' && Text(op)[0] <= '8';
      if (!inside(op.x1, op.x2, side) || !inside(op.y1, op.y2, side)) {
        outside += "\n  \"" + Text(op) + "\" from " + std::to_string(op.x1) + ", " + std::to_string(op.y1) + " to " +
                   std::to_string(op.x2) + ", " + std::to_string(op.y2);
      }
    }
    EXPECT_TRUE(outside.empty()) << "outside the picture:" << outside;
    // The eight stage numbers, and where the plot has room for tick labels each axis's "1".
    EXPECT_EQ(numbers, side >= 2 * kScreenMargin ? 10 : 8);
  }
}

TEST(DiagramTextPlaces, OnTheDesignedPictureTheLegendsAndAxisCaptionsStayWhereTheyStood) {
  const DesignResult r = CalculateDesign(DesignData{2, 0.5, 0.46, 0.85, 0.17, 3, 1}, false, nullptr);
  const DiagramTexts texts = WindowTexts();
  plat::RecordingSurface s(442, 604, 15, plat::RecordingSurface::Metrics::RealFonts);
  s.setFontName("Arial");
  s.setFontSize(9);
  DrawDiagram(s, DiagramTarget::kScreen, r, EquilibriumModel::Volatility(r.data.alpha), texts);
  const Sorted t = Sort(s.ops(), texts);
  const PlotFrame f = PlotFrame::Screen(442, 604);
  ASSERT_EQ(t.legends.size(), 3u);
  for (const RecordedOp& op : t.legends) EXPECT_DOUBLE_EQ(op.x1, f.X(0.405));
  ASSERT_EQ(t.strokes.size(), 3u);
  for (const SurfaceArea& stroke : t.strokes) EXPECT_DOUBLE_EQ(stroke.right - stroke.left, 75);
  ASSERT_EQ(t.titles.size(), 2u);  // one line each
  EXPECT_EQ(Text(t.titles[0]), texts.RotuloEjeY);
  EXPECT_DOUBLE_EQ(t.titles[0].x1, 39);
  EXPECT_DOUBLE_EQ(t.titles[1].x2, 442 - 37.5);
}

TEST(TextLines, ATextIsBrokenAtBlanksAndAWordWiderThanALineBetweenItsCharacters) {
  // One unit per character.
  const auto measure = [](std::string_view text) { return static_cast<double>(text.size()); };
  struct Case {
    const char* text;
    double width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"fits  as it is", 14, {"fits  as it is"}},
      {"x, mole fraction of the liquid", 12, {"x, mole", "fraction of", "the liquid"}},
      {"a  blank\trun\r\nends lines", 9, {"a blank", "run ends", "lines"}},
      {"abcdefghij k", 4, {"abcd", "efgh", "ij k"}},
      {"ab", 0, {"a", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(BrokenIntoLines(c.text, c.width, measure), c.lines);
  }
}

}  // namespace
}  // namespace stagora
