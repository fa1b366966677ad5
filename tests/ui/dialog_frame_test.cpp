// The hidden owner window of the file-open dialog.

#include "ui/dialog_frame.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace tessel::ui {
namespace {

TEST(DialogFrame, IsAHiddenFixedDialogFrameWhoseNativeIdFindsIt) {
    QWidget owner;
    auto frame = std::make_unique<Dialog_Frame>(&owner);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Form1"));
    EXPECT_EQ(frame->size(), QSize(407, 183));
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize());
    const Qt::WindowFlags flags = frame->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);

    // Asking for winId makes Qt create the native window without showing it, which is why the id
    // can be looked up while the frame is still hidden.
    const WId id = frame->winId();
    EXPECT_NE(id, 0u);
    EXPECT_EQ(QWidget::find(id), frame.get());
    EXPECT_FALSE(frame->isVisible());

    // Destroying the frame must take its id out of Qt's lookup and the frame out of the owner's
    // children.
    frame.reset();
    EXPECT_EQ(QWidget::find(id), nullptr);
    EXPECT_TRUE(owner.children().isEmpty());
}

}  // namespace
}  // namespace tessel::ui
