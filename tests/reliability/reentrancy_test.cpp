// Handlers run nested where a decoder or the encoder lets pending events run, as queued clicks and
// key presses run there: a second selection, an arrow key and a button click, during a snapshot's
// and a screen file's selection, during each export and during "Change Memory screen.". Nothing
// crashes or touches freed state (the sanitizer build runs these too), and the end state is the
// designed one: a selection finishes with the mode the nested handler left and selects its own
// entry again; an export writes the screen it encoded before anything nested ran.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "formats/amsdos_file.h"
#include "formats/hex_listing.h"
#include "platform/canvas.h"
#include "platform/screen_canvas.h"
#include "tests/reliability/bad_files.h"
#include "tests/reliability/window_checks.h"
#include "tests/support/screen_images.h"
#include "tests/support/test_files.h"

namespace tessel::reliability {
namespace {

using test_support::CallKind;

constexpr unsigned kSnapshotSeed = 41;
constexpr unsigned kScreenSeed = 42;
constexpr unsigned kOtherSeed = 43;
constexpr unsigned kTitleSeed = 44;

Bytes modeTwoSnapshot() {
    Bytes file = plainSnapshot(45);
    file[0x40] = 0x8E;
    return file;
}

class Reentrancy : public ::testing::Test {
protected:
    Reentrancy() {
        writeBytes(window.dir / "a.sna", plainSnapshot(kSnapshotSeed));
        writeBytes(window.dir / "m2.sna", modeTwoSnapshot());
        writeBytes(window.dir / "s.scr", screenFile(kScreenSeed));
        writeBytes(window.dir / "other.scr", screenFile(kOtherSeed));
        writeBytes(window.dir / "title.scr", screenFile(kTitleSeed));
        writeBytes(window.dir / "pic.bmp", bmpFile(320, 200));
        window.list();
        // Queued input runs where the program lets pending events run, all of it, in order; a
        // handler run there that lets events run again takes the next one, as Qt does.
        window.platform.onProcessPendingEvents = [this] {
            ++pendingEventRuns;
            while (!queued.empty() && pendingEventRuns >= runQueuedAt) {
                auto next = std::move(queued.front());
                queued.pop_front();
                next();
            }
        };
    }

    // Input that arrives while the next handler runs, taken at its `at`-th run of pending events.
    void queue(std::function<void()> input, int at = 1) {
        runQueuedAt = pendingEventRuns + at;
        queued.push_back(std::move(input));
    }
    void clickEntry(const std::string& name) {
        ASSERT_TRUE(window.highlight(name));
        window.form->File1_Click();
    }
    QImage modeOneDrawing(const codec::ScreenBytes& screen, const codec::PenInkTable& inks) const {
        return test::drawScreen(1, screen, window.state.InkRgb, inks);
    }
    std::string selected() const { return File1(*window.form)->fileName().toStdString(); }

