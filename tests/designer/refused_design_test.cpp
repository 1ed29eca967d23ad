// What the result fields show beside a refused design: this design's minimum reflux ratio when
// the refusal is about that minimum (the reflux ratio not above it, or the minimum itself not
// positive), the last good design's results otherwise.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "designer/window/controls.h"
#include "designer/window/slider_knobs.h"
#include "tests/designer/main_window_fixture.h"

namespace stagora::test {
namespace {

std::string Field(const designer::FormMain& w, int n) { return w.Text[n]->text().toStdString(); }

class RefusedDesign : public MainWindowTest {
 protected:
  // Replaces the field's text as a user does and presses Enter in it.
  static void Enter(QLineEdit* field, const std::string& text) {
    Type(field, text);
    QTest::keyClick(field, Qt::Key_Return);
  }
  static void Type(QLineEdit* field, const std::string& text) {
    field->selectAll();
    QTest::keyClicks(field, QString::fromStdString(text));
  }
  // The fields typed, then Enter in the last one: one calculation of the whole design.
  static void EnterAll(designer::FormMain& w, const std::vector<std::pair<int, const char*>>& typed) {
    for (const auto& [n, text] : typed) Type(w.Text[n], text);
    QTest::keyClick(w.Text[typed.back().first], Qt::Key_Return);
  }

  // The default design typed again, in the window's decimal symbol.
  void EnterDefaultDesign(designer::FormMain& w) {
    const auto typed = [&w](const char* text) {
      std::string t = text;
      for (char& c : t) {
        if (c == '.') c = w.SimboloDecimal.front();
      }
      return t;
    };
    const std::pair<int, const char*> fields[] = {
        {field::kAlpha, "2"},         {field::kThermalQ, "0.5"},     {field::kXFeed, "0.46"},
        {field::kXDistillate, "0.85"}, {field::kXBottoms, "0.17"},   {field::kRefluxRatio, "3"},
        {field::kEfficiency, "1"}};
    for (const auto& [n, text] : fields) Enter(w.Text[n], typed(text));
    ASSERT_TRUE(w.LblERROR->text().isEmpty()) << w.LblERROR->text().toStdString();
  }

