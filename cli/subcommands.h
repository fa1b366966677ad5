// The subcommands of `tessel`. Each takes the arguments after its name and returns the exit
// status: 0 done, 1 refused (message on standard error, nothing written), 2 usage error.
#pragma once

#include <QStringList>

#include "cli/console.h"
#include "cli/picture_access.h"

namespace tessel::cli {

int runRender(const QStringList& arguments, Console& console, const Pictures& pictures);
int runInfo(const QStringList& arguments, Console& console, const Pictures& pictures);
int runBin(const QStringList& arguments, Console& console, const Pictures& pictures);
int runTxt(const QStringList& arguments, Console& console, const Pictures& pictures);
int runPatch(const QStringList& arguments, Console& console, const Pictures& pictures);
int runDsk(const QStringList& arguments, Console& console, const Pictures& pictures);

}  // namespace tessel::cli
