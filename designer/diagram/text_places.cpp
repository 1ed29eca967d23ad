#include "designer/diagram/text_places.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/number_text.h"
#include "designer/diagram/diagram_measures.h"

namespace stagora {

using namespace diagram_measures;

namespace {

// Tick label offsets: on screen by the label's character count, on paper by its width.
constexpr double kScreenXLabelCharShift = 2.5;
constexpr double kScreenXLabelDrop = 3;
constexpr double kScreenYLabelGap = 5;
constexpr double kScreenYLabelCharShift = 5;
constexpr double kScreenYLabelRise = 7;
constexpr double kPrinterXLabelDrop = 1;
constexpr double kPrinterYLabelGap = 1.5;
constexpr double kPrinterYLabelRise = 2;

// The point captions, beside their points.
constexpr double kScreenMarkTextShift = 4;
constexpr double kPrinterMarkTextShift = 1;
// A caption that has to move keeps this far below a window's point label.
constexpr double kScreenCaptionClearance = 2;
// A stage number that has to leave its place keeps this far inside the frame.
constexpr double kScreenMovedTextRoom = 3;
constexpr double kPrinterMovedTextRoom = 0.75;
// How far from its point, in lines, a caption that has to move may go: its box's nearest edge
// this far from the point at most. It looks as far as a caption as wide as five lines needs to
// come round to the point's other side.
constexpr int kCaptionReachLines = 2;
constexpr int kCaptionLookAcrossLines = 8;
constexpr int kCaptionLookDownLines = 4;

// The legends' anchor and rows, from the top: enriching line, stripping line, q-line.
constexpr double kLegendX = 0.405;
constexpr std::array<double, 3> kLegendRowY = {0.18, 0.15, 0.12};
constexpr double kScreenLegendGap = 7;
constexpr double kScreenLegendSampleMargins = 3;  // the sample is three margins long
constexpr double kScreenLegendRise = 9;
// On a narrow picture: the legends' texts end this far inside the frame, and their strokes
// are never shorter than this.
constexpr double kScreenLegendFrameGap = 3;
constexpr double kScreenShortestLegendSample = 15;
constexpr double kPrinterLegendGap = 2;
constexpr double kPrinterLegendSample = 15;
constexpr double kPrinterLegendRise = 2;


// Axis captions: the y caption near the top-left corner, the x caption near the bottom-right
// one; on paper each is cut to a line's worth of characters.
constexpr double kScreenYCaptionX = 39;
constexpr double kScreenYCaptionY = 31;
constexpr double kScreenXCaptionInset = 1.5;  // margins from the right and lower edges
constexpr double kPrinterYCaptionX = 14;
constexpr double kPrinterYCaptionY = 13;
constexpr double kPrinterXCaptionRight = 185;
constexpr double kPrinterXCaptionY = 184;
constexpr std::size_t kPrinterCaptionChars = 110;

// A caption, as wide as a few lines are high, looks round its place half a line apart, as far
// as it can go and stay within its reach of its point.
const std::vector<Step>& CaptionSteps() {
  static const std::vector<Step> steps = NearestSteps(kCaptionLookAcrossLines * kStepsPerLine,
                                                      kCaptionLookDownLines * kStepsPerLine, 1);
  return steps;
}

const char* CaptionText(PointLabel label) {
  switch (label) {
    case kLabelBottoms: return "(Xb, Yb)";
    case kLabelIntersection: return "(Xq, Yq)";
    case kLabelDistillate: return "(Xd, Yd)";
    case kLabelFeed: return "(Zf, Zf)";
  }
  return "";
}

// Where "(Xq, Yq)" goes beside the intersection, by the feed condition, so that it keeps
// clear of the q-line.
SurfacePoint IntersectionTextOffset(double q, bool screen) {
  if (q > 0.1 && q <= 0.4) return screen ? SurfacePoint{-10, 10} : SurfacePoint{-2, 2};
  if (q > 0.4 && q < 0.8) return screen ? SurfacePoint{10, -6} : SurfacePoint{2, -1};
  return screen ? SurfacePoint{6, 6} : SurfacePoint{1, 1};
}

}  // namespace

std::vector<std::string> BrokenIntoLines(const std::string& text, double width,
                                         const std::function<double(std::string_view)>& measure) {
  if (measure(text) <= width) return {text};
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  std::vector<std::string> lines;
  std::string line;
  std::size_t i = 0;
  while (i < text.size()) {
    if (blank(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && !blank(text[end])) ++end;
    const std::string word = text.substr(i, end - i);
    i = end;
    const std::string joined = line.empty() ? word : line + " " + word;
    if (measure(joined) <= width) {
      line = joined;
      continue;
    }
    if (!line.empty()) lines.push_back(line);
    line.clear();
    // A word that does not fit a line of its own goes on in as many lines as it needs, at
    // least one character each.
    for (const char c : word) {
      if (!line.empty() && measure(line + c) > width) {
        lines.push_back(line);
        line.clear();
      }
      line += c;
    }
  }
  if (!line.empty() || lines.empty()) lines.push_back(line);
  return lines;
}

std::string TickLabel(int k, const std::string& SimboloDecimal) {
  std::string s = NumberText(k / 10.0);
  if (!s.empty() && s.front() == ' ') s.erase(0, 1);
  std::string out = (!s.empty() && s.front() == '.') ? "0" : "";
  for (char c : s) {
    if (c == '.') {
      out += SimboloDecimal;
    } else {
      out += c;
    }
  }
  return out;
}

DiagramTextPlacer::DiagramTextPlacer(plat::Surface& surface, DiagramTarget target, const PlotFrame& frame)
    : s_(surface), target_(target), frame_(frame) {}

SurfaceArea DiagramTextPlacer::textArea(const PlacedText& t) {
  return SurfaceArea{t.x, t.y, t.x + s_.textWidth(t.text), t.y + s_.textHeight(t.text)};
}

SurfaceArea DiagramTextPlacer::plotArea() const {
  return SurfaceArea{frame_.M, frame_.B - frame_.H, frame_.M + frame_.W, frame_.B};
}

double DiagramTextPlacer::markHalf() const {
  if (target_ == DiagramTarget::kScreen) return kScreenPointLabelHalf;
  return screen() ? kScreenMarkRadius : kPrinterMarkRadius;
}

double DiagramTextPlacer::halfPen() const { return screen() ? kScreenPen / 2.0 : kPrinterPenMm / 2; }

double DiagramTextPlacer::room() const { return screen() ? kScreenMovedTextRoom : kPrinterMovedTextRoom; }

std::vector<PlacedText> DiagramTextPlacer::TickLabels(const std::string& SimboloDecimal) {
  const PlotFrame& f = frame_;
  std::vector<PlacedText> labels;
  const double sx = f.W / kTickDivisions;
  for (int k = 0; k < TickCount(f.W); ++k) {
    const double X = f.M + k * sx;
    std::string label = TickLabel(k, SimboloDecimal);
    const double x = screen() ? X - kScreenXLabelCharShift * static_cast<double>(label.size())
                              : X - s_.textWidth(label) / 2;
    labels.push_back({x, f.B + (screen() ? kScreenXLabelDrop : kPrinterXLabelDrop), std::move(label)});
  }
  const double sy = -f.H / kTickDivisions;
  for (int k = 0; k < TickCount(f.H); ++k) {
    const double Y = f.B + k * sy;
    std::string label = TickLabel(k, SimboloDecimal);
    if (screen()) {
      labels.push_back({f.M - kScreenYLabelGap - kScreenYLabelCharShift * static_cast<double>(label.size()),
                        Y - kScreenYLabelRise, std::move(label)});
    } else {
      labels.push_back({f.M - kPrinterYLabelGap - s_.textWidth(label), Y - kPrinterYLabelRise, std::move(label)});
    }
  }
  return labels;
}

void DiagramTextPlacer::placeLegends(const DiagramTexts& texts, FixedTextPlaces& fixed) {
  double legendX = frame_.X(kLegendX);
  std::array<double, 3> legendY{};
  for (std::size_t row = 0; row < kLegendRowY.size(); ++row) legendY[row] = frame_.Y(kLegendRowY[row]);
  double sample = kPrinterLegendSample;
  if (screen()) {
    sample = kScreenLegendSampleMargins * frame_.M;
    double textWidth = 0;
    double lineHeight = 0;
    for (const std::string* text : {&texts.Enrich_op_line, &texts.Exhaus_op_line, &texts.q_line}) {
      textWidth = std::max(textWidth, s_.textWidth(*text));
      lineHeight = std::max(lineHeight, s_.textHeight(*text));
    }
    // On a short picture the rows keep a line apart, upwards from the q-line's, so that the
    // lowest stays clear of the x axis's caption.
    for (std::size_t row = kLegendRowY.size() - 1; row-- > 0;) {
      legendY[row] = std::min(legendY[row], legendY[row + 1] - lineHeight);
    }
    // The texts end inside the plot's right side; the strokes start right of the mark of a
    // point on the diagonal at the top row's height, which on the designed picture is where
    // they do.
    const double textRight = frame_.M + frame_.W - kScreenLegendFrameGap;
    legendX = std::max(frame_.M, std::min(legendX, textRight - textWidth));
    const double strokeLeft = frame_.X(frame_.DiagramY(legendY[kEnrichingRow])) + kScreenPointLabelHalf;
    const double room = legendX - kScreenLegendGap - strokeLeft;
    if (room < sample) {
      sample = std::max(kScreenShortestLegendSample, room);
      // Too narrow for even the shortest stroke: the stroke keeps its length and inside the
      // frame, and the texts move right of it as far as the picture lets them.
      const double leftmost = frame_.M + kScreenLegendGap + sample + kScreenLegendFrameGap;
      if (legendX < leftmost) legendX = std::min(leftmost, s_.scaleWidth() - textWidth);
      legendX = std::max(0.0, legendX);
    }
  }
  const double gap = screen() ? kScreenLegendGap : kPrinterLegendGap;
  const double rise = screen() ? kScreenLegendRise : kPrinterLegendRise;
  const std::array<const std::string*, 3> rows = {&texts.Enrich_op_line, &texts.Exhaus_op_line, &texts.q_line};
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const double Y = legendY[row];
    fixed.legends[row] = PlacedText{legendX, Y - rise, *rows[row]};
    fixed.legendStrokes[row] = plat::Segment{legendX - gap, Y, legendX - gap - sample, Y};
  }
}

void DiagramTextPlacer::placeAxisCaptions(const DiagramTexts& texts, FixedTextPlaces& fixed) {
  fixed.axisCaptions.clear();
  fixed.yCaptionMoreLines = 0;
  const auto measure = [this](std::string_view text) { return s_.textWidth(text); };
  if (!screen()) {
    // On paper each caption is cut to a line's worth of characters, in the captions' size.
    const double size = s_.font().size;
    s_.setFontSize(kPrinterCaptionSize);
    fixed.axisCaptions.push_back({kPrinterYCaptionX, kPrinterYCaptionY, texts.RotuloEjeY.substr(0, kPrinterCaptionChars)});
    std::string x = texts.RotuloEjeX.substr(0, kPrinterCaptionChars);
    fixed.axisCaptions.push_back({kPrinterXCaptionRight - s_.textWidth(x), kPrinterXCaptionY, std::move(x)});
    s_.setFontSize(size);
    return;
  }
  // The y caption from near the top-left corner down, the x caption up from near the
  // bottom-right corner, its lines ending at the same place; a caption wider than the plot
  // goes on in more lines rather than off the picture.
  const double lineHeight = s_.textHeight();
  const double plotRight = frame_.M + frame_.W;
  // Under the plot's top edge as far as on a picture that gives no room above the plot.
  const double yCaptionTop = kScreenYCaptionY + (frame_.B - frame_.H - kScreenMargin);
  double y = yCaptionTop;
  for (std::string& line : BrokenIntoLines(texts.RotuloEjeY, plotRight - kScreenYCaptionX, measure)) {
    fixed.axisCaptions.push_back({kScreenYCaptionX, y, std::move(line)});
    y += lineHeight;
  }
  fixed.yCaptionMoreLines = y - yCaptionTop - lineHeight;
  const double inset = kScreenXCaptionInset * frame_.M;
  const double right = s_.scaleWidth() - inset;
  std::vector<std::string> lines = BrokenIntoLines(texts.RotuloEjeX, right - frame_.M, measure);
  double bottom = s_.scaleHeight() - inset;
  std::vector<PlacedText> xLines;
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    const double h = s_.textHeight(*line);
    xLines.push_back({right - s_.textWidth(*line), bottom - h, std::move(*line)});
    bottom -= h;
  }
  fixed.axisCaptions.insert(fixed.axisCaptions.end(), xLines.rbegin(), xLines.rend());
}

