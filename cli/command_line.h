// The command line: `tessel render|info|bin|txt|patch ...` run headless on the same libraries as
// the window.
#pragma once

#include <optional>

namespace tessel::cli {

// Runs a subcommand, or `--help`/`--version`, and returns its exit status. Returns nothing when
// the arguments ask for the window (no arguments, or one folder to open).
std::optional<int> runCommandLine(int argc, char** argv);

}  // namespace tessel::cli
