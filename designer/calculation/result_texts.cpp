/*
 * Turns a finished design into the texts of the main window's result fields. MakeResultTexts takes
 * each value from the design result and writes it with FormatNUM in the design's own decimal
 * symbol. Lines are written through Recta and points through PointText, and a failed result gives
 * all-empty texts.
 */
#include "designer/calculation/result_texts.h"

#include <cmath>

#include "common/number_text.h"
#include "designer/calculation/operating_lines.h"

namespace stagora {

namespace {

constexpr const char* kPointSeparator = ";   ";

std::string PointText(const char* xName, double x, const char* yName, double y, const std::string& simbolo) {
  return std::string(xName) + " = " + FormatNUM(x, kResultDigits, simbolo) + kPointSeparator + yName + " = " +
         FormatNUM(y, kResultDigits, simbolo);
}

}  // namespace

std::string Recta(double m, double b, const std::string& simbolo) {
  std::string s = "y = ";
  if (m == 0) return s + FormatNUM(b, kResultDigits, simbolo);
  if (m < 0) s += "-";
  if (std::fabs(m) != 1) s += FormatNUM(std::fabs(m), kResultDigits, simbolo);
  s += "x ";
  if (b == 0) return s;
  // The intercept's sign goes into the separator and only its absolute value is formatted, so
  // Recta(2, -0.5) gives "y = 2x - 0.5" rather than "+ -0.5".
  s += b < 0 ? "- " : "+ ";
  return s + FormatNUM(std::fabs(b), kResultDigits, simbolo);
}

std::string RminText(double Rmin, const std::string& simbolo) { return FormatNUM(Rmin, kResultDigits, simbolo); }

ResultTexts MakeResultTexts(const DesignResult& r) {
  ResultTexts t;
  if (!r.ok()) return t;
  const std::string& sym = r.SimboloDecimal;
  const OperatingLines& l = r.lines;
  t.Text7 = RminText(r.reflux.Rmin, sym);
  // A slope that IsVerticalSlope accepts cannot be written as y = mx + b, so the q-line is given
  // by its x instead, the feed composition zF.
  t.Text8 = IsVerticalSlope(l.mQ) ? "x = " + FormatNUM(r.data.zF, kResultDigits, sym) : Recta(l.mQ, l.bQ, sym);
  t.Text9 = Recta(l.mE, l.bE, sym);
  t.Text10 = Recta(l.mS, l.bS, sym);
  t.Text11 = PointText("xq", l.xq, "yq", l.yq, sym);
  t.Text12 = PointText("xm", r.pinch.xm, "ym", r.pinch.ym, sym);
  // The counts are shown in real plates; validation keeps E within (0, 1].
  t.Text13 = FormatNUM(r.PlatoAlimTeor / r.data.E, kPlateCountDigits, sym);
  t.Text14 = FormatNUM(r.NumPlatosTeor / r.data.E, kPlateCountDigits, sym);
  return t;
}

}  // namespace stagora
