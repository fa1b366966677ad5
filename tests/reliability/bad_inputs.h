// The table of bad inputs that the window and the command line are both tried with, and what
// each is expected to give.
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/reliability/qt_warnings.h"

namespace tessel::reliability {

// How the file reaches the folder.
enum class Arrival {
    Listed,                // there when the folder is listed
    ReplacedAfterListing,  // a regular file of that name is listed, then this takes its place
    RemovedAfterListing,   // listed, then removed before the click; the command line never sees it
};

// How far the file gets.
enum class Stage {
    Accepted,        // shown and converted like any good file
    ScreenRefused,   // its kind, and a snapshot's header, are read; its screen is refused
    Unreadable,      // it cannot be read at all
    PictureRefused,  // a picture the picture reader refuses
};

struct BadInput {
    std::string label;     // the test's name
    std::string fileName;  // UTF-8
    std::function<void(const std::filesystem::path&)> make;
    Stage stage = Stage::Accepted;
    // The reason the messages give: formats::describe() of the error for screens and snapshots, or
    // the picture loader's own text; empty where the text is Qt's and not fixed.
    std::string reason;
    Arrival arrival = Arrival::Listed;
    int mode = 1;                   // the mode a snapshot's header gives
    bool chunked = false;           // a snapshot whose header says it keeps its memory in chunks
    bool blocksWhenOpened = false;  // a named pipe
    bool large = false;             // a 4 GB sparse file: peak memory is measured
    bool allocationLimit = false;   // refused by the picture reader's allocation limit
    bool overclaims = false;        // a small picture whose headers claim far more than it holds
    bool needsPngPictures = false;  // applies only where ".png" names a picture
};

inline void PrintTo(const BadInput& input, std::ostream* out) { *out << input.label; }

const std::vector<BadInput>& badInputs();

// The good files every case's folder holds beside the bad one: a mode-1 snapshot and a screen
// file.
inline constexpr const char* kGoodSnapshot = "good.sna";
inline constexpr const char* kGoodScreen = "good.scr";
inline constexpr unsigned kGoodSnapshotSeed = 101;
inline constexpr unsigned kGoodScreenSeed = 102;
void writeGoodFiles(const std::filesystem::path& folder);

// Makes the case's file in `folder` as the command line meets it: a removed file is not made.
void makeForCommandLine(const BadInput& input, const std::filesystem::path& folder);

// What a large file or a huge picture may add to the process's peak memory.
inline constexpr long kLittleMemoryKb = 64 * 1024;
// What a picture of a few hundred bytes may add, whatever its headers claim.
inline constexpr long kSmallFileMemoryKb = 4 * 1024;

// For a large file, a picture refused by the allocation limit or one that claims too much: the
// peak memory grew little since `memoryBeforeKb`, and the limit's warning was given where it
// applies. Nothing for other inputs.
void expectReadOnlyWhereNeeded(const BadInput& input, long memoryBeforeKb,
                               const QtWarnings& warnings);

}  // namespace tessel::reliability
