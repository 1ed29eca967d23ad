// The plot as the window's picture shows it, found in the drawn pixels rather than taken from
// the code that lays it out, and a point label read against it as a user reads it against the
// drawn axes.
#pragma once

#include <QImage>
#include <QLabel>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "common/number_text.h"
#include "designer/diagram/plot_frame.h"
#include "designer/window/controls.h"

namespace stagora::test {

// The frame's four sides are the only black lines that run across the plot from side to side:
// a row (or column) black over nine tenths of the stretch between `from` and `to`.
inline std::vector<int> BlackLines(const QImage& img, bool rows, int from, int to) {
  std::vector<int> lines;
  const int count = rows ? img.height() : img.width();
  for (int k = 0; k < count; ++k) {
    int black = 0;
    for (int t = from; t < to; ++t) {
      const QRgb p = rows ? img.pixel(t, k) : img.pixel(k, t);
      black += qRed(p) == 0 && qGreen(p) == 0 && qBlue(p) == 0;
    }
    if (black * 10 >= (to - from) * 9) lines.push_back(k);
  }
  return lines;
}

// The plot drawn on the picture, in the picture's pixels (one image pixel per pixel).
inline std::optional<PlotFrame> DrawnPlot(designer::PictureBox& picture) {
  const QImage img = picture.surface().image();
  if (img.width() != picture.width() || img.height() != picture.height()) return std::nullopt;
  // The sides first, across the middle rows, which lie inside the plot however it is lowered.
  const std::vector<int> sides = BlackLines(img, false, img.height() * 3 / 10, img.height() * 7 / 10);
  if (sides.size() < 2) return std::nullopt;
  const std::vector<int> edges = BlackLines(img, true, sides.front() + 2, sides.back() - 1);
  if (edges.size() < 2) return std::nullopt;
  PlotFrame f;
  f.M = sides.front();
  f.W = sides.back() - sides.front();
  f.B = edges.back();
  f.H = edges.back() - edges.front();
  return f;
}

// The value a point label's centre stands for on the plot.
inline QPointF ValueOn(const PlotFrame& f, const QLabel* label) {
  return {f.DiagramX(label->x() + label->width() / 2.0), f.DiagramY(label->y() + label->height() / 2.0)};
}

// The coordinates a readout tells ("x = a   y = b", whatever follows); none when it tells none.
inline std::optional<QPointF> ReadoutValue(const QLabel* readout) {
  const QStringList parts = readout->text().split(' ', Qt::SkipEmptyParts);
  const qsizetype x = parts.indexOf("x");
  if (x < 0 || x + 5 >= parts.size() || parts[x + 3] != "y") return std::nullopt;
  return QPointF(ValNUM(parts[x + 2].toStdString()), ValNUM(parts[x + 5].toStdString()));
}

}  // namespace stagora::test
