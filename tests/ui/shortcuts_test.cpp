// The commands' keys through real key presses, with the key preview installed as the program
// installs it: each key does what a click on its control does, writes the same files, and does
// nothing while the control is disabled or hidden; the arrow keys still browse.

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>
#include <map>

#include "tests/ui/window_test.h"
#include "ui/key_preview.h"

namespace tessel::ui::test {
namespace {

using test_support::CallKind;

// Every file of the folder with its bytes: what a command left behind.
std::map<QString, QByteArray> folderContents(const QString& folder) {
    std::map<QString, QByteArray> files;
    QDirIterator entries(folder, QDir::Files | QDir::Hidden);
    while (entries.hasNext()) {
        QFile file(entries.next());
        if (file.open(QIODevice::ReadOnly)) files[file.fileName()] = file.readAll();
    }
    return files;
}

class Shortcuts : public WindowTest {
protected:
    Shortcuts() : keyPreview(*form) { QApplication::instance()->installEventFilter(&keyPreview); }
    ~Shortcuts() override { QApplication::instance()->removeEventFilter(&keyPreview); }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    // The folder holds exactly these files, and `name` among them is selected as a click selects
    // it; the window is shown and active, with the focus on the file list.
    void startOver(const QString& name) {
        QDir(folderPath()).removeRecursively();
        QDir().mkpath(folderPath());
        write(QStringLiteral("GAME.SNA"), snapshotFile(SnapshotSpec().withScreen({{0, 0x88}})));
        write(QStringLiteral("LOGO.SCR"), amsdosFile({{1, 0x12}, {8000, 0x5A}}));
        write(QStringLiteral("TITLE.SCR"), amsdosFile({{0, 0xF0}}));
        QImage picture(320, 200, QImage::Format_RGB32);
        picture.fill(qRgb(0, 0, 128));  // pen 0's default ink: every pixel matches a pen
        write(QStringLiteral("title.bmp"), pictureFile(picture, "BMP"));
        click(name);
        showWindow();
        File1(*form)->setFocus();
        platform.clearCalls();
    }

    KeyPreview keyPreview;
};

struct KeyCase {
    const char* selected;
    Qt::Key key;
    QAbstractButton* (*button)(const FrmMain&);
    const char* tip;
};
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.tip; }

const KeyCase kKeys[] = {
    {"GAME.SNA", Qt::Key_B, [](const FrmMain& f) -> QAbstractButton* { return BinButton(f, 0); },
     "BIN to BMP (Ctrl+B)"},
    {"LOGO.SCR", Qt::Key_T, [](const FrmMain& f) -> QAbstractButton* { return BinButton(f, 1); },
     "BIN/SNA to TXT (Ctrl+T)"},
    {"GAME.SNA", Qt::Key_S, [](const FrmMain& f) -> QAbstractButton* { return BinButton(f, 2); },
     "SNA to BIN (Ctrl+S)"},
    {"title.bmp", Qt::Key_P, [](const FrmMain& f) -> QAbstractButton* { return Command1(f); },
     "BMP to BIN (Ctrl+P)"},
    {"GAME.SNA", Qt::Key_M, [](const FrmMain& f) -> QAbstractButton* { return SNAButton(f); },
     "Change Memory screen. (Ctrl+M)"},
};

class CommandKey : public Shortcuts, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(CommandKey, WritesWhatTheClickWritesAndIsNamedInTheToolTip) {
    const KeyCase& c = GetParam();
    const QString selected = QString::fromLatin1(c.selected);
    const auto run = [&](bool byKey) {
        startOver(selected);
        // "Change Memory screen." asks for its source.
        platform.queueOpenFileName(pathOf("TITLE.SCR"));
        if (byKey)
            press(c.key);
        else
            c.button(*form)->click();
        return folderContents(folderPath());
    };
    startOver(selected);
    const auto before = folderContents(folderPath());
    const auto clicked = run(false);
    const std::size_t clickDialogs = platform.callsOf(CallKind::OpenFileName).size();
    const auto keyed = run(true);

