// What the user asks of the viewer while it prints: the keys, clicks and closes a print run
// holds back are answered when its sheets are sent, as the table says for a print, so a close
// among them closes the window when the print ends whatever else was asked; nothing that
// waits runs inside a dialog of the window's own; and a message that arrives meanwhile from
// outside any command (the desktop's late answer) waits like them.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/file_dialogs_ui.h"
#include "common/form_splash_ui.h"
#include "common/print_dialog_ui.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/printer.h"
#include "platform/shell.h"
#include "platform/textfile.h"
#include "tests/support/scoped_hook.h"
#include "tests/support/wait_until.h"
#include "tests/viewer/paged_document_fixture.h"
#include "viewer/app/frm_imprimir.h"
#include "viewer/app/viewer_printer.h"

namespace stagora::viewer::test {
namespace {

using stagora::test::MenuItem;
using stagora::test::WaitUntil;

int PdfPages(const std::string& pdf) {
  QProcess info;
  info.start("pdfinfo", {QString::fromStdString(pdf)});
  info.waitForFinished();
  for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n')) {
    if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
  }
  return -1;
}

// The text of the whole PDF.
std::string PdfText(const std::string& pdf) {
  QProcess text;
  text.start("pdftotext", {QString::fromStdString(pdf), "-"});
  text.waitForFinished();
  return QString::fromUtf8(text.readAllStandardOutput()).toStdString();
}

// A modal dialog's own event loop, for one turn: whatever was due when it opened runs in it,
// with the windows under it blocked, as they are while the user reads it.
void OneModalTurn(QDialog& dialog, std::function<void()> close) {
  QTimer::singleShot(0, &dialog, std::move(close));
  dialog.exec();
}

void OneModalTurn() {
  QDialog box;
  OneModalTurn(box, [&box] { box.accept(); });
}

// Stands in for the desktop: notes what it is asked to open and keeps the opener's answer,
// which comes seconds later, that no program shows the document, for the test to give when it
// chooses.
struct Desktop {
  std::vector<std::string> opened;
  std::function<void()> noProgram;
  const stagora::test::ScopedHook<plat::OpenHandler> open{
      plat::SetOpenWithDesktopHandler, [this](const std::string& target, const std::function<void()>& late) {
        opened.push_back(target);
        noProgram = late;
        return true;
      }};
};

class PrintWhileAskedTest : public PagedDocumentTest {
 protected:
  void SetUp() override {
    PagedDocumentTest::SetUp();
    Printer().setDeviceName(plat::kPdfPrinterName);
  }

  void TearDown() override {
    delete window;
    PagedDocumentTest::TearDown();
  }

  // The window as the program makes it (deleted once closed), shown at 100 % with a
  // document of `steps` resolution lines open.
  FormMain& Shown(int steps) {
    window = new FormMain;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->State().TempPath = root + "/tmp";
    window->Form_Load();
    window->FitWidthPending = false;
    window->show();
    window->State().DocPath = WriteDocument("steps.rex", StepsDocument(steps));
    window->OpenFile();
    EXPECT_TRUE(window->State().DocumentLoaded);
    window->mnu_zoom100_Click();
    return *window;
  }

  // The print dialog answered with the pages of `list`, in one turn of its own event loop;
  // the dialogs shown are counted, with the view under each as it was shown.
  void PrintPages(const std::string& list) {
    printDialog_.replace([this, list](QDialog& dialog) {
      auto& d = dynamic_cast<frmImprimir&>(dialog);
      viewsUnderDialogs.push_back({window->State().ViewMode, window->State().PageCount});
      OneModalTurn(d, [&d, list] {
        d.Text2->setText(QString::fromStdString(list));
        d.cmdImprimir_Click();
      });
    });
  }

  // The print dialog cancelled after one turn of its own event loop.
  void CancelPrinting() {
    printDialog_.replace([this](QDialog& dialog) {
      auto& d = dynamic_cast<frmImprimir&>(dialog);
      viewsUnderDialogs.push_back({window->State().ViewMode, window->State().PageCount});
      OneModalTurn(d, [&d] { d.CmdCancelar_Click(); });
    });
  }

