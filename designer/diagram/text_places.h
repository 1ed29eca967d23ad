// Where the diagram's texts go: the tick labels, the legends and axis captions, the point
// captions and the stage numbers, each at the place the design gives it where that place meets
// no other text (nor, for a caption, a stair; for a stage number, any line), else at the
// nearest place round it that meets neither text nor line. Measures and places only: the
// drawing (diagram.h) prints what comes out.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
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
// the places of the legends and axis captions and the boxes they take follow from the texts,
// the picture's size and its font alone, nothing of a design. Measures and places only, never
// drawn pixels; each run checks that what they follow from is as it was.
class DiagramTextPlaces {
 private:
  friend class DiagramTextPlacer;
  // What they were worked out for; empty: nothing yet.
  std::optional<KeptKey> key_;
  FixedTextPlaces places_;
  // The boxes of the axis captions and the legends, which the other texts keep clear of.
  std::vector<SurfaceArea> boxes_;
};

// Every text of one run, in the surface's units.
struct DiagramTextLayout {
  FixedTextPlaces fixed;
  // The stage numbers of a successful design, in their order.
  std::vector<PlacedText> stageNumbers;
  // The point captions by label, for the points that are marked.
  std::array<std::optional<PlacedText>, kPointLabels> captions;
};

// Places the texts of a run on one surface, measuring them in its current font.
class DiagramTextPlacer {
 public:
  DiagramTextPlacer(plat::Surface& surface, DiagramTarget target, const PlotFrame& frame);

  // The tick labels, the x axis's from 0 to 1 and then the y axis's.
  std::vector<PlacedText> TickLabels(const std::string& SimboloDecimal);
  // The texts of `result`: the legends and the axis captions (from `kept` when it holds them
  // for these texts on this picture, and kept there), then the captions of the points that
  // are marked, then for a successful design the stage numbers. Each keeps clear of the texts
  // placed before it, of the tick labels, of the points' marks, of the `stairs` and of the
  // other `lines` the run draws (a caption of those only once it has to leave the place it is
  // given), and a text that has to move keeps some room from all of it.
  DiagramTextLayout Place(const DesignResult& result, const DiagramTexts& texts, const std::string& SimboloDecimal,
                          const std::vector<plat::Segment>& lines, const std::vector<plat::Segment>& stairs,
                          DiagramTextPlaces* kept);

 private:
  bool screen() const { return target_ != DiagramTarget::kPrinter; }
  SurfaceArea textArea(const PlacedText& t);
  SurfaceArea plotArea() const;
  // Half the side of the square (a label or a drawn mark) that stands on a point.
  double markHalf() const;
  // Half the construction pen, in the surface's units.
  double halfPen() const;
  // How far a text that has to leave its place keeps from other texts and lines.
  double room() const;
  // An area moved back inside the picture, `inset` from its edges, where it reaches past them
  // (on paper as it is).
  SurfaceArea insidePicture(SurfaceArea a, double inset = 0) const;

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

  // Each stage number up and to the left of its corner on the curve, or at the nearest place
  // round there that meets nothing.
  std::vector<PlacedText> placeStageNumbers(const Staircase& staircase, ClearOf& clear);
  // The caption `text` of the point (X, Y), asked at the offset (dx, dy) from it: there when
  // that place is free, else at the nearest free place round it.
  SurfaceArea captionPlace(double X, double Y, double dx, double dy, const std::string& text, ClearOf& clear);
  // The steps (i, j) of a square `steps` each way round (0, 0), the nearest first (ties in
  // the order of j, then i).
  const std::vector<std::pair<int, int>>& nearestSteps(int steps) const;
  // Places of the size of `from` round it, `step` apart as far as `reach` each way, inside
  // the picture (with room) and clear of `avoid`: the nearest steps first.
  std::vector<SurfaceArea> placesAround(const SurfaceArea& from, double reach, double step,
                                        const std::optional<SurfaceArea>& avoid) const;
  // Where the caption's text goes at the offset (dx, dy) from (X, Y), kept inside a picture:
  // pushed back from an edge, and off its own point where that would put it over the point.
  SurfaceArea captionArea(double X, double Y, double dx, double dy, double w, double h) const;

  plat::Surface& s_;
  DiagramTarget target_;
  PlotFrame frame_;
  std::string SimboloDecimal_ = ".";
  // The tick labels' boxes, once a place outside the plot needs them.
  std::optional<std::vector<SurfaceArea>> tickBoxes_;
  mutable std::map<int, std::vector<std::pair<int, int>>> nearestSteps_;
};

}  // namespace stagora
