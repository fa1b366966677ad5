// The window as start-up leaves it: every control at its place, with its caption, colour,
// visibility and enabled state, and the colour tables filled.

#include <QDir>
#include <QLabel>

#include "codec/palette.h"
#include "tests/ui/window_test.h"

namespace tessel::ui::test {
namespace {

using codec::makeRgb;

// The base fixture has already opened a window when this constructor body runs, so a second one is
// made once the folder has its contents. The tests then see the list as the window's own
// constructor fills it, with no click in between.
class StartUp : public WindowTest {
protected:
    StartUp() {
        // Files made before the window opens, to see what the list shows at start.
        for (const char* name : {"b.SCR", "A.bin", "c.sna", "a.txt", "Zed.bmp", ".hidden"})
            write(QString::fromLatin1(name), {0});
        // A folder named like a snapshot and, above, a file whose name starts with a dot: neither
        // may turn up in the list, which the last test checks.
        QDir(folderPath()).mkdir(QStringLiteral("folder.sna"));
        form = std::make_unique<FrmMain>(state, platform);
    }
};

TEST_F(StartUp, WindowIsFixedWithItsTitleAndColour) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("  Tessel V1.1 by Norvik."));
    EXPECT_EQ(form->size(), QSize(585, 336));
    // Equal minimum and maximum sizes are what keep the user from resizing the window; the size
    // check alone would pass for a resizable one too.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_FALSE(form->windowIcon().isNull());
}

// One row of the layout table. The control is reached through a function that takes the window,
// because the table is built once while each test has a window of its own.
struct PlaceCase {
    const char* control;
    QWidget* (*of)(const FrmMain&);
    QRect geometry;  // in pixels, in the parent
    // Compared with the control's own hidden flag, not with what is on the screen: PEN(1) is
    // listed as shown although the panel around it is hidden.
    bool shown;
};

// The rectangles depend on one another. Border ends at 129 + 332 = 461, where Frame begins, and
// Frame ends at 461 + 124 = 585, the window's width. Image1 reaches the lower right corner, at 130
// + 455 = 585 and 254 + 82 = 336.
const PlaceCase kPlaces[] = {
    {"File1", [](const FrmMain& f) -> QWidget* { return File1(f); }, {0, 16, 128, 318}, true},
    {"Image2", [](const FrmMain& f) -> QWidget* { return Image2(f); }, {3, 0, 16, 16}, true},
    {"Image3", [](const FrmMain& f) -> QWidget* { return Image3(f); }, {30, 0, 16, 16}, true},
    {"SelPath", [](const FrmMain& f) -> QWidget* { return SelPath(f); }, {0, 19, 127, 321}, false},
    {"ValDir", [](const FrmMain& f) -> QWidget* { return ValDir(f); }, {31, 3, 94, 13}, false},
    {"Border", [](const FrmMain& f) -> QWidget* { return Border(f); }, {129, 0, 332, 212}, false},
    {"CPCImage",
     [](const FrmMain& f) -> QWidget* { return CPCImage(f); },
     {134, 5, 320, 200},
     true},
    {"CPCImage0",
     [](const FrmMain& f) -> QWidget* { return CPCImage0(f); },
     {134, 5, 323, 211},
     false},
    {"CPCImage2",
     [](const FrmMain& f) -> QWidget* { return CPCImage2(f); },
     {134, 5, 323, 211},
     false},
    {"Image1", [](const FrmMain& f) -> QWidget* { return Image1(f); }, {130, 254, 455, 82}, true},
    {"PicturePanel",
     [](const FrmMain& f) -> QWidget* { return PicturePanel(f); },
     {131, 217, 326, 37},
     false},
    {"Frame", [](const FrmMain& f) -> QWidget* { return Frame(f); }, {461, 3, 124, 250}, true},
    {"BinButton(0)",
     [](const FrmMain& f) -> QWidget* { return BinButton(f, 0); },
     {8, 19, 109, 17},
     true},
    {"BinButton(1)",
     [](const FrmMain& f) -> QWidget* { return BinButton(f, 1); },
     {8, 39, 109, 17},
     true},
    {"BinButton(2)",
     [](const FrmMain& f) -> QWidget* { return BinButton(f, 2); },
     {8, 60, 109, 17},
     true},
    {"Command1", [](const FrmMain& f) -> QWidget* { return Command1(f); }, {7, 90, 109, 17}, true},
    {"SNAButton",
     [](const FrmMain& f) -> QWidget* { return SNAButton(f); },
     {7, 118, 109, 33},
     true},
    {"Labelinfo",
     [](const FrmMain& f) -> QWidget* { return Labelinfo(f); },
     {7, 184, 108, 57},
     true},
    {"Line1(0)", [](const FrmMain& f) -> QWidget* { return Line1(f, 0); }, {4, 84, 112, 1}, true},
    {"Line1(1)", [](const FrmMain& f) -> QWidget* { return Line1(f, 1); }, {5, 85, 112, 2}, true},
    {"Line1(5)", [](const FrmMain& f) -> QWidget* { return Line1(f, 5); }, {13, 207, 97, 2}, true},
    // Inside the panel's 2-pixel sunken edge.
    {"PEN(1)", [](const FrmMain& f) -> QWidget* { return PEN(f, 1); }, {41, 3, 33, 13}, true},
    {"CapImg(3)",
     [](const FrmMain& f) -> QWidget* { return CapImg(f, 3); },
     {113, 15, 33, 19},
     true},
    {"Picture1", [](const FrmMain& f) -> QWidget* { return Picture1(f); }, {313, 3, 11, 11}, true},
    {"GetColor",
     [](const FrmMain& f) -> QWidget* { return GetColor(f); },
     {409, 358, 113, 63},
     false},
    {"PicCap", [](const FrmMain& f) -> QWidget* { return PicCap(f); }, {370, 424, 23, 22}, false},
};

