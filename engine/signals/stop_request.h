#pragma once
// SIGTERM and SIGINT (Ctrl-C) as a request to stop that the game's own loops answer: each
// front-end finishes its step, closes the session (which flushes the store) and exits. The game
// installs the handlers itself, before anything else (SDL) could install handlers of its own that
// no loop would poll.

namespace se {

// Installs the handlers; call once at start. A second signal of the same kind, while the game is
// already closing, ends it at once the default way.
void installStopHandlers();

// The signal that asked the game to stop (SIGTERM or SIGINT), or 0.
int stopRequested();

// A descriptor that becomes readable once a stop is requested, for a loop that waits in poll();
// -1 before the handlers are installed.
int stopFd();

// Test seam: forgets a request, so that one test program can stop a loop more than once.
void clearStopRequest();

// The exit status for a game that stopped on `signal`, as a shell reports a process it ended.
inline int stopExitStatus(int signal) {
    return 128 + signal;
}

}  // namespace se
