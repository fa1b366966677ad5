// Every bad input of the table through every command-line subcommand that takes it, run in this
// process: each ends with the designed status and message, and writes nothing unless it succeeded,
// and then only its own output. The named pipes, the sparse files and the huge pictures are also
// run through the built program, whose own peak memory the kernel reports.
#include <gtest/gtest.h>

#include <QDir>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>

#include "cli/command_line.h"
#include "codec/file_kind.h"
#include "formats/amsdos_file.h"
#include "tests/reliability/bad_files.h"
#include "tests/reliability/bad_inputs.h"
#include "tests/reliability/folder_state.h"
#include "tests/reliability/process_run.h"
#include "tests/reliability/qt_warnings.h"
#include "tests/reliability/watchdog.h"
#include "tests/reliability/window_checks.h"
#include "tests/support/qt_pictures.h"
#include "tests/support/temp_dir.h"

namespace tessel::reliability {
namespace {

struct Command {
    std::string name;
    std::vector<std::string> arguments;  // after the subcommand's name
    std::string output;                  // the file it writes, empty for none
};

struct Expected {
    int status = 0;
    std::string message;  // a part of standard error
};

// The subcommands that take the file, each writing to its default output name. "--" keeps a name
// that starts with a dash a name.
std::vector<Command> commandsFor(const BadInput& input) {
    const std::string& name = input.fileName;
    std::vector<Command> commands = {
        {"render", {"--", name}, name + ".bmp"},
        {"info", {"--", name}, ""},
        {"bin", {"--", name}, formats::binOutputPath(name).string()},
        {"txt", {"--", name}, name + ".txt"},
        {"patch as source", {"--", kGoodSnapshot, name}, kGoodSnapshot},
    };
    if (codec::kindOfName(name) == codec::FileKind::Snapshot)
        commands.push_back({"patch as target", {"--", name, kGoodScreen}, name});
    return commands;
}

std::string notALegalPicture(const BadInput& input) {
    return "Not a legal CPC picture !\ntessel: " + input.fileName + ": " + input.reason;
}

std::string refusal(const BadInput& input, const std::string& why) {
    return "tessel: " + input.fileName + ": " + why;
}

std::string pictureRefusal(const BadInput& input) {
    return refusal(input, "cannot be loaded as a picture: " + input.reason);
}

std::string modeRefusal(const BadInput& input, const char* caption) {
    return refusal(input, "the snapshot is in mode " + std::to_string(input.mode) + "; \"" +
                              caption + "\" takes mode-1 snapshots only");
}

// What each subcommand gives: a screen that cannot be read is "Not a legal CPC picture !" with
// the reason, as the window says it; a file the window reports in its own words, or avoids by
// disabling a button, is refused saying why.
Expected expectedOf(const BadInput& input, const std::string& command) {
    const bool accepted = input.stage == Stage::Accepted;
    switch (codec::kindOfName(input.fileName)) {
        case codec::FileKind::Screen:
            if (command == "info")
                return input.stage == Stage::Unreadable ? Expected{1, refusal(input, input.reason)}
                                                        : Expected{};
            return accepted ? Expected{} : Expected{1, notALegalPicture(input)};
        case codec::FileKind::Snapshot: {
            if (command == "patch as source")
                return accepted ? Expected{} : Expected{1, notALegalPicture(input)};
            if (input.stage == Stage::Unreadable)
                return {1, refusal(input, "the snapshot cannot be read: " + input.reason)};
            if (command == "info") return {};
            if (command == "bin" && input.mode != 1) return {1, modeRefusal(input, "SNA to BIN")};
            if (command == "txt" && input.mode != 1)
                return {1, modeRefusal(input, "BIN/SNA to TXT")};
            if (command == "patch as target") {
                if (input.mode != 1) return {1, modeRefusal(input, "Change Memory screen.")};
                if (!accepted)
                    return {1, refusal(input, "the snapshot's own screen cannot be read: " +
                                                  input.reason)};
                return {};
            }
            return accepted ? Expected{} : Expected{1, notALegalPicture(input)};
        }
        case codec::FileKind::Picture:
            if (command == "txt") return {1, refusal(input, "a picture has no screen to list")};
            return accepted ? Expected{} : Expected{1, pictureRefusal(input)};
    }
    return {};
}

struct CommandRun {
    int status = -1;
    std::string out;
    std::string err;
};

CommandRun runInProcess(const Command& command) {
    QStringList arguments{QString::fromStdString(command.name.substr(0, command.name.find(' ')))};
    for (const auto& argument : command.arguments) arguments << QString::fromStdString(argument);
    std::ostringstream out;
    std::ostringstream err;
    cli::Console console{out, err};
    const int status = cli::runArguments(arguments, console, test::qtPictures());
    return {status, out.str(), err.str()};
}

// The process's current folder for one test: the commands take names relative to it.
class CurrentFolder {
public:
    explicit CurrentFolder(const fs::path& folder) : previous_(QDir::currentPath()) {
        QDir::setCurrent(qPath(folder));
    }
    ~CurrentFolder() { QDir::setCurrent(previous_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    QString previous_;
};

bool skipped(const BadInput& input) {
    return input.needsPngPictures && codec::kindOfName("x.png") != codec::FileKind::Picture;
}

class BadInputOnTheCommandLine : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputOnTheCommandLine, EachSubcommandEndsWithItsStatusAndWritesOnlyItsOwnOutput) {
    const BadInput& input = GetParam();
    if (skipped(input)) GTEST_SKIP() << "PNG files are not pictures in this build";
    test::TempDir dir;
    writeGoodFiles(dir.path());
    makeForCommandLine(input, dir.path());
    const CurrentFolder current(dir.path());
    std::optional<Watchdog> watchdog;
    if (input.blocksWhenOpened)
        watchdog.emplace(input.label, std::vector<fs::path>{dir / input.fileName});
    const QtWarnings warnings;
    const long memoryBefore = peakMemoryKb();
    std::string summary;