// docs/names.md promises these names; every test finds the controls by them.
TEST_F(StartUp, EveryControlHasItsDesignNameOnce) {
    const struct {
        const char* name;
        const char* className;
    } controls[] = {
        {"File1", "tessel::ui::FileList"},
        {"Image1", "tessel::ui::ImageBox"},
        {"Image2", "tessel::ui::ImageBox"},
        {"Image3", "tessel::ui::ImageBox"},
        {"SelPath", "tessel::ui::FolderList"},
        {"ValDir", "tessel::ui::ClickLabel"},
        {"Border", "tessel::ui::ColourBox"},
        {"CPCImage", "tessel::ui::ImageBox"},
        {"CPCImage0", "tessel::ui::ImageBox"},
        {"CPCImage2", "tessel::ui::ImageBox"},
        {"PicturePanel", "QFrame"},
        {"Frame", "tessel::ui::CaptionFrame"},
        {"GetColor", "tessel::ui::ImageBox"},
        {"PicCap", "tessel::ui::ColourBox"},
        {"Picture1", "tessel::ui::ColourBox"},
        {"fitButton", "QPushButton"},
        {"fitOptions", "tessel::ui::FitOptionsButton"},
        {"Command1", "tessel::ui::CommandButton"},
        {"SNAButton", "tessel::ui::CommandButton"},
        {"Labelinfo", "QLabel"},
    };
    // findChildren searches the whole tree below the window, so controls inside the panel and the
    // frame are found as well. The ASSERT leaves the lambda, not the test: a missing or doubled
    // name is reported, front() is not called on an empty list, and the loop goes on with the next
    // name.
    const auto expectOne = [this](const QString& name, const char* className) {
        const auto found = form->findChildren<QObject*>(name);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        EXPECT_STREQ(found.front()->metaObject()->className(), className) << name.toStdString();
    };
    for (const auto& c : controls) expectOne(QString::fromLatin1(c.name), c.className);
    // Controls that form an indexed group carry the index in their object name, so PEN with size 4
    // is looked up as PEN(0) to PEN(3).
    const struct {
        const char* group;
        int size;
        const char* className;
    } groups[] = {{"BinButton", 3, "tessel::ui::CommandButton"},
                  {"PEN", 4, "QLabel"},
                  {"CapImg", 4, "tessel::ui::ColourBox"},
                  {"Line1", 8, "tessel::ui::LineControl"}};
    for (const auto& g : groups)
        for (int i = 0; i < g.size; ++i)
            expectOne(QStringLiteral("%1(%2)").arg(QLatin1String(g.group)).arg(i), g.className);
    // findChildren does not return the window itself, so its name needs a check of its own.
    EXPECT_EQ(form->objectName(), QStringLiteral("FrmMain"));
}

TEST_F(StartUp, ControlsSitAtTheirPlaces) {
    for (const PlaceCase& c : kPlaces) {
        SCOPED_TRACE(c.control);
        const QWidget* control = c.of(*form);
        EXPECT_EQ(control->geometry(), c.geometry);
        // isVisible() would not do here: it depends on the parents too and is false for a control
        // in a window that is not shown. isHidden() tells whether the control itself is switched
        // off.
        EXPECT_EQ(!control->isHidden(), c.shown);
    }
}

