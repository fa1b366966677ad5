// "As the CPC shows it": the window showing a snapshot or screen file as the machine does, one
// screen pixel per CPC pixel across (two in mode 0) inside a frame of the border colour, the
// window growing to hold it and shrinking back; the note on why the other view differs; and the
// designed view untouched while the box is off.

#include <algorithm>
#include <filesystem>

#include "codec/crtc.h"
#include "codec/pixel_words.h"
#include "codec/snapshot_header.h"
#include "formats/amsdos_file.h"
#include "formats/hex_listing.h"
#include "platform/canvas.h"
#include "platform/paths.h"
#include "platform/screen_canvas.h"
#include "selection/hardware_export.h"
#include "selection/selection.h"
#include "tests/support/amsdos_file_builder.h"
#include "tests/support/random_bytes.h"
#include "tests/support/screen_images.h"
#include "tests/support/snapshot_builder.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_files.h"
#include "tests/ui/window_test.h"

namespace tessel::ui::test {
namespace {

using test_support::CallKind;

constexpr int kFrame = 6;  // the border colour's width around a hardware picture
// A 320 x 200 picture with its frame takes 332 x 212, which this size holds. A larger one adds its
// excess: 384 x 272 is framed at 396 x 284, so the window grows by 64 x 72 to 649 x 408.
constexpr QSize kDesignedSize(585, 336);

// Stands in for the image decoder where a test calls the selection itself. It gives an empty
// canvas, so expected views can be made this way for snapshots and screen files but not for
// pictures.
class NoPictures : public selection::PictureReader {
public:
    selection::PictureCanvas readScreenCanvas(const std::filesystem::path&) override { return {}; }
};

using Registers = tessel::test::DisplayRegisters;

// A plain snapshot of patterned memory in the given mode, with kTestPalette and the registers.
Bytes snapshotWith(std::uint8_t multiConfig, Registers r = {}, std::uint8_t seed = 1) {
    tessel::test::SnapshotBuilder builder;
    // The low two bits of the configuration byte choose the mode: 0x8C is mode 0, 0x8D mode 1 and
    // 0x8E mode 2.
    builder.multiConfig(multiConfig).palette(kTestPalette).crtc(r);
    return builder.dump(tessel::test::patternedMemory(seed)).bytes();
}

// Compares the window with what the selection layer returns for the same file on disk. A test
// writes a file, sets the box with switchTo(), clicks the name and hands expectedView() to
// expectShown(), which checks the pixels first and then the layout around them.
class HardwareViewWindow : public WindowTest {
protected:
    // The machine's view of a file of the folder, as the selection gives it.
    selection::HardwareView expectedView(const char* name) {
        NoPictures pictures;
        // The file is read anew at each call, so after a patch this gives the view of the patched
        // bytes.
        const selection::Selection selected = selection::select(
            platform::toFsPath(pathOf(name)), pictures, std::nullopt, selection::View::Hardware);
        // ASSERT_TRUE would not compile in a function that returns a value, so a failure is
        // recorded here and an empty view goes back to the caller.
        EXPECT_TRUE(selected.hardware && selected.hardware->ok()) << name;
        return selected.hardware && selected.hardware->ok() ? selected.hardware->value()
                                                            : selection::HardwareView{};
    }

    void switchTo(bool hardware) {
        // A click toggles the box, so it is sent only when the state has to change. With a file
        // selected, that click also selects the file again and beeps.
        if (hardwareBox(*form)->isChecked() != hardware) hardwareBox(*form)->click();
        ASSERT_EQ(hardwareBox(*form)->isChecked(), hardware);
    }