KeptKey DiagramTextPlacer::fixedTextsKey(const DiagramTexts& texts) {
  // The texts, the picture's size and units, where the plot's top edge lies on it, its font
  // and how the font measures there (a line's height, and the pixel's size in twips).
  KeptKey key("diagram legends and axis captions");
  key.add(texts.Enrich_op_line).add(texts.Exhaus_op_line).add(texts.q_line).add(texts.RotuloEjeX).add(texts.RotuloEjeY);
  key.add(target_).add(s_.scaleMode()).add(s_.scaleWidth()).add(s_.scaleHeight()).add(frame_.B - frame_.H);
  key.add(s_.twipsPerPixelX()).add(s_.twipsPerPixelY()).add(s_.font()).add(s_.textHeight());
  return key;
}

void DiagramTextPlacer::placeFixedTexts(const DiagramTexts& texts, DiagramTextPlaces* kept, FixedTextPlaces& fixed,
                                        std::vector<SurfaceArea>& boxes) {
  std::optional<KeptKey> key;
  if (kept) {
    key = fixedTextsKey(texts);
    if (key == kept->key_) {
      fixed = kept->places_;
      boxes = kept->boxes_;
      return;
    }
  }
  if (kept) {
    kept->stageNumberWidths_.clear();
    kept->tickBoxes_.reset();
  }
  placeLegends(texts, fixed);
  placeAxisCaptions(texts, fixed);
  // On a picture smaller than any window leaves, as far inside it as they fit.
  if (screen()) {
    const auto fitIn = [this](PlacedText& t) {
      const SurfaceArea a = MovedInside(textArea(t), s_.scaleWidth(), s_.scaleHeight());
      t.x = a.left;
      t.y = a.top;
    };
    for (PlacedText& t : fixed.legends) fitIn(t);
    for (PlacedText& t : fixed.axisCaptions) fitIn(t);
  }
  // On paper the captions are measured in their own size.
  if (!screen()) s_.setFontSize(kPrinterCaptionSize);
  for (const PlacedText& t : fixed.axisCaptions) boxes.push_back(textArea(t));
  if (!screen()) s_.setFontSize(kPrinterFontSize);
  const double stroke = halfPen();
  for (std::size_t row = 0; row < fixed.legends.size(); ++row) {
    boxes.push_back(textArea(fixed.legends[row]));
    const plat::Segment& s = fixed.legendStrokes[row];
    boxes.push_back(SurfaceArea{s.x2, s.y1 - stroke, s.x1, s.y1 + stroke});
  }
  if (kept) {
    kept->key_ = std::move(key);
    kept->places_ = fixed;
    kept->boxes_ = boxes;
  }
}

