#include "cli/command_line.h"

namespace tessel::cli {

std::optional<int> runCommandLine(int argc, char** argv) {
    (void)argc;
    (void)argv;
    return std::nullopt;
}

}  // namespace tessel::cli