    // The whole displayed area, every CPC pixel as it is, framed by the border colour, inside
    // the window between the file list and the tools and above the note and the banner.
    void expectShown(const selection::HardwareView& view) {
        // A mode 0 pixel is shown two screen pixels wide, so screen columns 0 and 1 both compare
        // with canvas column 0, and 318 and 319 with column 159.
        const int across = view.mode == 0 ? 2 : 1;
        const ImageBox* preview = hardwarePreview(*form);
        ASSERT_FALSE(preview->isHidden());
        EXPECT_EQ(shownPreview(), Preview::None) << "the designed previews make way";
        const QImage shown = preview->picture();
        // The loop below indexes the view's canvas by the shown picture's coordinates, so the
        // sizes have to agree before it runs.
        ASSERT_EQ(shown.size(), QSize(view.canvas.width * across, view.canvas.height));
        EXPECT_EQ(preview->size(), shown.size());
        // Mismatches are counted and reported once; a check inside the loop could print a failure
        // for each of 64000 pixels.
        int wrong = 0;
        for (int y = 0; y < shown.height(); ++y) {
            // Reads the row as 32-bit pixels, which holds only while the preview keeps its picture
            // in a 32-bit format.
            const auto* line = reinterpret_cast<const std::uint32_t*>(shown.constScanLine(y));
            for (int x = 0; x < shown.width(); ++x)
                wrong += codec::fromQtPixel(line[x]) != view.canvas.at(x / across, y);
        }
        EXPECT_EQ(wrong, 0) << "pixels that are not the view's";

        const ColourBox* border = Border(*form);
        EXPECT_FALSE(border->isHidden());
        EXPECT_EQ(border->backColour(), view.border);
        // The border box lies behind the picture and sticks out by the frame width on the four
        // sides, so a 320 x 200 preview has a 332 x 212 border.
        EXPECT_EQ(border->geometry(),
                  preview->geometry().adjusted(-kFrame, -kFrame, kFrame, kFrame));
        EXPECT_TRUE(QRect(QPoint(), form->size()).contains(border->geometry())) << "cropped";
        EXPECT_GT(border->x(), File1(*form)->geometry().right());
        EXPECT_LT(border->geometry().right(), Frame(*form)->x());
        EXPECT_GT(viewNote(*form)->y(), border->geometry().bottom());
        EXPECT_GT(Image1(*form)->y(), viewNote(*form)->geometry().bottom());
        EXPECT_LT(viewNote(*form)->geometry().right(), form->width());
        EXPECT_FALSE(viewNote(*form)->geometry().intersects(Frame(*form)->geometry()));
        EXPECT_LE(Image1(*form)->geometry().bottom(), form->height());
        EXPECT_LE(Frame(*form)->geometry().right(), form->width());
    }
};

// Covers the state before the box is touched: its place among the tools, then a snapshot whose
// CRTC start is not &C000. The designed view must ignore the registers and leave the window and
// border where they were.
TEST_F(HardwareViewWindow, BoxIsOffAtStartAndTheDesignedViewStaysAsDesigned) {
    EXPECT_EQ(hardwareBox(*form)->text(), QStringLiteral("As the CPC shows it"));
    EXPECT_FALSE(hardwareBox(*form)->isChecked());
    EXPECT_EQ(hardwareBox(*form)->parentWidget(), Frame(*form));
    EXPECT_TRUE(hardwarePreview(*form)->isHidden());
    EXPECT_TRUE(viewNote(*form)->isHidden());
    // In the free space of the tools frame: below the last button, above the separators.
    EXPECT_GT(hardwareBox(*form)->y(), SNAButton(*form)->geometry().bottom());
    EXPECT_LT(hardwareBox(*form)->geometry().bottom(), Labelinfo(*form)->y());
    EXPECT_LE(hardwareBox(*form)->geometry().right(), Frame(*form)->contentsRect().right());

    // A scrolled snapshot the machine shows differently is still drawn from &C000 as designed.
    write(QStringLiteral("scroll.sna"), snapshotWith(0x8D, {.r12 = 0x33, .r13 = 0x70}));
    // Taken before the click, so that the later comparison shows the selection moved nothing.
    const QRect borderArea = Border(*form)->geometry();
    click("scroll.sna");
    EXPECT_EQ(shownPreview(), Preview::Mode1);
    EXPECT_TRUE(hardwarePreview(*form)->isHidden());
    // Seed 1 is the default of snapshotWith(), so this is the same memory as in the file, read
    // from the fixed screen address and not from the one the CRTC gives.
    const codec::ScreenBytes designed = codec::screenInMemory(tessel::test::patternedMemory(1));
    EXPECT_EQ(CPCImage(*form)->picture(),
              tessel::test::drawScreen(1, designed, state.InkRgb, state.PenInk));
    EXPECT_EQ(Border(*form)->geometry(), borderArea);
    EXPECT_EQ(form->size(), kDesignedSize);
    EXPECT_EQ(buttons(), toolButtonsFor(codec::FileKind::Snapshot, 1));
    EXPECT_TRUE(messages().empty());
}

// One file and the sizes expected for it. R1 counts characters of 8 screen pixels in modes 0 and 1
// and 16 in mode 2, and the height is R6 times R9 + 1 lines: 48 x 34 in mode 1 gives 384 x 272,
// and 50 rows of 4 lines give 200.
struct ShownCase {
    const char* label;
    const char* name;
    Bytes file;
    QSize shown;   // the picture in screen pixels
    QSize window;  // the window around it
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the type's namespace.
// Without it a failing case would be printed as raw bytes of the struct.
void PrintTo(const ShownCase& c, std::ostream* out) { *out << c.label; }

// The two largest cases expect the same 1024 x 312 picture: R1 = 64 and R6 = 39 reach it exactly
// (64 * 16 and 39 * 8), and registers far above that must be held to it. The window then grows by
// 1024 + 12 - 332 = 704 and 312 + 12 - 212 = 112.
const std::vector<ShownCase>& shownCases() {
    const Bytes screen = tessel::test::AmsdosFileBuilder(tessel::test::randomScreen(8)).bytes();
    static const std::vector<ShownCase> cases{
        {"StandardModeOne", "a.sna", snapshotWith(0x8D), {320, 200}, kDesignedSize},
        {"Scrolled",
         "a.sna",
         snapshotWith(0x8D, {.r12 = 0x33, .r13 = 0x70}),
         {320, 200},
         kDesignedSize},
        {"StandardModeZero", "a.sna", snapshotWith(0x8C), {320, 200}, kDesignedSize},
        {"StandardModeTwo", "a.sna", snapshotWith(0x8E), {640, 200}, {585 + 320, 336}},
        {"OverscanModeOne",
         "a.sna",
         snapshotWith(0x8D, {.r1 = 48, .r6 = 34, .r12 = 0x0C, .r13 = 0x10}),
         {384, 272},
         {585 + 64, 336 + 72}},
        {"OverscanModeZero",
         "a.sna",
         snapshotWith(0x8C, {.r1 = 48, .r6 = 34, .r12 = 0x2C, .r13 = 0x10}),
         {384, 272},
         {585 + 64, 336 + 72}},
        {"ShortRowsModeZero",
         "a.sna",
         snapshotWith(0x8C, {.r6 = 50, .r9 = 3}),
         {320, 200},
         kDesignedSize},
        {"WidestModeTwo",
         "a.sna",
         snapshotWith(0x8E, {.r1 = 64, .r6 = 39}),
         {1024, 312},
         {585 + 704, 336 + 112}},
        {"RegistersBeyondAnyMonitor",
         "a.sna",
         snapshotWith(0x8E, {.r1 = 255, .r6 = 127, .r9 = 31}),
         {1024, 312},
         {585 + 704, 336 + 112}},
        {"ScreenFile", "a.scr", screen, {320, 200}, kDesignedSize},
        {"HeaderlessScreenFile",
         "a.scr",
         Bytes(screen.begin() + 128, screen.end()),
         {320, 200},
         kDesignedSize},
    };
    return cases;
}

// The shared fixture is already a GoogleTest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class HardwarePreviewOf : public HardwareViewWindow,
                          public ::testing::WithParamInterface<ShownCase> {};

TEST_P(HardwarePreviewOf, ShowsEveryPixelFramedInAWindowThatHoldsIt) {
    const ShownCase& c = GetParam();
    write(QString::fromLatin1(c.name), c.file);
    switchTo(true);
    // Cleared after the box is set and before the file is clicked, so the single beep expected at
    // the end belongs to this selection.
    platform.clearCalls();
    click(c.name);
    const selection::HardwareView view = expectedView(c.name);
    expectShown(view);
    EXPECT_EQ(hardwarePreview(*form)->size(), c.shown);
    EXPECT_EQ(form->size(), c.window);
    // The minimum has to follow the size both ways; one left over from a wider picture would stop
    // the window from shrinking.
    EXPECT_EQ(form->minimumSize(), c.window) << "the window keeps a fixed size";
    EXPECT_EQ(state.ScreenMode, view.mode);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(platform.beeps(), 1);
}

// The labels become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Files, HardwarePreviewOf, ::testing::ValuesIn(shownCases()),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(HardwareViewWindow, ScreenFileWithAPaletteFileInModeTwoAndItsNote) {
    write(QStringLiteral("pic.scr"),
          tessel::test::AmsdosFileBuilder(tessel::test::randomScreen(2)).bytes());
    // The palette file supplies mode 2 as well as the colours. Its suffix is in capitals, and the
    // note has to repeat the name as it stands in the folder.
    write(QStringLiteral("pic.PAL"), paletteFile(2));
    switchTo(true);
    click("pic.scr");
    const selection::HardwareView view = expectedView("pic.scr");
    ASSERT_EQ(view.mode, 2);
    expectShown(view);
    // Mode 2 is 640 pixels wide: 640 + 12 - 332 = 320 more than the designed width, with no change
    // in height.
    EXPECT_EQ(form->size(), QSize(585 + 320, 336));
    EXPECT_EQ(viewNote(*form)->text(),
              QStringLiteral("mode 2, colours from the palette file pic.PAL"));
    EXPECT_FALSE(viewNote(*form)->isHidden());
    // The designed buttons of a screen file.
    EXPECT_EQ(buttons(), toolButtonsFor(codec::FileKind::Screen, 1));
}

// Goes from the widest picture back to a standard one by three routes: another snapshot, a screen
// file, and switching the box off. Each route must restore the complete layout, not just the
// window's size.
TEST_F(HardwareViewWindow, ShrinksBackToTheDesignedLayoutForAStandardScreen) {
    struct Place {
        QSize window;
        QRect frame, banner, fileList, border, panel, note;
        QImage bannerPicture;
        bool operator==(const Place&) const = default;
    };
    // Reads the form anew at each call; the defaulted comparison then covers the sizes, the
    // positions and the banner's picture in one check.
    const auto place = [this] {
        return Place{form->size(),
                     Frame(*form)->geometry(),
                     Image1(*form)->geometry(),
                     File1(*form)->geometry(),
                     Border(*form)->geometry(),
                     PicturePanel(*form)->geometry(),
                     viewNote(*form)->geometry(),
                     Image1(*form)->picture()};
    };
    // Has to be taken before a file is clicked, since it is the reference for the later layouts.
    const Place designed = place();
    write(QStringLiteral("wide.sna"), snapshotWith(0x8E, {.r1 = 64, .r6 = 39}));
    write(QStringLiteral("std.sna"), snapshotWith(0x8D));
    write(QStringLiteral("std.scr"), Bytes(16384 + 128, 0));
    switchTo(true);

    click("wide.sna");
    // Shows that the window did grow, without which the comparison after the next click would
    // prove nothing.
    EXPECT_NE(form->size(), kDesignedSize);
    click("std.sna");
    expectShown(expectedView("std.sna"));
    EXPECT_EQ(place(), designed);

    click("wide.sna");
    click("std.scr");
    EXPECT_EQ(place(), designed);

    click("wide.sna");
    // Switching the box off selects wide.sna again, now in the designed view, which has to give up
    // the extra width although the file is the same.
    switchTo(false);
    EXPECT_EQ(place(), designed) << "the designed view of the wide snapshot";
    EXPECT_TRUE(hardwarePreview(*form)->isHidden());
    EXPECT_EQ(shownPreview(), Preview::Mode2);
}

TEST_F(HardwareViewWindow, TogglingSelectsTheSelectedFileAgainInTheOtherView) {
    write(QStringLiteral("scroll.sna"), snapshotWith(0x8C, {.r12 = 0x33, .r13 = 0x70}));
    // Nothing selected: nothing to show again, and no message.
    switchTo(true);
    switchTo(false);
    EXPECT_TRUE(platform.calls().empty());
    EXPECT_TRUE(hardwarePreview(*form)->isHidden());

    click("scroll.sna");
    EXPECT_EQ(shownPreview(), Preview::Mode0);
    // R12 = 0x33 and R13 = 0x70 give this address: bits 4 and 5 of R12 choose the 16 KB page at
    // &C000, and the low ten bits, 0x370, count words, so the offset is 0x6E0.
    const QString note = QStringLiteral("CRTC: screen at &C6E0, 40x25 characters");
    EXPECT_EQ(viewNote(*form)->text(), note) << "the note tells in the designed view";
    platform.clearCalls();

    switchTo(true);
    expectShown(expectedView("scroll.sna"));
    EXPECT_EQ(viewNote(*form)->text(), note) << "and in the hardware view";
    EXPECT_EQ(platform.beeps(), 1) << "selected again";
    EXPECT_EQ(File1(*form)->fileName(), QStringLiteral("scroll.sna"));

    switchTo(false);
    EXPECT_TRUE(hardwarePreview(*form)->isHidden());
    EXPECT_EQ(shownPreview(), Preview::Mode0);
    EXPECT_TRUE(Border(*form)->isHidden()) << "as designed for a mode-0 snapshot";
    // Counted since the calls were cleared before the first switch: one beep for each of the two
    // switches.
    EXPECT_EQ(platform.beeps(), 2);
    EXPECT_TRUE(messages().empty());
}

// Moves between a file with a long note and files without one, in both views, so a note left from
// the previous file would be noticed. The long note must stay on one line, cut with an ellipsis,
// with the full text in the tool tip.
TEST_F(HardwareViewWindow, NoteIsEmptyWhereBothViewsAgreeAndLongNotesKeepToOneLine) {
    write(QStringLiteral("std.sna"), snapshotWith(0x8D));
    write(QStringLiteral("pic.bmp"), pictureFile(testPicture(40, 30), "BMP"));
    tessel::test::SnaPalette repeats = kTestPalette;
    repeats[0] = 0x10;  // firmware 1, which the designed rule shows black
    // The palette is replaced in the finished bytes because snapshotWith() builds with
    // kTestPalette and takes no other.
    write(QStringLiteral("many.sna"), [&] {
        Bytes file = snapshotWith(0x8C, {.r1 = 48, .r6 = 34, .r12 = 0x0C, .r13 = 0x10});
        std::copy(repeats.begin(), repeats.end(), file.begin() + codec::kSnaPaletteOffset);
        return file;
    }());
    for (const bool hardware : {false, true}) {
        SCOPED_TRACE(hardware ? "hardware view" : "designed view");
        switchTo(hardware);
        // Selected first so that there is a note to clear when std.sna follows.
        click("many.sna");
        click("std.sna");
        EXPECT_TRUE(viewNote(*form)->isHidden());
        EXPECT_TRUE(viewNote(*form)->text().isEmpty());
        click("many.sna");
        click("pic.bmp");
        EXPECT_TRUE(viewNote(*form)->isHidden()) << "pictures are shown as designed";

        click("many.sna");
        const QLabel* note = viewNote(*form);
        // The address comes from R12 = 0x0C and R13 = 0x10: page bits of zero, and a word offset
        // of 0x10, which is 0x20 bytes.
        const QString full = QStringLiteral(
            "CRTC: screen at &0020, 48x34 characters; "
            "pen 0 uses hardware colour 16, a repeat of firmware colour 1");
        EXPECT_FALSE(note->isHidden());
        EXPECT_FALSE(note->wordWrap());
        EXPECT_LE(note->fontMetrics().horizontalAdvance(note->text()), note->width());
        // Dropping the last character removes the ellipsis of a cut note. An uncut note loses a
        // letter instead and is still the start of the full text, so the check holds in both
        // cases.
        EXPECT_TRUE(full.startsWith(note->text().chopped(1)));
        EXPECT_EQ(note->toolTip(), note->text() == full ? QString() : full);
        // As much as the note's width holds, once the window has its size.
        EXPECT_EQ(note->text(),
                  note->fontMetrics().elidedText(full, Qt::ElideRight, note->width()));
    }
}

TEST_F(HardwareViewWindow, PicturesAreShownAsDesignedInTheHardwareView) {
    const QImage picture = testPicture(40, 30);
    write(QStringLiteral("pic.bmp"), pictureFile(picture, "BMP"));
    write(QStringLiteral("wide.sna"), snapshotWith(0x8E, {.r1 = 64, .r6 = 39}));
    switchTo(true);
    // The wide snapshot comes first, so the picture has to take down a hardware preview and an
    // enlarged window.
    click("wide.sna");
    click("pic.bmp");
    EXPECT_TRUE(hardwarePreview(*form)->isHidden());
    EXPECT_EQ(shownPreview(), Preview::Mode1);
    // Both sides are brought to one format, since QImage's comparison can fail on a difference in
    // format alone.
    EXPECT_EQ(CPCImage(*form)->picture().convertToFormat(QImage::Format_RGB32),
              picture.convertToFormat(QImage::Format_RGB32));
    EXPECT_FALSE(PicturePanel(*form)->isHidden());
    EXPECT_EQ(form->size(), kDesignedSize);
    EXPECT_EQ(buttons(), toolButtonsFor(codec::FileKind::Picture, 255));
    EXPECT_EQ(state.ScreenMode, 255);
}

// R1 = 0 means no characters across, so the machine has no picture to show. The designed view
// still draws the file and explains it in the note; switching the box on selects it again and must
// fail, with the previews and tools cleared.
TEST_F(HardwareViewWindow, AViewThatDisplaysNothingTakesTheFailurePath) {
    write(QStringLiteral("blank.sna"), snapshotWith(0x8D, {.r1 = 0}));
    click("blank.sna");
    EXPECT_TRUE(messages().empty()) << "the designed view reads &C000";
    EXPECT_EQ(viewNote(*form)->text(), QStringLiteral("CRTC: nothing displayed (R1 or R6 is 0)"));

    platform.clearCalls();
    switchTo(true);
    EXPECT_EQ(messages(), std::vector<QString>{QStringLiteral("Not a legal CPC picture !")});
    EXPECT_EQ(platform.callsOf(CallKind::ShowError).front().title, QStringLiteral("Load error:"));
    EXPECT_TRUE(hardwarePreview(*form)->isHidden());
    EXPECT_EQ(shownPreview(), Preview::None);
    EXPECT_EQ(buttons(), ToolButtons{}) << "nothing shown, nothing to export";
    EXPECT_EQ(form->size(), kDesignedSize);
}

// The picker covers the hardware preview and works in screen pixels, so in mode 0 the pointer's
// column is halved: 211 finds CPC column 105 and 319 finds 159. Positions outside the 320 x 200
// picture must change nothing.
TEST_F(HardwareViewWindow, PickerTakesTheCpcPixelUnderThePointerAndNeverReadsOutside) {
    write(QStringLiteral("m0.sna"), snapshotWith(0x8C, {.r12 = 0x31, .r13 = 0x05}));
    switchTo(true);
    click("m0.sna");
    const selection::HardwareView view = expectedView("m0.sna");
    form->CapImg_Click(2);
    EXPECT_TRUE(hardwarePreview(*form)->isHidden());
    EXPECT_FALSE(GetColor(*form)->isHidden());
    // At the same place as the hidden preview, so the picture does not jump when the picker opens.
    EXPECT_EQ(GetColor(*form)->pos(), hardwarePreview(*form)->pos());
    for (const QPoint at :
         {QPoint(0, 0), QPoint(1, 0), QPoint(2, 0), QPoint(211, 97), QPoint(319, 199)}) {
        form->GetColor_MouseMove(Qt::NoButton, {}, QPointF(at));
        EXPECT_EQ(PicCap(*form)->backColour(), view.canvas.at(at.x() / 2, at.y())) << at.x();
    }
    // The colour of the last valid position, (319, 199), which the moves outside must leave
    // standing.
    const codec::Rgb last = PicCap(*form)->backColour();
    // 320 and 200 are the first column and row past the picture, and -1 is the last column before
    // it.
    for (const QPoint outside :
         {QPoint(320, 10), QPoint(10, 200), QPoint(-1, 5), QPoint(5000, 5000)}) {
        form->GetColor_MouseMove(Qt::NoButton, {}, QPointF(outside));
        EXPECT_EQ(PicCap(*form)->backColour(), last);
    }
    // The press stores the colour found by the last valid move and not the one under its own
    // position. It goes to pen 2, the pen given to CapImg_Click().
    form->GetColor_MouseDown(Qt::LeftButton, {}, QPointF(0, 0));
    EXPECT_EQ(state.PenRgb[2], last);
    EXPECT_FALSE(hardwarePreview(*form)->isHidden()) << "the hardware picture comes back";
    EXPECT_TRUE(CPCImage(*form)->isHidden());
    EXPECT_TRUE(GetColor(*form)->isHidden());
}

// The file holds CPC pixels without the doubling used on screen: 48 characters of 4 mode 0 pixels
// are 192 across, where the preview is 384.
TEST_F(HardwareViewWindow, BinToBmpWritesTheDisplayedAreaOnePixelPerCpcPixel) {
    write(QStringLiteral("over.sna"),
          snapshotWith(0x8C, {.r1 = 48, .r6 = 34, .r12 = 0x0C, .r13 = 0x10}));
    switchTo(true);
    click("over.sna");
    ASSERT_TRUE(BinButton(*form, 0)->isEnabled());
    BinButton(*form, 0)->click();
    const QImage written(pathOf("over.sna.bmp"));
    ASSERT_FALSE(written.isNull());
    const selection::HardwareView view = expectedView("over.sna");
    EXPECT_EQ(written.size(), QSize(192, 272));
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), platform::imageOf(view.canvas));
    EXPECT_TRUE(messages().empty());
}

