// The note's line: what fits the width shown, the whole note in the tool tip only when cut.

#include "ui/model/view_note.h"

#include <gtest/gtest.h>

#include "selection/selection.h"

namespace tessel::ui {
namespace {

TEST(ViewNote, TheToolTipHoldsTheWholeNoteOnlyWhenTheLineIsCut) {
    selection::Selection screenFile;
    selection::HardwareView view;
    view.fromFirstByte = true;
    screenFile.hardware = view;
    ViewNote note;
    note.noteOn(screenFile);
    ASSERT_FALSE(note.text().isEmpty()) << "a screen read from its first byte differs";

    const ViewNote::Line whole = note.lineOf(note.text());
    EXPECT_EQ(whole.text, note.text());
    EXPECT_TRUE(whole.toolTip.isEmpty());
    EXPECT_TRUE(whole.shown);

    const QString cut = note.text().left(5) + QChar(0x2026);
    const ViewNote::Line shortened = note.lineOf(cut);
    EXPECT_EQ(shortened.text, cut);
    EXPECT_EQ(shortened.toolTip, note.text());

    note.clear();
    EXPECT_FALSE(note.lineOf(QString()).shown);
}

}  // namespace
}  // namespace tessel::ui
