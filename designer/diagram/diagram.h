// The Stagora-Thiele diagram of a design on a surface: the fixed background (grid with tick
// labels, frame, diagonal), the marks of the three given points, the equilibrium curve, and
// after a successful calculation the three lines with their legends, the intersection mark,
// the staircase with its stage numbers and the axis captions.
//
// The drawing comes in the phases the recalculation interleaves with its checks, so a
// rejected design still shows everything drawn before the check that refused it. The screen
// picture shows no marks of its own: its four draggable point labels sit over the points,
// and the drawing only says where (the window moves the labels).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "designer/calculation/design_calculation.h"
#include "designer/calculation/equilibrium.h"
#include "designer/diagram/plot_frame.h"
#include "designer/diagram/text_places.h"
#include "platform/surface.h"

namespace stagora {

// What a run says about the point labels: the centre each label is to be moved to (none: the
// label stays where it is), and whether all four are to be shown (a complete design).
struct PointLabelPlaces {
  std::array<std::optional<SurfacePoint>, kPointLabels> centre;
  bool show = false;
};

// One run of the diagram on one surface. Constructing it prepares the surface (pen, font on
// the printer) but does not clear it: the caller clears the picture.
class DiagramDrawing {
 public:
  // `ImprimirBN`: on the printer, every coloured element in black.
  // `kept`, when given, holds the places of the legends and axis captions from the caller's
  // earlier runs on the same picture, and gets this run's. `plotTop`: where the plot's top
  // edge lies on a picture (PlotFrame::Screen).
  DiagramDrawing(plat::Surface& surface, DiagramTarget target, bool ImprimirBN = false,
                 DiagramTextPlaces* kept = nullptr, double plotTop = kScreenMargin);

  // An area of the picture that the caller covers (the window's message on a refused design),
  // which the point captions keep off; given before the marks are drawn.
  void KeepCaptionsOff(std::optional<SurfaceArea> hidden) { placer_.KeepOff(hidden); }

  // Grid with its tick labels in the given decimal symbol, frame and diagonal.
  void DrawBackground(const std::string& SimboloDecimal);
  // The marks of (xB, xB), (zF, zF) and (xD, xD) with the values as read: a value outside
  // 0..1 gets no mark. On the screen picture the labels are placed instead of marks. Each
  // caption goes where the design lays it beside its point, else at the nearest place within
  // two lines of the point that reads as its own (text_places.h): clear of where the legends
  // and the axis captions of `texts` stand once a design succeeds (so that the captions do not
  // jump when it does), of the tick labels, of what the caller keeps them off, for a
  // successful `result` of its lines, staircase, stage numbers and the intersection's caption,
  // and of the curve of `equilibrium` when given.
  void DrawPointMarks(const DesignResult& result, const DiagramTexts& texts,
                      const EquilibriumModel* equilibrium = nullptr);
  void DrawEquilibriumCurve(const EquilibriumModel& equilibrium);
  // The marks, then the curve when there is one (a design that passed validation): drawn as
  // the two calls above draw them. The window's picture, which has captions but no marks,
  // draws its curve first: over a background that came from its kept layer it keeps the curve
  // with the captions as a layer of their own, so a redraw that changes neither (the q point
  // or the reflux ratio dragged) puts them back instead of drawing the hundred pieces again.
  void DrawPointMarksAndCurve(const DesignResult& result, const EquilibriumModel* equilibrium,
                              const DiagramTexts& texts);
  // The rest, for a successful result: lines and legends, intersection mark, staircase with
  // stage numbers, axis captions; the labels are shown.
  void DrawConstruction(const DesignResult& result, const DiagramTexts& texts);

  const PlotFrame& frame() const { return frame_; }
  const PointLabelPlaces& labels() const { return labels_; }
  // How much farther down the y axis's caption reaches than a caption of one line, on a
  // picture where it goes on in more lines: what lies under it moves down as far. Known once
  // the marks are drawn.
  double YCaptionMoreLines() const { return texts_.fixed.yCaptionMoreLines; }

 private:
  bool screen() const { return target_ != DiagramTarget::kPrinter; }
  // An element's printer colour, or black for black-and-white printing.
  plat::Color printerColor(plat::Color c) const { return ImprimirBN_ ? 0 : c; }
  // The colour of a line element on this surface.
  plat::Color lineColor(plat::Color screenColor, plat::Color printColor) const {
    return screen() ? screenColor : printerColor(printColor);
  }
  int printerPen(double mm) const;
  void printAt(double x, double y, const std::string& text);

  // The frame's four sides, then the diagonal.
  std::array<plat::Segment, 5> frameAndDiagonal() const;
  // The enriching line, the stripping line and the q-line.
  std::array<plat::Segment, 3> constructionLines(const DesignResult& result) const;
  // Where each text of the diagram goes, worked out before anything of the design is drawn,
  // clear of every line the run draws.
  void placeTexts(const DesignResult& result, const DiagramTexts& texts);

  void placeLabel(PointLabel label, double X, double Y);
  void drawTicksAndGrid(const std::string& SimboloDecimal);
  void drawLegend(int row, plat::Color color);
  void drawIntersectionMark(const DesignResult& result);
  void drawStaircase();
  void drawAxisCaptions();
  // Places the labels of the three given points, and draws their marks when `draw`.
  void pointMarks(const DesignData& data, bool draw);
  // The curve's pieces into curve_, without drawing them.
  void traceCurve(const EquilibriumModel& equilibrium);
  plat::Color curveColor() const;
  // What the background and the curve with the captions are drawn from, for a picture that
  // keeps them as layers.
  KeptKey backgroundKey(const std::string& SimboloDecimal) const;
  KeptKey curveKey() const;

  plat::Surface& s_;
  DiagramTarget target_;
  bool ImprimirBN_;
  DiagramTextPlaces* kept_;
  PlotFrame frame_;
  DiagramTextPlacer placer_;
  PointLabelPlaces labels_;
  std::vector<plat::Segment> curve_;
  // The staircase of a successful design, walked once for its stairs and their numbers.
  StairsOnSurface stairs_;
  // The background was put back from, or kept as, the picture's first layer.
  bool backgroundLayered_ = false;
  std::string SimboloDecimal_ = ".";
  // Every text's place, worked out once a run knows its design.
  DiagramTextLayout texts_;
  bool placed_ = false;
};

// The whole diagram of a calculation after the surface was cleared: the background, and of
// the rest what the calculation had reached by the time it stopped (the marks once the data
// were read, the curve once they passed validation, the construction on success).
// `kept` as for DiagramDrawing.
PointLabelPlaces DrawDiagram(plat::Surface& surface, DiagramTarget target, const DesignResult& result,
                             const EquilibriumModel& equilibrium, const DiagramTexts& texts, bool ImprimirBN = false,
                             DiagramTextPlaces* kept = nullptr);

}  // namespace stagora
