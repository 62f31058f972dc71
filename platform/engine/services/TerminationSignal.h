#pragma once

// SIGTERM, SIGINT and SIGHUP ask the game to end: the frame loop sees the request at its next
// frame and stops the way closing the window does, writing what is unsaved. The handler only sets
// a flag, the one thing a signal handler may safely do, so the state is process-wide.
class TerminationSignal final {
public:
    TerminationSignal() = delete;

    // Installs the handlers; call once, before other libraries install theirs.
    static void Install();
    static bool IsRequested();
    // The signal that asked, or 0.
    static int Received();
    // Forgets a request; tests that raise a signal use it.
    static void Clear();
};