  // Every file dialog answers `path` (nothing: cancelled), after one turn of its own loop.
  void FileDialogsAnswer(std::optional<std::string> path) {
    fileDialog_.replace([this, path](const FileDialogRequest&) -> std::optional<QString> {
      ++fileDialogs;
      OneModalTurn();
      if (!path) return std::nullopt;
      return QString::fromStdString(*path);
    });
  }

  // The PDF file's dialog answers `pdf`; the document's Save As notes the document it offers
  // to save (the one shown) and is cancelled.
  void SaveAsCancelledPdfAnswered(const std::string& pdf) {
    fileDialog_.replace([this, pdf](const FileDialogRequest& request) -> std::optional<QString> {
      ++fileDialogs;
      OneModalTurn();
      if (request.extension == ".pdf") return QString::fromStdString(pdf);
      offeredToSave.push_back(window->State().DocPath);
      return std::nullopt;
    });
  }

  // Prints the pages of `list` into `pdf`. What the user asks while the sheets are drawn is
  // held back (keys, clicks and the window system's close alike) and reaches the window at the
  // first turn of events after the last sheet: `heldBack` runs then, in the order given.
  void PrintWhile(const std::string& list, const std::string& pdf, std::function<void()> heldBack) {
    PrintPages(list);
    FileDialogsAnswer(pdf);
    PrintHoldingBack(std::move(heldBack));
  }

  // The same with the dialogs as the test has set them.
  void PrintHoldingBack(std::function<void()> heldBack) {
    bool drawn = false, ran = false;
    std::function<void()> afterTheSheets = [&] {
      drawn = drawn || window->State().Busy == Work::Drawing;
      if (!drawn || window->State().Busy == Work::Drawing) return QTimer::singleShot(0, afterTheSheets);
      ran = true;
      heldBack();
    };
    QTimer::singleShot(0, afterTheSheets);
    window->mnu_File_Print_Click();
    EXPECT_TRUE(WaitUntil([&] { return ran; }));
  }

  // Posts `step` as the next thing the window gets, after what was posted before.
  static void Then(std::function<void()> step) { QTimer::singleShot(0, std::move(step)); }

  // Gives the window, after everything given before, a message from outside any command (as
  // the desktop's late answer comes), which waits behind whatever waits; in the order given
  // and in the order of the command list alike it comes last. `seen` runs when it comes.
  void Last(std::function<void()> seen) {
    window->LateMessages()(std::move(seen));
  }

  struct ViewShown {
    long mode;
    long pages;
  };
  std::vector<ViewShown> viewsUnderDialogs;
  int fileDialogs = 0;
  std::vector<std::string> offeredToSave;
  QPointer<FormMain> window;

