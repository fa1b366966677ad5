// The five tool commands through the real window: the files they write, the list re-read with
// the remembered entry selected again, and "Change Memory screen." with each kind of source and
// each way a source can fail.

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <random>

#include "codec/palette.h"
#include "codec/screen_layout.h"
#include "formats/amsdos_file.h"
#include "formats/hex_listing.h"
#include "formats/snapshot_file.h"
#include "platform/canvas.h"
#include "platform/paths.h"
#include "tests/ui/window_test.h"
#include "ui/dialog_frame.h"

namespace tessel::ui::test {
namespace {

using test_support::CallKind;
using ToolCommands = WindowTest;

// The memory dump follows the 0x100-byte snapshot header, so address 0xC000 lies at 0xC100, byte
// 49408 of the file. This holds for a plain dump, not for memory kept in chunks.
constexpr std::size_t kSnapshotScreenOffset = 0x100 + 0xC000;

Bytes readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = file.readAll();
    return Bytes(data.begin(), data.end());
}

// The screen memory at 0xC000 of a plain snapshot file.
codec::ScreenBytes screenOfSnapshot(const Bytes& file) {
    codec::ScreenBytes screen{};
    // The caller must pass a file that reaches from 0xC100 to the end of the screen; the copy
    // takes its length from the screen array, not from the file.
    std::copy_n(file.begin() + kSnapshotScreenOffset, screen.size(), screen.begin());
    return screen;
}

codec::ScreenBytes screenOf(const ScreenPokes& pokes) {
    codec::ScreenBytes screen{};
    // Bytes that no poke names stay 0, and of two pokes to one index the later counts.
    for (const auto& [index, value] : pokes) screen[index] = value;
    return screen;
}

// Bytes that hold pixels, some in each block, and one byte in a gap.
const ScreenPokes kShownPokes = {{0, 0x88},    {1, 0x12},    {79, 0xF0},
                                 {2128, 0x01}, {8000, 0x5A}, {16335, 0x0F}};

// Every one of the 16384 bytes at 0xC000 set, gaps and 0xFFFF included.
ScreenPokes randomScreen(unsigned seed) {
    // The C++ standard fixes the sequence of mt19937 for a given seed, so a failing run can be
    // repeated with the same bytes. The cast below keeps the low eight bits of each number.
    std::mt19937 random(seed);
    ScreenPokes pokes;
    for (int i = 0; i < 16384; ++i) pokes.emplace_back(i, static_cast<std::uint8_t>(random()));
    return pokes;
}

QImage loadedImage(const QString& path) {
    QImageReader reader(path);
    // Converting to one format lets images be compared by pixel, however the file stores them. A
    // file that cannot be read gives a null image of size 0 x 0, so a check of the size catches
    // it.
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

std::string selectedName(const FrmMain& form) { return File1(form)->fileName().toStdString(); }

// --- BIN to BMP -----------------------------------------------------------------------------

struct PreviewCase {
    const char* name;
    Bytes (*file)();
    QSize size;
};
void PrintTo(const PreviewCase& c, std::ostream* out) { *out << c.name; }

// The low two bits of 0x8C, 0x8D and 0x8E select mode 0, 1 and 2, and with it a canvas 160, 320 or
// 640 pixels wide. The .BIN file carries no mode and is expected at the 320 pixels of mode 1.
const PreviewCase kPreviews[] = {
    {"GAME.SNA",
     [] { return snapshotFile(SnapshotSpec().withMultiConfig(0x8C).withScreen(kShownPokes)); },
     {160, 200}},
    {"Demo.sna",
     [] { return snapshotFile(SnapshotSpec().withMultiConfig(0x8D).withScreen(kShownPokes)); },
     {320, 200}},
    {"HIRES.SNA",
     [] { return snapshotFile(SnapshotSpec().withMultiConfig(0x8E).withScreen(kShownPokes)); },
     {640, 200}},
    {"LOGO.BIN", [] { return amsdosFile(kShownPokes); }, {320, 200}},
};

class BinToBmp : public WindowTest, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(BinToBmp, SavesTheShownPreviewAtItsCanvasSizeAndReplacesAnOldFile) {
    const PreviewCase& c = GetParam();
    const QString name = QString::fromLatin1(c.name);
    write(name, c.file());
    write(name + QStringLiteral(".bmp"), Bytes(100000, 0x42));  // an earlier, larger file
    click(name);
    ASSERT_TRUE(BinButton(*form, 0)->isEnabled());

    BinButton(*form, 0)->click();

    // The 0x42 filler put there before is no readable picture, so a proper image here proves that
    // the command replaced it.
    const QImage saved = loadedImage(pathOf(name + QStringLiteral(".bmp")));
    EXPECT_EQ(saved.size(), c.size);
    const QImage& shown = form->previewOfMode(state.ScreenMode)->picture();
    EXPECT_EQ(saved, shown.convertToFormat(QImage::Format_RGB32));
    // The byte 0x88 at index 0 starts with pen 3 in modes 0 and 1, pen 1 in mode 2.
    const int firstPen = state.ScreenMode == 2 ? 1 : 3;
    // 0x88 has bits 7 and 3 set. Modes 0 and 1 build the first pixel's pen from both, as 1 + 2 =
    // 3, with the further bits of mode 0 clear; mode 2 uses bit 7 alone, which gives 1.
    EXPECT_EQ(saved.pixel(0, 0), inkPixels()[firstPen]);
    EXPECT_EQ(platform.errorsShown(), 0);
}

INSTANTIATE_TEST_SUITE_P(EachMode, BinToBmp, ::testing::ValuesIn(kPreviews), [](const auto& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), '.', '_');
    return name;
});

