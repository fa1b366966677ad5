// The decoder procedures through the real window: what they paint, when they refuse a file and
// the order in which they talk to the platform.

#include <QFile>

#include "codec/palette.h"
#include "platform/canvas.h"
#include "tests/ui/window_test.h"

namespace tessel::ui::test {
namespace {

using test_support::CallKind;
using ScreenDrawing = WindowTest;

// Calls the decoder directly, without a selection in the file list. Modes other than 0 and 1 go to
// the mode 2 decoder.
void drawMode(int mode, FrmMain& form, const QString& path, std::int32_t position) {
    switch (mode) {
        case 0:
            form.DrawMode0Screen(path, position);
            break;
        case 1:
            form.DrawMode1Screen(path, position);
            break;
        default:
            form.DrawMode2Screen(path, position);
            break;
    }
}

// One non-zero byte of screen memory and the pixels it must give. The length of pens is also the
// pixels per byte: 2 in mode 0, 4 in mode 1, 8 in mode 2. It is empty for a byte that is not
// shown, so line is then not used.
struct PixelCase {
    const char* label;
    int mode;
    int index;
    std::uint8_t byte;
    int line;               // the display line it paints, -1 for a byte that is not shown
    std::vector<int> pens;  // of the byte's pixels from the left
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of the type; without
// it a failure would print the raw bytes of the case.
void PrintTo(const PixelCase& c, std::ostream* out) { *out << c.label; }

const PixelCase kPixels[] = {
    {"Mode1Byte88", 1, 0, 0x88, 0, {3, 0, 0, 0}},
    {"Mode1Byte11", 1, 0, 0x11, 0, {0, 0, 0, 3}},
    {"Mode1Index2048StartsLine1", 1, 2048, 0xF0, 1, {1, 1, 1, 1}},
    {"Mode1Index80StartsLine8", 1, 80, 0x0F, 8, {2, 2, 2, 2}},
    {"Mode1GapByteIsNotShown", 1, 2000, 0xFF, -1, {}},
    {"Mode0ByteAA", 0, 0, 0xAA, 0, {15, 0}},
    {"Mode0Byte11", 0, 0, 0x11, 0, {0, 12}},
    {"Mode0Byte20", 0, 0, 0x20, 0, {4, 0}},
    {"Mode2Byte80", 2, 0, 0x80, 0, {1, 0, 0, 0, 0, 0, 0, 0}},
    {"Mode2LastShownByte", 2, 16335, 0x01, 199, {0, 0, 0, 0, 0, 0, 0, 1}},
};

class DecodedPixels : public WindowTest, public ::testing::WithParamInterface<PixelCase> {};

TEST_P(DecodedPixels, EachPixelHasTheInkOfItsPen) {
    const PixelCase& c = GetParam();
    // The remaining screen bytes are zero. Decoding starts at 129 because positions count from 1
    // and the AMSDOS header takes 128 bytes.
    const QString path = write(QStringLiteral("one.bin"), amsdosFile({{c.index, c.byte}}));
    drawMode(c.mode, *form, path, 129);

    const codec::PenPixels ink = inkPixels();
    QImage expected(codec::canvasWidthOfMode(c.mode), 200, QImage::Format_RGB32);
    expected.fill(ink[0]);
    // For index 16335 this is 1999 % 80 = 79, so in mode 2 its last pixel lies at x = 79 * 8 + 7 =
    // 639.
    const int column = c.index % 2048 % 80;
    for (std::size_t k = 0; k < c.pens.size(); ++k)
        expected.setPixel(column * static_cast<int>(c.pens.size()) + static_cast<int>(k), c.line,
                          ink[c.pens[k]]);

    // Comparing whole images also catches a pixel painted in the wrong place, and for the gap byte
    // any painted pixel.
    EXPECT_EQ(form->canvasOfMode(c.mode), expected);
    EXPECT_EQ(form->previewOfMode(c.mode)->picture(), expected);
    EXPECT_EQ(platform.errorsShown(), 0);
}

// The labels become test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Modes, DecodedPixels, ::testing::ValuesIn(kPixels),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ScreenDrawing, DefaultInksGiveTheDesignedColours) {
    const QString path = write(QStringLiteral("one.bin"), amsdosFile({{0, 0x88}}));
    form->DrawMode1Screen(path, 129);
    // Literal colours, unlike the test above, whose expectations come from the current inks. The
    // mask drops the alpha byte, which QImage::pixel() sets.
    EXPECT_EQ(ScreenCPC(*form).pixel(0, 0) & 0xFFFFFF, 0xFF0000u);  // pen 3, firmware 6
    EXPECT_EQ(ScreenCPC(*form).pixel(1, 0) & 0xFFFFFF, 0x00007Fu);  // pen 0, firmware 1
}

struct PositionCase {
    const char* label;
    std::size_t fileSize;
    std::int32_t position;
    bool accepted;
};
void PrintTo(const PositionCase& c, std::ostream* out) { *out << c.label; }

// A file is accepted when position is at least 1 and no greater than the file size; one byte of
// screen is enough. A snapshot's screen starts at 49409: a 256-byte header, 0xC000 bytes of memory
// before it, and 1 because positions count from 1.
const PositionCase kPositions[] = {
    {"WholeAmsdosFile", 16512, 129, true},
    {"OneByteShort", 16511, 129, true},
    {"OnlyOneScreenByte", 129, 129, true},
    {"HeaderOnly", 128, 129, false},
    {"Empty", 0, 129, false},
    {"PositionZero", 16512, 0, false},
    {"PositionNegative", 16512, -80, false},
    {"SnapshotWithOneScreenByte", 49409, 49409, true},
    {"SnapshotWithoutScreen", 49408, 49409, false},
};

class DecoderPosition : public WindowTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(DecoderPosition, FileMustReachThePosition) {
    const PositionCase& c = GetParam();
    const QString path = write(QStringLiteral("file.bin"), Bytes(c.fileSize, 0xFF));
    form->DrawMode2Screen(path, c.position);

