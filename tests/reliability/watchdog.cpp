/*
 * Runs a timeout on a second thread, which the destructor stops by setting done_ under mutex_,
 * notifying and joining.
 */
#include "tests/reliability/watchdog.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace tessel::reliability {

Watchdog::Watchdog(std::string what, std::vector<std::filesystem::path> pipes,
                   std::chrono::seconds limit)
    : what_(std::move(what)), pipes_(std::move(pipes)) {
    // A writer freed by the watchdog must not die of the closed reading end.
    ::signal(SIGPIPE, SIG_IGN);
    // Started in the body, when the mutex, condition and flag that watch() uses are already
    // constructed.
    thread_ = std::thread([this, limit] { watch(limit); });
}

Watchdog::~Watchdog() {
    {
        std::lock_guard lock(mutex_);
        done_ = true;
    }
    finished_.notify_all();
    thread_.join();
}

void Watchdog::watch(std::chrono::seconds limit) {
    std::unique_lock lock(mutex_);
    // The wait releases the mutex, so the destructor can set done_; the predicate also catches a
    // flag set before the wait began.
    if (finished_.wait_for(lock, limit, [this] { return done_; })) return;
    ADD_FAILURE() << what_ << " blocked for more than " << limit.count() << " s";
    for (const auto& pipe : pipes_)
        for (int flags : {O_WRONLY | O_NONBLOCK, O_RDONLY | O_NONBLOCK}) {
            // Opening the write end fails when nobody has the pipe open for reading, so a failed
            // open is just skipped.
            const int other = ::open(pipe.c_str(), flags | O_CLOEXEC);
            if (other >= 0) ::close(other);
        }
    if (finished_.wait_for(lock, std::chrono::seconds(10), [this] { return done_; })) return;
    std::fprintf(stderr, "%s is still blocked; ending the test process\n", what_.c_str());
    // Exits without running destructors or exit handlers, which could wait on the blocked thread.
    std::_Exit(3);
}

}  // namespace tessel::reliability
