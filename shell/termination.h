#pragma once
// A program asked to end by the system ends as if its window were closed:
// SIGTERM (the session or the system shutting down, `kill`), SIGHUP (its
// terminal gone) and SIGINT (Ctrl+C where it was started) quit the event
// loop, so the windows go the usual way and a game's file gets everything
// still queued, is left at rest and let go. Without this such a signal
// ended the program where it stood.

namespace vq {

// Once, after the application is made.
void quitOnTerminationSignals();

} // namespace vq
