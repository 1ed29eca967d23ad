// What the user asks of the viewer while it prints: the keys and clicks a print run holds back
// arrive after it, in the order given, and a close asked meanwhile closes the window when the
// print ends, whatever else was asked; nothing of it runs inside a dialog of the window's own.
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/file_dialogs_ui.h"
#include "common/print_dialog_ui.h"
#include "platform/printer.h"
#include "platform/textfile.h"
#include "tests/support/scoped_hook.h"
#include "tests/support/wait_until.h"
#include "tests/viewer/paged_document_fixture.h"
#include "viewer/app/frm_imprimir.h"
#include "viewer/app/viewer_printer.h"

namespace stagora::viewer::test {
namespace {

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

// The page number at the foot of sheet `sheet`.
std::string SheetNumber(const std::string& pdf, int sheet) {
  QProcess text;
  const QString s = QString::number(sheet);
  text.start("pdftotext", {"-f", s, "-l", s, QString::fromStdString(pdf), "-"});
  text.waitForFinished();
  QString last;
  for (const QString& line : QString::fromUtf8(text.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
    if (!line.trimmed().isEmpty() && line.trimmed() != "\f") last = line.trimmed();
  }
  return last.toStdString();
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

  // Prints the pages of `list` into `pdf`, running `meanwhile` while the first sheet is drawn
  // (the window answers repaints, timers and the window system's close then).
  void PrintWhile(const std::string& list, const std::string& pdf, std::function<void()> meanwhile) {
    PrintPages(list);
    FileDialogsAnswer(pdf);
    bool ran = false;
    std::function<void()> whileASheetIsDrawn = [&] {
      if (window->State().Busy != Work::Drawing) return QTimer::singleShot(0, whileASheetIsDrawn);
      ran = true;
      meanwhile();
    };
    QTimer::singleShot(0, whileASheetIsDrawn);
    window->mnu_File_Print_Click();
    EXPECT_TRUE(ran);
  }

  struct ViewShown {
    long mode;
    long pages;
  };
  std::vector<ViewShown> viewsUnderDialogs;
  int fileDialogs = 0;
  QPointer<FormMain> window;

 private:
  stagora::test::ScopedHook<PrintDialogScript> printDialog_{SetPrintDialogScript, {}};
  stagora::test::ScopedHook<FileDialogHandler> fileDialog_{SetFileDialogHandler, {}};
};

// The close box (or Alt+F4) during a print: the window closes when the sheets are sent, the
// PDF whole. Keys and clicks held back by the print arrive first after it and are refused: no
// dialog comes between the print and the closing.
TEST_F(PrintWhileAskedTest, ACloseAskedWhileSheetsPrintClosesTheWindowWhenThePrintEndsWhateverWasAskedMeanwhile) {
  const struct {
    const char* what;
    std::function<void(FormMain&)> heldBack;
  } cases[] = {
      {"Ctrl+P", [](FormMain& f) { f.mnu_File_Print->trigger(); }},
      {"Ctrl+S", [](FormMain& f) { f.mnu_File_SaveAs->trigger(); }},
      {"Ctrl+O", [](FormMain& f) { f.mnu_File_Open_Click(); }},
      {"a view", [](FormMain& f) { f.mnu_Ver_NOSOL->trigger(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FormMain& f = Shown(150);
    viewsUnderDialogs.clear();
    fileDialogs = 0;
    const std::string pdf = root + "/closed.pdf";
    PrintWhile("1-3", pdf, [&f] { f.close(); });
    ASSERT_TRUE(window);
    EXPECT_TRUE(f.isVisible());
    c.heldBack(f);
    EXPECT_TRUE(WaitUntil([&] { return window.isNull(); }));
    EXPECT_EQ(viewsUnderDialogs.size(), 1u);
    EXPECT_EQ(fileDialogs, 1);
    EXPECT_EQ(PdfPages(pdf), 3);
  }
}

// Print pressed three times during a print: one dialog after it, which takes the other
// presses as its own event loop runs.
TEST_F(PrintWhileAskedTest, PrintPressedThreeTimesWhileSheetsPrintOpensOneDialogAfterThePrint) {
  FormMain& f = Shown(150);
  PrintWhile("1-3", root + "/first.pdf", [] {});
  CancelPrinting();
  for (int press = 0; press < 3; ++press) QTimer::singleShot(0, &f, [&f] { f.mnu_File_Print->trigger(); });
  bool settled = false;
  QTimer::singleShot(0, &f, [&] { settled = true; });
  ASSERT_TRUE(WaitUntil([&] { return settled; }));
  EXPECT_EQ(viewsUnderDialogs.size(), 2u);
  EXPECT_EQ(f.State().Busy, Work::Idle);
}

// Ctrl+P, then a click on a view, both during a print: the dialog offers the pages of the view
// shown, and prints them; the view changes after.
TEST_F(PrintWhileAskedTest, AViewChosenAfterPrintWaitsForThePrintDialogAndThePagesItOffers) {
  FormMain& f = Shown(150);
  const long pages = f.State().PageCount;
  ASSERT_GE(pages, 3);
  PrintWhile("1", root + "/first.pdf", [] {});
  // Held back by the print in that order: Print, then the view.
  QTimer::singleShot(0, &f, [&f] { f.mnu_Ver_NOSOL->trigger(); });
  const std::string pdf = root + "/second.pdf";
  PrintPages("2-3");
  FileDialogsAnswer(pdf);
  f.mnu_File_Print->trigger();
  ASSERT_EQ(viewsUnderDialogs.size(), 2u);
  EXPECT_EQ(viewsUnderDialogs[1].mode, kViewResolution2);
  EXPECT_EQ(viewsUnderDialogs[1].pages, pages);
  ASSERT_EQ(PdfPages(pdf), 2);
  EXPECT_EQ(SheetNumber(pdf, 1), "2");
  EXPECT_EQ(SheetNumber(pdf, 2), "3");
  EXPECT_TRUE(WaitUntil([&] { return f.State().ViewMode == kViewStatement && !f.Paginating(); }));
  EXPECT_EQ(f.State().PageCount, 1);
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