TEST_F(ToolCommands, BinToBmpSavesNothingWhileAPictureIsShownButRereadsTheList) {
    write(QStringLiteral("title.bmp"), pictureFile(testPicture(320, 200), "BMP"));
    click(QStringLiteral("title.bmp"));
    ASSERT_EQ(state.ScreenMode, 255);
    write(QStringLiteral("zz.scr"), amsdosFile());  // listed only after a re-read

    // The handler is called directly, so the command runs whatever the button's enabled state is;
    // click() does nothing on a disabled button.
    form->BinButton_Click(0);

    EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("title.bmp.bmp"))));
    // One entry is title.bmp and one is zz.scr. A count of 1 would mean that the list was not read
    // again, 3 that a picture was saved after all.
    EXPECT_EQ(File1(*form)->count(), 2);
    EXPECT_EQ(selectedName(*form), "title.bmp");
    EXPECT_EQ(platform.errorsShown(), 0);
}

TEST_F(ToolCommands, BinToBmpThatCannotBeWrittenIsReportedAndTheWindowGoesOn) {
    write(QStringLiteral("LOGO.BIN"), amsdosFile(kShownPokes));
    click(QStringLiteral("LOGO.BIN"));
    ASSERT_TRUE(QDir(folderPath()).mkdir(QStringLiteral("LOGO.BIN.bmp")));  // a folder in the way

    form->BinButton_Click(0);

    const auto errors = platform.callsOf(CallKind::ShowError);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].text.contains(QStringLiteral("LOGO.BIN.bmp")))
        << errors[0].text.toStdString();
    EXPECT_EQ(selectedName(*form), "LOGO.BIN");
    EXPECT_TRUE(BinButton(*form, 0)->isEnabled());
}

// --- The three exports ----------------------------------------------------------------------