// --- The tool commands in the hardware view ------------------------------------------------

class HardwareTools : public HardwareViewWindow {
protected:
    // The export of a file of the folder in the hardware view, as the selection layer makes it.
    selection::HardwareExport expectedExport(const char* name) {
        // Repeats the selection and takes its export, so the tools' output is compared with the
        // selection layer's result for the same file. An export that fails is recorded and
        // replaced by an empty one.
        NoPictures pictures;
        const auto exported = selection::hardwareExportedScreen(selection::select(
            platform::toFsPath(pathOf(name)), pictures, std::nullopt, selection::View::Hardware));
        EXPECT_TRUE(exported.ok()) << name;
        return exported.ok() ? exported.value() : selection::HardwareExport{};
    }
    std::vector<QString> warnings() const {
        std::vector<QString> texts;
        // Also checks the title of each warning it collects, so a test that reads the texts need
        // not do so.
        for (const auto& call : platform.callsOf(CallKind::ShowWarning)) {
            EXPECT_EQ(call.title, QStringLiteral("Save warning:"));
            texts.push_back(call.text);
        }
        return texts;
    }
    Bytes fileBytes(const char* name) const { return tessel::test::readFile(dir / name); }
};

// One press of an export button. A scrolled 40 x 25 screen can be put in standard order without
// loss and expects no warning; 48 x 34 and 32 x 20 do not match the standard size and expect one.
struct ExportCase {
    const char* label;
    const char* name;
    Bytes file;
    int button;          // 1 "BIN/SNA to TXT", 2 "SNA to BIN"
    const char* output;  // the file written
    bool warned;         // the displayed area is not a standard screen
};
// Prints the label, as for ShownCase, to keep the file's bytes out of the failure text.
void PrintTo(const ExportCase& c, std::ostream* out) { *out << c.label; }

