// ExportScreen through the real window: what each kind writes from the mode-1 canvas, the order
// of beep, pending events and writing, and the one failure path.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <random>

#include "codec/encoder.h"
#include "formats/amsdos_file.h"
#include "formats/hex_listing.h"
#include "platform/canvas.h"
#include "platform/screen_canvas.h"
#include "tests/ui/window_test.h"

namespace tessel::ui::test {
namespace {

using test_support::CallKind;
using ExportScreenTest = WindowTest;

// Runs ExportScreen on a real window and compares the files it leaves, byte for byte, with
// contents worked out separately. paintPenPattern draws a known picture on the canvas and
// expectedPattern encodes the same picture on its own, so the two must keep the same formula. The
// fixture tests cover the three export kinds and the order of beep, pending events and writing;
// the parameterized suite puts one failing case after another through a shared set of checks. A
// file that cannot be opened reads as empty here, which makes a missing export fail its
// comparison.
Bytes readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = file.readAll();
    return Bytes(data.begin(), data.end());
}

// A picture in the start-up pen colours: pen (x + y) % 4 everywhere.
void paintPenPattern(FrmMain& form) {
    // The pixel values come from the form's current pen colours, so that the encoder maps each
    // pixel back to the intended pen.
    const auto pens = codec::workingPenPixelsOf(form.state().PenRgb);
    for (int y = 0; y < 200; ++y) {
        // Writes the line as whole 32-bit pixels, which relies on the canvas storing four bytes
        // per pixel and being at least 320 by 200.
        auto* line = reinterpret_cast<std::uint32_t*>(ScreenCPC(form).scanLine(y));
        for (int x = 0; x < 320; ++x) line[x] = pens[(x + y) % 4];
    }
}

codec::ScreenBytes expectedPattern() {
    // Zero-filled, because the loops set 200 * 80 = 16000 bytes and leave the indexes that no
    // visible line uses.
    codec::ScreenBytes screen{};
    for (int y = 0; y < 200; ++y)
        for (int c = 0; c < 80; ++c) {
            std::uint8_t byte = 0;
            // Four pixels share a byte, with k counting from the left. For y = 1 and c = 0 the
            // pens are 1, 2, 3 and 0; since 4 * c is a multiple of 4, all 80 bytes of a line are
            // equal.
            for (int k = 0; k < 4; ++k) byte |= codec::mode1PenBits((4 * c + k + y) % 4, k);
            screen[codec::screenIndex(y, c)] = byte;
        }
    return screen;
}

// The source is not created here, so this kind needs just its path: the output name is the source
// name in capitals with .BIN added. The path is passed as a variable and must come back unchanged.
TEST_F(ExportScreenTest, BinKindWritesTheAmsdosFileOfTheCanvasBesideTheSource) {
    paintPenPattern(*form);
    QString path = pathOf(QStringLiteral("title.bmp"));
    form->ExportScreen(path, 49409, selection::ExportKind::ScreenFile);
    EXPECT_EQ(readAll(pathOf(QStringLiteral("TITLE.BMP.BIN"))),
              formats::amsdosFileBytes(expectedPattern()));
    EXPECT_EQ(path, pathOf(QStringLiteral("title.bmp")));
    EXPECT_EQ(platform.errorsShown(), 0);
}

TEST_F(ExportScreenTest, HexKindWritesTheListingAndLeavesTheLongPath) {
    paintPenPattern(*form);
    // Unlike the binary export, the listing needs its source to exist; the case HexOfMissingSource
    // covers its absence.
    QString path = write(QStringLiteral("DEMO.SCR"), amsdosFile());
    form->ExportScreen(path, 0, selection::ExportKind::HexListing);
    const Bytes listing = readAll(pathOf(QStringLiteral("DEMO.SCR.txt")));
    const std::string expected = formats::hexListingText("DEMO.SCR", expectedPattern());
    EXPECT_EQ(std::string(listing.begin(), listing.end()), expected);
    EXPECT_EQ(path, pathOf(QStringLiteral("DEMO.SCR")));
    // Once before writing, once after the listing is closed.
    EXPECT_EQ(platform.pendingEventRuns(), 2);
}

TEST_F(ExportScreenTest, EncodesThenBeepsThenRunsPendingEventsOnceBeforeWriting) {
    QString path = pathOf(QStringLiteral("x.bmp"));
    // Starts as true so that the test also fails if the callback does not run at all.
    bool writtenBeforeEvents = true;
    platform.onProcessPendingEvents = [&] {
        writtenBeforeEvents = QFileInfo::exists(pathOf(QStringLiteral("X.BMP.BIN")));
        // A nested click repainting the canvas does not change what this export writes.
        ScreenCPC(*form).fill(0xFF123456);
    };
    // Encoded before the export, as the callback repaints the canvas while the export is under
    // way.
    const codec::ScreenBytes before = platform::encodeCanvas(ScreenCPC(*form), state.PenRgb);
    form->ExportScreen(path, 0, selection::ExportKind::ScreenFile);
    EXPECT_EQ(platform.callKinds(),
              (std::vector<CallKind>{CallKind::Beep, CallKind::ProcessPendingEvents}));
    EXPECT_FALSE(writtenBeforeEvents);
    EXPECT_EQ(readAll(pathOf(QStringLiteral("X.BMP.BIN"))), formats::amsdosFileBytes(before));
}

TEST_F(ExportScreenTest, PatchWritesPixelBytesAndKeepsTheTargetsGapBytes) {
    Bytes original(70000);
    // A fixed seed gives the same bytes on every run, and varied contents reveal a gap byte that
    // was overwritten or a screen written at a shifted place.
    std::mt19937 random(7);
    for (auto& b : original) b = static_cast<std::uint8_t>(random());
    QString path = write(QStringLiteral("GAME.SNA"), original);
    paintPenPattern(*form);
    form->ExportScreen(path, 49409, selection::ExportKind::Patch);

    const Bytes patched = readAll(path);
    ASSERT_EQ(patched.size(), original.size());
    const codec::ScreenBytes pixels = expectedPattern();
    for (std::size_t offset = 0; offset < patched.size(); ++offset) {
        // Positions count from 1, so 49409 means offset 49408. Offset 49407 gives index -1 and
        // must keep its old byte, while 49408 gives index 0 and takes pixels[0]. The cast to int
        // comes first because an unsigned subtraction would wrap round.
        const auto index = static_cast<int>(offset) - 49408;
        const bool pixelByte =
            index >= 0 && index < codec::kScreenByteCount && codec::isShownIndex(index);
        ASSERT_EQ(patched[offset], pixelByte ? pixels[index] : original[offset]) << offset;
    }
}

struct FailureCase {
    const char* label;
    selection::ExportKind kind;
    std::int32_t position;
    const char* source;  // relative to the test folder
};
// Lets GoogleTest print the label where it would otherwise dump the bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.label; }

// Outputs that cannot be opened, a source that is gone, and positions below 1, the first valid
// one. In BinOverFolder the output name of "dir" is DIR.BIN, which the test has already created as
// a folder.
const FailureCase kFailures[] = {
    {"BinIntoMissingFolder", selection::ExportKind::ScreenFile, 49409, "missing/x.bmp"},
    {"HexOfMissingSource", selection::ExportKind::HexListing, 0, "gone.scr"},
    {"HexIntoMissingFolder", selection::ExportKind::HexListing, 0, "missing/x.scr"},
    {"PatchAtPositionZero", selection::ExportKind::Patch, 0, "target.sna"},
    {"PatchAtNegativePosition", selection::ExportKind::Patch, -5, "target.sna"},
    {"PatchIntoFolder", selection::ExportKind::Patch, 49409, "folder.sna"},
    {"BinOverFolder", selection::ExportKind::ScreenFile, 49409, "dir"},
};

class ExportFailure : public WindowTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ExportFailure, ShowsTheMessageDisablesTwoButtonsAndChangesNothing) {
    const FailureCase& c = GetParam();
    const Bytes target(60000, 0x5A);
    write(QStringLiteral("target.sna"), target);
    QDir(folderPath()).mkdir(QStringLiteral("folder.sna"));
    QDir(folderPath()).mkdir(QStringLiteral("DIR.BIN"));
    // All three are enabled first, so that the checks below tell buttons 0 and 1 being disabled
    // from button 2 being left alone.
    for (int i = 0; i < 3; ++i) BinButton(*form, i)->setEnabled(true);

    QString path = pathOf(QString::fromLatin1(c.source));
    form->ExportScreen(path, c.position, c.kind);

    // Stops here if no error was recorded, since front() on an empty list is undefined.
    ASSERT_EQ(platform.errorsShown(), 1);
    const auto error = platform.callsOf(CallKind::ShowError).front();
    EXPECT_EQ(error.text, QStringLiteral("Not a legal CPC picture !"));
    EXPECT_EQ(error.title, QStringLiteral("Load error:"));
    EXPECT_EQ(platform.callKinds().front(), CallKind::Beep);  // the failure comes after the beep
    EXPECT_FALSE(BinButton(*form, 0)->isEnabled());
    EXPECT_FALSE(BinButton(*form, 1)->isEnabled());
    EXPECT_TRUE(BinButton(*form, 2)->isEnabled());
    EXPECT_EQ(readAll(pathOf(QStringLiteral("target.sna"))), target);
    // A listing whose source is missing must not leave an output file behind.
    EXPECT_FALSE(QFileInfo::exists(pathOf(QStringLiteral("gone.scr.txt"))));
}

INSTANTIATE_TEST_SUITE_P(Cases, ExportFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace tessel::ui::test
