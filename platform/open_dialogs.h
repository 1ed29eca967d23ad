// The program's own modal dialogs and message boxes, counted while they are open. A dialog's
// event loop runs the program's timers and network answers inside the command that opened
// it, so a message that arrives that way (a notice from a timer, the answer of a check, the
// desktop saying late that nothing could show a file) would open over the dialog, in the
// middle of that command. Such a message waits instead until no dialog is open, and shows from
// the program's own event loop, after the input the window system had queued by then.
#pragma once

#include <functional>

class QObject;

namespace plat {

// One dialog open, for as long as it lives: made around every dialog's own event loop (or the
// test script that stands in for it).
class DialogOpen {
 public:
  DialogOpen();
  ~DialogOpen();
  DialogOpen(const DialogOpen&) = delete;
  DialogOpen& operator=(const DialogOpen&) = delete;
};

// Runs `message` from the event loop once no dialog is open (at once when none is), never
// inside the call nor inside the command that opened a dialog, and after what the window
// system queued meanwhile (AfterQueuedInput: the next turn, then kNextKeyMs later), so that a
// close the user gave as the message came, or as the last dialog went, is answered first.
// It waits in place of any message of the same `kind` from `owner` that waits already (a
// later answer says more than an earlier one); the messages run one at a time, in the order
// they came, each once the one before has left no dialog open. A message whose owner has gone
// by then is dropped.
void WhenNoDialogIsOpen(QObject* owner, int kind, std::function<void()> message);

}  // namespace plat
