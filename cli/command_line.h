// The command line: `tessel render|info|bin|txt|patch ...` run headless on the same libraries as
// the window.
#pragma once

#include <QStringList>
#include <optional>

#include "cli/console.h"
#include "cli/picture_access.h"

namespace tessel::cli {

// Runs a subcommand, or `--help`/`--version`, and returns its exit status. Returns nothing when
// the arguments ask for the window (no arguments, or one folder or file to open). Creates the
// QCoreApplication it needs when there is none; never a GUI application, so no display is used.
// Pictures are read and written through `pictures`.
std::optional<int> runCommandLine(int argc, char** argv, const Pictures& pictures);

// The same for the arguments after the program's name, with a QCoreApplication already there:
// 0 done, 1 refused, 2 usage error.
int runArguments(const QStringList& arguments, Console& console, const Pictures& pictures);

}  // namespace tessel::cli