const std::vector<ExportCase>& exportCases() {
    static const std::vector<ExportCase> cases{
        {"ScrolledSnapshotToBin", "a.sna", snapshotWith(0x8D, {.r12 = 0x33, .r13 = 0x70}), 2,
         "A.SNA.BIN", false},
        {"ScrolledSnapshotToTxt", "a.sna", snapshotWith(0x8D, {.r12 = 0x33, .r13 = 0x70}), 1,
         "a.sna.txt", false},
        {"OverscanToBin", "a.sna",
         snapshotWith(0x8D, {.r1 = 48, .r6 = 34, .r12 = 0x0C, .r13 = 0x10}), 2, "A.SNA.BIN", true},
        {"ShortScreenToTxt", "a.sna", snapshotWith(0x8D, {.r1 = 32, .r6 = 20}), 1, "a.sna.txt",
         true},
        {"HeaderlessScreenFileToTxt", "t.scr",
         [] {
             // Held in a variable because both iterators must come from the same array; two calls
             // would give iterators into different temporaries.
             const codec::ScreenBytes screen = tessel::test::randomScreen(5);
             return Bytes(screen.begin(), screen.end());
         }(),
         1, "t.scr.txt", false},
    };
    return cases;
}

class HardwareExportOf : public HardwareTools, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(HardwareExportOf, WritesWhatIsShownAsAStandardScreen) {
    const ExportCase& c = GetParam();
    write(QString::fromLatin1(c.name), c.file);
    switchTo(true);
    click(c.name);
    ASSERT_TRUE(BinButton(*form, c.button)->isEnabled());
    // Drops the beep of the selection, so the one expected below comes from the export.
    platform.clearCalls();
    BinButton(*form, c.button)->click();