const std::vector<SurfaceArea>& DiagramTextPlacer::tickBoxes() {
  // Kept with the other fixed texts' places, for the decimal symbol they were measured in.
  std::optional<std::vector<SurfaceArea>>& boxes = kept_ ? kept_->tickBoxes_ : tickBoxes_;
  if (kept_ && kept_->tickSymbol_ != SimboloDecimal_) boxes.reset();
  if (!boxes) {
    boxes.emplace();
    for (const PlacedText& t : TickLabels(SimboloDecimal_)) boxes->push_back(textArea(t));
    if (kept_) kept_->tickSymbol_ = SimboloDecimal_;
  }
  return *boxes;
}

SurfaceArea DiagramTextPlacer::captionArea(double X, double Y, double dx, double dy, double w, double h) const {
  double x = X + dx;
  double y = Y + dy;
  if (screen()) {
    const double right = s_.scaleWidth();
    const double bottom = s_.scaleHeight();
    const double inside = std::max(0.0, std::min(x, right - w));
    // Pushed back over its own point, the caption goes below the point's label instead, or
    // above it when it was asked above.
    if (inside != x && inside < X + kScreenPointLabelHalf && inside + w > X - kScreenPointLabelHalf) {
      if (dy < 0) {
        y = std::min(y, Y - kScreenPointLabelHalf - kScreenCaptionClearance - h);
      } else {
        y = std::max(y, Y + kScreenPointLabelHalf + kScreenCaptionClearance);
      }
    }
    x = inside;
    y = std::max(0.0, std::min(y, bottom - h));
  }
  return SurfaceArea{x, y, x + w, y + h};
}

