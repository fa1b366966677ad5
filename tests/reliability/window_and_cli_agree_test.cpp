// The command line takes a snapshot's screen from where the window takes it: its memory at CPC
// address 0xC000, whether the snapshot keeps it as a plain dump or in a MEM0 chunk, compressed or
// not. The picture, the listing and the patched snapshot are the window's, byte for byte.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <sstream>

#include "cli/command_line.h"
#include "codec/snapshot_memory.h"
#include "platform/screen_canvas.h"
#include "tests/reliability/bad_files.h"
#include "tests/reliability/window_fixture.h"
#include "tests/support/test_files.h"
#include "tests/support/qt_pictures.h"
#include "tests/support/screen_images.h"

namespace tessel::reliability {
namespace {

struct SnapshotCase {
    const char* label;
    Bytes (*file)();
};
void PrintTo(const SnapshotCase& c, std::ostream* out) { *out << c.label; }

constexpr unsigned kSeed = 31;

Bytes uncompressedChunks() {
    const Bytes memory = plainSnapshot(kSeed);
    return chunkedSnapshot(chunk("MEM0", Bytes(memory.begin() + 0x100, memory.end())));
}

const SnapshotCase kSnapshots[] = {
    {"PlainDump", [] { return plainSnapshot(kSeed); }},
    {"CompressedMemoryChunk", [] { return chunkedSnapshot(compressedMemoryChunk(kSeed)); }},
    {"UncompressedMemoryChunk", uncompressedChunks},
};

class SnapshotOnBothSides : public ::testing::TestWithParam<SnapshotCase> {
protected:
    int run(const QStringList& arguments) {
        std::ostringstream out;
        std::ostringstream err;
        cli::Console console{out, err};
        const QString previous = QDir::currentPath();
        QDir::setCurrent(qPath(window.dir.path()));
        const int status = cli::runArguments(arguments, console, test::qtPictures());
        QDir::setCurrent(previous);
        EXPECT_EQ(status, 0) << err.str();
        return status;
    }

    WindowFixture window;
};

TEST_P(SnapshotOnBothSides, GiveTheSamePictureListingAndPatch) {
    writeBytes(window.dir / "game.sna", GetParam().file());
    writeBytes(window.dir / "other.sna", GetParam().file());
    writeBytes(window.dir / "title.scr", screenFile(5));
    window.click("game.sna");
    ASSERT_TRUE(window.messages().empty());
    const QImage shown = window.form->CPCImage->picture();
    EXPECT_EQ(shown,
              test::drawScreen(1, screenOfMemory(kSeed), window.state.InkRgb, snapshotInks()));

    run({QStringLiteral("render"), QStringLiteral("game.sna"), QStringLiteral("-o"),
         QStringLiteral("z cli.bmp")});
    EXPECT_EQ(QImage(window.pathOf("z cli.bmp")).convertToFormat(QImage::Format_RGB32), shown);

    window.form->BinButton[1]->click();
    run({QStringLiteral("txt"), QStringLiteral("game.sna"), QStringLiteral("-o"),
         QStringLiteral("z cli.txt")});
    EXPECT_EQ(test::readFile(window.dir / "z cli.txt"),
              test::readFile(window.dir / "game.sna.txt"));

    // The command line's files sort after the snapshot, so the window's list keeps the entry at its
    // position. The same screen file into two copies, one by each; then a snapshot as the source.
    window.platform.queueOpenFileName(window.pathOf("title.scr"));
    window.form->SNAButton->click();
    run({QStringLiteral("patch"), QStringLiteral("other.sna"), QStringLiteral("title.scr")});
    EXPECT_EQ(test::readFile(window.dir / "other.sna"), test::readFile(window.dir / "game.sna"));
    writeBytes(window.dir / "from window.sna", plainSnapshot(9));
    writeBytes(window.dir / "from cli.sna", plainSnapshot(9));
    window.click("from window.sna");
    window.platform.queueOpenFileName(window.pathOf("game.sna"));
    window.form->SNAButton->click();
    run({QStringLiteral("patch"), QStringLiteral("from cli.sna"), QStringLiteral("game.sna")});
    EXPECT_EQ(test::readFile(window.dir / "from cli.sna"),
              test::readFile(window.dir / "from window.sna"));
    EXPECT_TRUE(window.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, SnapshotOnBothSides, ::testing::ValuesIn(kSnapshots),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace tessel::reliability
