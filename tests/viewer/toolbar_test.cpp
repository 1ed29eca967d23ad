// The toolbar's buttons (places, faces, clicks and the pressed look) and the Help menu's
// manual and web page.
#include <QLabel>
#include <QMenu>

#include "platform/paths.h"
#include "platform/shell.h"
#include "tests/support/fake_opener.h"
#include "tests/support/wait_until.h"
#include "tests/viewer/paged_document_fixture.h"
#include "viewer/app/artwork.h"
#include "viewer/app/controls.h"

namespace stagora::viewer::test {
namespace {

using stagora::test::MenuItem;
using stagora::test::MessageBoxRecorder;
using ToolbarTest = PagedDocumentTest;

// Compares the button's current picture with the face ToolButtonFace draws for that index and
// state, image to image, so a face counts as shown only when the two images are equal.
bool ShowsFace(const FormMain& f, int i, bool pressed) {
  return f.PicToolB[i]->picture().toImage() == ToolButtonFace(i, pressed).toImage();
}

// Gives one flag per toolbar button, from index 0 to kToolButtons - 1, set where the button shows
// its pressed face; the tests compare it with a literal list of nine flags.
std::vector<bool> PressedFaces(const FormMain& f) {
  std::vector<bool> pressed;
  for (int i = 0; i < kToolButtons; ++i) pressed.push_back(ShowsFace(f, i, true));
  return pressed;
}

TEST_F(ToolbarTest, ViewButtonsRunTheirViewAndTheShownViewsButtonLooksPressed) {
  FormMain& f = OpenShown(5);
  // Buttons stand 60 pixels apart from x = 20: button 0 at 20, button 3 at 200, button 8 at 500.
  for (int i = 0; i < kToolButtons; ++i) EXPECT_EQ(f.PicToolB[i]->x(), 20 + 60 * i);
  // Right after opening, only button 6 looks pressed, the button of the view shown at start.
  EXPECT_EQ(PressedFaces(f), (std::vector<bool>{false, false, false, false, false, false, true, false, false}));

  // Held down: the pressed face and the caption one pixel right and down.
  QTest::mousePress(f.PicToolB[3], Qt::LeftButton, {}, QPoint(30, 20));
  EXPECT_TRUE(ShowsFace(f, 3, true));
  // While the button is held, its caption moves from (0, 39) to (1, 40) and goes back on release.
  EXPECT_EQ(f.LblBut[3]->pos(), QPoint(1, 40));
  QTest::mouseRelease(f.PicToolB[3], Qt::LeftButton, {}, QPoint(30, 20));
  EXPECT_EQ(f.LblBut[3]->pos(), QPoint(0, 39));
  // Releasing over the button runs its command: button 3 selects the statement view, and the
  // pressed look moves from button 6 to button 3.
  EXPECT_EQ(V().ViewMode, kViewStatement);
  EXPECT_EQ(PressedFaces(f), (std::vector<bool>{false, false, false, true, false, false, false, false, false}));

  // A click on the caption is a click on its button.
  QTest::mouseClick(f.PicToolB[4], Qt::LeftButton, {}, f.LblBut[4]->geometry().center());
  // The click is sent to button 4 at the point where its caption lies, and button 4's view, the
  // answer, is run.
  EXPECT_EQ(V().ViewMode, kViewAnswer);
  // Calling the caption handler directly with index 5 runs button 5's view, the first resolution.
  f.LblBut_Click(5);
  EXPECT_EQ(V().ViewMode, kViewResolution1);

  // Pressed, and released away from the button: the normal face, and no command.
  QTest::mousePress(f.PicToolB[6], Qt::LeftButton, {}, QPoint(30, 20));
  // Released at x = 200 in the button's coordinates, away from the button, so the press is
  // dropped.
  QTest::mouseRelease(f.PicToolB[6], Qt::LeftButton, {}, QPoint(200, 20));
  EXPECT_TRUE(ShowsFace(f, 6, false));
  // The view stays the one chosen before the dropped press.
  EXPECT_EQ(V().ViewMode, kViewResolution1);
}

TEST_F(ToolbarTest, ZoomAndHelpButtonsOpenTheirMenusAndAnUnknownKeyDoesNothing) {
  FormMain& f = OpenShown(5);
  // Buttons 7 and 8 open menus instead of views; each menu is hidden before the next check.
  f.PicToolB_Click(7);
  EXPECT_TRUE(f.mnu_zoom->isVisible());
  f.mnu_zoom->hide();
  f.PicToolB_Click(8);
  EXPECT_TRUE(f.mnu_Ayuda->isVisible());
  f.mnu_Ayuda->hide();
  // With its key changed, button 3 runs nothing: the view stays kViewResolution2, the view shown
  // after OpenShown(5).
  f.PicToolB[3]->setProperty("Tag", "sinsol");  // keys are compared case for case
  f.PicToolB_Click(3);
  EXPECT_EQ(V().ViewMode, kViewResolution2);
}

TEST_F(ToolbarTest, ManualIsOpenedBesideTheProgramOrItsAbsenceToldWithThePath) {
  FormMain& f = Load();
  std::vector<std::string> opened;
  // The hook takes the desktop opener's place: it records each target and reports success, so no
  // real program starts.
  stagora::test::ScopedHook desktop(plat::SetOpenWithDesktopHandler,
                                    [&](const std::string& target, const std::function<void()>&) {
                                      opened.push_back(target);
                                      return true;
                                    });
  // A fresh program folder inside root, where the manual is looked for and is at first absent.
  const std::string folder = root + "/program";
  std::filesystem::create_directories(folder);
  plat::SetProgramFolder(folder);
  const std::string manual = folder + "/Manual_OVDR_ENG.pdf";
  {
    MessageBoxRecorder boxes;
    MenuItem(f, "mnu_Ayuda_MAN")->trigger();
    ASSERT_EQ(boxes.requests().size(), 1u);
    // A missing manual is told with the localized text, CR LF, then the full path the program
    // looked for.
    EXPECT_EQ(boxes.requests()[0].text, f.GetL_win("FileNotFoundOpen") + "\r\n" + manual);
    EXPECT_EQ(boxes.requests()[0].style, plat::kExclamation);
    EXPECT_EQ(boxes.requests()[0].title, f.GetL_win("Error"));
    EXPECT_TRUE(opened.empty());
  }
  // Once the file exists, the manual item hands its path to the opener, and the web item hands
  // over its address with no scheme.
  ASSERT_TRUE(plat::WriteTextFile(manual, "%PDF-1.4\r\n"));
  MenuItem(f, "mnu_Ayuda_MAN")->trigger();
  MenuItem(f, "mnu_Ayuda_WEB")->trigger();
  EXPECT_EQ(opened, (std::vector<std::string>{manual, "www.norvath.example/ovedra"}));
  // The manual is there, but nothing shows PDF files.
  desktop.replace([](const std::string&, const std::function<void()>&) { return false; });
  {
    MessageBoxRecorder boxes;
    MenuItem(f, "mnu_Ayuda_MAN")->trigger();
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].text, f.GetL_win("NoPdfProgram") + "\r\n" + manual);
    EXPECT_EQ(boxes.requests()[0].style, plat::kExclamation);
    EXPECT_EQ(boxes.requests()[0].title, f.GetL_win("Error"));
  }
}

// The desktop's own opener, which learns only seconds later that no browser is there.
TEST_F(ToolbarTest, AWebPageTheOpenerFailsToShowLaterIsToldAsTheManualsFailure) {
  FormMain& f = Load();
  MessageBoxRecorder boxes;
  const stagora::test::FakeOpener opener("viewer-web-late-failure", 3, 0.3);
  MenuItem(f, "mnu_Ayuda_WEB")->trigger();
  // Nothing is shown at once: the failure arrives later, and WaitUntil polls until exactly one box
  // is requested.
  EXPECT_TRUE(boxes.requests().empty());
  ASSERT_TRUE(stagora::test::WaitUntil([&] { return boxes.requests().size() == 1; }));
  EXPECT_EQ(opener.Given(), "http://www.norvath.example/ovedra");
  // The text here is fixed English, not taken from GetL_win, and the box has an empty title.
  EXPECT_EQ(boxes.requests()[0].text, "Sorry, cannot connect\r\nwww.norvath.example/ovedra");
  EXPECT_EQ(boxes.requests()[0].style, plat::kExclamation);
  EXPECT_EQ(boxes.requests()[0].title, "");
}

}  // namespace
}  // namespace stagora::viewer::test
