// The window opened on one file: the file is selected and shown exactly as a click shows it.

#include "ui/open_at_start.h"

#include "tests/ui/window_test.h"

namespace tessel::ui::test {
namespace {

class OpenAtStart : public WindowTest {
protected:
    OpenAtStart() {
        write(QStringLiteral("a.scr"), amsdosFile());
        write(QStringLiteral("Game.sna"), snapshotFile(SnapshotSpec().withMultiConfig(0x8C)));
        write(QStringLiteral("game.sna"), snapshotFile(SnapshotSpec()));
        form->File1->refresh();
    }
};

TEST_F(OpenAtStart, SelectsTheFileByItsExactNameAndShowsIt) {
    ASSERT_TRUE(selectFileAtStart(*form, QStringLiteral("Game.sna")));
    EXPECT_EQ(form->File1->fileName(), QStringLiteral("Game.sna"));
    EXPECT_EQ(state.ScreenMode, 0);
    EXPECT_EQ(shownPreview(), Preview::Mode0);
    EXPECT_TRUE(form->BinButton[0]->isEnabled());
}

TEST_F(OpenAtStart, ANameNotListedSelectsNothing) {
    EXPECT_FALSE(selectFileAtStart(*form, QStringLiteral("GAME.SNA")));
    EXPECT_FALSE(selectFileAtStart(*form, QStringLiteral("missing.scr")));
    EXPECT_EQ(form->File1->selectedIndex(), -1);
    EXPECT_EQ(shownPreview(), Preview::Mode1);
    EXPECT_FALSE(form->BinButton[0]->isEnabled());
}

}  // namespace
}  // namespace tessel::ui::test