    const selection::HardwareExport exported = expectedExport(c.name);
    // Has to hold before the warning is dereferenced further down.
    ASSERT_EQ(exported.warning.has_value(), c.warned);
    if (c.button == 2) {
        EXPECT_EQ(fileBytes(c.output), formats::amsdosFileBytes(exported.screen));
    } else {
        // The listing contains the file's name, so the expected text is made with the same name
        // the window was given.
        const std::string listing = formats::hexListingText(c.name, exported.screen);
        EXPECT_EQ(fileBytes(c.output), Bytes(listing.begin(), listing.end()));
    }
    EXPECT_TRUE(messages().empty());
    // A warning does not stop the export: the output was checked above, and the warning names the
    // source by its full path.
    if (c.warned)
        EXPECT_EQ(warnings(), std::vector<QString>{pathOf(c.name) + QStringLiteral(": ") +
                                                   QString::fromStdString(*exported.warning)});
    else
        EXPECT_TRUE(warnings().empty());
    EXPECT_EQ(platform.beeps(), 1);
}

INSTANTIATE_TEST_SUITE_P(Files, HardwareExportOf, ::testing::ValuesIn(exportCases()),
                         [](const auto& info) { return std::string(info.param.label); });

// A folder that already has the output's name makes the write fail. The failure must reach the
// user as a single box naming the source, with no warning beside it.
TEST_F(HardwareTools, AnExportThatCannotBeWrittenShowsTheFailureBoxWithTheReason) {
    write(QStringLiteral("a.sna"), snapshotWith(0x8D, {.r12 = 0x33, .r13 = 0x70}));
    std::filesystem::create_directory(dir / "A.SNA.BIN");  // nothing can be written there
    switchTo(true);
    click("a.sna");
    platform.clearCalls();
    BinButton(*form, 2)->click();
    const auto shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    // Only the start of the box and the source's name are checked; the wording of the reason in
    // between is left open.
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Not a legal CPC picture !\n")))
        << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(QStringLiteral("a.sna: "))) << shown[0].toStdString();
    EXPECT_TRUE(warnings().empty());
    EXPECT_FALSE(BinButton(*form, 0)->isEnabled()) << "the designed failure path";
    EXPECT_FALSE(BinButton(*form, 1)->isEnabled());
}

