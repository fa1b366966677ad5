// Selecting a file in the list, through the real window and the scripted platform.

#include <QDir>
#include <QTest>
#include <functional>

#include "codec/palette.h"
#include "platform/canvas.h"
#include "tests/ui/window_test.h"

namespace tessel::ui::test {
namespace {

using codec::makeRgb;
using test_support::CallKind;

// Selects files of each kind in a real window and checks the state, buttons, previews, colours and
// recorded calls that result. A table of outcomes drives the main suite: each row builds a file,
// clicks it and states all that should be visible afterwards. Further suites cover how pictures
// are placed on the canvas and entries that turn out to be unreadable. Single tests follow what
// carries over from one selection to the next, such as inks, and what happens when a second
// selection runs inside the first. The colour tables here are the expected values for the default
// inks and for the inks of the test snapshots.
constexpr codec::PenRgbTable kDefaultPenRgb{makeRgb(0, 0, 127), makeRgb(255, 255, 0),
                                            makeRgb(0, 255, 255), makeRgb(255, 0, 0)};
// InkRgb of firmware colours 0 to 3, the inks kTestPalette gives pens 0 to 3.
constexpr codec::PenRgbTable kTestPenRgb{makeRgb(0, 0, 0), makeRgb(0, 0, 127), makeRgb(0, 0, 255),
                                         makeRgb(127, 0, 0)};
constexpr codec::Rgb kWhite = makeRgb(255, 255, 255);
constexpr codec::Rgb kBlack = makeRgb(0, 0, 0);

// In these sets the fields not named are false, so comparing with one also checks that the other
// buttons are disabled.
constexpr ToolButtons kPictureTools{.bmpToBin = true};
constexpr ToolButtons kScreenTools{.binToBmp = true, .binSnaToTxt = true};
// Among snapshots, those in mode 1 alone get the text and binary exports and the memory change;
// modes 0 and 2 keep just binToBmp.
constexpr ToolButtons kMode1SnapshotTools{
    .binToBmp = true, .binSnaToTxt = true, .snaToBin = true, .changeMemory = true};
constexpr ToolButtons kMode0Or2SnapshotTools{.binToBmp = true};

// The values fill ToolButtons by position, so their order must follow the order of its fields.
ToolButtons toolButtonsOf(const FrmMain& form) {
    return {BinButton(form, 0)->isEnabled(), BinButton(form, 1)->isEnabled(),
            BinButton(form, 2)->isEnabled(), Command1(form)->isEnabled(),
            SNAButton(form)->isEnabled()};
}

std::array<std::uint8_t, 17> withBorder(std::uint8_t hardware) {
    auto palette = kTestPalette;
    // Entries 0 to 15 belong to the pens and entry 16 to the border. The value is a hardware
    // colour number: 20 gives black in the table below.
    palette[16] = hardware;
    return palette;
}

struct OutcomeCase {
    const char* label;
    const char* fileName;  // UTF-8
    // Called by the test itself, so no file contents are built while the table is being
    // initialised.
    std::function<Bytes()> contents;
    // 255 after a picture, which has no screen mode of its own.
    std::uint8_t mode;
    // 49409 for the snapshots, the position counted from 1 at which their screen starts; 0 for
    // pictures and screen files.
    std::int32_t viewOffset;
    ToolButtons tools;
    // True for mode-1 snapshots only; in the other modes the border gets its colour but stays
    // hidden.
    bool borderShown;
    bool panelShown;
    Preview preview;
    codec::PenRgbTable penRgb;
    std::optional<codec::Rgb> borderColour;  // set by every snapshot
    int beeps;                               // one per decoded screen
};
void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << c.label; }

// The mode comes from the low two bits of multiConfig: 0x8D gives 1, 0x8E gives 2, and 0x8F gives
// 3, which is shown as mode 0. Several rows pass a modeByte that contradicts it, to show that it
// has no influence.
Bytes snapshot(std::uint8_t version, std::uint8_t multiConfig, std::uint8_t modeByte,
               const std::array<std::uint8_t, 17>& palette = kTestPalette) {
    return snapshotFile(SnapshotSpec()
                            .withVersion(version)
                            .withMultiConfig(multiConfig)
                            .withModeByte(modeByte)
                            .withPalette(palette));
}

Bytes bmp() { return pictureFile(testPicture(8, 4), "BMP"); }
Bytes jpg() { return pictureFile(testPicture(16, 8), "JPG"); }
Bytes png() { return pictureFile(testPicture(12, 6), "PNG"); }
Bytes screen() { return amsdosFile(); }

// clang-format off
const OutcomeCase kOutcomes[] = {
    {"PictureBmp", "title.bmp", bmp, 255, 0, kPictureTools, false, true, Preview::Mode1,
     kDefaultPenRgb, {}, 0},
    {"PictureUpperCaseBmp", "TITLE.BMP", bmp, 255, 0, kPictureTools, false, true, Preview::Mode1,
     kDefaultPenRgb, {}, 0},
    {"PictureJpg", "photo.jpg", jpg, 255, 0, kPictureTools, false, true, Preview::Mode1,
     kDefaultPenRgb, {}, 0},
    {"PicturePng", "photo.PNG", png, 255, 0, kPictureTools, false, true, Preview::Mode1,
     kDefaultPenRgb, {}, 0},
    {"SnapshotV3Mode0", "game.sna", [] { return snapshot(3, 0x8C, 1); }, 0, 49409,
     kMode0Or2SnapshotTools, false, false, Preview::Mode0, kTestPenRgb, kWhite, 1},
    {"SnapshotV3Mode3ShowsMode0", "game.sna", [] { return snapshot(3, 0x8F, 2); }, 0, 49409,
     kMode0Or2SnapshotTools, false, false, Preview::Mode0, kTestPenRgb, kWhite, 1},
    {"SnapshotV3Mode1", "GAME.SNA", [] { return snapshot(3, 0x8D, 0); }, 1, 49409,
     kMode1SnapshotTools, true, false, Preview::Mode1, kTestPenRgb, kWhite, 1},
    {"SnapshotV3Mode2", "game.Sna", [] { return snapshot(3, 0x8E, 0); }, 2, 49409,
     kMode0Or2SnapshotTools, false, false, Preview::Mode2, kTestPenRgb, kWhite, 1},
    {"SnapshotV3BlackBorder", "game.sna", [] { return snapshot(3, 0x8D, 0, withBorder(20)); }, 1,
     49409, kMode1SnapshotTools, true, false, Preview::Mode1, kTestPenRgb, kBlack, 1},
    // Real snapshots of every version keep the mode in the multi-configuration; the byte at 0x6F
    // is not used.
    {"SnapshotV2ModeByte7Ignored", "v2.sna", [] { return snapshot(2, 0x8D, 7); }, 1, 49409,
     kMode1SnapshotTools, true, false, Preview::Mode1, kTestPenRgb, kWhite, 1},
    {"SnapshotV2Mode2", "v2.sna", [] { return snapshot(2, 0x8E, 1); }, 2, 49409,
     kMode0Or2SnapshotTools, false, false, Preview::Mode2, kTestPenRgb, kWhite, 1},
    {"SnapshotV1Mode1", "v1.sna", [] { return snapshot(1, 0x89, 0); }, 1, 49409,
     kMode1SnapshotTools, true, false, Preview::Mode1, kTestPenRgb, kWhite, 1},
    {"SnapshotV1Mode0", "v1.sna", [] { return snapshot(1, 0x8C, 2); }, 0, 49409,
     kMode0Or2SnapshotTools, false, false, Preview::Mode0, kTestPenRgb, kWhite, 1},
    {"ScreenBin", "logo.bin", screen, 1, 0, kScreenTools, false, false, Preview::Mode1,
     kDefaultPenRgb, {}, 1},
    {"ScreenNonAsciiScr", "écran.SCR", screen, 1, 0, kScreenTools, false, false, Preview::Mode1,
     kDefaultPenRgb, {}, 1},
    {"JpegIsAScreenFile", "photo.jpeg", screen, 1, 0, kScreenTools, false, false, Preview::Mode1,
     kDefaultPenRgb, {}, 1},
    {"AnyOtherNameIsAScreenFile", "notes.TXT", screen, 1, 0, kScreenTools, false, false,
     Preview::Mode1, kDefaultPenRgb, {}, 1},
};
// clang-format on

class SelectionOutcome : public WindowTest, public ::testing::WithParamInterface<OutcomeCase> {};

// One click is followed by a check of everything a selection may touch, so a row also fails on a
// side effect it does not expect.
TEST_P(SelectionOutcome, SetsStateButtonsAndPreviewByKindAndMode) {
    const OutcomeCase& c = GetParam();
    const QString name = QString::fromUtf8(c.fileName);
    write(name, c.contents());
    click(name);

    EXPECT_EQ(platform.errorsShown(), 0);
    EXPECT_EQ(platform.beeps(), c.beeps);
    EXPECT_EQ(state.ScreenMode, c.mode);
    EXPECT_EQ(state.ViewOffset, c.viewOffset);
    EXPECT_EQ(toolButtonsOf(*form), c.tools);
    // The window is not shown in this test, so isVisible() would be false for every control;
    // isHidden() tells whether the control itself was hidden.
    EXPECT_EQ(!Border(*form)->isHidden(), c.borderShown);
    EXPECT_EQ(!PicturePanel(*form)->isHidden(), c.panelShown);
    EXPECT_EQ(shownPreview(), c.preview);
    EXPECT_EQ(state.PenRgb, c.penRgb);
    // Rows without a colour make no claim, as those files do not set the border.
    if (c.borderColour) {
        EXPECT_EQ(Border(*form)->backColour(), *c.borderColour);
    }
    EXPECT_EQ(File1(*form)->fileName(), name) << "the entry stays selected";
}

INSTANTIATE_TEST_SUITE_P(FileKinds, SelectionOutcome, ::testing::ValuesIn(kOutcomes),
                         [](const auto& info) { return std::string(info.param.label); });

using FileSelection = WindowTest;

TEST_F(FileSelection, SnapshotInksColourItsScreen) {
    // Mode 0, byte 0x40: pixel 0 has pen 0, pixel 1 pen 1; kTestPalette gives them firmware
    // colours 0 and 1.
    write(QStringLiteral("inks.sna"),
          snapshotFile(SnapshotSpec().withMultiConfig(0x8C).withScreen({{0, 0x40}})));
    click(QStringLiteral("inks.sna"));

    const QImage& shown = CPCImage0(*form)->picture();
    // Mode 0 has half the 320 pixels of a mode-1 line, and its preview keeps that size.
    ASSERT_EQ(shown.size(), QSize(160, 200));
    // The mask removes the alpha byte, so the comparison is about colour alone.
    EXPECT_EQ(shown.pixel(0, 0) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(shown.pixel(1, 0) & 0xFFFFFF, 0x00007Fu);
    // The painted byte uses pens 0 and 1, but the inks of all 16 pens are taken from the snapshot.
    EXPECT_EQ(state.PenInk[15], 16);
}

TEST_F(FileSelection, ScreenFileAfterSnapshotPutsDefaultInksBack) {
    write(QStringLiteral("game.sna"), snapshotFile(SnapshotSpec()));
    write(QStringLiteral("logo.bin"), amsdosFile({{0, 0x88}}));
    click(QStringLiteral("game.sna"));
    // Without this the test could pass with the default inks having been there all along.
    ASSERT_EQ(state.PenRgb, kTestPenRgb);

    click(QStringLiteral("logo.bin"));
    EXPECT_EQ(state.PenInk, codec::kDefaultPenInks);
    EXPECT_EQ(state.PenRgb, kDefaultPenRgb);
    // In mode 1 the first pixel takes its pen from bits 7 and 3. Both are set in 0x88, which makes
    // pen 3.
    EXPECT_EQ(CPCImage(*form)->picture().pixel(0, 0) & 0xFFFFFF, 0xFF0000u) << "pen 3, default red";
}

// A picture brings no inks, so those of the last snapshot stay in force, unlike after a screen
// file.
TEST_F(FileSelection, PictureAfterSnapshotKeepsTheSnapshotInks) {
    write(QStringLiteral("game.sna"), snapshotFile(SnapshotSpec()));
    write(QStringLiteral("pic.bmp"), pictureFile(testPicture(4, 4), "BMP"));
    click(QStringLiteral("game.sna"));
    const codec::PenInkTable snapshotInks = state.PenInk;

    click(QStringLiteral("pic.bmp"));
    EXPECT_EQ(state.PenInk, snapshotInks);
    EXPECT_EQ(state.PenRgb, kTestPenRgb);
    // The state now has black for pen 0, while the swatch still has the default dark blue.
    EXPECT_EQ(CapImg(*form, 0)->backColour(), kDefaultPenRgb[0]) << "swatches are not repainted";
}

struct PictureCase {
    const char* label;
    int width, height;
};
void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.label; }

class PicturePlacement : public WindowTest, public ::testing::WithParamInterface<PictureCase> {};

// The preview shows the whole picture, whereas the canvas keeps a fixed 320 by 200 part of it.
TEST_P(PicturePlacement, PictureGoesToTheTopLeftOfTheWhiteCanvasCutAt320x200) {
    const PictureCase& c = GetParam();
    const QImage picture = testPicture(c.width, c.height);
    write(QStringLiteral("pic.bmp"), pictureFile(picture, "BMP"));
    click(QStringLiteral("pic.bmp"));

    // Images of different pixel formats do not compare equal, so the preview is converted to the
    // format of the test picture first.
    EXPECT_EQ(CPCImage(*form)->picture().convertToFormat(QImage::Format_RGB32), picture);
    EXPECT_EQ(CPCImage(*form)->size(), picture.size()) << "shown at its own size";

    QImage expected(320, 200, QImage::Format_RGB32);
    expected.fill(Qt::white);
    // Copies the overlap at 4 bytes per pixel. For 10 by 5 that is 5 lines of 40 bytes with white
    // around them; for 400 by 250 it is 200 lines of 1280 bytes, and the rest is cut off.
    for (int y = 0; y < std::min(200, c.height); ++y)
        std::memcpy(expected.scanLine(y), picture.constScanLine(y), 4 * std::min(320, c.width));
    EXPECT_EQ(ScreenCPC(*form), expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PicturePlacement,
                         ::testing::Values(PictureCase{"Smaller", 10, 5},
                                           PictureCase{"Larger", 400, 250},
                                           PictureCase{"Exact", 320, 200}),
                         [](const auto& info) { return std::string(info.param.label); });

// A file listed a moment ago may be gone, or another kind of thing, by the time it is clicked.
enum class Spoil { Remove, ReplaceByFolder, Garbage };

struct UnreadableCase {
    const char* label;
    const char* fileName;
    Spoil spoil;
    // The start of the message alone, since the test looks for the path separately.
    const char* messageStart;
};
void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.label; }

const UnreadableCase kUnreadable[] = {
    {"SnapshotRemoved", "x.sna", Spoil::Remove, "Cannot read the snapshot"},
    {"SnapshotIsAFolder", "x.sna", Spoil::ReplaceByFolder, "Cannot read the snapshot"},
    {"PictureRemoved", "x.gif", Spoil::Remove, "Cannot load the picture"},
    {"PictureIsAFolder", "x.jpg", Spoil::ReplaceByFolder, "Cannot load the picture"},
    {"PictureIsNotAPicture", "x.bmp", Spoil::Garbage, "Cannot load the picture"},
};

class UnreadableFile : public WindowTest, public ::testing::WithParamInterface<UnreadableCase> {};

// A good snapshot is shown first, so there is something to lose. The failing selection may reset
// the buttons, border, panel and offset, but must leave mode, inks, canvas and preview as they
// were.
TEST_P(UnreadableFile, IsReportedAndChangesNothingShown) {
    const UnreadableCase& c = GetParam();
    write(QStringLiteral("shown.sna"), snapshotFile(SnapshotSpec().withScreen({{0, 0xFF}})));
    click(QStringLiteral("shown.sna"));
    const ModMain before = state;
    const codec::Rgb borderBefore = Border(*form)->backColour();
    // QImage copies share their pixels until one of them is written to, so these two keep the
    // earlier pictures even if the window paints over its own.
    const QImage canvasBefore = ScreenCPC(*form);
    const QImage previewBefore = CPCImage(*form)->picture();

    const QString name = QString::fromUtf8(c.fileName);
    write(name, {1, 2, 3});
    // The entry is highlighted while the file still exists; spoiling it afterwards leaves a list
    // that no longer matches the disk.
    highlightListed(name);
    if (c.spoil != Spoil::Garbage) {
        ASSERT_TRUE(QFile::remove(pathOf(name)));
    }
    // The file was removed just above, which frees its name for the folder.
    if (c.spoil == Spoil::ReplaceByFolder) {
        ASSERT_TRUE(QDir(folderPath()).mkdir(name));
    }
    platform.clearCalls();
    form->File1_Click();

    const auto errors = platform.callsOf(CallKind::ShowError);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].text.startsWith(QString::fromLatin1(c.messageStart)))
        << errors[0].text.toStdString();
    EXPECT_TRUE(errors[0].text.contains(pathOf(name))) << errors[0].text.toStdString();
    EXPECT_EQ(errors[0].title, QStringLiteral("Load error:"));
    // The beep belongs to decoding, and the failure comes before that.
    EXPECT_EQ(platform.beeps(), 0);

    EXPECT_EQ(state.ScreenMode, before.ScreenMode);
    EXPECT_EQ(state.PenInk, before.PenInk);
    EXPECT_EQ(state.PenRgb, before.PenRgb);
    EXPECT_EQ(Border(*form)->backColour(), borderBefore);
    EXPECT_EQ(ScreenCPC(*form), canvasBefore);
    EXPECT_EQ(CPCImage(*form)->picture(), previewBefore);
    EXPECT_EQ(shownPreview(), Preview::Mode1);
    // The resets every selection starts with still apply.
    EXPECT_EQ(state.ViewOffset, 0);
    EXPECT_EQ(toolButtonsOf(*form), ToolButtons{});
    EXPECT_TRUE(Border(*form)->isHidden());
    EXPECT_TRUE(PicturePanel(*form)->isHidden());

    click(QStringLiteral("shown.sna"));
    EXPECT_EQ(toolButtonsOf(*form), kMode1SnapshotTools) << "the window goes on working";
}

