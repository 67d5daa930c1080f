#include "engine/signals/stop_request.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace se {

namespace {

volatile std::sig_atomic_t gSignal = 0;
int gPipe[2] = {-1, -1};

extern "C" void onStopSignal(int signal) {
    const int saved = errno;
    gSignal = signal;
    if (gPipe[1] >= 0) {
        const char byte = 1;
        // Non-blocking: a full pipe already says what this byte would say.
        [[maybe_unused]] ssize_t ignored = ::write(gPipe[1], &byte, 1);
    }
    errno = saved;
}

}  // namespace

void installStopHandlers() {
    if (gPipe[0] < 0 && ::pipe2(gPipe, O_NONBLOCK | O_CLOEXEC) != 0) gPipe[0] = gPipe[1] = -1;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a loop blocked in poll() or read() wakes up to see the request.
    action.sa_flags = SA_RESETHAND;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

int stopRequested() {
    return gSignal;
}

void clearStopRequest() {
    gSignal = 0;
    if (gPipe[0] >= 0) {
        char drain[64];
        while (::read(gPipe[0], drain, sizeof drain) > 0) {
        }
    }
}

int stopFd() {
    return gPipe[0];
}

}  // namespace se
