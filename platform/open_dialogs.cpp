#include "platform/open_dialogs.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>
#include <deque>
#include <utility>

#include "platform/queued_input.h"

namespace plat {
namespace {

struct Waiting {
  QPointer<QObject> owner;
  int kind;
  std::function<void()> message;
};

struct Dialogs {
  int open = 0;
  std::deque<Waiting> waiting;
  bool runScheduled = false;
};

Dialogs& State() {
  static Dialogs dialogs;
  return dialogs;
}

void RunWaitingMessage();

// From the event loop: the command that closed the last dialog may open another one next. And
// after what the user did meanwhile: a close the window system delivered first closes the
// window before its message shows.
void ScheduleRun() {
  Dialogs& d = State();
  if (d.runScheduled || d.open > 0 || d.waiting.empty() || !QCoreApplication::instance()) return;
  d.runScheduled = true;
  AfterQueuedInput(QCoreApplication::instance(), RunWaitingMessage);
}

void RunWaitingMessage() {
  Dialogs& d = State();
  d.runScheduled = false;
  // A dialog opened again before the timer came: its closing schedules the run anew.
  if (d.open > 0) return;
  while (!d.waiting.empty()) {
    Waiting next = std::move(d.waiting.front());
    d.waiting.pop_front();
    if (!next.owner) continue;
    next.message();
    break;
  }
  ScheduleRun();
}

}  // namespace

DialogOpen::DialogOpen() { ++State().open; }

DialogOpen::~DialogOpen() {
  --State().open;
  ScheduleRun();
}

void WhenNoDialogIsOpen(QObject* owner, int kind, std::function<void()> message) {
  Dialogs& d = State();
  // Never at once, even with no dialog open: a timer's notice may come due in the moment
  // between the user's last dialog closing and the close the user gave next, which the
  // window system has queued by then, or is still bringing. Opened first, the message would
  // take that close for itself, or block the window it was meant for.
  const auto same = std::find_if(d.waiting.begin(), d.waiting.end(),
                                 [&](const Waiting& w) { return w.owner == owner && w.kind == kind; });
  if (same != d.waiting.end()) {
    same->message = std::move(message);
  } else {
    d.waiting.push_back({owner, kind, std::move(message)});
  }
  ScheduleRun();
}

}  // namespace plat
