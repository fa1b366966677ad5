/*
 * Drives a real main window through its own controls and handlers, with a temporary folder as the
 * listed one and a scripted platform in place of the desktop. A test writes files, has the list
 * read the folder again, selects an entry, and then reads back what the window shows or what the
 * platform recorded. Writing alone lists nothing: click and highlightListed refresh first, while
 * plain highlight searches the rows already there.
 */
#include "tests/ui/window_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QTest>

#include "codec/pixel_words.h"
#include "platform/canvas.h"

namespace tessel::ui::test {

QString qPath(const std::filesystem::path& path) { return QFile::decodeName(path.c_str()); }

WindowFixture::WindowFixture() {
    // Set before the window is built, so that a folder read during construction is already the
    // test's own.
    platform.currentFolder = folderPath();
    form = std::make_unique<FrmMain>(state, platform);
}

QString WindowFixture::write(const QString& name, const std::vector<std::uint8_t>& contents) {
    QFile file(pathOf(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    file.write(reinterpret_cast<const char*>(contents.data()),
               static_cast<qint64>(contents.size()));
    return file.fileName();
}

void WindowFixture::list() { File1(*form)->refresh(); }

bool WindowFixture::isListed(const std::string& name) const {
    return !File1(*form)
                ->findItems(QString::fromStdString(name), Qt::MatchExactly | Qt::MatchCaseSensitive)
                .isEmpty();
}

bool WindowFixture::highlight(const QString& name) {
    FileList* list = File1(*form);
    const auto found = list->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // No match or a duplicate leaves the selection as it was.
    if (found.size() != 1) return false;
    list->selectIndex(list->row(found.first()));
    return true;
}

void WindowFixture::highlightListed(const QString& name) {
    list();
    ASSERT_TRUE(highlight(name)) << name.toStdString() << " is not listed";
}

void WindowFixture::click(const QString& name) {
    list();
    // A failed assertion returns from this method only: the click handler is not run, but the
    // calling test goes on.
    ASSERT_TRUE(highlight(name)) << name.toStdString() << " is not listed";
    form->File1_Click();
}

void WindowFixture::pressKey(int key) {
    // The handler sets the key to 0 once it has used it, so it gets a variable that can be checked
    // afterwards.
    int keyCode = key;
    form->Form_KeyDown(keyCode, {});
    EXPECT_EQ(keyCode, 0) << "every key press is consumed";
}

void WindowFixture::showWindow() {
    // The pointer starts off the window, so that a test's first move is a move even when the
    // test before left the pointer at the same place.
    QCursor::setPos(0, 0);
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
}

std::vector<QString> WindowFixture::messages() const {
    std::vector<QString> texts;
    for (const auto& call : platform.callsOf(test_support::CallKind::ShowError))
        texts.push_back(call.text);
    return texts;
}

ToolButtons WindowFixture::buttons() const {
    return {BinButton(*form, 0)->isEnabled(), BinButton(*form, 1)->isEnabled(),
            BinButton(*form, 2)->isEnabled(), Command1(*form)->isEnabled(),
            SNAButton(*form)->isEnabled()};
}

Preview WindowFixture::shownPreview() const {
    // isHidden answers for the preview itself, even before the window is shown; isVisible would
    // then be false for all three.
    const bool shown[3] = {!CPCImage0(*form)->isHidden(), !CPCImage(*form)->isHidden(),
                           !CPCImage2(*form)->isHidden()};
    EXPECT_LE(shown[0] + shown[1] + shown[2], 1) << "more than one preview shown";
    return shown[0]   ? Preview::Mode0
           : shown[1] ? Preview::Mode1
           : shown[2] ? Preview::Mode2
                      : Preview::None;
}

codec::PenPixels WindowFixture::inkPixels() const {
    return codec::penPixelsOf(state.InkRgb, state.PenInk);
}

}  // namespace tessel::ui::test
