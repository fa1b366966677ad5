// Turns a call that blocks into a failed test instead of a hung test run.
#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tessel::reliability {

// While it lives, a second thread waits for it to be destroyed. When `limit` passes first, the
// test fails and both ends of each named pipe are opened and closed without blocking, which frees
// a call waiting to open or read one; if the guarded code has still not finished ten seconds
// later, the process ends with a message.
class Watchdog {
public:
    explicit Watchdog(std::string what, std::vector<std::filesystem::path> pipes = {},
                      std::chrono::seconds limit = std::chrono::seconds(10));
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    void watch(std::chrono::seconds limit);

    std::string what_;
    std::vector<std::filesystem::path> pipes_;
    std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    std::thread thread_;
};

}  // namespace tessel::reliability
