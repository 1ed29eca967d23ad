// Sizes that the diagram's drawing and the placing of its texts share: the grid's divisions,
// the pens, the marks on the points and the printer's fonts. The texts keep clear of what is
// drawn with them, so both read them from here.
#pragma once

namespace stagora::diagram_measures {

inline constexpr int kTicks = 10;
// The grid steps by a tenth of the plot less 0.1 %, so the last line stops just short of the
// frame instead of doubling it.
inline constexpr double kTickDivisions = 10.01;
// The ticks along an axis of the plot `length` long: 0, 0.1 .. 1, all of them however short
// the axis is (at one place on an axis of no length), none where the margins leave it no room.
inline constexpr int TickCount(double length) { return length >= 0 ? kTicks + 1 : 0; }

inline constexpr int kScreenGridPen = 1;
inline constexpr int kScreenPen = 2;
inline constexpr double kPrinterGridPenMm = 0.09;
inline constexpr double kPrinterPenMm = 0.4;

// The filled marks of the report picture and the paper; the window's picture has draggable
// labels instead, 12 pixels square.
inline constexpr double kScreenMarkRadius = 5;
inline constexpr double kPrinterMarkRadius = 1;
inline constexpr double kScreenPointLabelHalf = 6;

// The printer's font; the axis captions are a point larger.
inline constexpr const char* kPrinterFont = "Arial";
inline constexpr double kPrinterFontSize = 9;
inline constexpr double kPrinterCaptionSize = 10;

}  // namespace stagora::diagram_measures
