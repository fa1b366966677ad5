// Runs a program as a child process with a time limit and reports what the kernel measured for
// that child alone: its exit status and its peak resident memory.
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
    long peakMemoryKb = 0;
    double seconds = 0;
};

ProcessRun runProcess(const std::vector<std::string>& arguments,
                      const std::filesystem::path& workingFolder,
                      std::chrono::seconds limit = std::chrono::seconds(30));

// The peak resident memory of this process so far.
long peakMemoryKb();

}  // namespace tessel::reliability
