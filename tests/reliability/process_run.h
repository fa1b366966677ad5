// Runs a program as a child process with a time limit and reports its exit status, its output and
// its peak resident memory, as the program itself reports it (see peak_memory_driver.cpp).
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace tessel::reliability {

struct ProcessRun {
    bool finished = false;  // false: killed at the time limit
    int status = -1;        // the exit status, when it exited
    std::string out;
    std::string err;
    long peakMemoryKb = 0;  // 0 when the program did not report it
    double seconds = 0;
};

ProcessRun runProcess(const std::vector<std::string>& arguments,
                      const std::filesystem::path& workingFolder,
                      std::chrono::seconds limit = std::chrono::seconds(30));

// The peak resident memory of this process so far.
long peakMemoryKb();

}  // namespace tessel::reliability
