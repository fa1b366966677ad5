// The choices a run leaves for the next through the scripted platform's store: a second window
// starts where the first one ended, every value is written as it changes, and what the store does
// not hold, or holds in a form not understood, leaves the designed start.

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

#include "tests/ui/window_test.h"

namespace tessel::ui::test {
namespace {

class RememberedChoices : public WindowTest {
protected:
    // Leaves exactly one file, top.scr, in the starting folder and one in its subfolder, so both
    // the path and the file count can tell which folder a window opened. The files are written
    // after the fixture's window exists, hence the new listing at the end.
    RememberedChoices() {
        QDir(folderPath()).mkpath(QStringLiteral("games"));
        write(QStringLiteral("top.scr"), amsdosFile());
        write(QStringLiteral("games/level.sna"), snapshotFile(SnapshotSpec()));
        list();
    }

    QString top() const { return QDir(folderPath()).absolutePath(); }
    QString games() const { return QDir(folderPath()).absoluteFilePath(QStringLiteral("games")); }

    // Triggers the action itself, so the choice takes the same route as a user's click. An unknown
    // text is recorded as a failure and the test goes on.
    void chooseInMenu(const char* text) {
        for (QAction* action : fitOptions(*form)->menu()->actions())
            if (action->text() == QLatin1String(text)) return action->trigger();
        ADD_FAILURE() << "no menu entry " << text;
    }

    // The next run: a new window on the same store, the process in the folder it starts in.
    void startAgain(bool folderGiven = false, const QString& fileName = {}) {
        // The old window has to go first: assigning the new one directly would build it while the
        // old one still lives on the same state and platform. The state object is passed on as it
        // is, and the store is not touched, so settings a test puts there beforehand reach the new
        // window.
        form.reset();
        // Undoes any folder change of the previous run, so a current folder other than top()
        // afterwards was entered by the new window's start.
        platform.currentFolder = top();
        // Cleared before the window is built, so that calls made during construction and opening
        // are counted too.
        platform.clearCalls();
        form = std::make_unique<FrmMain>(state, platform);
        form->openAtStart(folderGiven, fileName);
    }

