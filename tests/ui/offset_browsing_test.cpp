// Offset browsing through real key presses sent through the application, so that the key preview
// hands each one to the window before the focused control.

#include <QApplication>
#include <QTest>

#include "codec/decoders.h"
#include "platform/canvas.h"
#include "tests/ui/window_test.h"
#include "ui/key_preview.h"

namespace tessel::ui::test {
namespace {

using test_support::CallKind;

// Tests that drive state.ViewOffset by keyboard. The filter is installed on the application rather
// than on the window, so it sees a key whatever widget has the focus. A typical test clicks a
// file, shows the window, focuses the list and only then presses keys.
class OffsetBrowsing : public WindowTest {
protected:
    OffsetBrowsing() : keyPreview(*form) {
        QApplication::instance()->installEventFilter(&keyPreview);
    }
    // The filter is taken off while keyPreview and the form it refers to still exist: the member
    // is destroyed after this body, and the base class after the member.
    ~OffsetBrowsing() override { QApplication::instance()->removeEventFilter(&keyPreview); }

    // A file whose every byte differs from its neighbours, so any shift changes the picture.
    QString writeCounting(const QString& name, int size) {
        Bytes bytes(static_cast<std::size_t>(size));
        // Neighbours differ by 7, or by 8 where i / 251 steps: byte 250 is 214 and byte 251 is
        // 222. Without the second term the data would repeat every 256 bytes, and a shift by that
        // much would go unnoticed.
        for (int i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
        return write(name, bytes);
    }

    // Needs a focused widget, so the window must be shown first. With modifiers, keyClick also
    // sends a press for each modifier key, and the window sees those as well.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    QImage shownMode2() const { return CPCImage2(*form)->picture(); }

    KeyPreview keyPreview;
};

TEST_F(OffsetBrowsing, ArrowsMoveThePositionAndEveryPressRedrawsFromIt) {
    writeCounting(QStringLiteral("data.bin"), 40000);
    click(QStringLiteral("data.bin"));
    showWindow();
    File1(*form)->setFocus();
    state.ViewOffset = 1000;

    // The position carries over from case to case: 1000 goes to 1001, 1000, 920 and back to 1000.
    // Each round therefore compares with the value just before its own press.
    const struct {
        Qt::Key key;
        std::int32_t change;
    } cases[] = {{Qt::Key_Right, 1}, {Qt::Key_Left, -1}, {Qt::Key_Up, -80}, {Qt::Key_Down, 80}};
    for (const auto& c : cases) {
        const std::int32_t before = state.ViewOffset;
        const int beeps = platform.beeps();
        press(c.key);
        EXPECT_EQ(state.ViewOffset, before + c.change) << c.key;
        EXPECT_EQ(platform.beeps(), beeps + 1) << "drawn once";
    }
    EXPECT_EQ(platform.errorsShown(), 0);
}

TEST_F(OffsetBrowsing, RightShiftsTheViewEightPixelsLeftAndDownOneCharacterRowUp) {
    writeCounting(QStringLiteral("data.bin"), 40000);
    click(QStringLiteral("data.bin"));
    showWindow();
    File1(*form)->setFocus();
    state.ViewOffset = 500;
    // Setting state.ViewOffset alone draws nothing. This key changes no position but causes the
    // redraw that gives the starting picture at 500.
    press(Qt::Key_A);
    const QImage start = shownMode2();
    EXPECT_EQ(state.ViewOffset, 500) << "a key other than the arrows keeps the position";

    press(Qt::Key_Right);
    const QImage right = shownMode2();
    // One byte is eight mode-2 pixels, so 632 of the 640 columns can be compared. The last eight
    // show bytes that were not at the right edge before.
    EXPECT_EQ(right.copy(0, 0, 632, 200), start.copy(8, 0, 632, 200));
    EXPECT_NE(right, start);

    press(Qt::Key_Left);
    press(Qt::Key_Down);
    // The position is now 500 + 1 - 1 + 80 = 580. The lowest eight lines are left out because
    // their data was not in the starting picture.
    EXPECT_EQ(shownMode2().copy(0, 0, 640, 192), start.copy(0, 8, 640, 192));
}

TEST_F(OffsetBrowsing, LeftOrUpBeforeTheFirstByteShowsTheFailureMessage) {
    writeCounting(QStringLiteral("data.bin"), 20000);
    click(QStringLiteral("data.bin"));
    showWindow();
    File1(*form)->setFocus();
    // The order of the pairs matters: the Up round comes last and leaves -80, from which the two
    // Down presses below reach 0 and then 80. The position is not held at a lower limit, even when
    // the drawing fails.
    for (const auto& [key, offset] : {std::pair{Qt::Key_Left, -1}, std::pair{Qt::Key_Up, -80}}) {
        state.ViewOffset = 0;
        platform.clearCalls();
        press(key);
        EXPECT_EQ(state.ViewOffset, offset);
        ASSERT_EQ(platform.errorsShown(), 1);
        EXPECT_EQ(platform.callsOf(CallKind::ShowError)[0].text,
                  QStringLiteral("Not a legal CPC picture !"));
        EXPECT_FALSE(BinButton(*form, 0)->isEnabled());
    }
    press(Qt::Key_Down);  // to 0, still before the first byte
    // Drops the failure message of the press to 0, so that the counts below belong to the last
    // press alone.
    platform.clearCalls();
    press(Qt::Key_Down);
    EXPECT_EQ(state.ViewOffset, 80) << "the opposite key brings it back";
    EXPECT_EQ(platform.errorsShown(), 0);
    EXPECT_EQ(platform.beeps(), 1);
}

TEST_F(OffsetBrowsing, RightThenLeftOnAMode2SnapshotShowsItsScreenAgain) {
    ScreenPokes pokes;
    // Scattered values at every 13th byte, such as 147 at byte 13, give the screen a pattern that
    // a shift by one byte visibly changes.
    for (int i = 0; i < 16383; i += 13) pokes.emplace_back(i, static_cast<std::uint8_t>(i * 31));
    write(QStringLiteral("hires.sna"),
          snapshotFile(SnapshotSpec().withMultiConfig(0x8E).withScreen(pokes)));
    click(QStringLiteral("hires.sna"));
    ASSERT_EQ(shownPreview(), Preview::Mode2);
    const QImage selected = shownMode2();
    showWindow();
    File1(*form)->setFocus();

    press(Qt::Key_Right);
    // Selecting the snapshot had put the position at 49409, where its screen is found, so one step
    // right gives 49410.
    EXPECT_EQ(state.ViewOffset, 49410);
    EXPECT_NE(shownMode2(), selected);
    press(Qt::Key_Left);
    EXPECT_EQ(shownMode2(), selected);
    press(Qt::Key_Up);
    press(Qt::Key_Down);
    EXPECT_EQ(shownMode2(), selected);
    EXPECT_EQ(shownPreview(), Preview::Mode2);
}

TEST_F(OffsetBrowsing, ModifiersAreIgnoredAndCharacterCodesAreNotArrows) {
    writeCounting(QStringLiteral("data.bin"), 20000);
    click(QStringLiteral("data.bin"));
    showWindow();
    File1(*form)->setFocus();
    state.ViewOffset = 300;
    press(Qt::Key_Right, Qt::ShiftModifier);
    press(Qt::Key_Down, Qt::ControlModifier | Qt::AltModifier);
    // Shift+Right adds 1 and Ctrl+Alt+Down adds 80, just as without modifiers: 300 + 1 + 80 = 381.
    EXPECT_EQ(state.ViewOffset, 381);
    // Qt's codes of "%&'(" are the numbers of the arrows in the browsing table.
    for (Qt::Key key : {Qt::Key_Percent, Qt::Key_Ampersand, Qt::Key_Apostrophe, Qt::Key_ParenLeft})
        press(key);
    EXPECT_EQ(state.ViewOffset, 381);
    // The modifier keys are key presses too: Shift, Ctrl and Alt each drew once more.
    EXPECT_EQ(platform.beeps(), 1 + 2 + 3 + 4);
}

// Any key redraws, even one that moves nothing, and with no file chosen that redraw fails. No
// control is focused here, so the press goes to whatever has the focus once the window is shown.
TEST_F(OffsetBrowsing, NoSelectionAfterStartUpShowsTheFailureMessage) {
    showWindow();
    press(Qt::Key_Space);
    EXPECT_EQ(platform.errorsShown(), 1);
}

TEST_F(OffsetBrowsing, KeysNeverReachTheFocusedList) {
    for (const char* name : {"a.bin", "b.bin", "c.bin", "d.bin"})
        writeCounting(QString::fromLatin1(name), 200);
    click(QStringLiteral("b.bin"));
    showWindow();
    File1(*form)->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), File1(*form));

    // Down and Up alone would cancel each other out in the list. End, Home, Page Down and the
    // letter C would leave another row current if they got through.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown,
                        Qt::Key_C, Qt::Key_Space})
        press(key);
    EXPECT_EQ(File1(*form)->selectedIndex(), 1);
    EXPECT_EQ(File1(*form)->currentRow(), 1);

    // The same press without the key preview moves the selection, so the above proves something.
    QApplication::instance()->removeEventFilter(&keyPreview);
    // Row 1 becomes row 2. The destructor removes the filter a second time, which Qt ignores.
    press(Qt::Key_Down);
    EXPECT_EQ(File1(*form)->currentRow(), 2);
}

}  // namespace
}  // namespace tessel::ui::test