// Patches a target snapshot from a chosen source. selectTarget() keeps the target's bytes before
// the window can change them, chooseSource() answers the file dialog and presses the button, and
// patchedTarget() applies the same patch to a copy for comparison.
class HardwarePatch : public HardwareTools {
protected:
    // The target selected in the hardware view, its bytes kept.
    void selectTarget(const Bytes& file) {
        target = write(QStringLiteral("GAME.SNA"), file);
        before = fileBytes("GAME.SNA");
        switchTo(true);
        click("GAME.SNA");
        ASSERT_TRUE(SNAButton(*form)->isEnabled());
        // Cleared once the target is selected, so beeps, warnings and dialogs counted later come
        // from the patch.
        platform.clearCalls();
    }
    void chooseSource(const QString& path) {
        // The answer has to be waiting before the click, because the button's handler asks for the
        // file name while the click is being handled.
        platform.queueOpenFileName(path);
        SNAButton(*form)->click();
    }
    // What a patch of `screen` through the CRTC makes of the target as it was.
    Bytes patchedTarget(const codec::ScreenBytes& screen) const {
        // Works on the kept bytes in a folder of its own, so it can be called after the window has
        // patched the real target. The result is read before the folder is removed on return.
        tessel::test::TempDir elsewhere;
        tessel::test::writeFile(elsewhere / "GAME.SNA", before);
        EXPECT_TRUE(selection::patchScreenThroughCrtc(elsewhere / "GAME.SNA", screen).ok());
        return tessel::test::readFile(elsewhere / "GAME.SNA");
    }