SurfaceArea DiagramTextPlacer::captionPlace(double X, double Y, double dx, double dy, const std::string& text,
                                            const DrawnLines& lines, const std::vector<SurfaceArea>& texts,
                                            const std::vector<SurfacePoint>& marks) {
  const double w = s_.textWidth(text);
  const double h = s_.textHeight(text);
  const SurfaceArea plot = plotArea();
  // The tick labels lie outside the plot: measured only for a place that reaches there.
  const auto meetsText = [&](const SurfaceArea& a) {
    return MeetsAny(texts, a) || (hidden_ && hidden_->meets(a)) || numberPlaces_.meets(a) ||
           (!a.inside(plot) && MeetsAny(tickBoxes(), a));
  };
  const bool onScreen = screen();
  const double W = s_.scaleWidth(), H = s_.scaleHeight();
  const auto insideThePicture = [&](const SurfaceArea& a) {
    return !onScreen || (a.left >= 0 && a.top >= 0 && a.right <= W && a.bottom <= H);
  };
  const auto intoPicture = [&](const SurfaceArea& a) { return onScreen ? MovedInside(a, W, H) : a; };
  // Most captions stand where they are asked to: that is looked at first, and the rest only
  // when needed.
  const SurfaceArea given{X + dx, Y + dy, X + dx + w, Y + dy + h};
  if (insideThePicture(given) && !meetsText(given) && !lines.cross(given)) return given;

  // Else the nearest place round there that still reads as this point's caption: within reach
  // of the point, off its own label or mark, and no nearer another point than its own (where
  // the asked place is nearer one already, no nearer it than that).
  const double reach = kCaptionReachLines * h;
  const double side = markHalf() + (screen() ? kScreenCaptionClearance : kPrinterMarkTextShift);
  const SurfaceArea point{X - side, Y - side, X + side, Y + side};
  std::vector<double> allowance(marks.size());
  for (std::size_t m = 0; m < marks.size(); ++m) {
    allowance[m] = std::min(0.0, DistanceTo(given, marks[m].X, marks[m].Y) - DistanceTo(given, X, Y));
  }
  // Points closer together than that reach share their places round them: with `closeToo`,
  // the caption keeps no nearer its own than those.
  const auto readsAsOwn = [&](const SurfaceArea& c, double own, bool closeToo) {
    for (std::size_t m = 0; m < marks.size(); ++m) {
      if (!closeToo && std::hypot(marks[m].X - X, marks[m].Y - Y) <= reach) continue;
      if (DistanceTo(c, marks[m].X, marks[m].Y) - own < allowance[m]) return false;
    }
    return true;
  };
  const double step = h / kStepsPerLine;
  // No step longer than this brings the caption within reach.
  const double farthestStep = (reach + std::hypot(w, h) + std::hypot(dx, dy)) / step;
  // The places within reach, inside the picture and off the point, the nearest first, to
  // `take` until it says enough.
  // The shifts that can bring the asked place within reach, as long as the picture's edge
  // does not move it.
  const SurfaceArea shifts{-reach - w - dx, -reach - h - dy, reach - dx, reach - dy};
  const auto lookRound = [&](const auto& take) {
    for (const Step& t : CaptionSteps()) {
      if (t.length > farthestStep) return;
      const double sx = t.i * step, sy = t.j * step;
      const SurfaceArea shifted = Shifted(given, sx, sy);
      const bool inside = insideThePicture(shifted);
      if (inside && (sx < shifts.left || sx > shifts.right || sy < shifts.top || sy > shifts.bottom)) continue;
      // A place reaching past the picture's edge is looked at moved back inside it.
      const SurfaceArea c = inside ? shifted : intoPicture(shifted);
      const double ex = std::max({c.left - X, 0.0, X - c.right}), ey = std::max({c.top - Y, 0.0, Y - c.bottom});
      if (ex * ex + ey * ey <= reach * reach && !c.meets(point) && insideThePicture(c) && take(c)) return;
    }
  };
  std::optional<SurfaceArea> clear, clearOfStairs, clearOfTexts, nearOthers;
  lookRound([&](const SurfaceArea& c) {
    if (meetsText(c)) return false;
    const double own = DistanceTo(c, X, Y);
    if (!readsAsOwn(c, own, true)) {
      if (!nearOthers && readsAsOwn(c, own, false)) nearOthers = c;
      return false;
    }
    if (!clearOfTexts) clearOfTexts = c;
    if (lines.stairs.crosses(c)) return false;
    if (!clearOfStairs) clearOfStairs = c;
    if (lines.crossOtherThanStairs(c)) return false;
    clear = c;
    return true;
  });
  if (clear) return *clear;
  if (clearOfStairs) return *clearOfStairs;
  if (clearOfTexts) return *clearOfTexts;
  // Points so close together that no place off the texts is nearer this one than the others:
  // beside the group, off the texts, no nearer a point farther off.
  if (nearOthers) return *nearOthers;
  // Every place within reach meets some text (points crowding a corner of the plot, by the
  // tick labels): the one covered least, so that the texts there still read as far as they can.
  std::optional<SurfaceArea> best;
  double least = 0;
  lookRound([&](const SurfaceArea& c) {
    double covered = 0;
    for (const SurfaceArea& b : texts) covered += c.overlap(b);
    if (hidden_) covered += c.overlap(*hidden_);
    covered += numberPlaces_.overlap(c);
    if (!c.inside(plot)) {
      for (const SurfaceArea& b : tickBoxes()) covered += c.overlap(b);
    }
    if (!best || covered < least) {
      best = c;
      least = covered;
    }
    return false;
  });
  return best.value_or(captionArea(X, Y, dx, dy, w, h));
}