    for (const Command& command : commandsFor(input)) {
        SCOPED_TRACE(command.name);
        const FolderState before = folderState(dir.path());
        const CommandRun run = runInProcess(command);
        const auto changed = changedEntries(before, folderState(dir.path()));
        const Expected expected = expectedOf(input, command.name);
        EXPECT_EQ(run.status, expected.status) << run.err;
        if (expected.status == 0) {
            EXPECT_EQ(changed, command.output.empty() ? std::set<std::string>{}
                                                      : std::set<std::string>{command.output});
        } else {
            EXPECT_NE(run.err.find(expected.message), std::string::npos)
                << "expected: " << expected.message << "\ngot: " << run.err;
            EXPECT_TRUE(run.out.empty()) << run.out;
            EXPECT_TRUE(changed.empty()) << *changed.begin() << " changed";
        }
        summary.append(summary.empty() ? "" : "; ").append(command.name).append(" ");
        summary.append(std::to_string(run.status));
        if (run.status != 0) {
            QString said = QString::fromStdString(run.err).trimmed();
            summary.append(": ").append(
                said.replace(QLatin1Char('\n'), QStringLiteral(" / ")).toStdString());
        }
    }

    expectReadOnlyWhereNeeded(input, memoryBefore, warnings);
    RecordProperty("outcome", summary);
    if (std::getenv("TESSEL_PRINT_OUTCOMES") != nullptr)
        std::cout << "OUTCOME cli " << input.label << ": " << summary << '\n';
}

INSTANTIATE_TEST_SUITE_P(Cases, BadInputOnTheCommandLine, ::testing::ValuesIn(badInputs()),
                         [](const auto& info) { return info.param.label; });

// The cases that could block or take memory, through the program itself: a hang is killed at the
// time limit, and the kernel's figure of the child's peak memory is its own.
class BadInputInTheProgram : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputInTheProgram, NeverBlocksAndStaysSmall) {
    const BadInput& input = GetParam();
    if (skipped(input)) GTEST_SKIP() << "PNG files are not pictures in this build";
    test::TempDir dir;
    writeGoodFiles(dir.path());
    const auto baseline = runProcess(
        {TESSEL_PEAK_MEMORY_DRIVER, "render", "-o", "baseline.png", "--", kGoodScreen}, dir.path());
    ASSERT_EQ(baseline.status, 0) << baseline.err;
    ASSERT_GT(baseline.peakMemoryKb, 0) << "the program reports its peak memory";
    RecordProperty("baseline_peak_memory_kb", std::to_string(baseline.peakMemoryKb));
    makeForCommandLine(input, dir.path());
    for (const Command& command : commandsFor(input)) {
        SCOPED_TRACE(command.name);
        std::vector<std::string> arguments{TESSEL_PEAK_MEMORY_DRIVER,
                                           command.name.substr(0, command.name.find(' '))};
        arguments.insert(arguments.end(), command.arguments.begin(), command.arguments.end());
        const ProcessRun run = runProcess(arguments, dir.path(), std::chrono::seconds(20));
        ASSERT_TRUE(run.finished) << "killed after 20 s";
        EXPECT_EQ(run.status, expectedOf(input, command.name).status) << run.err;
        EXPECT_LT(run.peakMemoryKb - baseline.peakMemoryKb,
                  input.overclaims ? kSmallFileMemoryKb : kLittleMemoryKb);
        const std::string name = QString::fromStdString(command.name)
                                     .replace(QLatin1Char(' '), QLatin1Char('_'))
                                     .toStdString();
        RecordProperty(name + "_seconds", std::to_string(run.seconds));
        RecordProperty(name + "_peak_memory_kb", std::to_string(run.peakMemoryKb));
    }
}

std::vector<BadInput> riskyInputs() {
    std::vector<BadInput> risky;
    for (const BadInput& input : badInputs())
        if (input.blocksWhenOpened || input.large || input.allocationLimit || input.overclaims)
            risky.push_back(input);
    return risky;
}

INSTANTIATE_TEST_SUITE_P(Cases, BadInputInTheProgram, ::testing::ValuesIn(riskyInputs()),
                         [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace tessel::reliability