    QString target;
    Bytes before;
};

TEST_F(HardwarePatch, ScreenOfAScreenFileGoesWhereTheTargetsCrtcDisplaysIt) {
    selectTarget(snapshotWith(0x8D, {.r12 = 0x33, .r13 = 0x70}));
    write(QStringLiteral("pic.scr"),
          tessel::test::AmsdosFileBuilder(tessel::test::randomScreen(11)).bytes());
    chooseSource(pathOf("pic.scr"));
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(warnings().empty());
    const Bytes after = fileBytes("GAME.SNA");
    EXPECT_EQ(after, patchedTarget(expectedExport("pic.scr").screen));
    // Rules out a patch that did nothing, which the comparison above would accept if the expected
    // patch did nothing as well.
    EXPECT_NE(after, before);
    // Shown again as it now is: the source's screen where the CRTC starts, in the target's pens.
    const selection::HardwareView shown = expectedView("GAME.SNA");
    expectShown(shown);
    codec::PenPixels pens{};
    std::copy(shown.pens.begin(), shown.pens.end(), pens.begin());
    codec::Canvas expected(320, 200);
    // Decodes the source in plain screen order. Equality with the target's view shows that the
    // patch placed the bytes so that the scroll to &C6E0 brings them back into that order.
    codec::decodeScreen(1, expectedExport("pic.scr").screen, pens, expected.span());
    EXPECT_TRUE(shown.canvas.pixels == expected.pixels);
}

// A 48 x 34 source goes into a target of 40 x 25, so the part that fits is written and the rest is
// dropped with a warning. The target starts at &C050, one row of 80 bytes into the page.
TEST_F(HardwarePatch, LargerSourceIsCutWithAWarning) {
    selectTarget(snapshotWith(0x8D, {.r12 = 0x30, .r13 = 0x28}));
    write(QStringLiteral("over.sna"),
          snapshotWith(0x8D, {.r1 = 48, .r6 = 34, .r12 = 0x0C, .r13 = 0x10}, 7));
    chooseSource(pathOf("over.sna"));
    const selection::HardwareExport exported = expectedExport("over.sna");
    ASSERT_TRUE(exported.warning);
    EXPECT_EQ(warnings(), std::vector<QString>{pathOf("over.sna") + QStringLiteral(": ") +
                                               QString::fromStdString(*exported.warning)});
    EXPECT_EQ(fileBytes("GAME.SNA"), patchedTarget(exported.screen));
    EXPECT_TRUE(messages().empty());
}

TEST_F(HardwarePatch, PictureIsMatchedAgainstThePenColoursAndWrittenThroughTheCrtc) {
    selectTarget(snapshotWith(0x8D, {.r12 = 0x32, .r13 = 0x00}));
    // Read after the target is selected, so the picture is painted in the pen colours the window
    // then works with.
    const auto pens = codec::workingPenPixelsOf(state.PenRgb);
    QImage picture(320, 200, QImage::Format_RGB32);
    // Pen 1 throughout and pen 3 at one point: each pixel equals a pen colour exactly, and the odd
    // one would reveal a shifted or mirrored patch. BMP keeps these colours unchanged, which a
    // lossy format would not.
    picture.fill(pens[1]);
    picture.setPixel(5, 7, pens[3]);
    write(QStringLiteral("p.bmp"), pictureFile(picture, "BMP"));
    chooseSource(pathOf("p.bmp"));
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(fileBytes("GAME.SNA"), patchedTarget(platform::encodeCanvas(picture, state.PenRgb)));
}