    EXPECT_EQ(platform.beeps(), c.accepted ? 1 : 0);
    EXPECT_EQ(platform.errorsShown(), c.accepted ? 0 : 1);
    if (c.accepted) {
        // The first byte read is 0xFF; what lies past the end of the file reads as 0 (pen 0).
        const codec::PenPixels ink = inkPixels();
        // Pixel 7 is the last one of the first byte in mode 2.
        EXPECT_EQ(ScreenCPC2(*form).pixel(7, 0), ink[1]);
        // The bottom right pixel belongs to byte 16335, so 16336 bytes are needed from the
        // position on. A 16511-byte file has 16383 left and shows pen 1; a 129-byte file has 1 and
        // shows pen 0.
        EXPECT_EQ(ScreenCPC2(*form).pixel(639, 199),
                  c.fileSize - c.position + 1 >= 16336 ? ink[1] : ink[0]);
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, DecoderPosition, ::testing::ValuesIn(kPositions),
                         [](const auto& info) { return std::string(info.param.label); });

struct RefusedCase {
    const char* label;
    std::optional<std::size_t> size;  // none: listed, then removed before the click
};
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.label; }

class RefusedScreenFile : public WindowTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedScreenFile, IsReportedAndLeavesTheLastScreenShown) {
    const RefusedCase& c = GetParam();
    write(QStringLiteral("good.bin"), amsdosFile({{0, 0x88}, {2048, 0xF0}}));
    click(QStringLiteral("good.bin"));
    // QImage shares its pixels until one side is written, so this copy keeps the old screen
    // whatever the decoder does to the canvas.
    const QImage canvasBefore = ScreenCPC(*form);
    const QImage previewBefore = CPCImage(*form)->picture();
    ASSERT_FALSE(previewBefore.isNull());

    // A file without a size is written empty as well, since it has to exist to be listed and
    // highlighted.
    write(QStringLiteral("bad.bin"), Bytes(c.size.value_or(0), 0x55));
    highlightListed(QStringLiteral("bad.bin"));
    if (!c.size) {
        ASSERT_TRUE(QFile::remove(pathOf(QStringLiteral("bad.bin"))));
    }
    // Drops the beep and the event run of the good file's click, which would spoil the counts
    // below.
    platform.clearCalls();
    form->File1_Click();

    const auto errors = platform.callsOf(CallKind::ShowError);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, QStringLiteral("Not a legal CPC picture !"));
    EXPECT_EQ(errors[0].title, QStringLiteral("Load error:"));
    EXPECT_FALSE(BinButton(*form, 0)->isEnabled());
    EXPECT_FALSE(BinButton(*form, 1)->isEnabled());
    EXPECT_EQ(ScreenCPC(*form), canvasBefore);
    EXPECT_EQ(CPCImage(*form)->picture(), previewBefore);
    EXPECT_EQ(shownPreview(), Preview::Mode1);
    EXPECT_EQ(platform.beeps(), 0);
    EXPECT_EQ(platform.pendingEventRuns(), 0);
}

INSTANTIATE_TEST_SUITE_P(Causes, RefusedScreenFile,
                         ::testing::Values(RefusedCase{"TooShort", 100},
                                           RefusedCase{"HeaderOnly", 128}, RefusedCase{"Empty", 0},
                                           RefusedCase{"Missing", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.label); });

