// The command line as the program runs it, for tests that start it as a process: the real argv,
// standard output and error, exit status. Exits 3 where the program would open its window.
#include <cstdio>

#include "cli/command_line.h"
#include "tests/support/qt_pictures.h"

int main(int argc, char** argv) {
    if (const auto status = tessel::cli::runCommandLine(argc, argv, tessel::test::qtPictures()))
        return *status;
    std::puts("window");
    return 3;
}