DiagramTextLayout DiagramTextPlacer::Place(const DesignResult& result, const DiagramTexts& texts,
                                           const std::string& SimboloDecimal, const std::vector<plat::Segment>& curve,
                                           const std::vector<plat::Segment>& straight, const StairsOnSurface& stairs,
                                           DiagramTextPlaces* kept) {
  DiagramTextLayout layout;
  SimboloDecimal_ = SimboloDecimal;
  tickBoxes_.reset();
  kept_ = kept;

  // What the texts keep clear of: first the legends and the axis captions, and every line.
  std::vector<SurfaceArea> fixedBoxes;
  placeFixedTexts(texts, kept, layout.fixed, fixedBoxes);
  DrawnLines lines;
  const double pen = halfPen();
  for (const plat::Segment& line : straight) lines.straight.push_back(Stroke{line, pen});
  lines.curve = LineChain(curve, pen);
  lines.stairs = LineChain(stairs.pieces, pen);

  const bool complete = result.ok();
  const DesignData& d = result.data;
  struct Point {
    PointLabel label;
    double x, y;
    bool marked;
  };
  const Point points[] = {{kLabelBottoms, d.xB, d.xB, PointMarked(d.xB)},
                          {kLabelFeed, d.zF, d.zF, PointMarked(d.zF)},
                          {kLabelDistillate, d.xD, d.xD, PointMarked(d.xD)},
                          {kLabelIntersection, result.lines.xq, result.lines.yq, complete}};
  const auto markArea = [this](const Point& p, double half) {
    const double X = frame_.X(p.x), Y = frame_.Y(p.y);
    return SurfaceArea{X - half, Y - half, X + half, Y + half};
  };

  // The stage numbers' own places, and where the numbers start from, which the captions keep
  // off: an own place left of or below the frame moved inside the plot, where the number will
  // stand.
  std::vector<double> measured;
  std::vector<double>& widths = kept ? kept->stageNumberWidths_ : measured;
  const std::vector<SurfaceArea> own = complete ? ownNumberPlaces(stairs, widths) : std::vector<SurfaceArea>{};
  const std::vector<SurfaceArea> starts = numberStarts(own);
  numberPlaces_ = BoxRun(starts);

  // The points' captions, each keeping clear of the others' marks. A caption may cover another
  // point's mark as far as the caption beside its own point covers its own: so the captions of
  // points that meet can stand side by side. The wide captions go first; the stage numbers,
  // small enough to find room beside their corners, keep clear of them and of every mark.
  std::vector<SurfaceArea> captionTexts = fixedBoxes;
  std::vector<SurfaceArea> labels = fixedBoxes;
  std::vector<SurfaceArea> marks;
  const double shift = screen() ? kScreenMarkTextShift : kPrinterMarkTextShift;
  const double half = std::min(markHalf(), shift);
  for (const Point& p : points) {
    if (!p.marked) continue;
    marks.push_back(markArea(p, markHalf()));
    std::vector<SurfaceArea> clearOf = captionTexts;
    std::vector<SurfacePoint> others;
    for (const Point& other : points) {
      if (other.label == p.label || !other.marked) continue;
      clearOf.push_back(markArea(other, half));
      others.push_back({frame_.X(other.x), frame_.Y(other.y)});
    }
    const SurfacePoint asked = p.label == kLabelIntersection ? IntersectionTextOffset(d.q, screen())
                                                               : SurfacePoint{shift, shift};
    const std::string text = CaptionText(p.label);
    const SurfaceArea place =
        captionPlace(frame_.X(p.x), frame_.Y(p.y), asked.X, asked.Y, text, lines, clearOf, others);
    captionTexts.push_back(place);
    labels.push_back(place);
    layout.captions[p.label] = PlacedText{place.left, place.top, text};
  }
  if (complete) layout.stageNumbers = placeStageNumbers(stairs, lines, labels, marks, own);
  numberPlaces_ = BoxRun();
  return layout;
}

}  // namespace stagora
