// Every way a write can fail, for each command-line subcommand that writes: exit status 1, the
// reason on standard error, no other file changed, a replaced file kept whole, a binary file
// overwritten in place only as far as the write got, and a snapshot that could not be patched
// byte-identical.
#include <gtest/gtest.h>

#include <QDir>
#include <optional>
#include <sstream>

#include "cli/command_line.h"
#include "formats/amsdos_file.h"
#include "tests/reliability/bad_files.h"
#include "tests/reliability/folder_state.h"
#include "tests/reliability/watchdog.h"
#include "tests/reliability/window_checks.h"
#include "tests/reliability/write_faults.h"
#include "tests/support/qt_pictures.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_files.h"

namespace tessel::reliability {
namespace {

// Decides the arguments, the expected message and whether an old output file is put in place
// before the run.
enum class Writes { Picture, ScreenFile, Listing, Patch };

struct CliCommand {
    const char* label;
    Writes writes;
    const char* output;  // in the folder written to; a patch writes this snapshot
};
void PrintTo(const CliCommand& command, std::ostream* out) { *out << command.label; }

const CliCommand kCommands[] = {
    {"Render", Writes::Picture, "out.png"},
    {"Bin", Writes::ScreenFile, "out.bin"},
    {"Txt", Writes::Listing, "out.txt"},
    {"PatchPlainSnapshot", Writes::Patch, "game.sna"},
    {"PatchSnapshotInChunks", Writes::Patch, "chunked.sna"},
};

const WriteFault kFaults[] = {
    WriteFault::FullDisc,           WriteFault::MissingFolder,  WriteFault::OutputIsAFolder,
    WriteFault::OutputIsANamedPipe, WriteFault::ReadOnlyFolder, WriteFault::FileSizeLimit,
};

// formats::describe() of the error each fault gives a write.
std::string writeError(WriteFault fault) {
    // A full disc and a size limit let the file be opened and then refuse its bytes; with the
    // other faults the opening itself fails.
    return fault == WriteFault::FullDisc || fault == WriteFault::FileSizeLimit ? "write failed"
                                                                               : "cannot be opened";
}

struct CommandRun {
    // Neither 0 nor 1, so a run that did not take place cannot pass for a success or a refusal.
    int status = -1;
    std::string out;
    std::string err;
};

CommandRun run(const QStringList& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    // The command runs inside the test process, so the size limit set by the test applies to it,
    // and its output is caught in memory.
    cli::Console console{out, err};
    const int status = cli::runArguments(arguments, console, test::qtPictures());
    return {status, out.str(), err.str()};
}

class WriteFaultOnTheCommandLine
    : public ::testing::TestWithParam<std::tuple<CliCommand, WriteFault>> {
protected:
    void SetUp() override {
        fs::create_directory(work);
        // Kept apart from `work`, so the faults that spoil that folder leave the inputs readable.
        fs::create_directory(sources);
        writeBytes(sources / "game.sna", plainSnapshot(21));
        writeBytes(sources / "title.scr", screenFile(22));
        writeBytes(work / "game.sna", plainSnapshot(23));
        writeBytes(work / "chunked.sna", chunkedSnapshot(compressedMemoryChunk(24)));
    }
    void TearDown() override {
        // Write permission is given back so that the temporary folder can be emptied.
        // MissingFolder has removed `work` by now, and the error code keeps that from throwing.
        std::error_code ec;
        fs::permissions(work, fs::perms::owner_all, fs::perm_options::add, ec);
    }

    // Must stay declared before the two paths, which are initialised from it in order of
    // declaration.
    test::TempDir dir;
    const fs::path work = dir / "work";
    const fs::path sources = dir / "sources";
};

TEST_P(WriteFaultOnTheCommandLine, RefusesWithTheReasonAndChangesNoOtherFile) {
    const auto& [command, fault] = GetParam();
    const fs::path output = work / command.output;
    const QString out = qPath(output);
    const QString source = qPath(sources / "game.sna");
    // Far longer than the 4096 bytes the limit allows, so an interrupted overwrite leaves a long
    // tail of old bytes to check.
    const Bytes oldFile(60000, 0x5A);
    // A patch needs no old file here: its output is the snapshot that SetUp() already wrote.
    if (fault == WriteFault::FileSizeLimit && command.writes != Writes::Patch)
        writeBytes(output, oldFile);
    prepareOutput(fault, work, output);
    if (fault == WriteFault::ReadOnlyFolder && !permissionsHold(work))
        GTEST_SKIP() << "running as root, which may write into a read-only folder";

    QStringList arguments;
    std::string expected;
    const std::string why = writeError(fault);
    // These three put something other than a regular file under the output's name. For a patch
    // that name is also the input, so it fails at reading, before anything is written.
    const bool replaced = fault == WriteFault::FullDisc || fault == WriteFault::OutputIsAFolder ||
                          fault == WriteFault::OutputIsANamedPipe;
    switch (command.writes) {
        case Writes::Picture:
            arguments = {QStringLiteral("render"), source, QStringLiteral("-o"), out};
            expected = "tessel: " + output.string() + ": cannot be written: " + why;
            break;
        case Writes::ScreenFile:
        case Writes::Listing:
            arguments = {QString::fromLatin1(command.writes == Writes::Listing ? "txt" : "bin"),
                         source, QStringLiteral("-o"), out};
            expected = "Not a legal CPC picture !\ntessel: " + output.string() + ": " + why;
            break;
        case Writes::Patch:
            // No -o here: the snapshot given as input is the file that gets rewritten.
            arguments = {QStringLiteral("patch"), out, qPath(sources / "title.scr")};
            // A snapshot that is not a regular file, or is gone, is refused when it is read.
            expected = replaced ? "tessel: " + output.string() +
                                      ": the snapshot cannot be read: not a regular file"
                       : fault == WriteFault::MissingFolder
                           ? "tessel: " + output.string() +
                                 ": the snapshot cannot be read: cannot be opened"
                           : "Not a legal CPC picture !\ntessel: " + output.string() + ": " + why;
            break;
    }
    // A plain snapshot is patched in place: a folder that may not be written does not stop it.
    const bool written =
        fault == WriteFault::ReadOnlyFolder && command.label == std::string("PatchPlainSnapshot");

    // Taken after prepareOutput(), so that the link, pipe or folder it made does not count as a
    // change by the command.
    const FolderState before = folderState(dir.path());
    CommandRun result;
    {
        const Watchdog watchdog(command.label, {output});
        std::optional<FileSizeLimit> limit;
        // Lives only to the end of this block, so the limit is lifted before the folder is read
        // again and the results are reported.
        if (fault == WriteFault::FileSizeLimit) limit.emplace();
        result = run(arguments);
    }
    const auto changed = changedEntries(before, folderState(dir.path()));
    if (written) {
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(changed, std::set<std::string>{"work/game.sna"});
        return;
    }
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find(expected), std::string::npos)
        << "expected: " << expected << "\ngot: " << result.err;
    EXPECT_TRUE(result.out.empty()) << result.out;
    // A picture or listing under the same limit takes the other branch: its old 60000 bytes must
    // still be there untouched.
    if (fault == WriteFault::FileSizeLimit && command.writes == Writes::ScreenFile) {
        // An existing screen file is overwritten from its start, and never shortened.
        EXPECT_EQ(changed, std::set<std::string>{"work/out.bin"});
        expectOverwrittenInPlace(output, oldFile);
    } else {
        // The message is evaluated only when the check fails, which means the set has a first
        // element to show.
        EXPECT_TRUE(changed.empty()) << *changed.begin() << " changed";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WriteFaultOnTheCommandLine,
                         ::testing::Combine(::testing::ValuesIn(kCommands),
                                            ::testing::ValuesIn(kFaults)),
                         [](const auto& info) {
                             // GoogleTest needs unique names of letters, digits and underscores.
                             // Label and fault are joined, as in "RenderFullDisc", and 5 commands
                             // with 6 faults give 30 cases.
                             return std::string(std::get<0>(info.param).label) +
                                    nameOf(std::get<1>(info.param));
                         });

// A new screen file that cannot be written whole is not left behind part-written.
TEST(WriteFaultOnTheCommandLineNewFile, ScreenFileThatCannotBeWrittenWholeLeavesNoFile) {
    // Unlike the cases above, no old new.bin exists, so the part-written file has to be removed
    // and not kept.
    test::TempDir dir;
    writeBytes(dir / "game.sna", plainSnapshot(25));
    const FolderState before = folderState(dir.path());
    CommandRun result;
    {
        const FileSizeLimit limit;
        result = run({QStringLiteral("bin"), qPath(dir / "game.sna"), QStringLiteral("-o"),
                      qPath(dir / "new.bin")});
    }
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(changedEntries(before, folderState(dir.path())).empty());
}

}  // namespace
}  // namespace tessel::reliability
