// Every way a write can fail, for each of the window's writing commands: the designed failure
// path, no other file changed, a replaced file (the listing, the picture) kept whole when the new
// one cannot be written, a binary file overwritten in place only as far as the write got, and a
// snapshot that a patch could not write byte-identical.
#include <gtest/gtest.h>

#include <optional>

#include "formats/amsdos_file.h"
#include "tests/reliability/bad_files.h"
#include "tests/reliability/folder_state.h"
#include "tests/reliability/watchdog.h"
#include "tests/reliability/window_checks.h"
#include "tests/reliability/write_faults.h"
#include "tests/support/test_files.h"

namespace tessel::reliability {
namespace {

struct WindowCommand {
    const char* label;
    const char* caption;
    const char* selected;
    const char* output;  // what it writes; a patch writes the selected snapshot
};

const WindowCommand kCommands[] = {
    {"BinToBmp", "BIN to BMP", "game.sna", "game.sna.bmp"},
    {"BinSnaToTxt", "BIN/SNA to TXT", "game.sna", "game.sna.txt"},
    {"SnaToBin", "SNA to BIN", "game.sna", "GAME.SNA.BIN"},
    {"BmpToBin", "BMP to BIN", "pic.bmp", "PIC.BMP.BIN"},
    {"PatchPlainSnapshot", "Change Memory screen.", "game.sna", "game.sna"},
    {"PatchSnapshotInChunks", "Change Memory screen.", "chunked.sna", "chunked.sna"},
};

void PrintTo(const WindowCommand& command, std::ostream* out) { *out << command.label; }

const WriteFault kFaults[] = {
    WriteFault::FullDisc,           WriteFault::MissingFolder,  WriteFault::OutputIsAFolder,
    WriteFault::OutputIsANamedPipe, WriteFault::ReadOnlyFolder, WriteFault::FileSizeLimit,
};

using Case = std::tuple<WindowCommand, WriteFault>;

bool isPatch(const WindowCommand& command) {
    return std::string(command.output) == command.selected;
}

bool isBinaryFile(const WindowCommand& command) {
    return std::string(command.caption) == "SNA to BIN" ||
           std::string(command.caption) == "BMP to BIN";
}

class WriteFaultInTheWindow : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        fs::create_directory(work);
        fs::create_directory(sources);
        writeBytes(work / "game.sna", plainSnapshot(11));
        writeBytes(work / "chunked.sna", chunkedSnapshot(compressedMemoryChunk(12)));
        writeBytes(work / "pic.bmp", bmpFile(320, 200));
        writeBytes(sources / "title.scr", screenFile(13));
        File1(*window.form)->setPath(qPath(work));
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(work, fs::perms::owner_all, fs::perm_options::add, ec);
    }

    QPushButton* button(const WindowCommand& command) {
        for (const ToolButton& b : toolButtons())
            if (std::string(b.caption) == command.caption) return b.of(*window.form);
        return nullptr;
    }

    WindowFixture window;
    const fs::path work = window.dir / "work";
    const fs::path sources = window.dir / "sources";
};

TEST_P(WriteFaultInTheWindow, TakesTheFailurePathAndChangesNoOtherFile) {
    const auto& [command, fault] = GetParam();
    const fs::path output = work / command.output;
    // The old files that a new one replaces; for a file size limit only, so that every other
    // fault has to create the output.
    const Bytes oldListing(60000, 'x');
    const Bytes oldBinary(20000, 0x5A);
    if (fault == WriteFault::FileSizeLimit && !isPatch(command)) {
        writeBytes(output, isBinaryFile(command) ? oldBinary : oldListing);
    }

    window.click(command.selected);
    ASSERT_TRUE(window.messages().empty());
    const ui::ToolButtons enabled = window.buttons();
    ASSERT_TRUE(button(command)->isEnabled());
    prepareOutput(fault, work, output);
    if (fault == WriteFault::ReadOnlyFolder && !permissionsHold(work))
        GTEST_SKIP() << "running as root, which may write into a read-only folder";
    // A plain snapshot is patched in place: a folder that may not be written does not stop it.
    const bool written =
        fault == WriteFault::ReadOnlyFolder && command.label == std::string("PatchPlainSnapshot");

    const FolderState before = folderState(window.dir.path());
    window.platform.clearCalls();
    window.platform.queueOpenFileName(qPath(sources / "title.scr"));
    {
        const Watchdog watchdog(command.label, {output});
        std::optional<FileSizeLimit> limit;
        if (fault == WriteFault::FileSizeLimit) limit.emplace();
        button(command)->click();
    }
    const std::set<std::string> changed = changedEntries(before, folderState(window.dir.path()));

    const auto messages = window.messages();
    if (written) {
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(changed, std::set<std::string>{"work/game.sna"});
        return;
    }
    ASSERT_EQ(messages.size(), 1u);
    const auto error = window.platform.callsOf(test_support::CallKind::ShowError).front();
    if (std::string(command.caption) == "BIN to BMP") {
        EXPECT_TRUE(messages[0].startsWith(
            QStringLiteral("Cannot write the picture \"%1\": ").arg(qPath(output))))
            << messages[0].toStdString();
        EXPECT_EQ(error.title, QStringLiteral("Save error:"));
        EXPECT_EQ(window.buttons(), enabled);
    } else {
        EXPECT_EQ(messages[0], kNotALegalPicture);
        EXPECT_EQ(error.title, QStringLiteral("Load error:"));
        ui::ToolButtons afterFailure = enabled;
        afterFailure.binToBmp = afterFailure.binSnaToTxt = false;
        EXPECT_EQ(window.buttons(), afterFailure);
    }

    if (fault == WriteFault::FileSizeLimit && isBinaryFile(command)) {
        // Overwritten in place from its start as far as the write got, never shortened.
        EXPECT_EQ(changed, std::set<std::string>{"work/" + std::string(command.output)});
        expectOverwrittenInPlace(output, oldBinary);
    } else {
        EXPECT_TRUE(changed.empty()) << *changed.begin() << " changed";
    }
    if (fault == WriteFault::MissingFolder) return;

    // The list is read again with the entry selected, and the window goes on working.
    EXPECT_EQ(File1(*window.form)->fileName().toStdString(), command.selected);
    const bool replaced = fault == WriteFault::FullDisc || fault == WriteFault::OutputIsAFolder ||
                          fault == WriteFault::OutputIsANamedPipe;
    if (isPatch(command) && replaced) {
        fs::remove_all(output);
        writeBytes(output, plainSnapshot(11));
    }
    window.platform.clearCalls();
    window.click(command.selected);
    EXPECT_TRUE(window.messages().empty());
    EXPECT_EQ(window.buttons(), enabled);
}

INSTANTIATE_TEST_SUITE_P(Cases, WriteFaultInTheWindow,
                         ::testing::Combine(::testing::ValuesIn(kCommands),
                                            ::testing::ValuesIn(kFaults)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).label) +
                                    nameOf(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace tessel::reliability
