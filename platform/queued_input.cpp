#include "platform/queued_input.h"

#include <QObject>
#include <QTimer>
#include <utility>

namespace plat {

void AfterQueuedInput(QObject* context, std::function<void()> run) {
  // Timers, not posted calls (a zero-time QTimer::singleShot posts one): a turn of the loop
  // answers its posted events, then its due timers, then the window system's events. The first
  // timer's turn ends with the events the window system had queued; the second comes in a
  // later turn, after them.
  // The second waits a moment more: a key pressed right after the one that closed a dialog
  // (Escape, then Alt+F4) may still be on its way through the window system and the desktop's
  // window manager.
  auto* timer = new QTimer(context);
  timer->setSingleShot(true);
  timer->setInterval(0);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, turn = 0, run = std::move(run)]() mutable {
    if (++turn < 2) {
      timer->start(kNextKeyMs);
      return;
    }
    const std::function<void()> now = std::move(run);
    timer->deleteLater();
    now();
  });
  timer->start();
}

}  // namespace plat
