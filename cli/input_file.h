// A file named on the command line, as a command reads it: the name the user gave, for messages,
// and where its bytes are, which differ for a file in a disk image (cli/disk_files.h).
#pragma once

#include <QString>
#include <utility>

namespace tessel::cli {

// A file argument ready to be read.
struct InputFile {
    InputFile(const QString& path)  // NOLINT(google-explicit-constructor): a file on the PC's disk
        : given(path), readFrom(path), namesake(path) {}
    InputFile(QString given, QString readFrom, QString namesake)
        : given(std::move(given)), readFrom(std::move(readFrom)), namesake(std::move(namesake)) {}

    QString given;     // as the user wrote it, for messages
    QString readFrom;  // where its bytes are: the file itself, or its copy out of the disk
    // The file its outputs are named after: itself, or for a file in a disk the file of its CPC
    // name beside the disk (GAMES.DSK:TITLE.SCR renders to TITLE.SCR.bmp beside GAMES.DSK).
    QString namesake;
};

}  // namespace tessel::cli
