// The command line as the program runs it, for tests that measure it as a process: besides the
// exit status it writes its own peak resident memory in KB (VmHWM, which starts again at exec,
// unlike the peak that the kernel hands a waiting parent) to the file named by
// TESSEL_PEAK_MEMORY_FILE.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "cli/command_line.h"
#include "tests/support/qt_pictures.h"

namespace {

void reportPeakMemory() {
    const char* target = std::getenv("TESSEL_PEAK_MEMORY_FILE");
    if (target == nullptr) return;
    std::ifstream status("/proc/self/status");
    std::ofstream out(target);
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) out << std::stol(line.substr(6)) << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    const auto status = tessel::cli::runCommandLine(argc, argv, tessel::test::qtPictures());
    reportPeakMemory();
    if (status) return *status;
    std::puts("window");
    return 3;
}