    EXPECT_NE(clicked, before) << "the command wrote something";
    EXPECT_EQ(keyed, clicked);
    EXPECT_EQ(platform.errorsShown(), 0);
    EXPECT_EQ(platform.callsOf(CallKind::OpenFileName).size(), clickDialogs);
    EXPECT_EQ(c.button(*form)->toolTip(), QString::fromLatin1(c.tip));
}

INSTANTIATE_TEST_SUITE_P(EachTool, CommandKey, ::testing::ValuesIn(kKeys),
                         [](const auto& info) { return std::string(1, char(info.param.key)); });

TEST_F(Shortcuts, KeysOfDisabledOrHiddenCommandsDoNothing) {
    startOver(QStringLiteral("GAME.SNA"));
    File1(*form)->selectIndex(-1);
    // Nothing shown yet: a new window.
    form = std::make_unique<FrmMain>(state, platform);
    QApplication::instance()->removeEventFilter(&keyPreview);
    KeyPreview preview(*form);
    QApplication::instance()->installEventFilter(&preview);
    showWindow();
    File1(*form)->setFocus();
    const auto before = folderContents(folderPath());
    platform.clearCalls();
    for (Qt::Key key : {Qt::Key_B, Qt::Key_T, Qt::Key_S, Qt::Key_P, Qt::Key_M, Qt::Key_F})
        press(key);
    EXPECT_EQ(folderContents(folderPath()), before);
    EXPECT_TRUE(platform.callsOf(CallKind::OpenFileName).empty());
    EXPECT_TRUE(platform.callsOf(CallKind::AskYesNo).empty());

    // The delete icon is hidden while the folder picker is open.
    press(Qt::Key_O);
    ASSERT_FALSE(SelPath(*form)->isHidden());
    File1(*form)->setFocus();
    File1(*form)->selectIndex(0);
    platform.queueYesNo(true);
    press(Qt::Key_D);
    EXPECT_TRUE(platform.callsOf(CallKind::AskYesNo).empty());
    EXPECT_EQ(folderContents(folderPath()), before);
    QApplication::instance()->removeEventFilter(&preview);
}

TEST_F(Shortcuts, FitAndTheIconsActAsTheirClicks) {
    startOver(QStringLiteral("title.bmp"));
    EXPECT_TRUE(fitButton(*form)->toolTip().startsWith(QStringLiteral("Fit (Ctrl+F)\n")));
    press(Qt::Key_F);
    EXPECT_TRUE(fitButton(*form)->toolTip().contains(QStringLiteral("Last fit")));
    EXPECT_TRUE(fitButton(*form)->toolTip().startsWith(QStringLiteral("Fit (Ctrl+F)\n")))
        << "the key stays in the tip after a fit";
    const QImage keyed = CPCImage(*form)->picture();
    const codec::PenRgbTable keyedPens = state.PenRgb;
    startOver(QStringLiteral("title.bmp"));
    fitButton(*form)->click();
    EXPECT_EQ(CPCImage(*form)->picture(), keyed);
    EXPECT_EQ(state.PenRgb, keyedPens);

    EXPECT_EQ(Image2(*form)->toolTip(), QStringLiteral("Change folder (Ctrl+O)"));
    EXPECT_EQ(Image3(*form)->toolTip(), QStringLiteral("Delete the selected file (Ctrl+D)"));
    press(Qt::Key_D);  // asks, and is told No
    ASSERT_EQ(platform.callsOf(CallKind::AskYesNo).size(), 1u);
    EXPECT_EQ(platform.callsOf(CallKind::AskYesNo)[0].text, QStringLiteral("Erase title.bmp?"));
    EXPECT_TRUE(QFile::exists(pathOf("title.bmp")));
    ASSERT_TRUE(highlight("title.bmp"));  // the list is read again after the question
    platform.queueYesNo(true);
    press(Qt::Key_D);
    EXPECT_FALSE(QFile::exists(pathOf("title.bmp")));

    press(Qt::Key_O);
    EXPECT_FALSE(SelPath(*form)->isHidden());
    EXPECT_FALSE(ValDir(*form)->isHidden());
    EXPECT_TRUE(Image3(*form)->isHidden());
}

TEST_F(Shortcuts, ArrowKeysStillBrowseBesideTheCommandKeysAtEveryZoom) {
    for (const Zoom zoom : {Zoom::One, Zoom::Two, Zoom::Fit}) {
        startOver(QStringLiteral("LOGO.SCR"));
        form->setZoom(zoom);
        state.ViewOffset = 500;
        press(Qt::Key_Right, {});
        press(Qt::Key_Down, {});
        press(Qt::Key_Left, Qt::ControlModifier);
        EXPECT_EQ(state.ViewOffset, 580) << zoomText(zoom).toStdString();
        EXPECT_EQ(platform.errorsShown(), 0);
    }

    // The zoom's keys are shortcuts too: Ctrl does not draw first.
    form->setZoom(Zoom::One);
    const int drawn = platform.beeps();
    press(Qt::Key_Plus);
    EXPECT_EQ(form->zoom(), Zoom::Two);
    press(Qt::Key_0);
    EXPECT_EQ(form->zoom(), Zoom::One);
    EXPECT_EQ(platform.beeps(), drawn);

    // Ctrl alone is still a key press that draws, once it is let go.
    const int beeps = platform.beeps();
    QTest::keyPress(QApplication::focusWidget(), Qt::Key_Control);
    EXPECT_EQ(platform.beeps(), beeps);
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Control);
    EXPECT_EQ(platform.beeps(), beeps + 1);
    EXPECT_EQ(state.ViewOffset, 580);
}

}  // namespace
}  // namespace tessel::ui::test
