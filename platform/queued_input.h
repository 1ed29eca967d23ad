// What the user did while a command ran (a key, a click, the close box, Alt+F4) waits in the
// window system's queue and reaches the program once the event loop runs again. What the
// command held back for later (a message that arrived meanwhile, a command that had to wait)
// comes after that input, not before it: a close queued first closes the window, and what
// waited goes with it, as it would had the close come a moment sooner.
//
// Qt's event loop answers the program's own posted events and due timers of a turn before the
// window system's events of that turn, so a run from the next turn would jump the queue.
#pragma once

#include <functional>

class QObject;

namespace plat {

// How long after a dialog closes a hand's next key may still be on its way.
inline constexpr int kNextKeyMs = 300;

// Runs `run` from the event loop one turn later than the next: the next turn answers what the
// window system had delivered by then, the one after runs `run`, a moment later, so that a key
// pressed right after the one that closed a dialog comes first too. Nothing runs when
// `context` has gone by then. No event loop runs inside the caller.
void AfterQueuedInput(QObject* context, std::function<void()> run);

}  // namespace plat
