// Where the diagram's texts go: the tick labels, the legends and axis captions, the point
// captions and the stage numbers. A point caption belongs to its mark: it stands at the place
// the design gives it where that place is inside the picture and meets no other text and no
// line, else at the nearest place within two lines of its mark, and no nearer another mark
// than its own, that meets neither (else no other text). A stage number stays by its stair:
// up and to the left of its corner on the curve, inside the plot or in the margins above and
// right of it, a blank from any caption on its line, or the nearest place within two lines of
// that corner, there, that meets no text and no line (else no other text, and as few lines as
// may be), never beside another number on one line or one baseline, never nearer another
// corner than its own and never out of the numbers' order along the stairs. Where corners
// crowd, closer than a number is large, being nearer one of them refuses no place: counting
// order decides, and a number that moves takes the clear place first along the stairs. Where
// there is no such place, and where the stairs are closer together than a number is large, at
// the corner's own place, moved inside the plot where that lies left of or below the frame.
// Measures and places only: the drawing (diagram.h) prints what comes out.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "designer/calculation/design_calculation.h"
#include "designer/diagram/clear_space.h"
#include "designer/diagram/kept_key.h"
#include "designer/diagram/plot_frame.h"
#include "platform/surface.h"

namespace stagora {

// The three places a diagram is drawn: the main window's picture, the hidden picture the
// report image is saved from, and the printer (whose scale the caller has set to
// millimetres).
enum class DiagramTarget { kScreen, kReport, kPrinter };

// Texts the diagram prints, from the main window's language table and caption fields.
struct DiagramTexts {
  std::string Enrich_op_line;  // legend of the enriching operating line
  std::string Exhaus_op_line;  // legend of the stripping operating line
  std::string q_line;          // legend of the q-line
  std::string RotuloEjeX;      // axis captions
  std::string RotuloEjeY;
};

// The point labels Label2(0) .. Label2(3), in that order: bottoms, intersection, distillate,
// feed.
enum PointLabel { kLabelBottoms = 0, kLabelIntersection = 1, kLabelDistillate = 2, kLabelFeed = 3 };
inline constexpr int kPointLabels = 4;

// Whether a given point (xB, zF or xD, each standing for (v, v)) is marked on the diagram, with
// its caption and, on the window's picture, its label: only on the square's diagonal.
inline bool PointMarked(double v) { return v >= 0 && v <= 1; }

// The legends' rows, from the top, each the legend of one line.
enum LegendRow { kEnrichingRow = 0, kStrippingRow = 1, kQLineRow = 2 };

struct SurfacePoint {
  double X = 0;
  double Y = 0;
  bool operator==(const SurfacePoint&) const = default;
};

// A text at its top-left corner.
struct PlacedText {
  double x = 0;
  double y = 0;
  std::string text;
};

// `text` in lines no wider than `width` as `measure` measures them: broken at blanks, and a
// word wider than a line broken between its characters. A text that fits stays one line, as
// it is; the blanks where a line breaks are dropped.
std::vector<std::string> BrokenIntoLines(const std::string& text, double width,
                                         const std::function<double(std::string_view)>& measure);

// The label of tick k (0 .. 10) of either axis: "0", "0.1" .. "0.9", "1" in the decimal symbol.
std::string TickLabel(int k, const std::string& SimboloDecimal);

// Where the legends and the axis captions stand, or would stand for a design that succeeds:
// each legend's text and its sample stroke, in the order enriching line, stripping line,
// q-line; the axis captions' lines as placed, and how far the y caption reaches below its
// first line.
struct FixedTextPlaces {
  std::array<PlacedText, 3> legends;
  std::array<plat::Segment, 3> legendStrokes{};
  std::vector<PlacedText> axisCaptions;
  double yCaptionMoreLines = 0;
};

// Where the diagram's own texts go on one picture, kept from one run to the next by a caller
// that draws the same picture again and again (the window's, on every pointer move of a drag):
// the places of the legends and axis captions and the boxes they take, the widths of the stage
// numbers and the tick labels' boxes follow from the texts, the picture's size, its font and
// the decimal symbol alone, nothing of a design. Measures and places only, never drawn pixels;
// each run checks that what they follow from is as it was.
class DiagramTextPlaces {
 private:
  friend class DiagramTextPlacer;
  // What they were worked out for; empty: nothing yet.
  std::optional<KeptKey> key_;
  FixedTextPlaces places_;
  // The boxes of the axis captions and the legends, which the other texts keep clear of.
  std::vector<SurfaceArea> boxes_;
  // The stage numbers' widths by stage (-1: not measured yet), which the same font gives them.
  std::vector<double> stageNumberWidths_;
  // The tick labels' boxes once a text outside the plot needed them, in this decimal symbol.
  std::optional<std::vector<SurfaceArea>> tickBoxes_;
  std::string tickSymbol_;
};

// The staircase on a surface, walked once for its stairs and their numbers: its pieces from its
// first point on to the one before the first point at 0, and its corners on the curve (the even
// points), each with the piece that ends there and the stage it closes.
struct StairsOnSurface {
  struct Corner {
    double X = 0;
    double Y = 0;
    std::size_t piece = 0;
    int stage = 0;
  };
  std::vector<plat::Segment> pieces;
  std::vector<Corner> corners;
};
StairsOnSurface WalkStairs(const Staircase& staircase, const PlotFrame& frame);

// Every text of one run, in the surface's units.
struct DiagramTextLayout {
  FixedTextPlaces fixed;
  // The stage numbers of a successful design, one for each corner of its stairs, in their order.
  std::vector<PlacedText> stageNumbers;
  // The point captions by label, for the points that are marked.
  std::array<std::optional<PlacedText>, kPointLabels> captions;
};

// Places the texts of a run on one surface, measuring them in its current font.
class DiagramTextPlacer {
 public:
  DiagramTextPlacer(plat::Surface& surface, DiagramTarget target, const PlotFrame& frame);

