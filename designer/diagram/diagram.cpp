#include "designer/diagram/diagram.h"

#include <cmath>
#include <utility>

#include "designer/diagram/diagram_measures.h"

namespace stagora {

namespace {

using namespace diagram_measures;
using plat::Color;
using plat::Rgb;

constexpr Color kBlack = 0;

// The picture's kept layers: the background, and over it the curve.
constexpr int kBackgroundLayer = 0;
constexpr int kCurveLayer = 1;

// The background.
constexpr Color kGridColor = Rgb(220, 220, 220);
constexpr Color kDiagonalColor = Rgb(96, 96, 96);
constexpr double kDashStepMm = 1.4;  // printer grid: a dash of 0.7 mm every 1.4 mm
constexpr double kDashLengthMm = 0.7;

// Point marks: the colour on the report picture and on paper.
struct MarkStyle {
  Color screen;
  Color printer;
};
constexpr MarkStyle kBottomsMark = {Rgb(96, 96, 240), Rgb(96, 96, 240)};
constexpr MarkStyle kFeedMark = {Rgb(255, 128, 0), Rgb(180, 120, 0)};
constexpr MarkStyle kDistillateMark = {Rgb(192, 0, 0), Rgb(200, 0, 0)};
constexpr MarkStyle kIntersectionMark = {Rgb(0, 160, 0), Rgb(0, 160, 0)};

// The equilibrium curve: from (0, 0) through x = 0.02, 0.03 .. 1 (0.01 is never a vertex).
constexpr Color kCurveColor = Rgb(96, 96, 96);
constexpr double kCurveFirstX = 0.02;
constexpr double kCurveStep = 0.01;
constexpr double kCurveLastX = 1.0001;

// The lines (the same colour on screen and paper), each followed by its legend's row.
constexpr Color kEnrichingColor = Rgb(200, 0, 0);
constexpr Color kStrippingColor = Rgb(96, 96, 240);
constexpr Color kQLineColor = Rgb(0, 160, 0);

// The staircase.
constexpr Color kScreenStairColor = Rgb(200, 160, 0);
constexpr Color kPrinterStairColor = Rgb(180, 120, 0);

}  // namespace

DiagramDrawing::DiagramDrawing(plat::Surface& surface, DiagramTarget target, bool ImprimirBN, DiagramTextPlaces* kept,
                               double plotTop)
    : s_(surface),
      target_(target),
      ImprimirBN_(ImprimirBN),
      kept_(kept),
      frame_(target == DiagramTarget::kPrinter ? PlotFrame::Printer()
                                               : PlotFrame::Screen(surface.scaleWidth(), surface.scaleHeight(), plotTop)),
      placer_(surface, target, frame_) {
  if (screen()) {
    s_.setDrawWidth(kScreenGridPen);
  } else {
    s_.setFontName(kPrinterFont);
    s_.setFontSize(kPrinterFontSize);
    s_.setFontBold(false);
    s_.setDrawWidth(printerPen(kPrinterGridPenMm));
  }
}

int DiagramDrawing::printerPen(double mm) const {
  // Millimetres to the printer's pixels, to the nearest whole pixel (halves to even).
  const double twips = mm / 25.4 * 1440;
  return static_cast<int>(std::nearbyint(twips / s_.twipsPerPixelX()));
}

void DiagramDrawing::printAt(double x, double y, const std::string& text) {
  s_.setCurrentX(x);
  s_.setCurrentY(y);
  s_.print(text);
}

std::array<plat::Segment, 5> DiagramDrawing::frameAndDiagonal() const {
  const PlotFrame& f = frame_;
  return {plat::Segment{f.M, f.B, f.M + f.W, f.B}, plat::Segment{f.M, f.B, f.M, f.B - f.H},
          plat::Segment{f.M + f.W, f.B, f.M + f.W, f.B - f.H}, plat::Segment{f.M, f.B - f.H, f.M + f.W, f.B - f.H},
          plat::Segment{f.M, f.B, f.M + f.W, f.B - f.H}};
}

std::array<plat::Segment, 3> DiagramDrawing::constructionLines(const DesignResult& result) const {
  const DesignData& d = result.data;
  const OperatingLines& l = result.lines;
  const PlotFrame& f = frame_;
  return {plat::Segment{f.X(d.xD), f.Y(d.xD), f.X(l.xq), f.Y(l.yq)},
          plat::Segment{f.X(d.xB), f.Y(d.xB), f.X(l.xq), f.Y(l.yq)},
          plat::Segment{f.X(d.zF), f.Y(d.zF), f.X(result.pinch.xm), f.Y(result.pinch.ym)}};
}

void DiagramDrawing::placeTexts(const DesignResult& result, const DiagramTexts& texts) {
  const std::array<plat::Segment, 5> outline = frameAndDiagonal();
  std::vector<plat::Segment> straight(outline.begin(), outline.end());
  stairs_ = StairsOnSurface{};
  if (result.ok()) {
    for (const plat::Segment& line : constructionLines(result)) straight.push_back(line);
    stairs_ = WalkStairs(result.staircase, frame_);
  }
  texts_ = placer_.Place(result, texts, SimboloDecimal_, curve_, straight, stairs_, kept_);
  placed_ = true;
}

void DiagramDrawing::placeLabel(PointLabel label, double X, double Y) {
  // Only the window's own picture carries the labels; the report picture and the paper get
  // drawn marks, and a printout must not move the labels of the screen.
  if (target_ == DiagramTarget::kScreen) labels_.centre[label] = SurfacePoint{X, Y};
}

KeptKey DiagramDrawing::backgroundKey(const std::string& SimboloDecimal) const {
  // Everything the background is drawn from besides the picture's size, which the picture
  // checks itself.
  KeptKey key("diagram background");
  key.add(target_).add(frame_.B - frame_.H).add(SimboloDecimal).add(s_.font()).add(s_.foreColor()).add(s_.backColor()).add(s_.scaleMode());
  return key;
}

void DiagramDrawing::DrawBackground(const std::string& SimboloDecimal) {
  const PlotFrame& f = frame_;
  SimboloDecimal_ = SimboloDecimal;
  // The background is the same for every run on a picture of one size: a picture that was
  // just cleared puts back the background it kept instead of drawing the grid, its labels and
  // the frame again, which is most of the drawing while a drag redraws on every pointer move.
  const bool fresh = s_.blank();
  backgroundLayered_ = fresh;
  const KeptKey key = fresh ? backgroundKey(SimboloDecimal) : KeptKey("");
  if (fresh && s_.restoreLayer(key.bytes(), kBackgroundLayer)) {
    // The state the drawing below leaves.
    if (screen()) s_.setDrawWidth(kScreenPen);
    s_.setCurrentX(f.M + f.W);
    s_.setCurrentY(f.B - f.H);
    return;
  }

  drawTicksAndGrid(SimboloDecimal);

  if (!screen()) s_.setDrawWidth(printerPen(kPrinterPenMm));
  const std::array<plat::Segment, 5> outline = frameAndDiagonal();
  for (std::size_t side = 0; side < 4; ++side) s_.line(outline[side].x1, outline[side].y1, outline[side].x2, outline[side].y2);
  const plat::Segment& diagonal = outline[4];
  if (screen()) s_.setDrawWidth(kScreenPen);
  s_.line(diagonal.x1, diagonal.y1, diagonal.x2, diagonal.y2, screen() ? kDiagonalColor : kBlack);
  if (fresh) s_.keepLayer(key.bytes(), kBackgroundLayer);
}

void DiagramDrawing::drawTicksAndGrid(const std::string& SimboloDecimal) {
  const PlotFrame& f = frame_;
  const std::vector<PlacedText> labels = placer_.TickLabels(SimboloDecimal);
  std::size_t n = 0;

  const double sx = f.W / kTickDivisions;
  for (int k = 0; k < TickCount(f.W); ++k) {
    const double X = f.M + k * sx;
    if (k > 0 && k < kTicks) {
      if (screen()) {
        s_.line(X, f.B, X, f.B - f.H, kGridColor);
      } else {
        for (double Y = f.B; Y >= f.B - f.H + kDashStepMm; Y -= kDashStepMm) {
          s_.line(X, Y, X, Y - kDashLengthMm, kBlack);
        }
      }
    }
    const PlacedText& label = labels[n++];
    printAt(label.x, label.y, label.text);
  }

  const double sy = -f.H / kTickDivisions;
  for (int k = 0; k < TickCount(f.H); ++k) {
    const double Y = f.B + k * sy;
    if (k > 0 && k < kTicks) {
      if (screen()) {
        s_.line(f.M, Y, f.M + f.W, Y, kGridColor);
      } else {
        for (double X = f.M; X <= f.M + f.W - kDashStepMm; X += kDashStepMm) {
          s_.line(X, Y, X + kDashLengthMm, Y, kBlack);
        }
      }
    }
    const PlacedText& label = labels[n++];
    printAt(label.x, label.y, label.text);
  }
}

void DiagramDrawing::DrawPointMarks(const DesignResult& result, const DiagramTexts& texts,
                                    const EquilibriumModel* equilibrium) {
  curve_.clear();
  if (equilibrium) traceCurve(*equilibrium);
  placeTexts(result, texts);
  pointMarks(result.data, true);
}

void DiagramDrawing::pointMarks(const DesignData& data, bool draw) {
  struct Mark {
    double v;
    PointLabel label;
    const MarkStyle& style;
  };
  const Mark marks[] = {{data.xB, kLabelBottoms, kBottomsMark},
                        {data.zF, kLabelFeed, kFeedMark},
                        {data.xD, kLabelDistillate, kDistillateMark}};
  for (const Mark& m : marks) {
    if (!PointMarked(m.v)) continue;
    const double X = frame_.X(m.v);
    const double Y = frame_.Y(m.v);
    placeLabel(m.label, X, Y);
    if (!draw) continue;
    if (target_ == DiagramTarget::kReport) {
      s_.setFillStyle(plat::kFillSolid);
      s_.setFillColor(m.style.screen);
      s_.circle(X, Y, kScreenMarkRadius, m.style.screen);
    }
    const PlacedText& caption = *texts_.captions[m.label];
    printAt(caption.x, caption.y, caption.text);
    if (!screen()) {
      const Color c = printerColor(m.style.printer);
      s_.setFillStyle(plat::kFillSolid);
      s_.setFillColor(c);
      s_.circle(X, Y, kPrinterMarkRadius, c);
    }
  }
}

Color DiagramDrawing::curveColor() const { return screen() ? kCurveColor : kBlack; }

void DiagramDrawing::traceCurve(const EquilibriumModel& equilibrium) {
  double prevX = 0, prevY = 0;
  double y = 0;
  curve_.clear();
  for (double x = kCurveFirstX; x <= kCurveLastX; x += kCurveStep) {
    // A lookup that fails leaves y as it was, and the curve goes on level.
    const Outcome o = equilibrium.YdeX(x);
    if (o.ok() && std::isfinite(o.value)) y = o.value;
    curve_.push_back(plat::Segment{frame_.X(prevX), frame_.Y(prevY), frame_.X(x), frame_.Y(y)});
    prevX = x;
    prevY = y;
  }
}

void DiagramDrawing::DrawEquilibriumCurve(const EquilibriumModel& equilibrium) {
  traceCurve(equilibrium);
  // One call for the hundred pieces, drawn as a hundred lines would be.
  s_.lines(curve_, curveColor());
}

KeptKey DiagramDrawing::curveKey() const {
  // The curve's pieces and the captions' places as they are drawn, bit for bit, with the pen,
  // colours and font they are drawn in.
  KeptKey key("diagram curve and captions");
  key.add(s_.drawWidth()).add(curveColor()).add(s_.foreColor()).add(s_.font());
  for (const PointLabel label : {kLabelBottoms, kLabelFeed, kLabelDistillate}) {
    const std::optional<PlacedText>& caption = texts_.captions[label];
    key.add(caption.has_value());
    if (caption) key.add(caption->x).add(caption->y).add(caption->text);
  }
  key.add(curve_);
  return key;
}

void DiagramDrawing::DrawPointMarksAndCurve(const DesignResult& result, const EquilibriumModel* equilibrium,
                                            const DiagramTexts& texts) {
  const DesignData& data = result.data;
  // The captions keep clear of the curve, which is traced first.
  curve_.clear();
  if (equilibrium) traceCurve(*equilibrium);
  placeTexts(result, texts);
  // The report picture and the paper draw the marks first, as the calculation reaches them.
  if (target_ != DiagramTarget::kScreen) {
    pointMarks(data, true);
    if (equilibrium) s_.lines(curve_, curveColor());
    return;
  }
  // The window's picture has no marks, only captions, and those go where the stage numbers
  // and the intersection leave room, which a move of the q point may change. So the curve
  // comes first and the captions over it; over a kept background the two are kept as a layer
  // of their own, which a redraw with the same curve and the captions in the same places puts
  // back.
  if (!equilibrium || !backgroundLayered_) {
    if (equilibrium) s_.lines(curve_, curveColor());
    pointMarks(data, true);
    return;
  }
  const KeptKey key = curveKey();
  if (s_.restoreLayer(key.bytes(), kCurveLayer)) {
    pointMarks(data, false);
    // Where the last caption leaves the current position.
    const PlacedText* last = nullptr;
    for (const PointLabel label : {kLabelBottoms, kLabelFeed, kLabelDistillate}) {
      if (texts_.captions[label]) last = &*texts_.captions[label];
    }
    s_.setCurrentX(last ? last->x + s_.textWidth(last->text) : curve_.back().x2);
    s_.setCurrentY(last ? last->y : curve_.back().y2);
    return;
  }
  s_.lines(curve_, curveColor());
  pointMarks(data, true);
  s_.keepLayer(key.bytes(), kCurveLayer);
}

void DiagramDrawing::DrawConstruction(const DesignResult& result, const DiagramTexts& texts) {
  if (!result.ok()) return;
  // Placed already when the marks were drawn for this result; drawn on its own, placed here.
  if (!placed_) placeTexts(result, texts);
  labels_.show = true;
  if (screen()) s_.setDrawWidth(kScreenPen);

  const std::array<plat::Segment, 3> lines = constructionLines(result);
  const std::array<std::pair<LegendRow, Color>, 3> rows = {
      {{kEnrichingRow, kEnrichingColor}, {kStrippingRow, kStrippingColor}, {kQLineRow, kQLineColor}}};
  for (const auto& [row, colour] : rows) {
    const plat::Segment& line = lines[row];
    s_.line(line.x1, line.y1, line.x2, line.y2, lineColor(colour, colour));
    drawLegend(row, lineColor(colour, colour));
  }

  drawIntersectionMark(result);
  drawStaircase();
  drawAxisCaptions();
}

void DiagramDrawing::drawLegend(int row, Color color) {
  const plat::Segment& stroke = texts_.fixed.legendStrokes[static_cast<std::size_t>(row)];
  s_.line(stroke.x1, stroke.y1, stroke.x2, stroke.y2, color);
  const PlacedText& legend = texts_.fixed.legends[static_cast<std::size_t>(row)];
  printAt(legend.x, legend.y, legend.text);
}

void DiagramDrawing::drawIntersectionMark(const DesignResult& result) {
  const double X = frame_.X(result.lines.xq);
  const double Y = frame_.Y(result.lines.yq);
  placeLabel(kLabelIntersection, X, Y);
  if (target_ == DiagramTarget::kReport) {
    s_.setFillStyle(plat::kFillSolid);
    s_.setFillColor(kIntersectionMark.screen);
    s_.circle(X, Y, kScreenMarkRadius, kIntersectionMark.screen);
  }
  const PlacedText& caption = *texts_.captions[kLabelIntersection];
  printAt(caption.x, caption.y, caption.text);
  if (!screen()) {
    const Color c = printerColor(kIntersectionMark.printer);
    s_.setFillStyle(plat::kFillSolid);
    s_.setFillColor(c);
    s_.circle(X, Y, kPrinterMarkRadius, c);
  }
}

void DiagramDrawing::drawStaircase() {
  const Color color = lineColor(kScreenStairColor, kPrinterStairColor);
  const std::vector<StairsOnSurface::Corner>& corners = stairs_.corners;
  const std::vector<PlacedText>& numbers = texts_.stageNumbers;
  std::size_t n = 0;
  // Each corner's number goes with the piece that ends there.
  for (std::size_t k = 0; k < stairs_.pieces.size(); ++k) {
    const plat::Segment& piece = stairs_.pieces[k];
    s_.line(piece.x1, piece.y1, piece.x2, piece.y2, color);
    if (n < corners.size() && n < numbers.size() && corners[n].piece == k) {
      const PlacedText& number = numbers[n++];
      printAt(number.x, number.y, number.text);
    }
  }
}

void DiagramDrawing::drawAxisCaptions() {
  if (!screen()) s_.setFontSize(kPrinterCaptionSize);
  for (const PlacedText& line : texts_.fixed.axisCaptions) printAt(line.x, line.y, line.text);
}

PointLabelPlaces DrawDiagram(plat::Surface& surface, DiagramTarget target, const DesignResult& result,
                             const EquilibriumModel& equilibrium, const DiagramTexts& texts, bool ImprimirBN,
                             DiagramTextPlaces* kept) {
  DiagramDrawing d(surface, target, ImprimirBN, kept);
  d.DrawBackground(result.SimboloDecimal);
  if (result.phase > CalcPhase::kReadInputs) {
    d.DrawPointMarksAndCurve(result, result.phase > CalcPhase::kValidation ? &equilibrium : nullptr, texts);
  }
  if (result.ok()) d.DrawConstruction(result, texts);
  return d.labels();
}

}  // namespace stagora