  // Where the R knob's left edge lies for this R and Rmin, as the knobs are placed.
  static int RKnobLeft(const designer::FormMain& w, double R, double Rmin) {
    designer::KnobValues v;
    v.R = R;
    v.Rmin = Rmin;
    const designer::KnobTrack track{static_cast<double>(w.Line1[designer::kKnobR]->X1()),
                                    static_cast<double>(w.Line1[designer::kKnobR]->X2())};
    const std::optional<float> left =
        designer::KnobLeft(designer::kKnobR, v, track, w.Image2[designer::kKnobR]->width());
    return left ? static_cast<int>(std::lround(*left)) : -1;
  }
};

TEST_F(RefusedDesign, ARefluxRatioNotAboveTheMinimumShowsThatMinimumAndTheRKnobFollowsIt) {
  designer::FormMain& w = Load();
  struct Case {
    const char* what;
    const char* menu;  // the decimal symbol's menu entry
    std::vector<std::pair<int, const char*>> typed;
    const char* rmin;     // the Rmin field beside the refusal
    const char* raisedR;  // an R above it, which is accepted
  };
  const Case cases[] = {
      {"alpha 1.5", "mnu_Decimal_SEP_DOT", {{field::kAlpha, "1.5"}}, "3.3857", "3.4"},
      {"alpha 1.5 with a comma", "mnu_Decimal_SEP_COM", {{field::kAlpha, "1,5"}}, "3,3857", "3,4"},
      {"alpha 1.3", "mnu_Decimal_SEP_DOT", {{field::kAlpha, "1.3"}}, "5.493", "5.5"},
      {"alpha 1.02, xD 0.99, R 2.0001",
       "mnu_Decimal_SEP_DOT",
       {{field::kAlpha, "1.02"}, {field::kXDistillate, "0.99"}, {field::kRefluxRatio, "2.0001"}},
       "107.25",
       "200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MenuItem(w, c.menu)->trigger();
    EnterDefaultDesign(w);
    const std::string defaultRmin = Field(w, field::kMinRefluxRatio);
    ASSERT_NE(defaultRmin, c.rmin);

    EnterAll(w, c.typed);
    EXPECT_EQ(w.LblERROR->text().toStdString(), w.GetL_win("RefluxRatio_belowMin"));
    EXPECT_EQ(Field(w, field::kMinRefluxRatio), c.rmin);
    EXPECT_TRUE(Field(w, field::kRealPlates).empty());
    const double R = ValNUM(Field(w, field::kRefluxRatio));
    EXPECT_EQ(w.Image2[designer::kKnobR]->x(), RKnobLeft(w, R, ValNUM(c.rmin)));
    EXPECT_NE(w.Image2[designer::kKnobR]->x(), RKnobLeft(w, R, ValNUM(defaultRmin)));

    // Raised above the minimum shown, the design passes with that minimum.
    Enter(w.Text[field::kRefluxRatio], c.raisedR);
    EXPECT_TRUE(w.LblERROR->text().isEmpty()) << w.LblERROR->text().toStdString();
    EXPECT_EQ(Field(w, field::kMinRefluxRatio), c.rmin);
    EXPECT_FALSE(Field(w, field::kRealPlates).empty());
    EXPECT_EQ(w.Image2[designer::kKnobR]->x(), RKnobLeft(w, ValNUM(c.raisedR), ValNUM(c.rmin)));
  }
}

TEST_F(RefusedDesign, AMinimumRefluxRatioNotPositiveIsShownAsComputed) {
  designer::FormMain& w = Load();
  struct Case {
    const char* menu;
    const char* q;
    const char* xD;
    const char* rmin;
  };
  const Case cases[] = {
      {"mnu_Decimal_SEP_DOT", "2.5", "0.5", "-2.2029"},
      {"mnu_Decimal_SEP_COM", "2,5", "0,5", "-2,2029"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu);
    MenuItem(w, c.menu)->trigger();
    EnterDefaultDesign(w);
    ASSERT_NE(Field(w, field::kMinRefluxRatio), c.rmin);

    EnterAll(w, {{field::kThermalQ, c.q}, {field::kXDistillate, c.xD}});
    EXPECT_EQ(w.LblERROR->text().toStdString(), w.GetL_win("MinRefluxRatioNegative"));
    EXPECT_EQ(Field(w, field::kMinRefluxRatio), c.rmin);
    EXPECT_TRUE(Field(w, field::kRealPlates).empty());
    // A minimum of 0 or less scales the R knob as a minimum of 1 does.
    const double R = ValNUM(Field(w, field::kRefluxRatio));
    EXPECT_EQ(w.Image2[designer::kKnobR]->x(), RKnobLeft(w, R, 1));
  }
}

TEST_F(RefusedDesign, OtherRefusalsLeaveTheLastGoodDesignsMinimum) {
  designer::FormMain& w = Load();
  struct Case {
    const char* what;
    std::vector<std::pair<int, const char*>> typed;
    const char* key;
  };
  const Case cases[] = {
      {"R not positive", {{field::kRefluxRatio, "0"}}, "NegativeRefluxRatio"},
      {"alpha not above 1", {{field::kAlpha, "1"}}, "AlphaOutRange"},
      // This design's minimum is computed, but the design fails only later.
      {"too many plates just above the minimum",
       {{field::kAlpha, "1.02"}, {field::kXDistillate, "0.99"}, {field::kRefluxRatio, "107.26"}},
       "TooMuchNTP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MenuItem(w, "mnu_Decimal_SEP_DOT")->trigger();
    EnterDefaultDesign(w);
    const std::string rmin = Field(w, field::kMinRefluxRatio);
    EnterAll(w, c.typed);
    EXPECT_EQ(w.LblERROR->text().toStdString(), w.GetL_win(c.key));
    EXPECT_EQ(Field(w, field::kMinRefluxRatio), rmin);
  }
}

}  // namespace
}  // namespace stagora::test