  // An area of the picture that something over it hides (the window's message on a refused
  // design): the point captions keep off it.
  void KeepOff(std::optional<SurfaceArea> hidden) { hidden_ = hidden; }

  // The tick labels, the x axis's from 0 to 1 and then the y axis's.
  std::vector<PlacedText> TickLabels(const std::string& SimboloDecimal);
  // The texts of `result`: the legends and the axis captions (from `kept` when it holds them
  // for these texts on this picture, and kept there), then the captions of the points that
  // are marked, then for a successful design the stage numbers of `stairs`. Each keeps clear
  // of the texts placed before it, of the tick labels, of the points' marks and of the lines
  // the run draws: the `curve`, the `straight` lines and the stairs.
  DiagramTextLayout Place(const DesignResult& result, const DiagramTexts& texts, const std::string& SimboloDecimal,
                          const std::vector<plat::Segment>& curve, const std::vector<plat::Segment>& straight,
                          const StairsOnSurface& stairs, DiagramTextPlaces* kept);

 private:
  bool screen() const { return target_ != DiagramTarget::kPrinter; }
  SurfaceArea textArea(const PlacedText& t);
  SurfaceArea plotArea() const;
  // Half the side of the square (a label or a drawn mark) that stands on a point.
  double markHalf() const;
  // Half the construction pen, in the surface's units.
  double halfPen() const;
  // How far a stage number that has to leave its place keeps inside the frame.
  double room() const;

  // The legends: the text of each row at the anchor, the sample stroke to its left. On a
  // narrow picture the anchor moves left so the texts end inside the frame, and the strokes
  // shorten so they keep right of a point's mark on the diagonal at the legends' height; on a
  // short one the rows keep a line apart.
  void placeLegends(const DiagramTexts& texts, FixedTextPlaces& fixed);
  // The axis captions, each broken into lines where it would run past the plot's width.
  void placeAxisCaptions(const DiagramTexts& texts, FixedTextPlaces& fixed);
  // The legends and the axis captions with the boxes they take, from `kept` when it holds
  // them for these texts on this picture.
  void placeFixedTexts(const DiagramTexts& texts, DiagramTextPlaces* kept, FixedTextPlaces& fixed,
                       std::vector<SurfaceArea>& boxes);
  // Names everything the legends' and axis captions' places follow from.
  KeptKey fixedTextsKey(const DiagramTexts& texts);

  // Each stage number's own place, up and to the left of its corner on the curve. `widths`
  // holds the numbers' widths by stage as far as they were measured, and gets those measured
  // here.
  std::vector<SurfaceArea> ownNumberPlaces(const StairsOnSurface& stairs, std::vector<double>& widths);
  // Where the numbers of those `own` places start from: each own place where it lies inside the
  // plot or in the margins above and right of the frame, else moved inside the plot, where a
  // number never leaves the margins left of or below the frame for.
  std::vector<SurfaceArea> numberStarts(const std::vector<SurfaceArea>& own);
  // Each stage number by its corner of the stairs (see the head of this file), from its `own`
  // place, clear of the `labels` (the legends, the axis captions and the points' captions) and
  // of the `marks` (the points' labels or marks).
  std::vector<PlacedText> placeStageNumbers(const StairsOnSurface& stairs, const DrawnLines& lines,
                                            const std::vector<SurfaceArea>& labels, const std::vector<SurfaceArea>& marks,
                                            const std::vector<SurfaceArea>& own);
  // The caption `text` of the point (X, Y), asked at the offset (dx, dy) from it: there when
  // that place is inside the picture and meets no text and no line; else the nearest place
  // within two lines of the point and no nearer any of the `marks` of the other points than
  // that (no nearer than the asked place is, where that already is), which meets no text and
  // no line; else no text nor stair, else no text; else the least covered place there.
  SurfaceArea captionPlace(double X, double Y, double dx, double dy, const std::string& text, const DrawnLines& lines,
                           const std::vector<SurfaceArea>& texts, const std::vector<SurfacePoint>& marks);
  // The tick labels' boxes, measured the first time a place outside the plot needs them.
  const std::vector<SurfaceArea>& tickBoxes();
  // Where the caption's text goes at the offset (dx, dy) from (X, Y), kept inside a picture:
  // pushed back from an edge, and off its own point where that would put it over the point.
  SurfaceArea captionArea(double X, double Y, double dx, double dy, double w, double h) const;

  plat::Surface& s_;
  DiagramTarget target_;
  PlotFrame frame_;
  std::string SimboloDecimal_ = ".";
  // The tick labels' boxes, once a place outside the plot needs them, where nothing keeps them.
  std::optional<std::vector<SurfaceArea>> tickBoxes_;
  // Where the run keeps what does not change from one run to the next.
  DiagramTextPlaces* kept_ = nullptr;
  // What the captions keep off besides the texts: where the stage numbers start from, and what
  // the caller hides.
  BoxRun numberPlaces_;
  std::optional<SurfaceArea> hidden_;
};

}  // namespace stagora