 private:
  stagora::test::ScopedHook<PrintDialogScript> printDialog_{SetPrintDialogScript, {}};
  stagora::test::ScopedHook<FileDialogHandler> fileDialog_{SetFileDialogHandler, {}};
};

// Ctrl+P, Ctrl+S, Ctrl+O or a view, then the close box (or Alt+F4), all during a print: the
// window closes when the print ends, the PDF whole, and nothing of the rest comes between, not
// even when it is asked again after the print.
TEST_F(PrintWhileAskedTest, ACloseAskedWhileSheetsPrintClosesTheWindowWhenThePrintEndsWhateverWasAskedBefore) {
  const struct {
    const char* what;
    std::function<void(FormMain&)> first;
  } cases[] = {
      {"Ctrl+P", [](FormMain& f) { f.mnu_File_Print->trigger(); }},
      {"Ctrl+S", [](FormMain& f) { f.mnu_File_SaveAs->trigger(); }},
      {"Ctrl+O", [](FormMain& f) { f.mnu_File_Open_Click(); }},
      {"a view", [](FormMain& f) { f.mnu_Ver_NOSOL->trigger(); }},
      {"Page Down",
       [](FormMain& f) {
         int key = 34;
         f.Form_KeyDown(key, 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FormMain& f = Shown(150);
    Beeps beeps;
    viewsUnderDialogs.clear();
    fileDialogs = 0;
    const std::string pdf = root + "/closed.pdf";
    PrintWhile("1-3", pdf, [&] {
      c.first(f);
      if (window) window->close();
    });
    // Asked again once the print is over, before the window has closed: refused too.
    ASSERT_TRUE(window);
    c.first(f);
    EXPECT_TRUE(WaitUntil([&] { return window.isNull(); }));
    EXPECT_EQ(viewsUnderDialogs.size(), 1u);
    EXPECT_EQ(fileDialogs, 1);
    EXPECT_EQ(PdfPages(pdf), 3);
    EXPECT_EQ(beeps.count, 0);
  }
}

// The desktop's answer, seconds after F1, that nothing shows the manual arrives inside a sheet
// or while the print dialog is open; F1, Web page or About is pressed during the print (Alt+F4
// after it, or not). What arrives and what is asked waits for the print, a close goes first:
// the window closes when the print ends, with no box, no About and nothing handed to the
// desktop; without a close each comes once the print is over, never inside it.
TEST_F(PrintWhileAskedTest, WhatArrivesOrHelpAskedDuringAPrintWaitsForItAndACloseGoesFirst) {
  enum class Arrives { kNothing, kInASheet, kInThePrintDialog };
  const struct {
    const char* what;
    Arrives noProgram;      // F1 was pressed before the print; the desktop's answer comes then
    const char* help;       // the Help entry asked during the print, if any
    bool close;             // Alt+F4 after it
    int boxes, abouts;      // shown after the print
    std::size_t opened;     // what the desktop was handed, the manual of F1 before the print included
  } cases[] = {
      {"no program, in a sheet", Arrives::kInASheet, nullptr, false, 1, 0, 1},
      {"no program, in the print dialog", Arrives::kInThePrintDialog, nullptr, false, 1, 0, 1},
      {"no program, in a sheet, then Alt+F4", Arrives::kInASheet, nullptr, true, 0, 0, 1},
      {"no program, in the print dialog, then Alt+F4", Arrives::kInThePrintDialog, nullptr, true, 0, 0, 1},
      {"About", Arrives::kNothing, "mnu_Ayuda_ACE", false, 0, 1, 0},
      {"F1", Arrives::kNothing, "mnu_Ayuda_MAN", false, 0, 0, 1},
      {"About, then Alt+F4", Arrives::kNothing, "mnu_Ayuda_ACE", true, 0, 0, 0},
      {"F1, then Alt+F4", Arrives::kNothing, "mnu_Ayuda_MAN", true, 0, 0, 0},
      {"Web page, then Alt+F4", Arrives::kNothing, "mnu_Ayuda_WEB", true, 0, 0, 0},
  };
  // A manual beside the program, which keeps its language files.
  const std::string program = root + "/program";
  std::filesystem::create_directories(program);
  std::filesystem::create_directory_symlink(plat::ProgramFolder() + "/lang", program + "/lang");
  ASSERT_TRUE(plat::WriteTextFile(program + "/Manual_OVDR_ENG.pdf", "%PDF-1.4\r\n"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FormMain& f = Shown(150);
    f.State().SplashShown = true;  // About is the About box, not the start-up splash
    plat::SetProgramFolder(program);
    const std::string pdf = root + "/help.pdf";
    std::filesystem::remove(pdf);
    Desktop desktop;
    // Each box and About box notes whether the PDF was whole when it came: it is written only
    // once the print has ended.
    std::vector<bool> boxes, abouts;
    const stagora::test::ScopedHook<plat::MsgBoxHandler> box(plat::SetMsgBoxHandler, [&](const plat::MsgRequest&) {
      boxes.push_back(PdfPages(pdf) == 3);
      OneModalTurn();
      return plat::kOk;
    });
    QTimer aboutCloser;
    QObject::connect(&aboutCloser, &QTimer::timeout, [&] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* about = dynamic_cast<FormSplash*>(top);
        if (!about || !about->isVisible()) continue;
        abouts.push_back(PdfPages(pdf) == 3);
        QTest::keyClick(about, Qt::Key_Space);
      }
    });
    aboutCloser.start(5);

    if (c.noProgram != Arrives::kNothing) MenuItem(f, "mnu_Ayuda_MAN")->trigger();
    if (c.noProgram == Arrives::kInThePrintDialog) Then([&] { desktop.noProgram(); });
    std::function<void()> inASheet = [&] {
      if (!window) return;
      if (window->State().Busy != Work::Drawing) return QTimer::singleShot(0, inASheet);
      desktop.noProgram();
    };
    if (c.noProgram == Arrives::kInASheet) QTimer::singleShot(0, inASheet);
    PrintWhile("1-3", pdf, [&] {
      if (c.help) MenuItem(f, c.help)->trigger();
      if (c.close && window) window->close();
    });
    if (c.close) {
      EXPECT_TRUE(WaitUntil([&] { return window.isNull(); }));
    } else {
      EXPECT_TRUE(WaitUntil([&] {
        return static_cast<int>(boxes.size()) == c.boxes && static_cast<int>(abouts.size()) == c.abouts &&
               desktop.opened.size() == c.opened && window->State().Busy == Work::Idle;
      }));
    }
    EXPECT_EQ(PdfPages(pdf), 3);
    EXPECT_EQ(boxes, std::vector<bool>(c.close ? 0 : c.boxes, true));
    EXPECT_EQ(abouts, std::vector<bool>(c.close ? 0 : c.abouts, true));
    EXPECT_EQ(desktop.opened.size(), c.opened);
    delete window;
  }
}

// The desktop's answer, seconds after F1, that nothing shows the manual arrives while Save As or
// the print dialog is open; the user leaves the dialog (Escape, or a print to a PDF file) and
// closes the window at once, the close queued before the answer could show: the window closes
// as with nothing waiting, the PDF whole, and the answer goes with it. So too where the answer
// arrives on the idle window just as the close is queued.
TEST_F(PrintWhileAskedTest, ACloseQueuedBeforeTheWaitingAnswerIsLetGoClosesTheWindowWithoutIt) {
  const std::string program = root + "/program";
  std::filesystem::create_directories(program);
  std::filesystem::create_directory_symlink(plat::ProgramFolder() + "/lang", program + "/lang");
  ASSERT_TRUE(plat::WriteTextFile(program + "/Manual_OVDR_ENG.pdf", "%PDF-1.4\r\n"));
  const std::string pdf = root + "/closed.pdf";
  const struct {
    const char* what;
    std::function<void(FormMain&)> leaveTheDialog;  // none: the answer comes on the idle window
    int pages;                                      // of the PDF printed (-1: none)
  } cases[] = {
      {"No dialog", nullptr, -1},
      {"Save As, Escape",
       [&](FormMain& f) {
         FileDialogsAnswer(std::nullopt);
         f.mnu_File_SaveAs->trigger();
       },
       -1},
      {"Print to a PDF file",
       [&](FormMain& f) {
         PrintPages("1-3");
         FileDialogsAnswer(pdf);
         f.mnu_File_Print->trigger();
       },
       3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(pdf);
    FormMain& f = Shown(150);
    plat::SetProgramFolder(program);
    Desktop desktop;
    int boxes = 0;
    const stagora::test::ScopedHook<plat::MsgBoxHandler> box(plat::SetMsgBoxHandler, [&](const plat::MsgRequest&) {
      ++boxes;
      OneModalTurn();
      return plat::kOk;
    });
    MenuItem(f, "mnu_Ayuda_MAN")->trigger();
    ASSERT_EQ(desktop.opened.size(), 1u);
    if (c.leaveTheDialog) {
      Then([&] { desktop.noProgram(); });  // comes in the dialog's own event loop
      c.leaveTheDialog(f);
    }
    ASSERT_TRUE(window);
    stagora::test::QueueWindowSystemClose(f);
    if (!c.leaveTheDialog) {
      ASSERT_EQ(f.State().Busy, Work::Idle);
      desktop.noProgram();  // as the close is queued
    }
    EXPECT_TRUE(WaitUntil([&] { return window.isNull(); }));
    EXPECT_EQ(boxes, 0);
    EXPECT_EQ(PdfPages(pdf), c.pages);
    delete window;
  }
}

// A key as the window system hands it on: posted, to whatever has the focus.
void PostKey(FormMain& f, Qt::Key key) {
  QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : &f;
  QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
  QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}

void PressKey(FormMain& f, int code) {
  f.Form_KeyDown(code, 0);
  EXPECT_EQ(code, 0) << "the key is the window's";
}

// Commands of different kinds given during a print wait for it and come in the order given,
// not in the order of the command list: Save As before a dropped document offers the document
// shown when it was asked, after it the dropped one; Page Down before a dropped document turns
// the page of the one shown, after it the page of the dropped one.
TEST_F(PrintWhileAskedTest, WaitingCommandsOfDifferentKindsRunInTheOrderGiven) {
  const std::string shown = root + "/steps.rex";
  const std::string dropped = WriteDocument("dropped.rex", StepsDocument(150));
  const std::function<void(FormMain&)> saveAs = [](FormMain& f) { f.mnu_File_SaveAs->trigger(); };
  const std::function<void(FormMain&)> drop = [dropped](FormMain& f) { f.Picture1_OLEDragDrop({dropped}); };
  const std::function<void(FormMain&)> pageDown = [](FormMain& f) { PressKey(f, 34); };
  const struct {
    const char* what;
    std::vector<std::function<void(FormMain&)>> given;
    std::vector<std::string> offered;  // the documents Save As offered
    int page;                          // of the dropped document, at the end
  } cases[] = {
      {"Save As, then a dropped document", {saveAs, drop}, {shown}, 1},
      {"a dropped document, then Save As", {drop, saveAs}, {dropped}, 1},
      {"Page Down, then a dropped document", {pageDown, drop}, {}, 1},
      {"a dropped document, then Page Down", {drop, pageDown}, {}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FormMain& f = Shown(150);
    offeredToSave.clear();
    PrintPages("1");
    SaveAsCancelledPdfAnswered(root + "/order.pdf");
    std::optional<std::pair<std::string, int>> atTheEnd;
    PrintHoldingBack([&] {
      for (const auto& give : c.given) give(f);
      Last([&] { atTheEnd = {f.State().DocPath, f.State().CurrentPage}; });
    });
    ASSERT_TRUE(WaitUntil([&] { return atTheEnd.has_value(); }));
    EXPECT_EQ(offeredToSave, c.offered);
    EXPECT_EQ(atTheEnd->first, dropped);
    EXPECT_EQ(atTheEnd->second, c.page);
    EXPECT_EQ(PdfPages(root + "/order.pdf"), 1);
    delete window;
  }
}

// Page turns given while commands wait (during a print, and in the moment after it while what
// waited is still to be let go, or while the desktop's late answer waits on the idle window)
// wait with them, in the order given, each press turning a page: three Page Downs from page 1
// end on page 4. None is refused, so none beeps.
TEST_F(PrintWhileAskedTest, PageTurnsGivenWhileCommandsWaitTurnAPageForEveryPressInTheirTurn) {
  std::vector<int> pagesUnderTheAnswer;
  const struct {
    const char* what;
    bool print;
    std::function<void(FormMain&)> during;  // the print (or on the idle window, first)
    std::function<void(FormMain&)> after;   // at once after it, while what waits is not let go
    std::function<int(const FormMain&)> page;
    double zoom;
  } cases[] = {
      {"150 % during the print, three Page Downs as it ends", true,
       [](FormMain& f) { f.mnu_zoom150->trigger(); },
       [](FormMain& f) {
         for (int press = 0; press < 3; ++press) PostKey(f, Qt::Key_PageDown);
       },
       [](const FormMain&) { return 4; }, 1.5},
      {"three Page Downs, then 150 %, during the print", true,
       [](FormMain& f) {
         for (int press = 0; press < 3; ++press) PressKey(f, 34);
         f.mnu_zoom150->trigger();
       },
       nullptr, [](const FormMain&) { return 4; }, 1.5},
      {"150 % during the print, the next-page button three times as it ends", true,
       [](FormMain& f) { f.mnu_zoom150->trigger(); },
       [](FormMain& f) {
         for (int click = 0; click < 3; ++click) QTest::mouseClick(f.ImgRPage, Qt::LeftButton, {}, QPoint(9, 9));
       },
       [](const FormMain&) { return 4; }, 1.5},
      {"End, then Page Up, during the print", true,
       [](FormMain& f) {
         PressKey(f, 35);
         PressKey(f, 33);
       },
       nullptr, [](const FormMain& f) { return static_cast<int>(f.State().PageCount - 1); }, 1.0},
      {"three Page Downs before the desktop's late answer shows", false,
       [&](FormMain& f) { Last([&] { pagesUnderTheAnswer.push_back(f.State().CurrentPage); }); },
       [](FormMain& f) {
         for (int press = 0; press < 3; ++press) PostKey(f, Qt::Key_PageDown);
       },
       [](const FormMain&) { return 4; }, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FormMain& f = Shown(300);
    ASSERT_GE(f.State().PageCount, 5);
    Beeps beeps;
    pagesUnderTheAnswer.clear();
    if (c.print) {
      PrintWhile("1", root + "/turns.pdf", [&] { c.during(f); });
    } else {
      c.during(f);
    }
    if (c.after) c.after(f);
    if (c.print) {
      bool done = false;
      Then([&] { Last([&] { done = true; }); });
      ASSERT_TRUE(WaitUntil([&] { return done; }));
    } else {
      // A second late answer would take the waiting one's place: the page is looked for.
      ASSERT_TRUE(WaitUntil([&] { return !pagesUnderTheAnswer.empty() && f.State().CurrentPage == c.page(f); }));
    }
    EXPECT_EQ(f.State().CurrentPage, c.page(f));
    EXPECT_DOUBLE_EQ(f.State().Zoom, c.zoom);
    EXPECT_EQ(f.LbPage->text().toStdString(),
              QString("Pag. %1/%2").arg(c.page(f)).arg(f.State().PageCount).toStdString());
    EXPECT_EQ(beeps.count, 0);
    if (!c.print) {
      EXPECT_EQ(pagesUnderTheAnswer, std::vector<int>{1});
    }
    delete window;
  }
}

// Print pressed three times during a print is refused, as the table says for a print: no
// dialog comes after it.
TEST_F(PrintWhileAskedTest, PrintPressedThreeTimesWhileSheetsPrintIsRefused) {
  FormMain& f = Shown(150);
  CancelPrinting();
  PrintWhile("1-3", root + "/first.pdf", [&] {
    for (int press = 0; press < 3; ++press) f.mnu_File_Print->trigger();
  });
  EXPECT_EQ(PdfPages(root + "/first.pdf"), 3);
  EXPECT_EQ(viewsUnderDialogs.size(), 1u);
  EXPECT_EQ(f.State().Busy, Work::Idle);
}

// Ctrl+P, then a click on a view, during a print: the view changes once the print is over. The
// print dialog offers the pages of the view it prints: a view chosen while it is open waits for
// its answer.
TEST_F(PrintWhileAskedTest, AViewChosenWhilePrintingOrInThePrintDialogWaitsForIt) {
  FormMain& f = Shown(150);
  ASSERT_GE(f.State().PageCount, 3);
  PrintWhile("1", root + "/first.pdf", [&] {
    f.mnu_File_Print->trigger();
    f.mnu_Ver_NOSOL->trigger();
  });
  ASSERT_TRUE(WaitUntil([&] { return f.State().ViewMode == kViewStatement && !f.Paginating(); }));
  EXPECT_EQ(viewsUnderDialogs.size(), 1u);
  const std::string pdf = root + "/second.pdf";
  PrintPages("1");
  FileDialogsAnswer(pdf);
  Then([&] { f.mnu_Ver_RES2->trigger(); });  // arrives while the dialog is open
  f.mnu_File_Print->trigger();
  ASSERT_EQ(viewsUnderDialogs.size(), 2u);
  EXPECT_EQ(viewsUnderDialogs[1].mode, kViewStatement);
  EXPECT_EQ(viewsUnderDialogs[1].pages, 1);
  ASSERT_EQ(PdfPages(pdf), 1);
  EXPECT_NE(PdfText(pdf).find("Statement line"), std::string::npos);
  EXPECT_EQ(PdfText(pdf).find("Step 1 "), std::string::npos);
  EXPECT_TRUE(WaitUntil([&] { return f.State().ViewMode == kViewResolution2 && !f.Paginating(); }));
}

// A close asked during a print whose PDF cannot be written: the message comes, and the window
// closes once it is read, not inside it.
TEST_F(PrintWhileAskedTest, ACloseAskedWhileSheetsPrintWaitsForTheMessageThatEndsThePrint) {
  FormMain& f = Shown(150);
  ASSERT_TRUE(plat::CreateDirectory(root + "/folder.pdf"));
  bool openUnderTheBox = false;
  const stagora::test::ScopedHook<plat::MsgBoxHandler> box(plat::SetMsgBoxHandler, [&](const plat::MsgRequest&) {
    OneModalTurn();
    openUnderTheBox = window && window->isVisible();
    return plat::kOk;
  });
  PrintWhile("1-3", root + "/folder.pdf", [&f] { f.close(); });
  EXPECT_TRUE(openUnderTheBox);
  EXPECT_TRUE(WaitUntil([&] { return window.isNull(); }));
}

}  // namespace
}  // namespace stagora::viewer::test
