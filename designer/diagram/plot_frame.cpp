/*
 * Builds the plot frames: a picture's square inside its pixel margin, its top edge movable, and
 * the printer's fixed millimetre square.
 */
#include "designer/diagram/plot_frame.h"

namespace stagora {

PlotFrame PlotFrame::Screen(double width, double height, double top) {
  PlotFrame f;
  f.M = kScreenMargin;
  f.B = height - kScreenMargin;
  f.W = width - 2 * kScreenMargin;
  // Height 400, top 25: B is 375 and H is 350.
  f.H = f.B - top;
  return f;
}

PlotFrame PlotFrame::Printer() {
  PlotFrame f;
  f.M = kPrinterMargin;
  f.B = kPrinterMargin + kPrinterPlotSize;
  f.W = kPrinterPlotSize;
  f.H = kPrinterPlotSize;
  return f;
}

}  // namespace stagora
