// The engine sets text a character at a time; the program keeps each character's advance and
// glyphs per font for every page picture, so these check that what it keeps follows the font,
// lands where whole strings land and draws what a first drawing draws.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/glyph_cache.h"
#include "platform/image_surface.h"
#include "platform/textfile.h"
#include "tests/support/test_support.h"
#include "viewer/engine/htfc_engine.h"

namespace {

TEST(PagePicture, CharacterWidthsFollowEveryChangeOfFont) {
  plat::ImageSurface page(200, 100);
  page.setScaleMode(plat::ScaleMode::Twips);
  const double regular = page.textWidth("m");
  page.setFontBold(true);
  const double bold = page.textWidth("m");
  page.setFontSize(24);
  const double large = page.textWidth("m");
  page.setFontName("Courier New");
  const double mono = page.textWidth("m");
  page.setFont(plat::FontSpec{});
  EXPECT_DOUBLE_EQ(page.textWidth("m"), regular);
  EXPECT_GT(bold, regular);
  EXPECT_NEAR(large, 2 * bold, 0.05 * large);
  EXPECT_NE(mono, large);
  EXPECT_DOUBLE_EQ(page.textWidth("mm"), page.textWidth("m") + page.textWidth("m"));
}

// Also on a dense screen, where the lines of underlined text must stay under their letters.
TEST(PagePicture, TextPrintedACharacterAtATimeLandsWhereTheWholeStringLands) {
  for (double ratio : {1.0, 2.0}) {
    for (const char* name : {"Times New Roman", "Symbol"}) {
      plat::ImageSurface whole(300, 60, ratio), single(300, 60, ratio);
      for (plat::ImageSurface* s : {&whole, &single}) {
        s->cls();
        s->setFontName(name);
        s->setFontSize(20);
        s->setFontUnderline(true);
        s->setCurrentX(10.25);
        s->setCurrentY(5.5);
      }
      const std::string text = "HHaHS\xDE";  // with a Symbol font character drawn from a fallback
      whole.print(text);
      for (char c : text) single.print(std::string(1, c));
      EXPECT_DOUBLE_EQ(single.currentX(), whole.currentX()) << name;
      const QImage a = whole.image(), b = single.image();
      int differing = 0;
      for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
      }
      EXPECT_LT(differing, 12 * ratio * ratio) << name << " at ratio " << ratio;  // where the underline's pieces join
    }
  }
}

// The fixture documents, each named by its folder and file.
struct FixtureDocument {
  std::string name;  // folder_file, as the test's name
  std::string path;
};

// Shown by its path when a case fails.
void PrintTo(const FixtureDocument& document, std::ostream* out) { *out << document.path; }

std::vector<FixtureDocument> FixtureDocuments() {
  namespace fs = std::filesystem;
  std::vector<FixtureDocument> documents;
  for (const char* folder : {"markup_formulas", "markup_layout"}) {
    std::error_code ec;
    for (const auto& entry :
         fs::directory_iterator(fs::path(stagora::test::SourceDir()) / "tests" / "fixtures" / folder, ec)) {
      if (entry.path().extension() != ".htfc") continue;
      documents.push_back({std::string(folder) + "_" + entry.path().stem().string(), entry.path().string()});
    }
  }
  std::sort(documents.begin(), documents.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return documents;
}

TEST(PagePicture, FixtureDocumentsAreFound) { EXPECT_GE(FixtureDocuments().size(), 15u); }

// What a page picture keeps between drawings (its fonts' measures and laid-out glyphs, which
// the whole program shares) only saves work: every fixture document, drawn again and again on
// one page picture, on the same ground and on one that differs under parts of it, gives exactly
// the pixels of drawing it first in a program, on a fresh page with nothing laid out yet.
class EveryDocument : public testing::TestWithParam<FixtureDocument> {};

TEST_P(EveryDocument, RedrawnGivesThePixelsOfAFreshPageInAFreshProgram) {
  constexpr int kWidth = 796, kHeight = 1125;
  const auto drawOn = [](plat::ImageSurface& page, const std::string& text, int ground) {
    stagora::engine::EngineState engine;
    stagora::engine::ViewerValues viewer;
    stagora::engine::InitHTFC(engine, viewer);
    viewer.DestinoPantalla = &page;
    // What a document sets on the picture is not left to the next drawing of it.
    page.setScaleMode(plat::ScaleMode::Pixels);
    page.setFont(plat::FontSpec{});
    page.setForeColor(0);
    page.setBackColor(plat::Rgb(255, 255, 255));
    page.setFillColor(0);
    page.setFillStyle(plat::kFillTransparent);
    page.setDrawWidth(1);
    page.cls();
    if (ground == 1) {
      for (int k = 0; k < 12; ++k) page.line(k * 70 + 5, 0, k * 53 + 90, kHeight, plat::Rgb(220, 150, 40 + k * 15));
    }
    double size = 12;
    stagora::engine::DibujarHTFC(text, size, page, engine, viewer);
    return page.image().copy();
  };
  const std::string text = plat::ReadTextFile(GetParam().path).value_or("");
  ASSERT_FALSE(text.empty());
  // The kept page is drawn at both ratios in turn, so that each finds what the other, and the
  // documents before, laid out.
  std::map<std::pair<double, int>, QImage> fresh;  // by ratio and ground
  std::map<double, std::unique_ptr<plat::ImageSurface>> kept;
  for (double ratio : {1.0, 2.0}) kept[ratio] = std::make_unique<plat::ImageSurface>(kWidth, kHeight, ratio);
  int drawing = 0;
  for (int ground : {0, 0, 1, 1, 0}) {
    for (double ratio : {1.0, 2.0}) {
      SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", drawing " << ++drawing);
      if (!fresh.count({ratio, ground})) {
        plat::GlyphCache::Shared().clear();
        plat::ImageSurface page(kWidth, kHeight, ratio);
        fresh[{ratio, ground}] = drawOn(page, text, ground);
      }
      EXPECT_TRUE(drawOn(*kept[ratio], text, ground) == fresh.at({ratio, ground}));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(PagePicture, EveryDocument, testing::ValuesIn(FixtureDocuments()),
                         [](const testing::TestParamInfo<FixtureDocument>& info) { return info.param.name; });

}  // namespace