TEST_F(ToolCommands, BinSnaToTxtWritesTheListingOfTheShownScreen) {
    write(QStringLiteral("LOGO.BIN"), amsdosFile(kShownPokes));
    click(QStringLiteral("LOGO.BIN"));
    BinButton(*form, 1)->click();
    const Bytes listing = readAll(pathOf(QStringLiteral("LOGO.BIN.txt")));
    // The expected text comes from the formatter itself, so this checks which name and which
    // screen go into the listing; the layout of the text is not examined here.
    EXPECT_EQ(std::string(listing.begin(), listing.end()),
              formats::hexListingText("LOGO.BIN", screenOf(kShownPokes)));
}

TEST_F(ToolCommands, SnaToBinWritesTheSnapshotsScreenAsAnUpperCaseBinFile) {
    write(QStringLiteral("Game.sna"), snapshotFile(SnapshotSpec().withScreen(kShownPokes)));
    click(QStringLiteral("Game.sna"));
    BinButton(*form, 2)->click();
    // The whole file is compared, header included. Its name is the full source name in upper case
    // with .BIN added, not the source name with its extension replaced.
    EXPECT_EQ(readAll(pathOf(QStringLiteral("GAME.SNA.BIN"))),
              formats::amsdosFileBytes(screenOf(kShownPokes)));
}

TEST_F(ToolCommands, BmpToBinMatchesThePictureAgainstThePenColours) {
    // Taking the colours from the state keeps the picture in step with the pens it is matched
    // against; literal colours would stop matching if the default inks changed.
    const auto pens = codec::workingPenPixelsOf(state.PenRgb);
    QImage picture(320, 200, QImage::Format_RGB32);
    picture.fill(pens[0]);
    picture.setPixel(0, 0, pens[3]);
    picture.setPixel(3, 9, pens[2]);
    picture.setPixel(5, 0, 0xFF010203);  // no pen's colour: pen 0
    write(QStringLiteral("title.bmp"), pictureFile(picture, "BMP"));
    click(QStringLiteral("title.bmp"));

    Command1(*form)->click();

    // Pen 3 at pixel (0, 0) sets bits 7 and 3 of byte 0, which gives 0x88. Pixel 5 falls in byte
    // 1, which stays 0 because an unmatched colour becomes pen 0.
    EXPECT_EQ(readAll(pathOf(QStringLiteral("TITLE.BMP.BIN"))),
              formats::amsdosFileBytes(screenOf({{0, 0x88}, {2128, 0x01}})));
}

// Each export lists its new file and selects the entry at the remembered position again, without
// running the file selection a second time.
struct ExportCase {
    const char* label;
    const char* selected;
    void (*click)(FrmMain&);
    const char* written;
};
void PrintTo(const ExportCase& c, std::ostream* out) { *out << c.label; }

// The written names sort right after the entry they came from, so the remembered position still
// points at the same file: b.sna stays at 1 and c.bmp at 2.
const ExportCase kExports[] = {
    {"BinToBmp", "b.sna", [](FrmMain& f) { BinButton(f, 0)->click(); }, "b.sna.bmp"},
    {"BinSnaToTxt", "b.sna", [](FrmMain& f) { BinButton(f, 1)->click(); }, "b.sna.txt"},
    {"SnaToBin", "b.sna", [](FrmMain& f) { BinButton(f, 2)->click(); }, "B.SNA.BIN"},
    {"BmpToBin", "c.bmp", [](FrmMain& f) { Command1(f)->click(); }, "C.BMP.BIN"},
};

class ExportRereadsTheList : public WindowTest, public ::testing::WithParamInterface<ExportCase> {
protected:
    // Four files, so the test expects five entries after an export. Both entries used as a
    // selection have neighbours above and below, so a selection that slips by one shows up.
    void SetUp() override {
        write(QStringLiteral("a.scr"), amsdosFile());
        write(QStringLiteral("b.sna"), snapshotFile(SnapshotSpec{}));
        write(QStringLiteral("c.bmp"), pictureFile(testPicture(32, 20), "BMP"));
        write(QStringLiteral("d.scr"), amsdosFile());
    }
};

