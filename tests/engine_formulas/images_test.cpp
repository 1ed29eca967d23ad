/*
 * Tests how the formula engine's #IMG construct finds picture files, sizes them in millimetres and
 * falls back to a placeholder when a file can't be found, read or safely named. The Images fixture
 * points the program folder and V.TempPath at fresh scratch folders, so pictures saved under img/
 * and nrtemp/ are the only ones a lookup can find. Each test saves pictures with SavePicture, lays
 * a line with Lay, then reads the recorded page ops through Painted and PlaceholderDrawn. Other
 * tests call FindImageFile, IsBareFileName and ReadImageRequest directly.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <unordered_map>

#include "platform/paths.h"
#include "tests/engine_formulas/formula_fixture.h"
#include "tests/support/test_support.h"
#include "viewer/engine/images.h"

namespace stagora::engine::test {
namespace {

using plat::RecordedOp;
namespace fs = std::filesystem;

// 1440 twips per inch over 25.4 mm per inch, so 130 mm is 130 * 1440 / 25.4, about 7370 twips.
constexpr double kTwipsPerMm = 1440 / 25.4;
// The placeholder's box is 1440 + kFrame wide, and a framed picture starts kFrame to the right of
// kX.
constexpr double kFrame = 0.04 * kH;  // frame pen and margin

// Saves a picture of the given size; wide and tall pictures tell which file was drawn.
void SavePicture(const fs::path& path, int width, int height) {
  // Only the pixel size matters to the tests; a failed save ASSERTs out of this helper only, so
  // the caller's later checks fail instead.
  QImage img(width, height, QImage::Format_RGB32);
  img.fill(QColor(30, 90, 160));
  ASSERT_TRUE(img.save(QString::fromStdString(path.string())));
}

class Images : public FormulaTest {
 protected:
  // The base SetUp runs first; after it the program folder and temp path are moved to empty
  // scratch folders.
  void SetUp() override {
    FormulaTest::SetUp();
    program_ = stagora::test::ScratchDir("formulas-program");
    temp_ = stagora::test::ScratchDir("formulas-temp");
    fs::create_directories(program_ / "img");
    fs::create_directories(temp_ / "nrtemp");
    plat::SetProgramFolder(program_.string());
    V.TempPath = temp_.string();
  }
  // Restores the shared program folder before the base teardown, so later tests don't look in this
  // test's scratch folder.
  void TearDown() override {
    plat::SetProgramFolder(stagora::test::ProgramDir());
    FormulaTest::TearDown();
  }
  fs::path img() const { return program_ / "img"; }
  fs::path scratch() const { return temp_ / "nrtemp"; }

  // The one picture painted, in twips; fails when there is none.
  Extent Painted() const {
    const auto images = Ops(RecordedOp::Image);
    Extent e;
    EXPECT_EQ(images.size(), 1u);
    if (!images.empty()) e.add(images[0].x1 * kTpp, images[0].y1 * kTpp, images[0].x2 * kTpp, images[0].y2 * kTpp);
    return e;
  }
  // All must hold: no picture, exactly one light grey fill, two red lines for the cross and one
  // frame rectangle.
  bool PlaceholderDrawn() const {
    const auto fills = Ops(RecordedOp::FilledRect);
    return Ops(RecordedOp::Image).empty() && fills.size() == 1 && fills[0].color == plat::Rgb(240, 240, 240) &&
           OpsIn(RecordedOp::Line, kRed).size() == 2 && Ops(RecordedOp::Rect).size() == 1;
  }

  fs::path program_, temp_;
};

TEST_F(Images, TheReportDiagramFromTheScratchFolderKeepsItsAspectWithinTheSize) {
  struct Case {
    int w, h;
    double widthMm, heightMm;
  };
  // Each case fits a 130 x 130 mm box at the picture's aspect: 200x100 gives 130 x 65 mm, 100x200
  // gives 65 x 130 mm, and a square fills the box.
  const Case cases[] = {{200, 100, 130, 65}, {100, 200, 65, 130}, {150, 150, 130, 130}};
  for (const Case& c : cases) {
    // The same name is saved again for each case, so each Lay must pick up the picture of that
    // case's size.
    SavePicture(scratch() / "stgr_temp123456.jpg", c.w, c.h);
    const Laid laid = Lay("#IMG('stgr_temp123456.jpg'DXmm=130:DYmm=130:#IMG)");
    EXPECT_EQ(laid.drawnTo, laid.measuredTo);
    const Extent p = Painted();
    EXPECT_NEAR(p.right - p.left, c.widthMm * kTwipsPerMm, 1e-6) << c.w << "x" << c.h;
    EXPECT_NEAR(p.bottom - p.top, c.heightMm * kTwipsPerMm, 1e-6) << c.w << "x" << c.h;
    // It stands on the line: its bottom one text height below the line's top.
    EXPECT_NEAR(p.left, kX, 1e-9);
    EXPECT_NEAR(p.bottom, kY + kH, 1e-6);
    const CajaHTFC& box = S.TablaCajas(2);
    EXPECT_DOUBLE_EQ(box.DesplazamientoX, 0);
    EXPECT_NEAR(box.Avance, c.widthMm * kTwipsPerMm, 1e-6);
    // The bottom sits kH below the line's top, so the part above the line is the height less kH.
    EXPECT_NEAR(box.AltoSobre, c.heightMm * kTwipsPerMm - kH, 1e-6);
    EXPECT_NEAR(box.AltoBajo, kH, 1e-9);
    ExpectInside(Drawn(), BoxOf(laid.line), "diagram");
  }
}

TEST_F(Images, TheImageFolderWinsAndNamesMatchWithoutRegardToCase) {
  // The case of the file name differs from the name in the construct, and the two folders hold
  // differently shaped pictures.
  SavePicture(img() / "Plot.PNG", 100, 200);   // tall
  SavePicture(scratch() / "plot.png", 200, 100);  // wide
  Lay("#IMG('plot.png'DXmm=50:DYmm=50:#IMG)");
  const Extent p = Painted();
  // Fitting 100x200 into 50 x 50 mm gives 25 x 50 mm, which shows the tall picture in img/ was
  // drawn, not the wide one in the scratch folder.
  EXPECT_NEAR(p.bottom - p.top, 50 * kTwipsPerMm, 1e-6);
  EXPECT_NEAR(p.right - p.left, 25 * kTwipsPerMm, 1e-6);
  // The path returned keeps the file's own casing, not the casing of the name asked for.
  EXPECT_EQ(FindImageFile("PLOT.PNG", V.TempPath, S.imageFolders), (img() / "Plot.PNG").string());
  EXPECT_EQ(FindImageFile("nothing.png", V.TempPath, S.imageFolders), "");
}

// The open document's own pictures are drawn from the files that hold them, not from the
// scratch folder's file of the name, which may be another picture; img/ still comes first.
TEST_F(Images, TheDocumentsOwnPictureIsDrawnBeforeTheScratchFoldersOfItsName) {
  SavePicture(scratch() / "diagram.jpg", 200, 100);         // wide: another document's
  SavePicture(scratch() / "diagram-k3x9qd.jpg", 100, 200);  // tall: this document's
  SavePicture(img() / "logo.png", 10, 10);
  SavePicture(scratch() / "logo.png", 10, 10);
  // Keys are upper-cased names; an empty path marks a picture that could not be written.
  const std::unordered_map<std::string, std::string> own = {
      {"DIAGRAM.JPG", (scratch() / "diagram-k3x9qd.jpg").string()},
      {"LOGO.PNG", (scratch() / "logo.png").string()},
      {"LOST.JPG", ""}};  // could not be written
  V.DocumentPictures = &own;
  // lost.jpg exists in the scratch folder, yet the empty map entry makes the lookup find nothing.
  SavePicture(scratch() / "lost.jpg", 10, 10);
  EXPECT_EQ(FindImageFile("diagram.jpg", V.TempPath, S.imageFolders, &own),
            (scratch() / "diagram-k3x9qd.jpg").string());
  // The map names a scratch file for LOGO.PNG, but the img/ file is returned.
  EXPECT_EQ(FindImageFile("LOGO.PNG", V.TempPath, S.imageFolders, &own), (img() / "logo.png").string());
  EXPECT_EQ(FindImageFile("LOST.JPG", V.TempPath, S.imageFolders, &own), "");
  // The mixed-case name still matches the DIAGRAM.JPG entry, and the 25 mm width shows the tall
  // file was drawn.
  Lay("#IMG('Diagram.JPG'DXmm=50:DYmm=50:#IMG)");
  const Extent p = Painted();
  EXPECT_NEAR(p.right - p.left, 25 * kTwipsPerMm, 1e-6) << "the tall picture";
  Lay("#IMG('lost.jpg'DXmm=50:DYmm=50:#IMG)");
  EXPECT_TRUE(PlaceholderDrawn());
  // own is a local, so the pointer is cleared before the map goes out of scope.
  V.DocumentPictures = nullptr;
}

// The folders are listed once and again when they change: a picture written or removed since
// the last look-up is seen at the next one, however soon.
TEST_F(Images, APictureAddedOrRemovedSinceTheLastLookUpIsSeenAtTheNext) {
  SavePicture(scratch() / "a.png", 10, 10);
  EXPECT_EQ(FindImageFile("A.PNG", V.TempPath, S.imageFolders), (scratch() / "a.png").string());
  EXPECT_EQ(FindImageFile("B.PNG", V.TempPath, S.imageFolders), "");
  SavePicture(scratch() / "b.png", 10, 10);
  EXPECT_EQ(FindImageFile("B.PNG", V.TempPath, S.imageFolders), (scratch() / "b.png").string());
  fs::remove(scratch() / "a.png");
  EXPECT_EQ(FindImageFile("A.PNG", V.TempPath, S.imageFolders), "");
  // After a.png is removed, a file named A.png must be found by the lower-case name.
  SavePicture(scratch() / "A.png", 10, 10);
  EXPECT_EQ(FindImageFile("a.png", V.TempPath, S.imageFolders), (scratch() / "A.png").string());
  // The same in a folder whose last change is long past.
  const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
  // Moving the folder's write time back an hour means any change to the folder leaves its time
  // earlier than before, and the lookup must still see the new contents.
  fs::last_write_time(scratch(), past);
  EXPECT_EQ(FindImageFile("A.PNG", V.TempPath, S.imageFolders), (scratch() / "A.png").string());
  fs::remove(scratch() / "A.png");
  EXPECT_EQ(FindImageFile("A.PNG", V.TempPath, S.imageFolders), "");
  SavePicture(scratch() / "c.png", 10, 10);
  fs::last_write_time(scratch(), past);
  EXPECT_EQ(FindImageFile("C.PNG", V.TempPath, S.imageFolders), (scratch() / "c.png").string());
}

TEST_F(Images, StretchFillsTheBoxAndZoomScalesItButNotTheDefaultPlaceholder) {
  SavePicture(img() / "a.png", 100, 100);
  // With DIST a square picture fills 100 x 20 mm instead of fitting 20 x 20 mm inside the box.
  Lay("#IMG('a.png'DXmm=100:DYmm=20:DIST:#IMG)");
  Extent p = Painted();
  EXPECT_NEAR(p.right - p.left, 100 * kTwipsPerMm, 1e-6);
  EXPECT_NEAR(p.bottom - p.top, 20 * kTwipsPerMm, 1e-6);

  // Zoom 2 doubles both sides of the stretched picture: 200 x 40 mm.
  V.Zoom = 2;
  Lay("#IMG('a.png'dxmm=100:dymm=20:dist:#IMG)");  // options in any case
  p = Painted();
  EXPECT_NEAR(p.right - p.left, 200 * kTwipsPerMm, 1e-6);
  EXPECT_NEAR(p.bottom - p.top, 40 * kTwipsPerMm, 1e-6);

  // A size missing or zero: the placeholder of 1 x 0.75 inch, whatever the zoom.
  for (const char* line : {"#IMG('a.png'DXmm=100:#IMG)", "#IMG('a.png'DXmm=0:DYmm=30:#IMG)"}) {
    Lay(line);
    EXPECT_TRUE(PlaceholderDrawn()) << line;
    // 1440 x 1080 twips is 1 x 0.75 inch, and the same width is expected at zoom 2.
    EXPECT_NEAR(S.TablaCajas(2).Avance, 1440 + kFrame, 1e-9) << line;
    EXPECT_NEAR(S.TablaCajas(2).AltoSobre, 1080 - kH + kFrame, 1e-9) << line;
  }
}

TEST_F(Images, AMissingOrUnreadableFileDrawsThePlaceholderInItsFrame) {
  // A file that exists but holds no image data has to take the same path as a missing file.
  std::ofstream(scratch() / "broken.jpg") << "not a picture";
  for (const char* name : {"missing.jpg", "broken.jpg"}) {
    const std::string line = std::string("&LC=Azul:#IMG('") + name + "'DXmm=40:DYmm=30:#IMG)z";
    const Laid laid = Lay(line);
    EXPECT_EQ(laid.drawnTo, laid.measuredTo) << name;
    ASSERT_TRUE(PlaceholderDrawn()) << name;
    const RecordedOp frame = Ops(RecordedOp::Rect)[0];
    // The frame takes the line colour set by &LC=Azul, blue here.
    EXPECT_EQ(frame.color, plat::Rgb(0, 0, 255)) << name;  // the line colour
    EXPECT_NEAR((frame.x2 - frame.x1) * kTpp, 40 * kTwipsPerMm, 1e-6) << name;
    EXPECT_NEAR(frame.x1 * kTpp, kX + kFrame, 1e-9) << name;  // after the margin
    EXPECT_NEAR(frame.y2 * kTpp, kY + kH, 1e-6) << name;
    // The cross runs from corner to corner, a quarter of H inside.
    const auto cross = OpsIn(RecordedOp::Line, kRed);
    EXPECT_NEAR(cross[0].x1 * kTpp, kX + kFrame + kH / 4, 1e-9) << name;
    // The box's top is its bottom, kY + kH, less the 30 mm height; the cross starts a quarter of
    // kH below that.
    EXPECT_NEAR(cross[0].y1 * kTpp, kY + kH - 30 * kTwipsPerMm + kH / 4, 1e-6) << name;
    EXPECT_NE(TextOp(u"z"), nullptr) << name;
    ExpectInside(Drawn(), BoxOf(laid.line), name);
  }
}

TEST_F(Images, AFrameAroundALoadedPictureTakesAMarginOnBothSides) {
  SavePicture(img() / "f.png", 100, 100);
  // MARCO asks for the frame around a loaded picture.
  const Laid laid = Lay("#IMG('f.png'DXmm=20:DYmm=20:MARCO#IMG)");
  const Extent p = Painted();
  EXPECT_NEAR(p.left, kX + kFrame, 1e-9);
  ASSERT_EQ(Ops(RecordedOp::Rect).size(), 1u);
  // The advance is the picture's width plus one kFrame, and the picture itself starts kFrame after
  // kX.
  EXPECT_NEAR(S.TablaCajas(2).Avance, 20 * kTwipsPerMm + kFrame, 1e-6);
  ExpectInside(Drawn(), BoxOf(laid.line), "framed");
}

TEST_F(Images, AFileDeletedBetweenRenderingsTurnsIntoThePlaceholder) {
  SavePicture(scratch() / "gone.jpg", 100, 50);
  // The first layout draws the file and the second, after the file is removed, must look it up
  // again.
  Lay("#IMG('gone.jpg'DXmm=30:DYmm=30:#IMG)");
  EXPECT_EQ(Ops(RecordedOp::Image).size(), 1u);
  fs::remove(scratch() / "gone.jpg");
  Lay("#IMG('gone.jpg'DXmm=30:DYmm=30:#IMG)");
  EXPECT_TRUE(PlaceholderDrawn());
}

TEST_F(Images, ANameThatIsNotABareFileNameDrawsThePlaceholderAndOpensNothing) {
  // Pictures that a path could reach: beside img/, in a folder below it, and the scratch
  // folder's parent.
  SavePicture(program_ / "x.jpg", 100, 100);
  fs::create_directories(img() / "sub");
  SavePicture(img() / "sub" / "x.jpg", 100, 100);
  SavePicture(temp_ / "x.jpg", 100, 100);
  const char* names[] = {"../x.jpg", "..\\x.jpg", "sub/x.jpg", "sub\\x.jpg", "C:x.jpg",
                         "c:\\x.jpg", "/tmp/x.jpg", "..", ".", ""};
  for (const char* name : names) {
    const std::string line = std::string("#IMG('") + name + "'DXmm=20:DYmm=20:#IMG)";
    Lay(line);
    EXPECT_TRUE(PlaceholderDrawn()) << name;
    EXPECT_EQ(FindImageFile(name, V.TempPath, S.imageFolders), "") << name;
  }
  EXPECT_TRUE(IsBareFileName("x.jpg"));
  EXPECT_TRUE(IsBareFileName("stgr_temp123456.jpg"));
  // A name that only starts with dots is still bare; ".", "..", "..." and the empty name are not,
  // nor a name holding a TAB.
  EXPECT_TRUE(IsBareFileName("..x.jpg"));
  for (const char* name : {"../x.jpg", "a/b", "a\\b", "C:x", "..", ".", "...", "", "a\tb"}) {
    EXPECT_FALSE(IsBareFileName(name)) << name;
  }
}

TEST_F(Images, AConstructThatCannotBeTakenApartStillKeepsTheLine) {
  SavePicture(img() / "x.jpg", 100, 100);
  struct Case {
    const char* line;
    bool placeholder;
  };
  const Case cases[] = {
      {"#IMG(x.jpg DXmm=20:DYmm=20:#IMG)z", true},  // no apostrophes: no name
      {"#IMG('x.jpg'DXmm=20DYmm=20#IMG)z", true},   // no ":" after the sizes
      {"#IMG('x.jpg'DXmm=20:DYmm=20:z", false},     // not closed: set as text
  };
  for (const Case& c : cases) {
    const Laid laid = Lay(c.line);
    EXPECT_EQ(laid.drawnTo, laid.measuredTo) << c.line;
    EXPECT_EQ(PlaceholderDrawn(), c.placeholder) << c.line;
    EXPECT_TRUE(Ops(RecordedOp::Image).empty()) << c.line;
    ExpectInside(Drawn(), BoxOf(laid.line), c.line);
  }
  // This sees only the last layout, the unclosed construct, which shows the error word in red.
  EXPECT_EQ(TextIn(kRed), "*ERROR*");
}

TEST_F(Images, ANegativeSizeIsReadAsItsMagnitudeAndTheLineKeepsItsPlace) {
  SavePicture(img() / "n.png", 200, 100);
  for (const char* name : {"n.png", "none.png"}) {
    // The layout with positive sizes gives the ops expected; its negative twin must match each
    // op's kind and corners, both for a found picture and for the placeholder.
    Lay(std::string("#IMG('") + name + "'DXmm=40:DYmm=30:#IMG)z");
    const auto expected = page_.ops();
    const Laid laid = Lay(std::string("#IMG('") + name + "'DXmm=-40:DYmm=-30:#IMG)z");
    const auto ops = page_.ops();
    ASSERT_EQ(ops.size(), expected.size()) << name;
    for (std::size_t k = 0; k < ops.size(); ++k) {
      EXPECT_EQ(ops[k].kind, expected[k].kind) << name << k;
      EXPECT_DOUBLE_EQ(ops[k].x1, expected[k].x1) << name << k;
      EXPECT_DOUBLE_EQ(ops[k].y1, expected[k].y1) << name << k;
      EXPECT_DOUBLE_EQ(ops[k].x2, expected[k].x2) << name << k;
      EXPECT_DOUBLE_EQ(ops[k].y2, expected[k].y2) << name << k;
    }
    ExpectInside(Drawn(), BoxOf(laid.line), name);
  }
}

TEST(ImageRequest, NameAndOptionsAreReadFromTheUpperCasedBody) {
  // The name comes back upper-cased, "12abc" reads as 12, and dist and marco are found in lower
  // case without colons.
  const ImageRequest r = ReadImageRequest("#IMG( 'diagram.jpg' DXmm=130.5:DYmm=12abc:dist marco #IMG)");
  EXPECT_EQ(r.name, "DIAGRAM.JPG");
  EXPECT_DOUBLE_EQ(r.dxMm, 130.5);
  EXPECT_DOUBLE_EQ(r.dyMm, 12);
  EXPECT_TRUE(r.stretch);
  EXPECT_TRUE(r.frame);
  const ImageRequest plain = ReadImageRequest("#IMG('a.jpg'DXMM=1:#IMG)");
  EXPECT_FALSE(plain.stretch);
  EXPECT_FALSE(plain.frame);
  // A size that is not given reads as 0.
  EXPECT_DOUBLE_EQ(plain.dyMm, 0);
}

}  // namespace
}  // namespace stagora::engine::test
