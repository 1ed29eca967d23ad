#include "viewer/app/window_work.h"

#include <optional>

namespace stagora::viewer {
namespace {

using enum Answer;

// What a command does while the window does each work; idle, every command runs.
struct Row {
  Answer opening, paging, drawing, saving, printing, asking;
};

// The compiler refuses a switch below that leaves out a command or a work, naming it, and a
// row that leaves a column out, naming the column: a kind added to window_work.h does not
// build until the table has its row or its column, and a column added to Row does not build
// until every row says what it answers there.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
#pragma GCC diagnostic error "-Wmissing-field-initializers"

// The table: a row per command. Nothing for a number that names no command.
constexpr std::optional<Row> RowOf(Command command) {
  switch (command) {
    //           opening  paging   drawing  saving   printing asking
    // Reading and paging stop for a close; a print or a save ends first (nothing half written
    // is left), and the window closes after it, as it does after a dialog of its own.
    case Command::Close:
      return Row{Stop,     Stop,     Wait,     Wait,     Wait,     Wait};
    // New blocks replace the ones being paged; the first document's reading, a drawing, a save,
    // a print run or a dialog is not cut short. The print dialog offers the view's pages: the
    // view stays until it has been answered.
    case Command::Open:
    case Command::View:
      return Row{Wait,     Replace,  Wait,     Wait,     Wait,     Wait};
    // A zoom draws the page shown again: not inside another drawing, nor over a printed one.
    case Command::Zoom:
      return Row{Run,      Run,      Wait,     Wait,     Wait,     Wait};
    // A page turn meets the pages found so far; none while a page or sheet is drawn. Asked
    // during a save, a print run or a dialog, each press turns a page once it is over, in the
    // order given among what else waits.
    case Command::TurnPage:
      return Row{Run,      Run,      Refuse,   Wait,     Wait,     Wait};
    // The last page is not known until every page is found.
    case Command::LastPage:
      return Row{Run,      Wait,     Refuse,   Wait,     Wait,     Wait};
    // Drawing one page inside another would wipe the half-drawn one; a print run draws the page
    // it prints itself.
    case Command::DrawPage:
      return Row{Run,      Run,      Wait,     Wait,     Run,      Run};
    // The document's sections do not change while its pages are found. A dialog of the
    // window's own is answered before another one is asked for.
    case Command::Save:
      return Row{Wait,     Run,      Wait,     Refuse,   Wait,     Refuse};
    // The dialog offers the view's pages: it opens once they are all found, and once however
    // often it was asked. A print run asks for no second one.
    case Command::Print:
      return Row{Wait,     Wait,     Refuse,   Wait,     Refuse,   Refuse};
    // The manual, the web page and About open a window of their own or hand the desktop what
    // it shows: not over a reading, a sheet, a save or a print, which they wait for (and a close
    // asked meanwhile goes first), and not from under another dialog of the window's own.
    case Command::Manual:
    case Command::WebPage:
    case Command::About:
      return Row{Wait,     Run,      Wait,     Wait,     Wait,     Refuse};
    // A message that was not asked for by the command running: it opens once the window is
    // idle, never inside a print or over a dialog; a close waiting goes first, and the message
    // goes with the window.
    case Command::Message:
      return Row{Wait,     Wait,     Wait,     Wait,     Wait,     Wait};
  }
  return std::nullopt;
}

Answer Column(const Row& row, Work work) {
  switch (work) {
    case Work::Idle: return Run;
    case Work::Opening: return row.opening;
    case Work::Paging: return row.paging;
    case Work::Drawing: return row.drawing;
    case Work::Saving: return row.saving;
    case Work::Printing: return row.printing;
    case Work::Asking: return row.asking;
  }
  return Refuse;
}

#pragma GCC diagnostic pop

}  // namespace

Answer WhileWorking(Work work, Command command) {
  const std::optional<Row> row = RowOf(command);
  return row ? Column(*row, work) : Refuse;
}

bool ShowsHourglass(Work work) {
  return work == Work::Opening || work == Work::Saving || work == Work::Printing;
}

}  // namespace stagora::viewer