TEST_P(ExportRereadsTheList, NewFileIsListedAndTheRememberedPositionSelected) {
    const ExportCase& c = GetParam();
    click(QString::fromLatin1(c.selected));
    const int remembered = File1(*form)->selectedIndex();
    const std::uint8_t mode = state.ScreenMode;
    state.ViewOffset = 1234;  // a second file selection would set it again
    const int beepsBefore = platform.beeps();

    c.click(*form);

    EXPECT_EQ(File1(*form)->count(), 5);
    EXPECT_EQ(File1(*form)->findItems(QString::fromLatin1(c.written), Qt::MatchExactly).size(), 1);
    EXPECT_EQ(File1(*form)->selectedIndex(), remembered);
    EXPECT_EQ(state.ViewOffset, 1234);
    EXPECT_EQ(state.ScreenMode, mode);
    EXPECT_LE(platform.beeps() - beepsBefore, 1) << "only the export's own beep";
    EXPECT_EQ(platform.errorsShown(), 0);
}

INSTANTIATE_TEST_SUITE_P(EachExport, ExportRereadsTheList, ::testing::ValuesIn(kExports),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ToolCommands, WithNoEntrySelectedTheOutputIsNamedBySuffixAloneAndNoneIsSelected) {
    write(QStringLiteral("game.sna"), snapshotFile(SnapshotSpec{}));
    click(QStringLiteral("game.sna"));
    // Dropping the selection empties the file name, but the decoded screen remains for the three
    // commands to write.
    File1(*form)->selectIndex(-1);

    form->BinButton_Click(0);
    form->BinButton_Click(1);
    form->BinButton_Click(2);

    // Names that start with a dot are hidden here, so the list does not show them.
    EXPECT_TRUE(QFile::exists(pathOf(QStringLiteral(".bmp"))));
    EXPECT_TRUE(QFile::exists(pathOf(QStringLiteral(".txt"))));
    EXPECT_TRUE(QFile::exists(pathOf(QStringLiteral(".BIN"))));
    EXPECT_EQ(File1(*form)->selectedIndex(), -1);
    EXPECT_EQ(platform.errorsShown(), 0);
}

// --- Change Memory screen. ------------------------------------------------------------------

class ChangeMemoryScreen : public WindowTest {
protected:
    // A mode-1 snapshot, selected; by default its gap byte at index 2000 holds 0xA5.
    void selectTarget(ScreenPokes screen = {{2000, 0xA5}},
                      const std::array<std::uint8_t, 17>& palette = kTestPalette) {
        target =
            write(QStringLiteral("GAME.SNA"),
                  snapshotFile(SnapshotSpec().withPalette(palette).withScreen(std::move(screen))));
        click(QStringLiteral("GAME.SNA"));
        ASSERT_TRUE(SNAButton(*form)->isEnabled());
        before = readAll(target);
        // Selecting the target may itself lead to platform calls. They are cleared last, so that a
        // test counts the calls made by its own command.
        platform.clearCalls();
    }
    void chooseSource(const QString& path) {
        // The answer has to be queued first, since the dialog is asked for and answered inside
        // click().
        platform.queueOpenFileName(path);
        SNAButton(*form)->click();
    }

    QString target;
    Bytes before;
};

