// The FILE... arguments of the converting commands (render, bin, txt). One file is converted as
// it always was, -o naming its output. Several are a batch: -o names an existing folder to write
// them into under their usual names, and -j N how many are converted at once. A FILE may be a file
// in a disk image (GAMES.DSK:TITLE.SCR, cli/disk_files.h): it is read through its copy, named as
// given in messages, and its output goes beside the disk under the name it would have beside the
// same file there.
#pragma once

#include <QCommandLineOption>
#include <QString>
#include <functional>

#include "cli/batch.h"
#include "cli/console.h"
#include "cli/subcommand_parser.h"

namespace tessel::cli {

// -j N; without it a batch takes every core the program may run on.
QCommandLineOption jobsOption();

// The output a file gets without -o: "FILE.bmp" for render, say.
using DefaultTarget = std::function<QString(const QString& source)>;

// Runs `convert` over the command's FILE arguments. With one file: its refusal gives 1, its
// success prints the file written and gives 0. With several, see runBatch; a bad -j value is a
// usage error (2) and an -o that is not a folder is refused (1) before any file is read.
int convertFiles(const SubcommandParser& command, const QCommandLineOption& output,
                 const QCommandLineOption& jobs, const DefaultTarget& defaultTarget,
                 const ConvertFile& convert, Console& console);

}  // namespace tessel::cli