// A target that is not 40 x 25 characters of 8 lines is refused before the file dialog opens. A
// source is refused after it has been chosen, when its mode differs from the target's or it
// displays nothing.
TEST_F(HardwarePatch, RefusalsNameTheFileAndSayWhyAndLeaveTheTargetAsItWas) {
    struct RefusalCase {
        const char* label;
        Bytes target;
        std::optional<Bytes> source;  // none: refused before a source is asked for
        const char* reason;
        const char* sourceName = "src.sna";
    };
    const RefusalCase cases[] = {
        {"OverscanTarget", snapshotWith(0x8D, {.r1 = 48, .r6 = 34, .r12 = 0x0C, .r13 = 0x10}),
         std::nullopt,
         "GAME.SNA: the snapshot's CRTC does not display a 40x25 screen (it displays 48x34 "
         "characters)"},
        {"RowsOfFourLines", snapshotWith(0x8D, {.r6 = 50, .r9 = 3}), std::nullopt,
         "GAME.SNA: the snapshot's CRTC does not display a 40x25 screen (it displays 40x50 "
         "characters of 4 lines)"},
        {"SourceInAnotherMode", snapshotWith(0x8D), snapshotWith(0x8C),
         "src.sna: the CPC shows it in mode 0 and the snapshot in mode 1; a patch keeps the "
         "snapshot's mode"},
        {"SourceShowsNothing", snapshotWith(0x8D), snapshotWith(0x8D, {.r6 = 0}),
         "src.sna: the CRTC registers display no screen"},
        // A name is never read as a place for the modes.
        {"SourceNamedLikeAPlaceholder", snapshotWith(0x8D), snapshotWith(0x8C),
         "src%2.sna: the CPC shows it in mode 0 and the snapshot in mode 1; a patch keeps the "
         "snapshot's mode",
         "src%2.sna"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.source) write(QString::fromLatin1(c.sourceName), *c.source);
        // Writes and selects the target afresh for each case and clears the recorded calls, so the
        // counts below do not add up over the loop.
        selectTarget(c.target);
        if (c.source)
            chooseSource(pathOf(c.sourceName));
        else
            SNAButton(*form)->click();
        // The box holds the fixed first line, then the folder, the case's reason and a full stop.
        // The reason begins with a file name, which completes the path.
        EXPECT_EQ(messages(),
                  std::vector<QString>{QStringLiteral("Not a legal CPC picture !\n") +
                                       folderPath() + u'/' + QString::fromLatin1(c.reason) + u'.'});
        // No dialog at all shows that the target was refused before a source was asked for.
        EXPECT_EQ(platform.callsOf(CallKind::OpenFileName).size(), c.source ? 1u : 0u);
        EXPECT_EQ(fileBytes("GAME.SNA"), before);
        EXPECT_TRUE(warnings().empty());
    }
}

// Real files, when the shared folder is there: the size each is shown at, and the window's.
TEST_F(HardwareViewWindow, RealFilesAreShownWhole) {
    const std::filesystem::path folder = TESSEL_REAL_FIXTURES;
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no real CPC files at " << folder;
    struct RealCase {
        const char* name;
        QSize shown;
    };
    const RealCase cases[] = {
        {"amstradpc_test_v1.sna", {320, 200}},
        {"blinky_ancien_cpcplus.sna", {320, 200}},
        {"blinky_fin_raw.scr", {320, 200}},
        {"blinky_gameover_disk.scr", {320, 200}},
        {"blinky_gameover_pc.scr", {320, 200}},
        {"blinky_ocp_mode1.sna", {320, 200}},
        {"blinky_tileset2_overscan.sna", {384, 272}},
        {"blinky_tileset_plain576k.sna", {384, 272}},
        {"blinky_title_disk.scr", {320, 200}},
        {"blinky_title_raw.scr", {320, 200}},
        {"chips_1943.sna", {320, 200}},
        {"chips_dtc_v2.sna", {800, 280}},
        {"chips_ghosts_n_goblins_64k.sna", {320, 200}},
        {"chips_tire_au_flan.sna", {320, 200}},
        {"pocky_009.scr", {320, 200}},
        {"pocky_title.scr", {320, 200}},
    };
    // The window lists the shared folder itself, so the palette files beside the screens count.
    File1(*form)->setPath(qPath(folder));
    switchTo(true);
    for (const RealCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder with only some of the files still tests those it has.
        if (!std::filesystem::exists(folder / c.name)) continue;
        platform.clearCalls();
        click(c.name);
        EXPECT_TRUE(messages().empty());
        NoPictures pictures;
        // Selects by the shared folder's path, since expectedView() looks in the test's own
        // folder.
        const selection::Selection selected =
            selection::select(folder / c.name, pictures, std::nullopt, selection::View::Hardware);
        ASSERT_TRUE(selected.hardware && selected.hardware->ok());
        expectShown(selected.hardware->value());
        EXPECT_EQ(hardwarePreview(*form)->size(), c.shown);
        // 332 x 212 is the framed size of a 320 x 200 picture, and max() keeps a smaller one from
        // shrinking the window. For 800 x 280 the growth is 480 x 80, which makes the window 1065
        // x 416.
        const QSize growth(std::max(0, c.shown.width() + 2 * kFrame - 332),
                           std::max(0, c.shown.height() + 2 * kFrame - 212));
        EXPECT_EQ(form->size(), kDesignedSize + growth);
    }
}

}  // namespace
}  // namespace tessel::ui::test
