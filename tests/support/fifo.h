// Named pipes for tests that prove a read never waits for a writer.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <stdexcept>

namespace tessel::test {

inline void makeFifo(const std::filesystem::path& path) {
    if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
}

// Runs `call` on another thread and fails the test when it has not returned after five seconds.
// A call that waits on `fifo` is then freed by opening the other end, so the test still ends.
template <class F>
auto withoutBlocking(const std::filesystem::path& fifo, F call) {
    auto pending = std::async(std::launch::async, call);
    if (pending.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << "the call blocked on " << fifo;
        for (int flags : {O_WRONLY | O_NONBLOCK, O_RDONLY | O_NONBLOCK}) {
            const int other = ::open(fifo.c_str(), flags);
            if (other >= 0) ::close(other);
        }
    }
    return pending.get();
}

}  // namespace tessel::test