TEST_F(ChangeMemoryScreen, AsksForTheSourceInAHiddenOwnedDialogThatIsGoneAfterwards) {
    selectTarget();
    QWidget* ownerDuringDialog = nullptr;
    platform.onFileDialog = [&] {
        // This runs while the dialog is open, when its request is the latest call. The pointer
        // kept here outlives the frame, so afterwards it may be compared with null but not
        // dereferenced.
        ownerDuringDialog = platform.calls().back().dialog->owner;
        auto* frame = dynamic_cast<Dialog_Frame*>(ownerDuringDialog);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->windowTitle(), QStringLiteral("Form1"));
        EXPECT_FALSE(frame->isVisible());
    };
    SNAButton(*form)->click();  // cancelled

    const auto dialogs = platform.callsOf(CallKind::OpenFileName);
    ASSERT_EQ(dialogs.size(), 1u);
    const platform::FileDialogRequest& request = *dialogs[0].dialog;
    EXPECT_EQ(request.title, QStringLiteral("Load a file to patch the SNA file..."));
    EXPECT_EQ(request.directory, folderPath());
    EXPECT_TRUE(request.fileName.isEmpty());
    EXPECT_EQ(request.filter,
              QStringLiteral("Input image files (*.BMP;*.GIF;*.JPG;*.PNG;*.BIN;*.SCR;*.SNA) "
                             "(*.BMP *.GIF *.JPG *.PNG *.BIN *.SCR *.SNA);;All files (*.*) (*)"));
    EXPECT_NE(ownerDuringDialog, nullptr);
    EXPECT_TRUE(form->findChildren<Dialog_Frame*>().isEmpty());

    EXPECT_EQ(readAll(target), before);
    EXPECT_EQ(platform.calls().size(), 1u) << "nothing but the dialog";
}

TEST_F(ChangeMemoryScreen, TheOwnerWindowIsGoneBeforeTheSourceIsRead) {
    selectTarget();
    // -1 means that no beep has come yet. The first beep alone sets the number, and if none comes
    // the -1 makes the final check fail instead of letting it pass unnoticed.
    qsizetype framesWhenDrawing = -1;
    platform.onBeep = [&] {
        if (framesWhenDrawing < 0) framesWhenDrawing = form->findChildren<Dialog_Frame*>().size();
    };
    chooseSource(write(QStringLiteral("TITLE.SCR"), amsdosFile()));
    EXPECT_EQ(framesWhenDrawing, 0);
}

TEST_F(ChangeMemoryScreen, SourceOfAnotherKindChangesNothing) {
    selectTarget();
    // The bytes are a valid picture in all three cases, so it is the name's extension that rules
    // the source out; .jpeg is refused although the dialog's filter offers .JPG.
    for (const char* name : {"pic.jpeg", "notes.txt", "noext"}) {
        chooseSource(write(QString::fromLatin1(name), pictureFile(testPicture(320, 200), "BMP")));
        EXPECT_EQ(readAll(target), before) << name;
    }
    EXPECT_EQ(platform.callKinds(), std::vector<CallKind>(3, CallKind::OpenFileName));
}

TEST_F(ChangeMemoryScreen, ScreenFileSourceIsReadFromPosition129AndKeepsTheTargetsGaps) {
    selectTarget();
    ScreenPokes source = kShownPokes;
    source.emplace_back(2000, 0x77);  // the source's own gap byte is not written
    for (const char* name : {"TITLE.SCR", "logo.bin"}) {
        chooseSource(write(QString::fromLatin1(name), amsdosFile(source)));
        const Bytes after = readAll(target);
        ASSERT_EQ(after.size(), before.size());
        codec::ScreenBytes expected = screenOf(kShownPokes);
        // A screen block is 2048 bytes, of which 25 * 80 = 2000 are displayed. Index 2000 is
        // therefore the first gap byte, and it keeps the target's 0xA5 instead of taking the
        // source's 0x77.
        expected[2000] = 0xA5;
        EXPECT_EQ(screenOfSnapshot(after), expected) << name;
        EXPECT_TRUE(
            std::equal(after.begin(), after.begin() + kSnapshotScreenOffset, before.begin()));
    }
    EXPECT_EQ(platform.errorsShown(), 0);
}