    WindowFixture window;
    std::deque<std::function<void()>> queued;
    int pendingEventRuns = 0;
    int runQueuedAt = 1;
};

// --- During a selection ----------------------------------------------------------------------

TEST_F(Reentrancy, SelectionDuringASnapshotsDecodeLeavesItsModeAndTheOuterSelectsItsOwnEntry) {
    queue([this] { clickEntry("m2.sna"); });
    clickEntry("a.sna");
    EXPECT_TRUE(queued.empty());
    EXPECT_EQ(window.state.ScreenMode, 2);
    EXPECT_FALSE(CPCImage2(*window.form)->isHidden()) << "the preview of the mode left";
    EXPECT_TRUE(CPCImage(*window.form)->isHidden());
    EXPECT_EQ(selected(), "a.sna");
    EXPECT_EQ(window.state.ViewOffset, codec::kSnapshotScreenPosition);
    // Each decoder painted its own canvas; the snapshot's tools come on after its decoder.
    EXPECT_EQ(CPCImage(*window.form)->picture(),
              modeOneDrawing(screenOfPlainSnapshot(kSnapshotSeed), snapshotInks()));
    EXPECT_EQ(window.buttons(), ui::toolButtonsFor(codec::FileKind::Snapshot, 1));
    EXPECT_EQ(window.platform.beeps(), 2);
    EXPECT_TRUE(window.messages().empty());
}

TEST_F(Reentrancy, KeyPressDuringASnapshotsDecodeDrawsModeTwoFromTheNextPosition) {
    queue([this] { window.pressKey(Qt::Key_Right); });
    clickEntry("a.sna");
    EXPECT_EQ(window.state.ViewOffset, codec::kSnapshotScreenPosition + 1);
    EXPECT_EQ(window.state.ScreenMode, 1);
    EXPECT_FALSE(CPCImage(*window.form)->isHidden());
    EXPECT_FALSE(CPCImage2(*window.form)->picture().isNull());
    EXPECT_EQ(selected(), "a.sna");
    EXPECT_EQ(window.platform.beeps(), 2);
}

TEST_F(Reentrancy, ClickDuringASnapshotsDecodeFindsTheButtonsStillOff) {
    queue([this] { BinButton(*window.form, 0)->click(); });
    clickEntry("a.sna");
    EXPECT_FALSE(fs::exists(window.dir / "a.sna.bmp"));
    EXPECT_EQ(window.platform.beeps(), 1);
    EXPECT_EQ(window.buttons(), ui::toolButtonsFor(codec::FileKind::Snapshot, 1));
}

TEST_F(Reentrancy, SelectionDuringAScreenFilesDecodeLeavesItsStateAndTheOuterSelectsItsOwnEntry) {
    queue([this] { clickEntry("a.sna"); });
    clickEntry("s.scr");
    EXPECT_EQ(window.state.ScreenMode, 1);
    EXPECT_EQ(window.state.PenInk, snapshotInks());
    EXPECT_EQ(window.state.ViewOffset, codec::kSnapshotScreenPosition);
    EXPECT_EQ(CPCImage(*window.form)->picture(),
              modeOneDrawing(screenOfPlainSnapshot(kSnapshotSeed), snapshotInks()));
    EXPECT_EQ(selected(), "s.scr");
    // The screen file's tools came before its decoder; the snapshot's were set inside it.
    EXPECT_EQ(window.buttons(), ui::toolButtonsFor(codec::FileKind::Snapshot, 1));
    EXPECT_FALSE(Border(*window.form)->isHidden());
}

TEST_F(Reentrancy, ClickDuringAScreenFilesDecodeSavesTheScreenJustDrawn) {
    queue([this] { BinButton(*window.form, 0)->click(); });
    clickEntry("s.scr");
    const QImage saved(window.pathOf("s.scr.bmp"));
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32),
              modeOneDrawing(screenOfScreenFile(kScreenSeed), codec::kDefaultPenInks));
    EXPECT_EQ(selected(), "s.scr") << "the list read again inside, the entry selected by both";
    EXPECT_EQ(window.buttons(), ui::toolButtonsFor(codec::FileKind::Screen, 1));
    EXPECT_TRUE(window.messages().empty());
}

TEST_F(Reentrancy, KeyPressDuringAScreenFilesDecodeStartsFromItsPosition) {
    queue([this] { window.pressKey(Qt::Key_Down); });
    clickEntry("s.scr");
    EXPECT_EQ(window.state.ViewOffset, 80);
    EXPECT_EQ(window.platform.beeps(), 2);
    EXPECT_TRUE(window.messages().empty());
}

// The outer selection selects its own file again, also when the nested handlers changed the list
// before it: the entry now at its old position is another file.
TEST_F(Reentrancy, EntriesRemovedBeforeTheOuterOneLeaveItsOwnEntrySelected) {
    window.platform.queueYesNo(true);
    queue([this] { clickEntry("a.sna"); });
    queue([this] { window.form->Image3_Click(); });  // erases the entry just clicked
    clickEntry("s.scr");
    EXPECT_FALSE(fs::exists(window.dir / "a.sna"));
    EXPECT_EQ(selected(), "s.scr");
}

// A held-down arrow: each press nests in the render of the one before, and each starts from the
// position that one left.
TEST_F(Reentrancy, QueuedKeyPressesRunInOrderEachFromThePositionBefore) {
    clickEntry("m2.sna");
    std::vector<std::int32_t> drawnAt;
    window.platform.onBeep = [this, &drawnAt] { drawnAt.push_back(window.state.ViewOffset); };
    for (int i = 0; i < 5; ++i) queue([this] { window.pressKey(Qt::Key_Right); });
    window.pressKey(Qt::Key_Right);
    const std::int32_t start = codec::kSnapshotScreenPosition;
    EXPECT_EQ(drawnAt, (std::vector<std::int32_t>{start + 1, start + 2, start + 3, start + 4,
                                                  start + 5, start + 6}));
    EXPECT_EQ(window.state.ViewOffset, start + 6);
}

