/*
 * Turns three termination signals into one process-wide flag: the handler stores the signal's
 * number and the queries read it, so a later signal replaces an earlier one.
 */
#include "platform/engine/services/TerminationSignal.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t received = 0;

extern "C" void OnTerminationSignal(int signal) { received = signal; }

}  // namespace

void TerminationSignal::Install() {
    struct sigaction action = {};
    action.sa_handler = &OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets many interrupted system calls resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}

bool TerminationSignal::IsRequested() { return received != 0; }

int TerminationSignal::Received() { return received; }

void TerminationSignal::Clear() { received = 0; }
