// The same nesting with real input: mouse and key events posted to the shown window before a
// handler starts, and a platform whose pending-event run is Qt's own, as in the program. The
// queued events then run inside the decoder's or encoder's event processing, through the list,
// the buttons and the key preview, and the sanitizer build checks that nothing runs on freed
// state (the file list is read again, and its entries deleted, while its own click is on the
// stack). The handler itself starts from a call or from a click delivered at once, since Qt
// takes no posted event while it is delivering another posted one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

#include "formats/amsdos_file.h"
#include "formats/hex_listing.h"
#include "platform/canvas.h"
#include "platform/screen_canvas.h"
#include "tests/reliability/bad_files.h"
#include "tests/reliability/window_checks.h"
#include "tests/support/screen_images.h"
#include "tests/support/test_files.h"
#include "ui/key_preview.h"

namespace tessel::reliability {
namespace {

class RealEvents : public ::testing::Test {
protected:
    RealEvents() : keyPreview(*window.form) {
        writeBytes(window.dir / "a.sna", plainSnapshot(51));
        Bytes modeTwo = plainSnapshot(52);
        modeTwo[0x40] = 0x8E;
        writeBytes(window.dir / "m2.sna", modeTwo);
        writeBytes(window.dir / "s.scr", screenFile(53));
        writeBytes(window.dir / "t.scr", screenFile(54));
        window.list();
        QApplication::instance()->installEventFilter(&keyPreview);
        window.form->show();
        QApplication::setActiveWindow(window.form.get());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.form.get()));
        // Qt's own event processing, counting how deep it nests.
        window.platform.onProcessPendingEvents = [this] {
            ++depth;
            deepest = std::max(deepest, depth);
            QCoreApplication::processEvents();
            --depth;
        };
    }
    ~RealEvents() override { QApplication::instance()->removeEventFilter(&keyPreview); }

    static void postClick(QWidget* widget, QPoint at) {
        const QPointF local(at);
        const QPointF global(widget->mapToGlobal(at));
        QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonPress, local, global,
                                                            Qt::LeftButton, Qt::LeftButton, {}));
        QCoreApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonRelease, local,
                                                            global, Qt::LeftButton, {}, {}));
    }
    QPoint entryAt(const std::string& name) const {
        const auto found = File1(*window.form)
                               ->findItems(QString::fromStdString(name),
                                           Qt::MatchExactly | Qt::MatchCaseSensitive);
        EXPECT_EQ(found.size(), 1);
        return File1(*window.form)->visualItemRect(found.first()).center();
    }
    void postEntryClick(const std::string& name) {
        postClick(File1(*window.form)->viewport(), entryAt(name));
    }
    void clickEntryNow(const std::string& name) {
        QTest::mouseClick(File1(*window.form)->viewport(), Qt::LeftButton, {}, entryAt(name));
    }
    static void postButtonClick(QPushButton* button) { postClick(button, button->rect().center()); }
    QWidget* keyTarget() const {
        QWidget* focused = QApplication::focusWidget();
        return focused != nullptr ? focused : window.form.get();
    }
    void postKey(int key) {
        QCoreApplication::postEvent(keyTarget(), new QKeyEvent(QEvent::KeyPress, key, {}));
        QCoreApplication::postEvent(keyTarget(), new QKeyEvent(QEvent::KeyRelease, key, {}));
    }
    std::string selected() const { return File1(*window.form)->fileName().toStdString(); }

    WindowFixture window;
    ui::KeyPreview keyPreview;
    int depth = 0;
    int deepest = 0;
};