    // The choices the designed window starts with.
    void expectDesignedChoices() {
        EXPECT_EQ(form->zoom(), Zoom::One);
        EXPECT_FALSE(hardwareBox(*form)->isChecked());
        EXPECT_EQ(fitOptions(*form)->dither(), fit::Dither::None);
        EXPECT_EQ(fitOptions(*form)->scaling(), fit::Scaling::Fit);
        EXPECT_FALSE(fitOptions(*form)->keepsPenInks());
        EXPECT_EQ(fitOptions(*form)->mode(), 1);
        EXPECT_FALSE(fitOptions(*form)->selfDisplaying());
    }
};

TEST_F(RememberedChoices, ASecondWindowStartsWithTheFirstOnesChoices) {
    form->Image2_Click();
    SelPath(*form)->setPath(games());
    form->ValDir_Click();
    form->setZoom(Zoom::Fit);
    hardwareBox(*form)->setChecked(true);
    chooseInMenu("Error diffusion, Floyd-Steinberg");
    chooseInMenu("Own size from the top-left");
    chooseInMenu("The pens' inks");
    chooseInMenu("Mode 2: 640x200, 2 inks");
    chooseInMenu("Self-displaying: the screen shows itself on a CPC, with NAME.BAS");
    form->close();

    startAgain();
    EXPECT_EQ(File1(*form)->path(), games());
    EXPECT_EQ(SelPath(*form)->path(), games());
    EXPECT_EQ(platform.currentFolder, games());
    EXPECT_EQ(form->zoom(), Zoom::Fit);
    EXPECT_TRUE(hardwareBox(*form)->isChecked());
    const FitOptionsButton* options = fitOptions(*form);
    EXPECT_EQ(options->dither(), fit::Dither::FloydSteinberg);
    EXPECT_EQ(options->scaling(), fit::Scaling::Crop);
    EXPECT_TRUE(options->keepsPenInks());
    EXPECT_EQ(options->mode(), 2);
    EXPECT_TRUE(options->selfDisplaying());
    EXPECT_EQ(platform.errorsShown(), 0);

    // And back to the designed choices, which are kept as well.
    form->setZoom(Zoom::One);
    hardwareBox(*form)->setChecked(false);
    chooseInMenu("No dithering");
    chooseInMenu("Scale to fit, centred on black");
    chooseInMenu("Best inks for the mode");
    chooseInMenu("Mode 1: 320x200, 4 inks");
    chooseInMenu("Self-displaying: the screen shows itself on a CPC, with NAME.BAS");
    startAgain();
    expectDesignedChoices();
}

TEST_F(RememberedChoices, EachChoiceIsWrittenAsItChanges) {
    const auto stored = [this](const char* key) {
        return platform.settings[QString::fromLatin1(key)];
    };
    // The window starts at One, so with One last each step is a real change of zoom.
    for (const Zoom zoom : {Zoom::Two, Zoom::Three, Zoom::Fit, Zoom::One}) {
        form->setZoom(zoom);
        EXPECT_EQ(stored("zoom").toString(), zoomText(zoom));
    }
    hardwareBox(*form)->setChecked(true);
    EXPECT_EQ(stored("hardwareView"), QVariant(true));
    chooseInMenu("Ordered, Bayer 4x4");
    EXPECT_EQ(stored("fit/dither").toString(), QStringLiteral("bayer4"));
    chooseInMenu("Own size from the top-left");
    EXPECT_EQ(stored("fit/scaling").toString(), QStringLiteral("crop"));
    chooseInMenu("The pens' inks");
    EXPECT_EQ(stored("fit/inks").toString(), QStringLiteral("pens"));
    chooseInMenu("Mode 0: 160x200, 16 inks");
    EXPECT_EQ(stored("fit/mode").toInt(), 0);
    form->Image2_Click();
    // Moving the picker is enough to store the folder; ValDir_Click, which confirms it in the
    // first test, is not called here.
    SelPath(*form)->setPath(games());
    EXPECT_EQ(stored("folder").toString(), games()) << "each folder entered in the picker";
}

// Every value of every choice goes into the store as the word (or number) a settings file of an
// earlier run holds for it, and a next run reads it back from that word as a settings file gives
// it, a string.
TEST_F(RememberedChoices, EveryChoiceIsKeptAsTheWordItHasAlwaysBeenStoredAs) {
    const auto expectKept = [this](const char* key, const QVariant& word, const auto& read,
                                   const auto& value) {
        SCOPED_TRACE(key);
        const QString name = QString::fromLatin1(key);
        EXPECT_EQ(platform.settings[name], word);
        platform.settings[name] = word.toString();
        startAgain();
        EXPECT_TRUE(read() == value);
    };
    const auto options = [this] { return fitOptions(*form); };
    const std::pair<fit::Dither, const char*> dithers[] = {{fit::Dither::None, "none"},
                                                           {fit::Dither::Bayer4, "bayer4"},
                                                           {fit::Dither::Bayer8, "bayer8"},
                                                           {fit::Dither::FloydSteinberg, "fs"}};
    // From the last one, so that every value is a change.
    for (auto d = std::rbegin(dithers); d != std::rend(dithers); ++d) {
        options()->setDither(d->first);
        expectKept(
            "fit/dither", QString::fromLatin1(d->second), [&] { return options()->dither(); },
            d->first);
    }
    for (const auto& [scaling, word] :
         {std::pair{fit::Scaling::Crop, "crop"}, std::pair{fit::Scaling::Fit, "fit"}}) {
        options()->setScaling(scaling);
        expectKept(
            "fit/scaling", QString::fromLatin1(word), [&] { return options()->scaling(); },
            scaling);
    }
    for (const auto& [pens, word] : {std::pair{true, "pens"}, std::pair{false, "best"}}) {
        options()->setKeepsPenInks(pens);
        expectKept(
            "fit/inks", QString::fromLatin1(word), [&] { return options()->keepsPenInks(); }, pens);
    }
    for (const int mode : {2, 0, 1}) {
        options()->setMode(mode);
        expectKept(
            "fit/mode", mode, [&] { return options()->mode(); }, mode);
    }
    for (const auto& [zoom, word] : {std::pair{Zoom::Fit, "fit"}, std::pair{Zoom::Three, "3"},
                                     std::pair{Zoom::Two, "2"}, std::pair{Zoom::One, "1"}}) {
        form->setZoom(zoom);
        expectKept(
            "zoom", QString::fromLatin1(word), [&] { return form->zoom(); }, zoom);
    }
}

TEST_F(RememberedChoices, AMissingRememberedFolderLeavesTheCurrentFolderWithoutAMessage) {
    platform.settings[QStringLiteral("folder")] = pathOf("gone");
    startAgain();
    EXPECT_EQ(File1(*form)->path(), top());
    EXPECT_EQ(platform.currentFolder, top());
    EXPECT_EQ(File1(*form)->count(), 1);
    // Stricter than counting errors: a start that falls back to the current folder makes no
    // recorded platform call at all.
    EXPECT_TRUE(platform.calls().empty());

    // The path exists this time, so a check for mere existence would not be enough; it has to be a
    // folder.
    platform.settings[QStringLiteral("folder")] = pathOf("top.scr");  // now a file
    startAgain();
    EXPECT_EQ(File1(*form)->path(), top());
    EXPECT_TRUE(platform.calls().empty());
}

TEST_F(RememberedChoices, AFolderOrFileGivenAtStartWins) {
    platform.settings[QStringLiteral("folder")] = games();
    startAgain(true);
    EXPECT_EQ(File1(*form)->path(), top());
    EXPECT_EQ(platform.currentFolder, top());

    startAgain(true, QStringLiteral("top.scr"));
    EXPECT_EQ(File1(*form)->path(), top());
    EXPECT_EQ(File1(*form)->fileName(), QStringLiteral("top.scr"));
    EXPECT_EQ(state.ScreenMode, 1);

    // Also shows that the two starts with a folder given did not replace the remembered one in the
    // store.
    startAgain(false);
    EXPECT_EQ(File1(*form)->path(), games()) << "given nothing, the remembered folder";
}

TEST_F(RememberedChoices, ValuesNotUnderstoodLeaveTheDesignedStart) {
    // For the hardware view the text matters: QVariant turns a non-empty string other than "0" or
    // "false" into true, so a plain toBool() would tick the box for "7x".
    for (const char* key : {"zoom", "hardwareView", "fit/dither", "fit/scaling", "fit/inks",
                            "fit/mode", "fit/selfDisplay"})
        platform.settings[QString::fromLatin1(key)] = QStringLiteral("7x");
    // Replaces the text from the loop with a value that does read as a number but is none of the
    // modes 0 to 2.
    platform.settings[QStringLiteral("fit/mode")] = 9;
    startAgain();
    expectDesignedChoices();
    EXPECT_EQ(platform.errorsShown(), 0);
}

TEST_F(RememberedChoices, TheHardwareViewRememberedShowsTheFileGivenAtStartThatWay) {
    // A settings file kept as text gives a boolean back as a string, while the window stores a
    // real boolean, so both forms must be understood.
    platform.settings[QStringLiteral("hardwareView")] = QStringLiteral("true");  // as read back
    startAgain(true, QStringLiteral("top.scr"));
    EXPECT_TRUE(hardwareBox(*form)->isChecked());
    // isHidden() tells whether the widget itself is hidden; isVisible() would also need its window
    // to be on screen.
    EXPECT_FALSE(hardwarePreview(*form)->isHidden());
    EXPECT_EQ(shownPreview(), Preview::None);
}

// The tests' own start (main.cpp) points the settings place of this process at a fresh folder;
// a window that changes every choice and closes leaves nothing there: only the fake's store.
TEST_F(RememberedChoices, NothingReachesTheRealSettingsPlace) {
    // Asking for the file name creates nothing on disk, so this object does not disturb the checks
    // below.
    const QString place = QSettings(QStringLiteral("Tessel"), QStringLiteral("Tessel")).fileName();
    ASSERT_TRUE(place.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME"))) << place.toStdString();
    hardwareBox(*form)->setChecked(true);
    chooseInMenu("Ordered, Bayer 8x8");
    form->Image2_Click();
    SelPath(*form)->setPath(games());
    form->close();
    // A QSettings object writes pending changes when destroyed, so the window must be gone before
    // looking for the file.
    form.reset();
    EXPECT_FALSE(QFileInfo::exists(place)) << place.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(place).absolutePath()));
    // Without this, a window that saved nothing anywhere would pass the checks above.
    EXPECT_FALSE(platform.settings.empty());
}

}  // namespace
}  // namespace tessel::ui::test
