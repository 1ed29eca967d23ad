// What the program keeps laid out between drawings: a diagram redrawn as a drag redraws it
// finds every text it prints already shaped and measured, however many stage numbers it has
// and whatever was printed before it, and a run of new texts pushes out only those used
// longest ago.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <string>

#include "designer/calculation/design_calculation.h"
#include "designer/diagram/diagram.h"
#include "platform/glyph_cache.h"
#include "platform/image_surface.h"
#include "tests/diagram/window_texts.h"

namespace stagora {
namespace {

TEST(DiagramGlyphs, ADiagramOfTheMostStagesRedrawnShapesNoTextAgain) {
  // As crowded as the calculation goes: 495 stairs (494.96 stages), each with its number.
  const DesignResult r = CalculateDesign(DesignData{1.02, 1, 0.5, 0.99, 0.01, 803, 1}, false, nullptr);
  ASSERT_TRUE(r.ok()) << r.errorKey << r.errorText;
  ASSERT_EQ(r.staircase.NumPuntos, 2 * 495 + 1);
  const EquilibriumModel eq = EquilibriumModel::Volatility(r.data.alpha);
  plat::GlyphCache& cache = plat::GlyphCache::Shared();
  for (const double ratio : {1.0, 2.0}) {
    SCOPED_TRACE(testing::Message() << "ratio " << ratio);
    cache.clear();
    plat::ImageSurface s(442, 604, ratio);
    s.setFontName("Arial");
    s.setFontSize(9);
    // What the program printed in that font before: so many texts that the diagram's own
    // overflow the cache half-way through its first drawing, which has to make room for them
    // among its own.
    constexpr std::size_t kEarlierTexts = plat::CachedFont::kMaxTexts - 200;
    for (std::size_t k = 0; k < kEarlierTexts; ++k) s.print("an earlier text " + std::to_string(k));
    s.cls();
    const std::size_t earlier = cache.shaped();
    DrawDiagram(s, DiagramTarget::kScreen, r, eq, WindowTexts());
    const std::size_t first = cache.shaped();
    EXPECT_GT(first - earlier, 495u);  // the numbers laid out and measured once
    const QImage drawn = s.image().copy();
    s.cls();
    DrawDiagram(s, DiagramTarget::kScreen, r, eq, WindowTexts());
    EXPECT_EQ(cache.shaped(), first);
    EXPECT_TRUE(s.image() == drawn);
  }
}

// A font's whole texts beyond its bound: one of the first used again on the way, then a run of
// new ones. What was used last stays (at least the three quarters of the bound that room is
// made in), the oldest go, and no more are kept than the bound, for the glyphs and for the
// advances alike.
TEST(DiagramGlyphs, TextsBeyondTheBoundPushOutTheLeastRecentlyUsed) {
  QImage device(40, 40, QImage::Format_ARGB32_Premultiplied);
  plat::CachedFont font(plat::FontSpec{"Arial", 9, false, false, false, false}, &device,
                        plat::FontResolution{device.logicalDpiX(), 1, device.devType()});
  const auto text = [](std::size_t k) { return u"t" + QString::number(k).toStdU16String(); };
  constexpr std::size_t kBound = plat::CachedFont::kMaxTexts;
  // Using a text: laying it out and measuring it, as a drawing does.
  const auto use = [&](std::size_t k) {
    font.glyphsOf(text(k), &device);
    font.advanceOf(text(k));
    ASSERT_LE(font.entries(), 2 * kBound) << "text " << k;
  };
  for (std::size_t k = 0; k < kBound; ++k) use(k);
  EXPECT_EQ(font.shaped(), 2 * kBound);
  use(0);  // the first again, now more recent than the rest of the first run
  EXPECT_EQ(font.shaped(), 2 * kBound);
  constexpr std::size_t kEnd = kBound + kBound / 2;
  for (std::size_t k = kBound; k < kEnd; ++k) use(k);
  const std::size_t shaped = font.shaped();
  EXPECT_EQ(shaped, 3 * kBound);
  // Still kept: the three quarters of the bound used last, the first among them.
  use(0);
  for (std::size_t k = kBound * 3 / 4 + 1; k < kEnd; ++k) use(k);
  EXPECT_EQ(font.shaped(), shaped);
  // Gone: the oldest, laid out and measured anew when met again.
  use(1);
  EXPECT_EQ(font.shaped(), shaped + 2);
  // However many more come.
  for (std::size_t k = kEnd; k < kEnd + 3 * kBound; ++k) use(k);
}

}  // namespace
}  // namespace stagora