TEST_F(RealEvents, ClickAndKeyQueuedBeforeASelectionRunInsideItsDecode) {
    postEntryClick("m2.sna");
    postKey(Qt::Key_Right);
    ASSERT_TRUE(window.highlight("s.scr"));
    window.form->File1_Click();  // the handler, as a click on s.scr runs it

    // s.scr drawn, then inside its decode m2.sna selected and the key pressed (Qt takes the key
    // after the click that is being delivered, not inside it).
    EXPECT_EQ(deepest, 2);
    EXPECT_EQ(window.platform.beeps(), 3);
    EXPECT_EQ(window.state.ScreenMode, 2);
    EXPECT_FALSE(CPCImage2(*window.form)->isHidden());
    EXPECT_EQ(window.state.ViewOffset, codec::kSnapshotScreenPosition + 1);
    EXPECT_EQ(selected(), "s.scr") << "the outer selection selects its own entry again";
    EXPECT_TRUE(window.messages().empty());
}

TEST_F(RealEvents, AnExportClickedWhileItsListEntrysClickIsStillRunning) {
    // The export runs inside the entry's click and reads the list again, deleting the entry
    // whose click the list is still handling.
    postButtonClick(BinButton(*window.form, 1));  // "BIN/SNA to TXT", on for a screen file
    clickEntryNow("s.scr");
    EXPECT_GE(deepest, 2) << "the export ran inside the selection";

    const codec::ScreenBytes shown = platform::encodeCanvas(
        test::drawScreen(1, screenOfScreenFile(53), window.state.InkRgb, codec::kDefaultPenInks),
        window.state.PenRgb);
    const std::string listing = formats::hexListingText("s.scr", shown);
    EXPECT_EQ(test::readFile(window.dir / "s.scr.txt"), Bytes(listing.begin(), listing.end()));
    EXPECT_EQ(selected(), "s.scr");
    EXPECT_EQ(File1(*window.form)->count(), 5);
    EXPECT_TRUE(window.messages().empty());

    // The list still takes clicks.
    clickEntryNow("t.scr");
    EXPECT_EQ(selected(), "t.scr");
    EXPECT_EQ(
        CPCImage(*window.form)->picture(),
        test::drawScreen(1, screenOfScreenFile(54), window.state.InkRgb, codec::kDefaultPenInks));
}

TEST_F(RealEvents, SelectionClickedDuringAnExportLeavesWhatItWrites) {
    clickEntryNow("a.sna");
    ASSERT_EQ(selected(), "a.sna");
    const codec::ScreenBytes encoded =
        platform::encodeCanvas(ScreenCPC(*window.form), window.state.PenRgb);

    postEntryClick("t.scr");
    postKey(Qt::Key_Down);
    deepest = 0;
    QTest::mouseClick(BinButton(*window.form, 2), Qt::LeftButton);  // "SNA to BIN"

    EXPECT_GE(deepest, 2) << "the selection ran inside the export";
    EXPECT_EQ(test::readFile(window.dir / "A.SNA.BIN"), formats::amsdosFileBytes(encoded));
    EXPECT_EQ(
        CPCImage(*window.form)->picture(),
        test::drawScreen(1, screenOfScreenFile(54), window.state.InkRgb, codec::kDefaultPenInks));
    EXPECT_EQ(selected(), "a.sna") << "the export selects its own entry again";
    EXPECT_EQ(window.state.ViewOffset, 80);
}

TEST_F(RealEvents, HeldDownArrowRunsEachPressFromThePositionBefore) {
    clickEntryNow("m2.sna");
    std::vector<std::int32_t> drawnAt;
    window.platform.onBeep = [this, &drawnAt] { drawnAt.push_back(window.state.ViewOffset); };
    for (int i = 0; i < 7; ++i) postKey(Qt::Key_Right);
    deepest = 0;
    QTest::keyClick(keyTarget(), Qt::Key_Right);
    EXPECT_EQ(deepest, 2) << "the queued presses inside the render of the first";
    ASSERT_EQ(drawnAt.size(), 8u);
    for (std::size_t i = 0; i < drawnAt.size(); ++i)
        EXPECT_EQ(drawnAt[i], codec::kSnapshotScreenPosition + 1 + static_cast<int>(i));
}

}  // namespace
}  // namespace tessel::reliability
