// `tessel txt`: the hex listing that "BIN/SNA to TXT" writes, byte for byte, and the same screen
// as assembler or C data with --format.
#include "cli_fixtures.h"
#include "formats/data_listing.h"
#include "formats/hex_listing.h"

namespace tessel::cli::testing {
namespace {

// Uses the program's own formatter, so a comparison with it proves the title and the bytes but not
// the layout. The layout is checked by the literal texts and sizes in the tests.
QByteArray listing(const char* title, const codec::ScreenBytes& screen) {
    return QByteArray::fromStdString(formats::hexListingText(title, screen));
}

class TxtCommand : public CliTest {
protected:
    // `written` is the path the command is expected to report, whether it comes from -o or is its
    // own choice. A failed ASSERT leaves only this helper, so the calling test goes on to its own
    // checks.
    void txt(const QStringList& arguments, const QString& written) const {
        const CommandRun run = runTessel(QStringList{QStringLiteral("txt")} + arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, (written + QLatin1Char('\n')).toStdString());
    }
};

TEST_F(TxtCommand, ScreenFileListsItsShownBytesTitledWithItsName) {
    codec::ScreenBytes screen = randomScreen(80);
    // Makes the first listed byte known, so the opening of the listing can be compared with fixed
    // text.
    screen[0] = 0x88;
    writeFile(QStringLiteral("DEMO.SCR"), amsdosScreenBytes(screen));
    // The old file is longer than the new listing of 55374 bytes, so writing over it without
    // cutting it would leave a tail of x.
    writeFile(QStringLiteral("DEMO.SCR.txt"), QByteArray(100000, 'x'));  // replaced entirely
    txt({pathOf(QStringLiteral("DEMO.SCR"))}, pathOf(QStringLiteral("DEMO.SCR.txt")));
    const QByteArray text = readFile(QStringLiteral("DEMO.SCR.txt"));
    EXPECT_EQ(text, listing("DEMO.SCR", shownBytesOf(screen)));
    // The title appears once, so its 8 characters come on top of a fixed 55366 bytes.
    EXPECT_EQ(text.size(), 55366 + 8);
    EXPECT_TRUE(
        text.startsWith("## Binary Splash Screen form \r\n## DEMO.SCR Picture.\r\n\r\n"
                        "  [ASM ORG(&hC000) HEX:\\\r\n88,"));
    // The end of screen memory is gap bytes, which are listed as 00 even though the screen is
    // random.
    EXPECT_TRUE(text.endsWith(",00 ]\r\n"));
}

TEST_F(TxtCommand, ModeOneSnapshotListsItsScreenAndOutputGoesWhereAsked) {
    SnapshotSpec spec;
    spec.screen = randomScreen(81);
    writeFile(QStringLiteral("GAME.SNA"), snapshotBytes(spec));
    // The .asm extension doesn't choose the format: without --format the listing stays hex.
    txt({pathOf(QStringLiteral("GAME.SNA")), QStringLiteral("-o"),
         pathOf(QStringLiteral("listing.asm"))},
        pathOf(QStringLiteral("listing.asm")));
    EXPECT_EQ(readFile(QStringLiteral("listing.asm")),
              listing("GAME.SNA", shownBytesOf(spec.screen)));
    // -o takes the place of the default name; it doesn't add a second file.
    EXPECT_FALSE(exists(QStringLiteral("GAME.SNA.txt")));
}

// Ties the command to the export function: the same screen under two names, one written by each,
// so neither overwrites the other.
TEST_F(TxtCommand, DefaultListingIsWhatTheExportWritesForTheFile) {
    const codec::ScreenBytes screen = randomScreen(82);
    writeFile(QStringLiteral("a.scr"), amsdosScreenBytes(screen));
    writeFile(QStringLiteral("b.scr"), amsdosScreenBytes(screen));
    std::string path = pathOf(QStringLiteral("b.scr")).toStdString();
    // The export gets the source path and adds .txt itself, so its result is read from b.scr.txt.
    ASSERT_TRUE(formats::ExportHexText(path, shownBytesOf(screen)));
    txt({pathOf(QStringLiteral("a.scr"))}, pathOf(QStringLiteral("a.scr.txt")));
    // The title is the only difference allowed, so it is swapped in the text in memory before the
    // comparison.
    EXPECT_EQ(
        readFile(QStringLiteral("a.scr.txt")),
        readFile(QStringLiteral("b.scr.txt")).replace("## b.scr Picture.", "## a.scr Picture."));
}

// What each --format writes for one screen file: its name without -o, its first lines, its first
// and last data lines, and its line ends.
struct FormatCase {
    const char* option;  // nothing: no --format
    const char* suffix;
    const char* lineEnd;
    // Counts the head, the data and what follows it.
    std::size_t lines;
    std::vector<std::string> head;  // the lines before the data
    std::string firstData;          // starts the first data line
    std::string lastData;           // the whole last data line
    std::string after;              // what follows it
};

// Joins copies with nothing between them, so the separator belongs in `text`: "00," three times
// gives 00,00,00, with the last comma kept.
std::string repeated(std::string_view text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

// The db and C forms hold 16 bytes to a line, so 16384 bytes take 1024 lines: with three head
// lines, or two and the closing one, both come to 1027. The name demo_1_scr is the source name in
// lower case, with its space and dot turned into underscores.
const FormatCase kFormatCases[] = {
    {nullptr,
     ".txt",
     "\r\n",
     2052,
     {"## Binary Splash Screen form ", "## Demo 1.scr Picture.", "", "  [ASM ORG(&hC000) HEX:\\"},
     "88,4F,",
     repeated("00,", 6) + "00 ]",
     ""},
    {"--format=hex",
     ".txt",
     "\r\n",
     2052,
     {"## Binary Splash Screen form ", "## Demo 1.scr Picture.", "", "  [ASM ORG(&hC000) HEX:\\"},
     "88,4F,",
     repeated("00,", 6) + "00 ]",
     ""},
    {"--format=db",
     ".asm",
     "\n",
     1027,
     {"; Screen memory from $C000 to $FFFF, 16384 bytes", "        org $C000", "demo_1_scr:"},
     "        db $88,$4F,",
     "        db " + repeated("$00,", 15) + "$00",
     ""},
    {"--format=c",
     ".c",
     "\n",
     1027,
     {"/* Screen memory from 0xC000 to 0xFFFF, 16384 bytes */",
      "const unsigned char demo_1_scr[16384] = {"},
     "    0x88, 0x4F, ",
     "    " + repeated("0x00, ", 15) + "0x00",
     "};"},
};

TEST_F(TxtCommand, EachFormatHasItsShapeAndItsOwnOutputName) {
    codec::ScreenBytes screen = randomScreen(83);
    // These two bytes are the 88 and 4F that each case expects at the start of its data.
    screen[0] = 0x88;
    screen[1] = 0x4F;
    const QString source = QStringLiteral("Demo 1.scr");
    writeFile(source, amsdosScreenBytes(screen));
    for (const FormatCase& c : kFormatCases) {
        SCOPED_TRACE(c.option ? c.option : "no --format");
        QStringList arguments{pathOf(source)};
        if (c.option) arguments << QString::fromLatin1(c.option);
        // The suffix goes after the whole source name, so the db form is written to Demo
        // 1.scr.asm. No -o is given, which makes this a check of the default name.
        const QString output = source + QLatin1String(c.suffix);
        txt(arguments, pathOf(output));
        const std::string text = readFile(output).toStdString();
        // The hex listing is the designed one whether asked for or not.
        if (c.suffix == std::string_view(".txt")) {
            EXPECT_EQ(text, listing("Demo 1.scr", shownBytesOf(screen)).toStdString());
        }
        std::vector<std::string> lines;
        const std::string_view end = c.lineEnd;
        // Cuts the text at each line end. One that is missing after the last line fails here
        // instead of passing as a shorter line.
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t next = text.find(end, at);
            ASSERT_NE(next, std::string::npos) << "the last line has no line end";
            lines.push_back(text.substr(at, next - at));
            at = next + end.size();
        }
        // ASSERT, because the indexes below rely on the count.
        ASSERT_EQ(lines.size(), c.lines);
        for (const std::string& line : lines) {
            // Catches a CR left in the formats that end lines with LF alone, and a doubled one in
            // the hex listing.
            EXPECT_FALSE(line.ends_with('\r'));
        }
        // The head has four, three or two lines, so this is also the index of the first data line.
        const std::size_t dataStart = c.head.size();
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + dataStart), c.head);
        EXPECT_TRUE(lines[dataStart].starts_with(c.firstData)) << lines[dataStart];
        // The closing line of the C form is stepped over: of 1027 lines the last data is at 1025,
        // and in the db form at 1026.
        const std::size_t last = lines.size() - (c.after.empty() ? 1 : 2);
        EXPECT_EQ(lines[last], c.lastData);
        if (!c.after.empty()) {
            EXPECT_EQ(lines.back(), c.after);
        }
    }
}