// --- During an export ------------------------------------------------------------------------

enum class Nested { Selection, KeyPress, Click, Deletion };

std::string nameOf(Nested nested) {
    switch (nested) {
        case Nested::Selection:
            return "Selection";
        case Nested::KeyPress:
            return "KeyPress";
        case Nested::Click:
            return "Click";
        case Nested::Deletion:
            break;
    }
    return "Deletion";
}

struct ExportCase {
    const char* label;
    const char* selected;
    QPushButton* (*button)(ui::FrmMain&);
    const char* output;
    QPushButton* (*nestedButton)(ui::FrmMain&);  // another export, clicked inside
    const char* nestedOutput;
};
void PrintTo(const ExportCase& c, std::ostream* out) { *out << c.label; }

const ExportCase kExports[] = {
    {"SnaToBin", "a.sna", [](ui::FrmMain& f) -> QPushButton* { return BinButton(f, 2); },
     "A.SNA.BIN", [](ui::FrmMain& f) -> QPushButton* { return BinButton(f, 1); }, "a.sna.txt"},
    {"BinSnaToTxt", "a.sna", [](ui::FrmMain& f) -> QPushButton* { return BinButton(f, 1); },
     "a.sna.txt", [](ui::FrmMain& f) -> QPushButton* { return BinButton(f, 2); }, "A.SNA.BIN"},
    {"BmpToBin", "pic.bmp", [](ui::FrmMain& f) -> QPushButton* { return Command1(f); },
     "PIC.BMP.BIN", [](ui::FrmMain& f) -> QPushButton* { return Command1(f); }, "PIC.BMP.BIN"},
};

class ReentrantExport : public Reentrancy,
                        public ::testing::WithParamInterface<std::tuple<ExportCase, Nested>> {};

TEST_P(ReentrantExport, WritesTheScreenEncodedBeforeTheNestedHandlerRan) {
    const auto& [c, nested] = GetParam();
    clickEntry(c.selected);
    const codec::ScreenBytes encoded =
        platform::encodeCanvas(ScreenCPC(*window.form), window.state.PenRgb);
    const bool listing = std::string(c.output).ends_with(".txt");
    const Bytes expected = listing ? [&] {
        const std::string text = formats::hexListingText(c.selected, encoded);
        return Bytes(text.begin(), text.end());
    }()
                                   : formats::amsdosFileBytes(encoded);
    switch (nested) {
        case Nested::Selection:
            queue([this] { clickEntry("other.scr"); });
            break;
        case Nested::KeyPress:
            queue([this] { window.pressKey(Qt::Key_Right); });
            break;
        case Nested::Click:
            queue([this, &c] { c.nestedButton(*window.form)->click(); });
            break;
        case Nested::Deletion:
            window.platform.queueYesNo(true);
            queue([this] { window.form->Image3_Click(); });
            break;
    }
    window.platform.clearCalls();
    c.button(*window.form)->click();
    EXPECT_TRUE(queued.empty());

    // A listing needs its source to be there still, to give it its title.
    if (nested == Nested::Deletion && listing) {
        EXPECT_FALSE(fs::exists(window.dir / c.output));
        EXPECT_EQ(window.messages(), std::vector<QString>{kNotALegalPicture});
    } else {
        EXPECT_EQ(test::readFile(window.dir / c.output), expected);
        EXPECT_TRUE(window.messages().empty());
    }
    switch (nested) {
        case Nested::Selection:
            // The canvas and the list entry are the nested selection's for later commands...
            EXPECT_EQ(CPCImage(*window.form)->picture(),
                      modeOneDrawing(screenOfScreenFile(kOtherSeed), codec::kDefaultPenInks));
            // ...and the export selects its own remembered entry again.
            EXPECT_EQ(selected(), c.selected);
            break;
        case Nested::KeyPress:
            EXPECT_EQ(selected(), c.selected);
            break;
        case Nested::Click:
            EXPECT_TRUE(fs::exists(window.dir / c.nestedOutput));
            EXPECT_EQ(selected(), c.selected);
            break;
        case Nested::Deletion:
            EXPECT_FALSE(fs::exists(window.dir / c.selected));
            EXPECT_EQ(File1(*window.form)->selectedIndex(), -1) << "the file is gone";
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReentrantExport,
                         ::testing::Combine(::testing::ValuesIn(kExports),
                                            ::testing::Values(Nested::Selection, Nested::KeyPress,
                                                              Nested::Click, Nested::Deletion)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).label) + "With" +
                                    nameOf(std::get<1>(info.param));
                         });

