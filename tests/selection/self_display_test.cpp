// The files a self-displaying screen is written with, decided once for the window and the command
// line: which go with the screen, what they hold, the disc-name warning, and the name rule that
// keeps a palette file or loader from replacing the screen or its source however either is named.
#include "selection/self_display.h"

#include <gtest/gtest.h>

#include <string>

#include "formats/amsdos_file.h"
#include "formats/palette_file.h"
#include "tests/selection/selection_files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_files.h"
#include "z80/screen_loader.h"

namespace tessel::selection::test {
namespace {

namespace fs = std::filesystem;
using tessel::test::readFile;
using tessel::test::readText;
using tessel::test::writeFile;

// The sixteen inks are different from one another, so a pen written out of place shows in a
// comparison. The border, 13, is also the ink of pen 5.
const ScreenPalette kPalette{0, {3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 0, 2, 4, 6}, 13};

// The random screen always gets the same argument, so two requests hold equal screens: one test
// compares the result of a second request with the screen of the first. The default source is a
// relative name, which NameRule resolves by entering its folder first.
SelfDisplayRequest requestFor(const fs::path& screenFile, bool paletteFile, bool loader,
                              const fs::path& source = "photo.png") {
    SelfDisplayRequest request;
    request.screenFile = screenFile;
    request.source = source;
    request.screen = tessel::test::randomScreen(21);
    request.palette = kPalette;
    request.paletteFile = paletteFile;
    request.loader = loader;
    return request;
}

std::vector<fs::path> pathsOf(const SelfDisplayFiles& files) {
    std::vector<fs::path> paths;
    for (const ExtraFile& extra : files.extras) paths.push_back(extra.path);
    return paths;
}

using tessel::test::InFolder;

// The two extra files are named by different rules. The palette file swaps the last extension of
// the screen file, giving PHOTO.PNG.PAL, while the loader takes the disc name's stem, giving
// PHOTO.BAS. The loader would load PHOTO.BIN but the file is called PHOTO.PNG.BIN, hence the
// warning.
TEST(SelfDisplayFiles, ALoaderPutsItsRoutineAndPaletteInTheScreenAndLoadsItByItsDiscName) {
    const SelfDisplayRequest request = requestFor("/d/PHOTO.PNG.BIN", true, true);
    const auto files = selfDisplayFiles(request);
    ASSERT_TRUE(files);
    EXPECT_EQ(files->screenFile, request.screenFile);
    EXPECT_EQ(files->screen,
              z80::withLoader(request.screen, kPalette.mode, kPalette.inks, kPalette.border));
    EXPECT_EQ(files->entry, z80::kLoaderAddress);
    // The order counts as well as the names, palette before loader. The check has to stop the test
    // on failure, because the lines below index both extras.
    ASSERT_EQ(pathsOf(files.value()), (std::vector<fs::path>{"/d/PHOTO.PNG.PAL", "/d/PHOTO.BAS"}));
    EXPECT_EQ(files->extras[0].kind, ExtraFile::Kind::Palette);
    // A palette file holds hardware colour numbers while kPalette holds firmware inks, so the
    // border and each pen are converted before the comparison.
    formats::PaletteFile palette{0, {}, codec::hardwareColourOf(13)};
    for (int pen = 0; pen < codec::kPenCount; ++pen)
        palette.pens[pen] = codec::hardwareColourOf(kPalette.inks[pen]);
    EXPECT_EQ(formats::parsePaletteFile(files->extras[0].bytes), formats::PaletteReading(palette));
    EXPECT_EQ(files->extras[1].kind, ExtraFile::Kind::BasicLoader);
    EXPECT_EQ(std::string(files->extras[1].bytes.begin(), files->extras[1].bytes.end()),
              "10 LOAD\"PHOTO.BIN\":CALL &C7D0\r\n");
    ASSERT_TRUE(files->warning);
    EXPECT_EQ(files->warning->discName, "PHOTO.BIN");
    EXPECT_EQ(files->warning->loader, fs::path("/d/PHOTO.BAS"));
}

// The disc name is the part before the first dot, cut to 8 characters, and the part after the last
// dot, cut to 3. So LONGNAME1.BIN gives LONGNAME.BIN, A.B.BIN gives A.BIN, and "x.bin." has an
// empty extension and gives X. Letter case is no difference: photo.bin needs no warning.
TEST(SelfDisplayFiles, WarnsWhenTheScreenFileIsNamedOtherwiseThanItsLoaderLoadsIt) {
    const struct {
        const char* name;
        const char* discName;  // nullptr: no warning
    } kCases[] = {
        {"PHOTO.BIN", nullptr},
        {"photo.bin", nullptr},
        {"Title.Scr", nullptr},
        {"NOEXT", nullptr},
        {"LONGNAME1.BIN", "LONGNAME.BIN"},
        {"A.B.BIN", "A.BIN"},
        {"A.BINARY", "A.BIN"},
        {"x.bin.", "X"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto files = selfDisplayFiles(requestFor(fs::path("/d") / c.name, false, true));
        ASSERT_TRUE(files);
        if (c.discName == nullptr) {
            EXPECT_FALSE(files->warning);
        } else {
            ASSERT_TRUE(files->warning);
            EXPECT_EQ(files->warning->discName, c.discName);
        }
    }
}

// The name has a space, which a loader would not allow, yet it is accepted here because nothing
// has to load the file by its disc name. The entry address stays 0 since the screen carries no
// routine to call.
TEST(SelfDisplayFiles, WithoutALoaderTheScreenIsAsGivenAndAnyNameDoes) {
    const SelfDisplayRequest request = requestFor("/d/my photo.jpg.bin", true, false);
    const auto files = selfDisplayFiles(request);
    ASSERT_TRUE(files);
    EXPECT_EQ(files->screen, request.screen);
    EXPECT_EQ(files->entry, 0);
    EXPECT_EQ(pathsOf(files.value()), (std::vector<fs::path>{"/d/my photo.jpg.pal"}));
    EXPECT_FALSE(files->warning);

    // With neither extra asked for, the result is the screen alone.
    const auto plain = selfDisplayFiles(requestFor("/d/my photo.jpg.bin", false, false));
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->extras.empty());
    EXPECT_EQ(plain->screen, request.screen);
}

// The four names fail on a space, an empty stem, a letter outside ASCII (the two bytes are é in
// UTF-8) and a plus sign. The palette file is asked for too, and the whole request is still
// refused.
TEST(SelfDisplayFiles, ALoaderNeedsANameACpcDiscCanHold) {
    for (const char* name : {"my photo.bin", ".bin", "caf\xc3\xa9.bin", "a+b.bin"}) {
        SCOPED_TRACE(name);
        const auto files = selfDisplayFiles(requestFor(fs::path("/d") / name, true, true));
        ASSERT_FALSE(files);
        EXPECT_EQ(files.error().reason, SelfDisplayReason::NoDiscName);
    }
}

// The folder every case starts from: the source photo.png and SHOW.BAS, a folder sub and a link
// alias to the folder itself.
struct NameCase {
    const char* label;
    void (*setUp)(const fs::path& folder);  // more files or links; may be null
    // Like most sources in the table, a name relative to the test's folder, which is the current
    // one when the question is asked.
    const char* screenFile;
    const char* source;  // "@" stands for the folder's absolute path
    bool paletteFile;
    bool loader;
    // Empty when the names are accepted.
    std::optional<SelfDisplayReason> refused;
    // Compared only when a refusal is expected, so accepted cases leave it alone.
    ExtraFile::Kind extraKind = ExtraFile::Kind::Palette;
};
// GoogleTest finds this by argument lookup and prints the label for a failing case instead of the
// struct's raw bytes.
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.label; }

class NameRule : public ::testing::TestWithParam<NameCase> {};

// Only the decision is tested: the folder is prepared, entered, and selfDisplayFiles is asked
// about the names. The files have to exist beforehand because links and second names can be
// recognised only on a real file system.
TEST_P(NameRule, AnExtraFileNeverReplacesTheScreenOrItsSource) {
    const NameCase& c = GetParam();
    tessel::test::TempDir dir;
    writeFile(dir / "photo.png", Bytes(8, 1));
    writeFile(dir / "SHOW.BAS", Bytes(8, 2));
    fs::create_directory(dir / "sub");
    fs::create_directory_symlink(dir.path(), dir / "alias");
    // Runs before the folder is entered, so it is handed the full path to build its own names
    // from.
    if (c.setUp != nullptr) c.setUp(dir.path());
    std::string source = c.source;
    // Only the "@" is dropped: "@/SHOW.BAS" becomes the folder's path followed by "/SHOW.BAS".
    if (source.front() == '@') source = dir.path().string() + source.substr(1);
    // Relative names such as ./SHOW.BAS are looked up from here. Declared after dir, so it is
    // destroyed before the temporary folder is.
    const InFolder inside(dir.path());

    const auto files = selfDisplayFiles(requestFor(c.screenFile, c.paletteFile, c.loader, source));
    if (!c.refused) {
        // The message is evaluated only if the check fails, so error() is not called on a result
        // that holds files.
        EXPECT_TRUE(files) << static_cast<int>(files.error().reason);
        return;
    }
    ASSERT_FALSE(files);
    EXPECT_EQ(files.error().reason, *c.refused);
    EXPECT_EQ(files.error().extraKind, c.extraKind);
}

constexpr auto kScreen = SelfDisplayReason::ExtraIsScreenFile;
constexpr auto kSource = SelfDisplayReason::ExtraIsSource;
constexpr auto kLoader = ExtraFile::Kind::BasicLoader;

// With SHOW.BIN the loader would be SHOW.BAS, so every spelling of that path as the source must be
// refused. LINK.PAL points to a LINK.BIN that does not exist yet, so the link must be followed by
// name, without a file to compare. The last case expects show.bas and SHOW.BAS to be two files,
// which needs a file system that tells letter case apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameRule,
    ::testing::Values(
        NameCase{"Apart", nullptr, "PHOTO.BIN", "photo.png", true, true, {}},
        NameCase{"PaletteIsTheScreenFile", nullptr, "SHOW.PAL", "photo.png", true, false, kScreen},
        NameCase{"LoaderIsTheScreenFile", nullptr, "SHOW.BAS", "photo.png", false, true, kScreen,
                 kLoader},
        NameCase{"LoaderIsTheSource", nullptr, "SHOW.BIN", "SHOW.BAS", false, true, kSource,
                 kLoader},
        NameCase{"SourceFromTheCurrentFolder", nullptr, "SHOW.BIN", "./SHOW.BAS", false, true,
                 kSource, kLoader},
        NameCase{"ScreenFromTheCurrentFolder", nullptr, "./SHOW.BIN", "SHOW.BAS", false, true,
                 kSource, kLoader},
        NameCase{"SourceAbsolute", nullptr, "SHOW.BIN", "@/SHOW.BAS", false, true, kSource,
                 kLoader},
        NameCase{"SourceThroughAParentStep", nullptr, "SHOW.BIN", "sub/../SHOW.BAS", false, true,
                 kSource, kLoader},
        NameCase{"SourceThroughALinkedFolder", nullptr, "SHOW.BIN", "alias/SHOW.BAS", false, true,
                 kSource, kLoader},
        NameCase{
            "PaletteALinkToTheSource",
            [](const fs::path& folder) { fs::create_symlink("photo.png", folder / "LINK.PAL"); },
            "LINK.BIN", "photo.png", true, false, kSource},
        NameCase{
            "PaletteALinkToTheScreenFileNotYetWritten",
            [](const fs::path& folder) { fs::create_symlink("LINK.BIN", folder / "LINK.PAL"); },
            "LINK.BIN", "photo.png", true, false, kScreen},
        NameCase{"PaletteASecondNameOfTheSource",
                 [](const fs::path& folder) {
                     // A hard link has no target to follow: both names stay different after
                     // resolving, and only the identity of the file shows that they are one.
                     fs::create_hard_link(folder / "photo.png", folder / "HARD.PAL");
                 },
                 "HARD.BIN", "photo.png", true, false, kSource},
        NameCase{"SourceInAnotherFolder",
                 [](const fs::path& folder) { writeFile(folder / "sub/SHOW.BAS", Bytes(8, 3)); },
                 "SHOW.BIN",
                 "sub/SHOW.BAS",
                 false,
                 true,
                 {}},
        NameCase{"SourceInAnotherLetterCase",
                 [](const fs::path& folder) { writeFile(folder / "show.bas", Bytes(8, 3)); },
                 "SHOW.BIN",
                 "show.bas",
                 false,
                 true,
                 {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(WriteSelfDisplayFiles, WritesTheScreenFileThenEachExtraFile) {
    tessel::test::TempDir dir;
    const auto files = selfDisplayFiles(requestFor(dir / "SHOW.BIN", true, true));
    ASSERT_TRUE(files);
    ASSERT_TRUE(writeSelfDisplayFiles(files.value()));
    // The expected bytes are built from the screen in the result, routine included, with the
    // loader's address as the entry in the header.
    EXPECT_EQ(readFile(dir / "SHOW.BIN"),
              formats::amsdosFileBytes(files->screen, z80::kLoaderAddress));
    EXPECT_EQ(readFile(dir / "SHOW.PAL"), files->extras[0].bytes);
    EXPECT_EQ(readText(dir / "SHOW.BAS"), "10 LOAD\"SHOW.BIN\":CALL &C7D0\r\n");
}

// Two failures at different points: first the screen file itself, then the palette file once the
// screen is already written.
TEST(WriteSelfDisplayFiles, StopsAtTheFirstFileThatCannotBeWritten) {
    tessel::test::TempDir dir;
    const auto nowhere = selfDisplayFiles(requestFor(dir / "none/SHOW.BIN", true, true));
    // The missing folder "none" does not matter while the files are decided; it shows up only when
    // they are written.
    ASSERT_TRUE(nowhere);
    const auto screenless = writeSelfDisplayFiles(nowhere.value());
    ASSERT_FALSE(screenless);
    EXPECT_EQ(screenless.error().reason, SelfDisplayReason::ScreenFileNotWritten);
    EXPECT_EQ(screenless.error().error, formats::Error(formats::FileError::CannotOpen));

    // A folder of that name cannot be opened as a file, so the palette file fails on any account
    // the test runs under.
    fs::create_directory(dir / "SHOW.PAL");
    const auto files = selfDisplayFiles(requestFor(dir / "SHOW.BIN", true, true));
    ASSERT_TRUE(files);
    const auto written = writeSelfDisplayFiles(files.value());
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().reason, SelfDisplayReason::ExtraNotWritten);
    EXPECT_EQ(written.error().extraKind, ExtraFile::Kind::Palette);
    EXPECT_EQ(written.error().extra, dir / "SHOW.PAL");
    // The screen file written before the failure stays; it is not taken back.
    EXPECT_TRUE(fs::is_regular_file(dir / "SHOW.BIN"));
    EXPECT_FALSE(fs::exists(dir / "SHOW.BAS")) << "nothing after the file that failed";
}

// A "CPC+" chunk whose palette gives pen 1 a colour between the CPC's levels.
Bytes plusChunk() {
    // The palette starts at 0x880 with two bytes a pen, so pen 1 is at 0x882: red in the high half
    // and blue in the low half of the first byte, green in the second.
    Bytes data(0x8C0, 0);
    data[0x880 + 2] = 0x50;  // pen 1: red 5, blue 0
    data[0x880 + 3] = 0x05;  // green 5
    return data;
}

// Three sources of a palette in turn: the snapshot's header, pens handed in for a picture, and a
// Plus palette that inks cannot express.
TEST(ShownPalette, IsTheSelectionsOwnOrThePensGivenAndNoneForAColourNoInkHas) {
    tessel::test::TempDir dir;
    writeFile(dir / "game.sna", snapshotWithInks().dump(tessel::test::patternedMemory(2)).bytes());
    RecordingPictures pictures;
    const Selection designed = select(dir / "game.sna", pictures);
    const auto own = shownPalette(designed, std::nullopt);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->mode, 1);
    EXPECT_EQ(own->inks, kHeaderInks);
    EXPECT_EQ(own->border, kHeaderBorder);

    // A picture matched against pens: each pen whose colour is an ink takes that ink.
    writeFile(dir / "pens.png", Bytes(8, 0));
    // The eight zero bytes are not a real picture; RecordingPictures answers with a 320 x 200
    // canvas of its own.
    const Selection picture = select(dir / "pens.png", pictures);
    const codec::PenRgbTable pens{codec::firmwareColourRgb(13), codec::makeRgb(1, 2, 3),
                                  codec::firmwareColourRgb(26), codec::firmwareColourRgb(6)};
    const auto matched = shownPalette(picture, pens);
    ASSERT_TRUE(matched);
    // Pen 1 has the colour (1, 2, 3), which is no ink, so it keeps its default, as do the pens
    // from 4 on that were given no colour.
    codec::PenInkTable expected = codec::kDefaultPenInks;
    expected[0] = 13, expected[2] = 26, expected[3] = 6;
    EXPECT_EQ(matched->inks, expected);
    EXPECT_EQ(matched->border, 13);

    writeFile(dir / "plus.sna", tessel::test::SnapshotBuilder()
                                    .crtc()
                                    .headerByte(0x6D, 4)
                                    .dump(tessel::test::patternedMemory(2))
                                    .chunk("CPC+", plusChunk())
                                    .bytes());
    const Selection plus = select(dir / "plus.sna", pictures, std::nullopt, View::Hardware);
    ASSERT_TRUE(plus.hardware && plus.hardware->ok());
    // Makes sure the chunk's palette is the one in use; otherwise the check below could hold for
    // another reason.
    ASSERT_EQ(plus.hardware->value().palette, HardwarePalette::Asic);
    // One colour without an ink is enough to give no palette at all, unlike the picture above,
    // where such a pen fell back to its default.
    EXPECT_FALSE(shownPalette(plus, std::nullopt));
}

}  // namespace
}  // namespace tessel::selection::test