TEST_F(StartUp, ButtonsCaptionsAndTextsAreSet) {
    const std::pair<QWidget*, const char*> buttons[] = {
        {BinButton(*form, 0), "BIN to BMP"},
        {BinButton(*form, 1), "BIN/SNA to TXT"},
        {BinButton(*form, 2), "SNA to BIN"},
        {Command1(*form), "BMP to BIN"},
        {SNAButton(*form), "Change Memory screen."}};
    for (const auto& [button, caption] : buttons) {
        SCOPED_TRACE(caption);
        // The pairs hold plain QWidget pointers, so this cast is unchecked. It relies on the five
        // entries being push buttons, and a new entry must be one too.
        EXPECT_EQ(static_cast<QPushButton*>(button)->text(), QString::fromLatin1(caption));
        EXPECT_FALSE(button->isEnabled());
    }
    EXPECT_EQ(Frame(*form)->title(), QStringLiteral("Tools"));
    EXPECT_EQ(Labelinfo(*form)->text(), QStringLiteral("Tessel V1.1\n\nReleased\n12/01/10."));
    EXPECT_TRUE(Labelinfo(*form)->font().bold());
    EXPECT_EQ(ValDir(*form)->text(), QStringLiteral("OK"));
    EXPECT_EQ(ValDir(*form)->palette().color(QPalette::Window), QColor(255, 128, 128));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(PEN(*form, i)->text(), QStringLiteral("Pen %1").arg(i));
}

TEST_F(StartUp, ColourTablesAndSwatchesHoldTheDefaults) {
    EXPECT_EQ(state.InkRgb[0], makeRgb(0, 0, 0));
    EXPECT_EQ(state.InkRgb[13], makeRgb(127, 127, 127));
    EXPECT_EQ(state.InkRgb[26], makeRgb(255, 255, 255));
    EXPECT_EQ(state.PenInk, codec::kDefaultPenInks);
    // The state's pen colours and the four swatches are both compared with this one table, so the
    // colours in use and the colours on display cannot drift apart.
    const codec::PenRgbTable defaults{makeRgb(0, 0, 127), makeRgb(255, 255, 0),
                                      makeRgb(0, 255, 255), makeRgb(255, 0, 0)};
    EXPECT_EQ(state.PenRgb, defaults);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(CapImg(*form, i)->backColour(), defaults[i]);
    EXPECT_EQ(Picture1(*form)->backColour(), makeRgb(0, 192, 0));
    EXPECT_EQ(state.ScreenMode, 0);
    EXPECT_EQ(state.ViewOffset, 0);
    EXPECT_FALSE(state.Picking);
}

TEST_F(StartUp, CanvasesAreWhiteAndPreviewsEmpty) {
    // The width of a canvas follows its screen mode: 160 pixels for mode 0, 320 for mode 1 and 640
    // for mode 2, with 200 lines in each.
    const std::pair<const QImage*, QSize> canvases[] = {{&ScreenCPC(*form), {320, 200}},
                                                        {&ScreenCPC0(*form), {160, 200}},
                                                        {&ScreenCPC2(*form), {640, 200}}};
    for (const auto& [canvas, size] : canvases) {
        // QImage equality takes size and format into account, so the comparison also pins the
        // canvas to Format_RGB32.
        QImage white(size, QImage::Format_RGB32);
        white.fill(Qt::white);
        EXPECT_EQ(*canvas, white);
    }
    EXPECT_TRUE(CPCImage(*form)->picture().isNull());
    EXPECT_TRUE(CPCImage0(*form)->picture().isNull());
    EXPECT_TRUE(CPCImage2(*form)->picture().isNull());
}

TEST_F(StartUp, FileListShowsTheCurrentFolderFilesSortedIgnoringCase) {
    EXPECT_EQ(File1(*form)->path(), QDir(folderPath()).absolutePath());
    QStringList listed;
    for (int i = 0; i < File1(*form)->count(); ++i) listed << File1(*form)->item(i)->text();
    // By character code Zed.bmp would come before a.txt and b.SCR; with case ignored it goes last.
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("A.bin"), QStringLiteral("a.txt"),
                                   QStringLiteral("b.SCR"), QStringLiteral("c.sna"),
                                   QStringLiteral("Zed.bmp")}));
    EXPECT_EQ(File1(*form)->selectedIndex(), -1);
    EXPECT_EQ(File1(*form)->fileName(), QString());
    // With an empty file name the selected path is the folder and its closing slash.
    EXPECT_EQ(form->selectedPath(), QDir(folderPath()).absolutePath() + u'/');
}

}  // namespace
}  // namespace tessel::ui::test