// --- During "Change Memory screen." -----------------------------------------------------------

class ReentrantPatch : public Reentrancy {
protected:
    void SetUp() override {
        clickEntry("a.sna");
        window.platform.queueOpenFileName(window.pathOf("title.scr"));
        pendingEventRuns = 0;
    }
    codec::ScreenBytes patchedScreen() const {
        const Bytes file = test::readFile(window.dir / "a.sna");
        codec::ScreenBytes screen{};
        std::copy_n(file.begin() + 0xC100, screen.size(), screen.begin());
        return screen;
    }
    // The screen that a mode-1 decode of `screen` with the snapshot's inks encodes back to: the
    // bytes that hold pixels, with the snapshot's own gap bytes.
    codec::ScreenBytes shownOf(const codec::ScreenBytes& screen) const {
        return codec::withGapBytesOf(screen, screenOfPlainSnapshot(kSnapshotSeed));
    }
};

TEST_F(ReentrantPatch, SelectionWhileTheSourceIsDrawnRepaintsTheCanvasThatIsThenEncoded) {
    // The encoder takes the canvas as the last painting left it: here the nested selection's.
    queue([this] { clickEntry("other.scr"); }, 1);
    SNAButton(*window.form)->click();
    EXPECT_EQ(patchedScreen(), shownOf(screenOfScreenFile(kOtherSeed)));
    EXPECT_EQ(selected(), "other.scr") << "the patch reads and touches no list entry";
    EXPECT_TRUE(window.messages().empty());
}

TEST_F(ReentrantPatch, SelectionDuringTheExportChangesNothingOfWhatIsWritten) {
    queue([this] { clickEntry("other.scr"); }, 2);
    SNAButton(*window.form)->click();
    EXPECT_EQ(patchedScreen(), shownOf(screenOfScreenFile(kTitleSeed)));
    EXPECT_TRUE(window.messages().empty());
}

TEST_F(ReentrantPatch, KeyPressAndAnotherExportInsideKeepThePatch) {
    queue([this] { window.pressKey(Qt::Key_Left); }, 1);
    queue([this] { BinButton(*window.form, 2)->click(); }, 1);  // "SNA to BIN"
    SNAButton(*window.form)->click();
    EXPECT_EQ(patchedScreen(), shownOf(screenOfScreenFile(kTitleSeed)));
    // The nested export wrote the canvas as it stood: the source just drawn.
    const Bytes bin = test::readFile(window.dir / "A.SNA.BIN");
    codec::ScreenBytes written{};
    std::copy_n(bin.begin() + 128, written.size(), written.begin());
    EXPECT_EQ(codec::withGapBytesOf(written, screenOfPlainSnapshot(kSnapshotSeed)),
              shownOf(screenOfScreenFile(kTitleSeed)));
    EXPECT_EQ(window.state.ViewOffset, codec::kSnapshotScreenPosition - 1);
    EXPECT_TRUE(window.messages().empty());
}

TEST_F(ReentrantPatch, PatchInsideAPatchWritesTheScreenDrawnLast) {
    window.platform.queueOpenFileName(window.pathOf("other.scr"));
    queue([this] { SNAButton(*window.form)->click(); }, 1);
    SNAButton(*window.form)->click();
    // The nested patch drew other.scr and wrote it; the outer then encoded the canvas it left.
    EXPECT_EQ(patchedScreen(), shownOf(screenOfScreenFile(kOtherSeed)));
    EXPECT_EQ(window.platform.callsOf(CallKind::OpenFileName).size(), 2u);
    EXPECT_TRUE(window.messages().empty());
}

}  // namespace
}  // namespace tessel::reliability