INSTANTIATE_TEST_SUITE_P(Causes, UnreadableFile, ::testing::ValuesIn(kUnreadable),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(FileSelection, MouseClickRunsTheSelectionOnceAndKeepsTheEntrySelected) {
    write(QStringLiteral("a.bin"), amsdosFile());
    write(QStringLiteral("b.bin"), amsdosFile({{0, 0xF0}}));
    // Lists both files in name order, which puts b.bin at index 1.
    File1(*form)->refresh();
    form->show();
    // The position of an entry is dependable once the window is on screen and laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));

    const QRect entry = File1(*form)->visualItemRect(File1(*form)->item(1));
    // The rectangle is in viewport coordinates, so the click goes to the viewport and not to the
    // list widget around it.
    QTest::mouseClick(File1(*form)->viewport(), Qt::LeftButton, {}, entry.center());

    EXPECT_EQ(platform.beeps(), 1) << "selected once; re-selecting the entry does not run again";
    EXPECT_EQ(File1(*form)->selectedIndex(), 1);
    // 0xF0 sets bits 7 to 4, which gives the first four pixels pen 1, yellow by default.
    EXPECT_EQ(CPCImage(*form)->picture().pixel(0, 0) & 0xFFFFFF, 0xFFFF00u);

    File1(*form)->selectIndex(0);
    EXPECT_EQ(platform.beeps(), 1) << "selecting from code runs nothing";
}

// A selection runs pending events while it decodes, so a second selection can finish inside the
// first. The outer one then continues with the mode the inner one left, here 1, and does not
// return to its own mode 0.
TEST_F(FileSelection, HandlerRunWhileDecodingLeavesItsModeForThePreview) {
    write(QStringLiteral("mode0.sna"), snapshotFile(SnapshotSpec().withMultiConfig(0x8C)));
    write(QStringLiteral("screen.bin"), amsdosFile());
    File1(*form)->refresh();
    bool nested = false;
    platform.onProcessPendingEvents = [&] {
        // The inner selection runs pending events too and would otherwise call itself without end.
        if (nested) return;
        nested = true;  // a click on another entry, queued while the snapshot was decoding
        click(QStringLiteral("screen.bin"));
    };

    click(QStringLiteral("mode0.sna"));

    EXPECT_EQ(platform.beeps(), 2);
    EXPECT_EQ(state.ScreenMode, 1);
    EXPECT_EQ(shownPreview(), Preview::Mode1);
    // The mode-0 set holds just binToBmp, which the screen file has already enabled. Had the outer
    // selection used mode 1 for its tools, snaToBin and changeMemory would be enabled as well.
    EXPECT_EQ(toolButtonsOf(*form), kScreenTools) << "the snapshot's mode-0 tools add nothing";
    EXPECT_EQ(File1(*form)->fileName(), QStringLiteral("mode0.sna")) << "its own entry re-selected";
}

// Calls the two rules directly, without a window, for modes that the file table does not reach.
// 255 counts as mode 1 for the preview but gives a snapshot no tools; 3, 7 and 254 show no preview
// at all.
TEST(SelectionOutcomeRules, PreviewFollowsScreenModeAndOtherModesEnableNothing) {
    struct Case {
        std::uint8_t mode;
        Preview preview;
    };
    for (const Case c : {Case{0, Preview::Mode0}, Case{1, Preview::Mode1}, Case{2, Preview::Mode2},
                         Case{255, Preview::Mode1}, Case{3, Preview::None}, Case{7, Preview::None},
                         Case{254, Preview::None}}) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(previewFor(c.mode), c.preview);
    }
    EXPECT_EQ(toolButtonsFor(codec::FileKind::Snapshot, 255), ToolButtons{});
    EXPECT_EQ(toolButtonsFor(codec::FileKind::Snapshot, 7), ToolButtons{});
}

}  // namespace
}  // namespace tessel::ui::test