// The label comes from the source, so out.s and screen.h both hold title_scr. --format is given
// here as two arguments, where the table above uses the equals sign.
TEST_F(TxtCommand, DataListingsHoldTheShownScreenNamedAfterTheSourceWhereverWritten) {
    codec::ScreenBytes screen = randomScreen(84);
    writeFile(QStringLiteral("TITLE.SCR"), amsdosScreenBytes(screen));
    const codec::ScreenBytes shown = shownBytesOf(screen);
    txt({pathOf(QStringLiteral("TITLE.SCR")), QStringLiteral("--format"), QStringLiteral("db"),
         QStringLiteral("-o"), pathOf(QStringLiteral("out.s"))},
        pathOf(QStringLiteral("out.s")));
    EXPECT_EQ(readFile(QStringLiteral("out.s")).toStdString(),
              formats::dbListingText("title_scr", shown));
    txt({pathOf(QStringLiteral("TITLE.SCR")), QStringLiteral("--format"), QStringLiteral("c"),
         QStringLiteral("-o"), pathOf(QStringLiteral("screen.h"))},
        pathOf(QStringLiteral("screen.h")));
    EXPECT_EQ(readFile(QStringLiteral("screen.h")).toStdString(),
              formats::cArrayText("title_scr", shown));
    // Neither run may also leave a file under the name it would have chosen without -o.
    EXPECT_FALSE(exists(QStringLiteral("TITLE.SCR.asm")));
    EXPECT_FALSE(exists(QStringLiteral("TITLE.SCR.c")));
}

}  // namespace
}  // namespace tessel::cli::testing
