/*
 * Prepares a main window over a temporary folder and a scripted platform, and gives tests the
 * steps to fill the folder, choose an entry and read back the result. Choosing an entry reads the
 * folder again first, so a file just written is found. highlight only moves the selection, while
 * select goes on to run the click handler.
 */
#include "tests/ui/window_test.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QTest>

#include "platform/canvas.h"

namespace tessel::ui::test {

WindowTest::WindowTest() {
    platform.currentFolder = folder.path();
    form = std::make_unique<FrmMain>(state, platform);
}

QString WindowTest::write(const QString& name, const Bytes& contents) {
    QFile file(pathOf(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    file.write(reinterpret_cast<const char*>(contents.data()),
               static_cast<qint64>(contents.size()));
    return file.fileName();
}

void WindowTest::highlight(const QString& name) {
    File1(*form)->refresh();
    const auto found = File1(*form)->findItems(name, Qt::MatchExactly);
    // The assertion also keeps first() from being called on an empty result.
    ASSERT_EQ(found.size(), 1) << name.toStdString() << " is not listed";
    File1(*form)->selectIndex(File1(*form)->row(found.first()));
}

void WindowTest::select(const QString& name) {
    highlight(name);
    form->File1_Click();
}

void WindowTest::showWindow() {
    // The pointer starts off the window, so that a test's first move is a move even when the
    // test before left the pointer at the same place.
    QCursor::setPos(0, 0);
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
}

Preview WindowTest::shownPreview() const {
    // Asks each preview for its own hidden flag, which holds even while the window is not on
    // screen. With isVisible, a test that never shows the window would see no preview at all.
    const bool shown[3] = {!CPCImage0(*form)->isHidden(), !CPCImage(*form)->isHidden(),
                           !CPCImage2(*form)->isHidden()};
    EXPECT_LE(shown[0] + shown[1] + shown[2], 1) << "more than one preview shown";
    return shown[0]   ? Preview::Mode0
           : shown[1] ? Preview::Mode1
           : shown[2] ? Preview::Mode2
                      : Preview::None;
}

codec::PenPixels WindowTest::inkPixels() const {
    return platform::penPixelsOf(state.InkRgb, state.PenInk);
}

}  // namespace tessel::ui::test
