// The window opened on one file: the file is selected and shown exactly as a click shows it.

#include "tests/ui/window_test.h"

namespace tessel::ui::test {
namespace {

// Two of the names differ only in case, so these tests need a file system that tells them apart.
// The snapshots differ in screen mode, which shows which one was opened.
class OpenAtStart : public WindowTest {
protected:
    OpenAtStart() {
        write(QStringLiteral("a.scr"), amsdosFile());
        write(QStringLiteral("Game.sna"), snapshotFile(SnapshotSpec().withMultiConfig(0x8C)));
        write(QStringLiteral("game.sna"), snapshotFile(SnapshotSpec()));
        // The files were written after the window was made, so the list has to read the folder
        // again before a name can be found.
        File1(*form)->refresh();
    }
};

TEST_F(OpenAtStart, SelectsTheFileByItsExactNameAndShowsIt) {
    ASSERT_TRUE(form->selectFileAtStart(QStringLiteral("Game.sna")));
    EXPECT_EQ(File1(*form)->fileName(), QStringLiteral("Game.sna"));
    EXPECT_EQ(state.ScreenMode, 0);
    EXPECT_EQ(shownPreview(), Preview::Mode0);
    EXPECT_TRUE(BinButton(*form, 0)->isEnabled());
}

TEST_F(OpenAtStart, ANameNotListedSelectsNothing) {
    // Matches two listed names except for case, and must still select neither.
    EXPECT_FALSE(form->selectFileAtStart(QStringLiteral("GAME.SNA")));
    EXPECT_FALSE(form->selectFileAtStart(QStringLiteral("missing.scr")));
    EXPECT_EQ(File1(*form)->selectedIndex(), -1);
    EXPECT_EQ(shownPreview(), Preview::Mode1);
    EXPECT_FALSE(BinButton(*form, 0)->isEnabled());
}

}  // namespace
}  // namespace tessel::ui::test