TEST_F(ChangeMemoryScreen, SnapshotSourceIsReadAtC000InModeOneWithTheTargetsInks) {
    selectTarget();
    // A mode-0 snapshot with other inks: its bytes are decoded in mode 1 with the target's inks.
    auto palette = kTestPalette;
    std::reverse(palette.begin(), palette.end());
    chooseSource(write(
        QStringLiteral("other.sna"),
        snapshotFile(
            SnapshotSpec().withMultiConfig(0x8C).withPalette(palette).withScreen(kShownPokes))));
    codec::ScreenBytes expected = screenOf(kShownPokes);
    expected[2000] = 0xA5;
    EXPECT_EQ(screenOfSnapshot(readAll(target)), expected);
    EXPECT_EQ(CPCImage(*form)->picture().pixel(0, 0), inkPixels()[3]);
    EXPECT_EQ(platform.errorsShown(), 0);
}

TEST_F(ChangeMemoryScreen, PictureSourceIsMatchedAgainstTheSnapshotsPensAndThePreviewRedrawn) {
    selectTarget();
    const auto pens = codec::workingPenPixelsOf(state.PenRgb);
    // Selecting the snapshot must have replaced the default pens with its own inks. Otherwise the
    // picture would be built from the wrong colours and the checks below would prove little.
    ASSERT_EQ(pens[3], inkPixels()[3]) << "the target's inks are the pens";
    QImage picture(320, 200, QImage::Format_RGB32);
    picture.fill(pens[0]);
    picture.setPixel(0, 0, pens[3]);
    picture.setPixel(3, 9, pens[2]);
    picture.setPixel(5, 0, 0xFF010203);  // no pen's colour: pen 0
    codec::ScreenBytes expected = screenOf({{0, 0x88}, {2128, 0x01}});
    expected[2000] = 0xA5;
    for (const auto& [name, format] : {std::pair{"PIC.BMP", "BMP"}, std::pair{"pic.png", "PNG"}}) {
        SCOPED_TRACE(name);
        // Puts the untouched snapshot back, so that the second format is not checked against a
        // file the first has already patched.
        write(QStringLiteral("GAME.SNA"), before);
        chooseSource(write(QString::fromLatin1(name), pictureFile(picture, format)));
        EXPECT_EQ(screenOfSnapshot(readAll(target)), expected);
        // Drawn from the patched file: the off-pen pixel now shows pen 0.
        const QImage& shown = CPCImage(*form)->picture();
        EXPECT_EQ(shown.size(), QSize(320, 200));
        EXPECT_EQ(shown.pixel(0, 0), pens[3]);
        EXPECT_EQ(shown.pixel(5, 0), pens[0]);
    }
    EXPECT_EQ(platform.errorsShown(), 0);
}

TEST_F(ChangeMemoryScreen, TheSnapshotAsItsOwnSourceStaysByteIdentical) {
    // Pixels go from byte to colour and back to a pen, which loses nothing while the four pens
    // have different inks. Random bytes exercise many pen combinations, and the non-zero gap bytes
    // would show a write that strays outside the displayed area.
    selectTarget(randomScreen(7));
    chooseSource(target);
    EXPECT_EQ(readAll(target), before);
    EXPECT_EQ(platform.errorsShown(), 0);
}

TEST_F(ChangeMemoryScreen, ASourceThatGivesNoScreenIsReportedAndNothingIsWritten) {
    struct Case {
        const char* name;
        Bytes contents;
        const char* message;
    };
    // Empty contents mean that the file is not written at all. Of the short ones, 100 bytes do not
    // even fill the 128-byte file header, and a size of 0x8000 ends below the screen at 0xC000.
    const Case cases[] = {
        {"broken.bmp", Bytes(500, 0x42), "Cannot load the picture"},
        {"missing.gif", {}, "Cannot load the picture"},
        {"short.scr", Bytes(100, 0x11), "Not a legal CPC picture !"},
        {"short.sna", snapshotFile(SnapshotSpec().withSize(0x8000)), "Not a legal CPC picture !"},
    };
    // Pens 1 and 2 share an ink, so writing the canvas as it stands would change pixel bytes.
    auto palette = kTestPalette;
    palette[2] = palette[1];
    selectTarget(randomScreen(11), palette);
    // This is a copy by value: later drawing on the window's canvas does not reach it, so it can
    // show whether a failed source touched the canvas.
    const QImage canvas = ScreenCPC(*form);
    for (const Case& c : cases) {
        platform.clearCalls();
        const QString name = QString::fromLatin1(c.name);
        const QString source = c.contents.empty() ? pathOf(name) : write(name, c.contents);
        chooseSource(source);
        const auto errors = platform.callsOf(CallKind::ShowError);
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_TRUE(errors[0].text.startsWith(QLatin1String(c.message)))
            << c.name << ": " << errors[0].text.toStdString();
        EXPECT_EQ(readAll(target), before) << c.name;
        EXPECT_EQ(ScreenCPC(*form), canvas) << c.name;
    }
}

