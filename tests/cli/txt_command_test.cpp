// `tessel txt`: the hex listing that "BIN/SNA to TXT" writes, byte for byte.
#include "cli_fixtures.h"
#include "formats/hex_listing.h"

namespace tessel::cli::testing {
namespace {

QByteArray listing(const char* title, const codec::ScreenBytes& screen) {
    return QByteArray::fromStdString(formats::hexListingText(title, screen));
}

class TxtCommand : public CliTest {
protected:
    void txt(const QStringList& arguments, const QString& written) const {
        const CommandRun run = runTessel(QStringList{QStringLiteral("txt")} + arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, (written + QLatin1Char('\n')).toStdString());
    }
};

TEST_F(TxtCommand, ScreenFileListsItsShownBytesTitledWithItsName) {
    codec::ScreenBytes screen = randomScreen(80);
    screen[0] = 0x88;
    writeFile(QStringLiteral("DEMO.SCR"), amsdosScreenBytes(screen));
    writeFile(QStringLiteral("DEMO.SCR.txt"), QByteArray(100000, 'x'));  // replaced entirely
    txt({pathOf(QStringLiteral("DEMO.SCR"))}, pathOf(QStringLiteral("DEMO.SCR.txt")));
    const QByteArray text = readFile(QStringLiteral("DEMO.SCR.txt"));
    EXPECT_EQ(text, listing("DEMO.SCR", shownBytesOf(screen)));
    EXPECT_EQ(text.size(), 55366 + 8);
    EXPECT_TRUE(
        text.startsWith("## Binary Splash Screen form \r\n## DEMO.SCR Picture.\r\n\r\n"
                        "  [ASM ORG(&hC000) HEX:\\\r\n88,"));
    EXPECT_TRUE(text.endsWith(",00 ]\r\n"));
}

TEST_F(TxtCommand, ModeOneSnapshotListsItsScreenAndOutputGoesWhereAsked) {
    SnapshotSpec spec;
    spec.screen = randomScreen(81);
    writeFile(QStringLiteral("GAME.SNA"), snapshotBytes(spec));
    txt({pathOf(QStringLiteral("GAME.SNA")), QStringLiteral("-o"),
         pathOf(QStringLiteral("listing.asm"))},
        pathOf(QStringLiteral("listing.asm")));
    EXPECT_EQ(readFile(QStringLiteral("listing.asm")),
              listing("GAME.SNA", shownBytesOf(spec.screen)));
    EXPECT_FALSE(exists(QStringLiteral("GAME.SNA.txt")));
}

TEST_F(TxtCommand, DefaultListingIsWhatTheExportWritesForTheFile) {
    const codec::ScreenBytes screen = randomScreen(82);
    writeFile(QStringLiteral("a.scr"), amsdosScreenBytes(screen));
    writeFile(QStringLiteral("b.scr"), amsdosScreenBytes(screen));
    std::string path = pathOf(QStringLiteral("b.scr")).toStdString();
    ASSERT_TRUE(formats::ExportHexText(path, shownBytesOf(screen)));
    txt({pathOf(QStringLiteral("a.scr"))}, pathOf(QStringLiteral("a.scr.txt")));
    EXPECT_EQ(
        readFile(QStringLiteral("a.scr.txt")),
        readFile(QStringLiteral("b.scr.txt")).replace("## b.scr Picture.", "## a.scr Picture."));
}

}  // namespace
}  // namespace tessel::cli::testing