// Unlike a refused screen file, a snapshot keeps its tools when its screen cannot be drawn. 300
// bytes hold the 256-byte header but end far short of the screen, and the mode still comes from
// the header: the low two bits of 0x8D are 01, mode 1.
TEST_F(ScreenDrawing, RefusedSnapshotScreenStillEnablesTheSnapshotTools) {
    write(QStringLiteral("short.sna"),
          snapshotFile(SnapshotSpec().withMultiConfig(0x8D).withSize(300)));
    click(QStringLiteral("short.sna"));

    ASSERT_EQ(platform.errorsShown(), 1);
    EXPECT_EQ(platform.calls().front().text, QStringLiteral("Not a legal CPC picture !"));
    EXPECT_EQ(state.ScreenMode, 1);
    EXPECT_TRUE(BinButton(*form, 0)->isEnabled());
    EXPECT_TRUE(BinButton(*form, 1)->isEnabled());
    EXPECT_TRUE(BinButton(*form, 2)->isEnabled());
    EXPECT_TRUE(SNAButton(*form)->isEnabled());
    EXPECT_FALSE(Border(*form)->isHidden());
    EXPECT_EQ(shownPreview(), Preview::Mode1);
    EXPECT_EQ(platform.beeps(), 0);
}

TEST_F(ScreenDrawing, BeepThenPictureThenPendingEvents) {
    const QString path = write(QStringLiteral("one.bin"), amsdosFile({{0, 0x88}}));
    // Both flags start at the opposite of what is expected, so a hook that never runs fails the
    // test.
    bool pictureAtBeep = true;
    bool pictureAtEvents = false;
    platform.onBeep = [&] { pictureAtBeep = !CPCImage(*form)->picture().isNull(); };
    platform.onProcessPendingEvents = [&] {
        pictureAtEvents = CPCImage(*form)->picture() == ScreenCPC(*form);
    };

    form->DrawMode1Screen(path, 129);

    EXPECT_EQ(platform.callKinds(),
              (std::vector<CallKind>{CallKind::Beep, CallKind::ProcessPendingEvents}));
    EXPECT_FALSE(pictureAtBeep) << "the preview gets its picture after the beep";
    EXPECT_TRUE(pictureAtEvents) << "and before pending events run";
}

TEST_F(ScreenDrawing, InkChangeBetweenDecodesRecoloursTheSamePens) {
    // In mode 1, 0x80 makes the first pixel pen 1 and the other three pen 0, so one byte shows
    // both a pen whose ink changes and one whose ink does not.
    const QString path = write(QStringLiteral("one.bin"), amsdosFile({{0, 0x80}}));
    form->DrawMode1Screen(path, 129);
    const QImage first = ScreenCPC(*form);
    state.PenInk[1] = 0;
    form->DrawMode1Screen(path, 129);

    EXPECT_EQ(first.pixel(0, 0) & 0xFFFFFF, 0xFFFF00u);
    EXPECT_EQ(ScreenCPC(*form).pixel(0, 0) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(ScreenCPC(*form).pixel(1, 0), first.pixel(1, 0));
}

// A held arrow key redraws many times a second: the canvas the preview shares is written in
// place, not copied first (a copy held elsewhere keeps its pixels, as the test above shows).
TEST_F(ScreenDrawing, RedrawWritesIntoTheCanvasTheOldPreviewShared) {
    const QString path = write(QStringLiteral("one.bin"), amsdosFile({{0, 0x80}, {1, 0x01}}));
    form->DrawMode2Screen(path, 129);
    // constBits() does not detach, while bits() could give the canvas its own copy. For the same
    // reason the test holds no QImage of the canvas: another reference would force the redraw to
    // copy.
    const uchar* memory = ScreenCPC2(*form).constBits();
    // One byte further on, the screen begins with 0x01, whose set pixel is the eighth, where 0x80
    // had the first.
    form->DrawMode2Screen(path, 130);

    EXPECT_EQ(ScreenCPC2(*form).constBits(), memory);
    EXPECT_EQ(ScreenCPC2(*form).pixel(7, 0), inkPixels()[1]);
    // The preview again shares the canvas's memory instead of holding a copy.
    EXPECT_EQ(CPCImage2(*form)->picture().constBits(), memory);
}

TEST_F(ScreenDrawing, SnapshotScreenIsReadFromItsMemoryAtC000) {
    const QString path = write(QStringLiteral("game.sna"),
                               snapshotFile(SnapshotSpec().withScreen({{0, 0x08}, {16335, 0x11}})));
    form->drawSnapshotScreen(1, path);
    // The same file decoded at the explicit position 49409 is the reference that
    // drawSnapshotScreen() must match when it draws again.
    form->DrawMode1Screen(path, 49409);
    const QImage raw = ScreenCPC(*form);
    form->drawSnapshotScreen(1, path);

    EXPECT_EQ(ScreenCPC(*form), raw);
    EXPECT_EQ(ScreenCPC(*form).pixel(0, 0), inkPixels()[2]);
    EXPECT_EQ(ScreenCPC(*form).pixel(319, 199), inkPixels()[3]);
}

}  // namespace
}  // namespace tessel::ui::test