TEST_F(ChangeMemoryScreen, ATargetKeptInChunksGetsTheNewScreenInItsMemory) {
    write(QStringLiteral("GAME.SNA"), snapshotFile(SnapshotSpec{}));
    click(QStringLiteral("GAME.SNA"));
    // Replaced behind the window's back by the same snapshot kept in chunks.
    Bytes chunked = snapshotFile(SnapshotSpec());
    // Keeps the header alone. One chunk is then appended, with 4 bytes of name, 4 of length and
    // 65536 of data.
    chunked.resize(0x100);
    chunked[0x6B] = 0;  // no memory dump: the memory is in chunks
    const std::string_view name = "MEM0";
    chunked.insert(chunked.end(), name.begin(), name.end());
    chunked.insert(chunked.end(), {0x00, 0x00, 0x01, 0x00});  // 65536 bytes, uncompressed
    chunked.resize(chunked.size() + 0x10000, 0);
    target = write(QStringLiteral("GAME.SNA"), chunked);

    chooseSource(write(QStringLiteral("TITLE.SCR"), amsdosFile(kShownPokes)));

    // The chunk's eight bytes of name and length move the screen to 0xC108 in the file, so the
    // fixed offset of screenOfSnapshot does not apply and the format's own reader has to find it.
    const auto screen = formats::readSnapshotScreen(platform::toFsPath(target));
    ASSERT_TRUE(screen.ok());
    EXPECT_EQ(screen.value(), screenOf(kShownPokes));
    EXPECT_EQ(platform.errorsShown(), 0);
}

// Real mode-1 snapshots whose four pens have four different inks, each chosen as its own source:
// a plain dump and one kept in compressed chunks.
TEST_F(ChangeMemoryScreen, RealSnapshotsChosenAsTheirOwnSourceStayByteIdentical) {
    const QDir real(QStringLiteral(TESSEL_REAL_FIXTURES));
    if (!real.exists()) GTEST_SKIP() << "no real CPC files at " << TESSEL_REAL_FIXTURES;
    for (const char* name :
         {"chips_tire_au_flan.sna", "amstradpc_test_v1.sna", "blinky_ocp_mode1.sna"}) {
        const QString copy = pathOf(QString::fromLatin1(name));
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(real.filePath(QString::fromLatin1(name)), copy)) << name;
        // QFile::copy carries over the permissions of the source, which may be read-only, and the
        // command has to write to this copy.
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        const Bytes original = readAll(copy);
        click(QString::fromLatin1(name));
        // The source is decoded in mode 1, so an unchanged round trip can be expected of a mode-1
        // snapshot and is not a fair demand on another mode.
        ASSERT_EQ(state.ScreenMode, 1) << name;
        chooseSource(copy);
        // Comparing inside EXPECT_TRUE keeps a failure from printing the contents of both files.
        EXPECT_TRUE(readAll(copy) == original) << name << " changed";
        EXPECT_EQ(platform.errorsShown(), 0) << name;
    }
}

}  // namespace
}  // namespace tessel::ui::test
