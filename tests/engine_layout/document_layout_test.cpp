#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/textfile.h"
#include "tests/engine_layout/engine_fixture.h"
#include "tests/support/test_support.h"

namespace stagora::engine::test {
namespace {

using plat::RecordedOp;
constexpr double kTpp = 15.0;
constexpr double kLineStep = kModelTextHeight + kModelTextHeight / 5;  // a line and its leading
// Lines whose tops lie at or below this many steps cross the foot of the 1125-pixel page.
constexpr int kLinesPerPage = 45;

std::string Lines(const std::string& first, int count) {
  std::string out = first;
  for (int k = 1; k < count; ++k) out += "&LFline " + std::to_string(k);
  return out;
}

class DocumentLayout : public EngineTest {
 protected:
  std::vector<double> TextTops() const {
    std::vector<double> tops;
    for (const RecordedOp& op : Ops(RecordedOp::Text)) {
      if (tops.empty() || tops.back() != op.y1 * kTpp) tops.push_back(op.y1 * kTpp);
    }
    return tops;
  }
};

TEST_F(DocumentLayout, ASizeOfZeroBecomesFiveTimesZoomAndIsWrittenBack) {
  V.Zoom = 1.5;
  double size = 0;
  DibujarHTFC("x", size, page_, S, V);
  EXPECT_DOUBLE_EQ(size, 7.5);
  ASSERT_EQ(Ops(RecordedOp::Text).size(), 1u);
  EXPECT_DOUBLE_EQ(Ops(RecordedOp::Text)[0].font.size, 7.5);
}

TEST_F(DocumentLayout, LinesEndAtLFAndCRLFJoinsTheText) {
  Render("a\r\nb");
  EXPECT_EQ(TextTops().size(), 1u);
  EXPECT_EQ(DrawnText(), "ab");
  page_.clearLog();
  Render("a&LFb");
  const auto tops = TextTops();
  ASSERT_EQ(tops.size(), 2u);
  EXPECT_DOUBLE_EQ(tops[0], kMargin);
  EXPECT_NEAR(tops[1] - tops[0], kLineStep, 1e-9);
  EXPECT_NEAR(Ops(RecordedOp::Text)[0].x1 * kTpp, kMargin + 1, 1e-9);
}

TEST_F(DocumentLayout, AnEmptyTextLaysOutOneEmptyLine) {
  static int pumped;
  pumped = 0;
  V.MessagePump = [] { ++pumped; };
  S.BloqueCorte = 55;
  Render("");
  V.MessagePump = nullptr;
  EXPECT_EQ(S.BloqueCorte, 0);
  EXPECT_EQ(S.NumMarcas, 0);
  EXPECT_EQ(pumped, 1);
  EXPECT_TRUE(Ops(RecordedOp::Text).empty());
}

TEST_F(DocumentLayout, ScreenAndPrinterPagesTakeTheirOwnGeometry) {
  V.Zoom = 2;
  Render("x");
  EXPECT_DOUBLE_EQ(S.AnchoPagina, (kPageWidthPx - 2) * kTpp);
  EXPECT_DOUBLE_EQ(S.AltoPagina, (kPageHeightPx - 2) * kTpp);
  for (double m : {S.MargenIzq, S.MargenDer, S.MargenSup, S.MargenInf}) EXPECT_NEAR(m, 2 * 907.0866, 1e-4);

  plat::RecordingSurface printer(4960, 7016, 1440.0 / 600);
  V.DestinoImpresora = &printer;
  double size = 12;
  DibujarHTFC("x", size, printer, S, V);
  EXPECT_DOUBLE_EQ(S.AnchoPagina, printer.width());
  EXPECT_NEAR(S.MargenIzq, 559.0866, 1e-4);
  EXPECT_NEAR(S.MargenDer, 759.0866, 1e-4);
  EXPECT_NEAR(S.MargenSup, 620.0866, 1e-4);
  EXPECT_NEAR(S.MargenInf, 621.0866, 1e-4);
}

TEST_F(DocumentLayout, BloqueCorteReportsTheLastMarkOrTheBlockThatDidNotFit) {
  struct Case {
    std::string text;
    long bloqueCorte;
    long marks;
  };
  const Case cases[] = {
      {"#MARK=007 some text", 7, 1},
      {"#MARK=001 one&LF#MARK=002 two&LF#MARK=003 three", 3, 3},
      {Lines("#MARK=001 a", 3) + "&LF" + Lines("#MARK=002 b", 60), -2, 2},
      {Lines("#MARK=001 a", 60) + "&LF#MARK=002 b", -1, 1},
      {Lines("no mark", 60) + "&LF#MARK=002 b", 0, 0},
      {"text before the first mark&LF#MARK=004 x", 4, 1},
      // The number is the three digits only, whatever digits the block's text begins with.
      {"#MARK=02521: the next step&LF#MARK=0263.5 kmol", 26, 2},
      {"#MARK=999999", 999, 1},
  };
  for (const Case& c : cases) {
    Render(c.text);
    EXPECT_EQ(S.BloqueCorte, c.bloqueCorte) << c.text.substr(0, 40);
    EXPECT_EQ(S.NumMarcas, c.marks) << c.text.substr(0, 40);
  }
}

TEST_F(DocumentLayout, BandsAreRecordedInPageOrderAndCloseWhereTheNextBegins) {
  S.MarcaSeleccionada.fill(true);
  Render("#MARK=001 one&LF#MARK=002 two&LFmore&LFmore&LF#MARK=003 three&LFlast");
  ASSERT_EQ(S.NumMarcas, 3);
  const double tops[] = {kMargin, kMargin + kLineStep, kMargin + 4 * kLineStep};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(S.MarcaArriba[k], tops[k], 1e-9) << k;
    EXPECT_FALSE(S.MarcaSeleccionada[k]) << k;
    EXPECT_EQ(S.MarcaPagina[k], k + 1) << k;
  }
  EXPECT_NEAR(S.MarcaAbajo[0], tops[1] - kModelTextHeight / 8, 1e-9);
  EXPECT_NEAR(S.MarcaAbajo[1], tops[2] - kModelTextHeight / 8, 1e-9);
  // The last band ends at the foot of the last line drawn, on the target like the others.
  EXPECT_NEAR(S.MarcaAbajo[2], kMargin + 5 * kLineStep + kModelTextHeight, 1e-9);
}

TEST_F(DocumentLayout, AMarkWhoseFirstLineDoesNotFitOpensNoBandAndTheBandBeforeItCloses) {
  Render(Lines("#MARK=001 a", kLinesPerPage) + "&LF#MARK=002 b&LFmore");
  EXPECT_EQ(S.BloqueCorte, -2);
  ASSERT_EQ(S.NumMarcas, 1);
  EXPECT_NEAR(S.MarcaAbajo[0], kMargin + (kLinesPerPage - 1) * kLineStep + kModelTextHeight, 1e-9);
  EXPECT_EQ(TextTops().size(), static_cast<std::size_t>(kLinesPerPage));
}

TEST_F(DocumentLayout, MoreMarksThanTheTableHoldsAreLaidOutButNotRecorded) {
  plat::RecordingSurface tall(kPageWidthPx, 20000);
  V.DestinoPantalla = &tall;
  std::string text;
  for (int k = 1; k <= 600; ++k) text += (k > 1 ? "&LF#MARK=" : "#MARK=") + std::to_string(k) + " x";
  double size = 12;
  DibujarHTFC(text, size, tall, S, V);
  EXPECT_EQ(S.NumMarcas, kMaxMarcas);
  EXPECT_EQ(S.BloqueCorte, 600);
  EXPECT_EQ(S.MarcaPagina[kMaxMarcas - 1], kMaxMarcas);
}

TEST_F(DocumentLayout, EachEngineStateKeepsItsOwnPageAndMarks) {
  Render("#MARK=001 one&LF#MARK=002 two");
  const EngineState first = S;
  EngineState other;
  plat::RecordingSurface printer(4960, 7016, 1440.0 / 600);
  V.DestinoImpresora = &printer;
  double size = 12;
  DibujarHTFC("#MARK=009 x&LSAN=10:y", size, printer, other, V);
  EXPECT_EQ(other.BloqueCorte, 9);
  EXPECT_EQ(S.BloqueCorte, 2);
  EXPECT_EQ(S.NumMarcas, 2);
  EXPECT_EQ(S.MarcaArriba, first.MarcaArriba);
  EXPECT_EQ(S.MargenIzq, first.MargenIzq);
  EXPECT_EQ(S.SangriaIzq, 0);
}

TEST_F(DocumentLayout, TheIndentLastsUntilItIsSetToZero) {
  Render("&LSAN=10:abc&LFdef&LF&LSAN=0:ghi");
  const double indent = 0.73 * 10 / 25.4 * 1440;  // 413.86 twips
  std::vector<double> starts;
  for (const RecordedOp& op : Ops(RecordedOp::Text)) {
    if (op.text == u"a" || op.text == u"d" || op.text == u"g") starts.push_back(op.x1 * kTpp);
  }
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_NEAR(starts[0], kMargin + indent + 1, 1e-9);
  EXPECT_NEAR(starts[1], kMargin + indent + 1, 1e-9);
  EXPECT_NEAR(starts[2], kMargin + 1, 1e-9);
  EXPECT_EQ(DrawnText(), "abcdefghi");
}

TEST_F(DocumentLayout, AWideLineWrapsInsideTheMarginsOneStepPerPiece) {
  std::string line;
  for (int k = 0; k < 60; ++k) line += "word ";
  Render(line);
  const auto tops = TextTops();
  ASSERT_EQ(tops.size(), 4u);
  for (std::size_t k = 1; k < tops.size(); ++k) EXPECT_NEAR(tops[k] - tops[k - 1], kLineStep, 1e-9);
  for (const RecordedOp& op : Ops(RecordedOp::Text)) {
    EXPECT_LE(op.x2 * kTpp, S.AnchoPagina - S.MargenDer + 1e-9);
    EXPECT_GE(op.x1 * kTpp, S.MargenIzq);
  }
  std::string joined = DrawnText();
  EXPECT_EQ(joined, line);
}

TEST_F(DocumentLayout, StylesCarryToTheNextLineButNotIntoTheNextCall) {
  Render("&+B&FC=Rojo:x&LFy");
  auto texts = Ops(RecordedOp::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_TRUE(texts[1].font.bold);
  EXPECT_EQ(texts[1].color, plat::Rgb(255, 0, 0));
  page_.clearLog();
  Render("z");
  texts = Ops(RecordedOp::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_FALSE(texts[0].font.bold);
  EXPECT_EQ(texts[0].color, 0u);
}

// The extent of what each drawn line put on the page, in twips from the top: text boxes and
// strokes, one entry per line in the order drawn (found through the pump that runs after
// every line).
struct LineExtent {
  double top, bottom;
};

std::vector<LineExtent> DrawnLines(const std::string& text, plat::RecordingSurface& page, EngineState& s,
                                   ViewerValues& v) {
  std::vector<std::size_t> ends;
  v.MessagePump = [&] { ends.push_back(page.ops().size()); };
  page.clearLog();
  double size = 12;
  DibujarHTFC(text, size, page, s, v);
  v.MessagePump = nullptr;
  std::vector<LineExtent> lines;
  std::size_t from = 0;
  for (std::size_t end : ends) {
    LineExtent e{1e300, -1e300};
    for (std::size_t k = from; k < end; ++k) {
      const RecordedOp& op = page.ops()[k];
      if (op.kind != RecordedOp::Text && op.kind != RecordedOp::Line) continue;
      e.top = std::min({e.top, op.y1 * kTpp, op.y2 * kTpp});
      e.bottom = std::max({e.bottom, op.y1 * kTpp, op.y2 * kTpp});
    }
    if (e.top <= e.bottom) lines.push_back(e);
    from = end;
  }
  return lines;
}

// A line changing its size is as tall as its largest letters: nothing of it reaches above the
// page's top margin or into the line before it.
TEST_F(DocumentLayout, ALineMakesRoomForTheSizesItChangesTo) {
  const char* texts[] = {
      "&FS=48:Hlf Big&LFsmall line",
      "small first&LF&FS=48:Hlf Big&LFafter",
      "a &FS=48:Big&FS=12: b&LFafter",       // back to the small size on the same line
      "&FS=48:Big&FS=12:&LFafter",           // the small size set for the next line
      "&FS=30:x&LF&FS=6:tiny&LF&FS=30:x",    // a lowered size sits inside its line
      "a &FS=48:H_2O x^2 1&.5&E-3&LFafter",  // indices and exponents of the large size
      "a &FS=48:&alfa&Sigma&LFafter",        // symbols of the large size
      "a &FS=48:A &Q B &# C&LFafter",        // drawn signs of the large size
      "a &FS=48:#COC(1#N)(2#COC)&LFafter",   // a fraction on the large size's axis
      "a &FS=48:#SQR(x#SQR)#POT(y#PB)(2#POT)&LFafter",  // constructs hanging from its top
      "#COC(&FS=48:1#N)(2#COC)&LFafter",     // a large size inside a part
      "&FN=Courier New:&FS=30:Mono&LFafter",
  };
  for (const char* text : texts) {
    const std::vector<LineExtent> lines = DrawnLines(text, page_, S, V);
    ASSERT_GE(lines.size(), 2u) << text;
    EXPECT_GE(lines[0].top, kMargin - 1e-6) << text;
    for (std::size_t k = 1; k < lines.size(); ++k) {
      EXPECT_GE(lines[k].top, lines[k - 1].bottom - 1e-6) << text << ", line " << k + 1;
    }
  }
}

// Pagination measures what drawing draws: a tall line near the foot is drawn whole above the
// bottom margin, or goes to the next page and is drawn there whole below the top margin.
TEST_F(DocumentLayout, ATallLineIsNotCutAtThePagesFootOrTop) {
  const std::string tall = "#MARK=002 &FS=48:Hlf Big H_2O&LF#MARK=003 &FS=12:after";
  const std::string text = Lines("#MARK=001 a", 38) + "&LF" + tall;
  int drawnHere = 0, movedOn = 0;
  for (double heightPx = 1060; heightPx <= 1125; heightPx += 1) {
    plat::RecordingSurface page(kPageWidthPx, heightPx);
    V.DestinoPantalla = &page;
    double size = 12;
    MedirHTFC(text, size, page, S, V);
    const long measured = S.BloqueCorte;
    const std::vector<LineExtent> lines = DrawnLines(text, page, S, V);
    EXPECT_EQ(S.BloqueCorte, measured) << heightPx;
    const double foot = S.AltoPagina - S.MargenInf;
    for (const LineExtent& e : lines) EXPECT_LE(e.bottom, foot + 1e-6) << heightPx;
    if (S.BloqueCorte == -2) {
      ++movedOn;
      const std::vector<LineExtent> next = DrawnLines(tall, page, S, V);
      ASSERT_FALSE(next.empty());
      EXPECT_GE(next[0].top, kMargin - 1e-6) << heightPx;
    } else {
      ++drawnHere;
    }
  }
  // The heights tried put the tall line on both sides of the foot.
  EXPECT_GT(drawnHere, 0);
  EXPECT_GT(movedOn, 0);
}

// Pagination's trial pages are only measured: they must break where the drawn page breaks,
// also where a wrapped line's font changes just past the piece that fits, and draw nothing.
TEST_F(DocumentLayout, MeasuringAPageBreaksItWhereDrawingItDoes) {
  namespace fs = std::filesystem;
  std::vector<std::string> texts;
  for (const char* folder : {"markup_layout", "markup_formulas"}) {
    for (const auto& entry : fs::directory_iterator(fs::path(stagora::test::SourceDir()) / "tests" / "fixtures" / folder)) {
      if (entry.path().extension() == ".htfc") texts.push_back(plat::ReadTextFile(entry.path().string()).value_or(""));
    }
  }
  std::string wrapped;
  for (int k = 1; k <= 30; ++k) {
    // After a construct the font name goes back to the one its piece began with.
    wrapped += "#MARK=" + std::to_string(100 + k) + std::string(60, 'w') + " &FS=" + std::to_string(8 + k % 20) +
               ":&FN=" + (k % 2 ? "Arial" : "Courier New") + ":#POT(x#PB)(2#POT)" + std::string(40, 'v') + "&LF";
  }
  texts.push_back(wrapped);
  ASSERT_GE(texts.size(), 10u);
  for (const std::string& text : texts) {
    for (double zoom : {0.5, 1.0, 2.0}) {
      V.Zoom = zoom;
      page_.clearLog();
      double size = 12 * zoom;
      MedirHTFC(text, size, page_, S, V);
      EXPECT_TRUE(page_.ops().empty());
      const long measuredBreak = S.BloqueCorte, measuredMarks = S.NumMarcas;
      const plat::FontSpec measuredFont = page_.font();
      size = 12 * zoom;
      DibujarHTFC(text, size, page_, S, V);
      EXPECT_EQ(measuredBreak, S.BloqueCorte) << text.substr(0, 60) << " at " << zoom;
      EXPECT_EQ(measuredMarks, S.NumMarcas) << text.substr(0, 60) << " at " << zoom;
      EXPECT_EQ(measuredFont, page_.font()) << text.substr(0, 60) << " at " << zoom;
    }
  }
}

}  // namespace
}  // namespace stagora::engine::test
