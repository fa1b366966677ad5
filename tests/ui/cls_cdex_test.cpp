// The dialog object: the file dialogs' record and request, their cancel rules, the property rules
// and the dialogs run by Action, all answered by the scripted platform.

#include "ui/cls_cdex.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFontInfo>
#include <stdexcept>

#include "tests/support/fake_platform.h"
#include "ui/dialog_frame.h"

namespace tessel::ui {
namespace {

using test_support::CallKind;
using test_support::FakePlatform;

// Labels and pattern lists alternate between the bars, so this holds two filters; the filter index
// counts from 1.
const QString kPatchFilter = QStringLiteral(
    "Input image files (*.BMP;*.GIF;*.JPG;*.BIN;*.SCR;*.SNA)|*.BMP;*.GIF;*.JPG;*.BIN;*.SCR;*.SNA|"
    "All files (*.*)|*.*");

// NULs count towards the length of a QString, so comparisons against this check the padding of a
// record field as well as its text.
QString nuls(int count) { return QString(count, QChar(0)); }

// Each test gets a fresh platform and dialog object. The platform is declared first because the
// dialog object is built on it, and so it is also destroyed last.
class ClsCDExTest : public ::testing::Test {
protected:
    // Needs the latest recorded call to be a file dialog. The reference points into the recorded
    // calls, so it must not be kept across another platform call.
    const platform::FileDialogRequest& lastRequest() const {
        return *platform.calls().back().dialog;
    }

    FakePlatform platform;
    clsCDEx dialogs{platform};
};

TEST_F(ClsCDExTest, OpenDialogRecordIsBuiltFromTheProperties) {
    // The frame has to stay alive through the dialog, since the request is expected to name it as
    // a widget found from its window id.
    Dialog_Frame frame;
    dialogs.setHOwner(frame.winId());
    dialogs.setFilter(kPatchFilter);
    dialogs.setFilterIndex(2);
    dialogs.setDialogTitle(QStringLiteral("Load a file to patch the SNA file..."));
    dialogs.setInitDir(QStringLiteral("/cpc/games"));
    dialogs.setDefaultExt(QStringLiteral("sna"));
    dialogs.setFilename(QStringLiteral("GAME.SNA"));
    dialogs.ShowOpen();

    const FileDialogRecord& r = dialogs.fileDialogRecord();
    EXPECT_EQ(r.recordSize, 76u);
    EXPECT_EQ(r.owner, frame.winId());
    // The three bars become single NULs and two more NULs close the list.
    EXPECT_EQ(r.filter, QStringLiteral("Input image files (*.BMP;*.GIF;*.JPG;*.BIN;*.SCR;*.SNA)") +
                            nuls(1) + QStringLiteral("*.BMP;*.GIF;*.JPG;*.BIN;*.SCR;*.SNA") +
                            nuls(1) + QStringLiteral("All files (*.*)") + nuls(1) +
                            QStringLiteral("*.*") + nuls(1) + nuls(1));
    EXPECT_EQ(r.filterIndex, 2u);
    // The name is padded to the full field: 8 characters and 247 NULs make 255.
    EXPECT_EQ(r.file, QStringLiteral("GAME.SNA") + nuls(255 - 8));
    EXPECT_EQ(r.fileSize, 255u);
    EXPECT_EQ(r.fileTitle, nuls(255));
    EXPECT_EQ(r.fileTitleSize, 255u);
    EXPECT_EQ(r.initialDir, QStringLiteral("/cpc/games"));
    EXPECT_EQ(r.title, QStringLiteral("Load a file to patch the SNA file..."));
    EXPECT_EQ(r.defaultExtension, QStringLiteral("sna"));
    EXPECT_TRUE(r.customFilter.isEmpty());
    EXPECT_EQ(r.fileOffset, 0);

    // The dialog is run from that record, owned by the window that hOwner names.
    ASSERT_EQ(platform.callsOf(CallKind::OpenFileName).size(), 1u);
    const platform::FileDialogRequest& request = lastRequest();
    EXPECT_EQ(request.owner, &frame);
    EXPECT_EQ(request.title, QStringLiteral("Load a file to patch the SNA file..."));
    EXPECT_EQ(request.directory, QStringLiteral("/cpc/games"));
    EXPECT_EQ(request.fileName, QStringLiteral("GAME.SNA"));
    // Qt's form joins filters with two semicolons and separates patterns with spaces. The pattern
    // *.* becomes a bare *, which also matches names without a dot.
    EXPECT_EQ(request.filter,
              QStringLiteral("Input image files (*.BMP;*.GIF;*.JPG;*.BIN;*.SCR;*.SNA) "
                             "(*.BMP *.GIF *.JPG *.BIN *.SCR *.SNA);;All files (*.*) (*)"));
    // Index 2 picks the second entry, in the same converted form as in the filter list.
    EXPECT_EQ(request.selectedFilter, QStringLiteral("All files (*.*) (*)"));
    EXPECT_EQ(request.defaultSuffix, QStringLiteral("sna"));
    EXPECT_EQ(dialogs.DefaultExt(), QStringLiteral("sna"));
}

TEST_F(ClsCDExTest, EmptyFilterReachesTheRecordAsTwoNulsAndTheDialogAsNoFilter) {
    dialogs.ShowOpen();
    // With no filters, just the two closing NULs remain.
    EXPECT_EQ(dialogs.fileDialogRecord().filter, nuls(2));
    EXPECT_EQ(dialogs.fileDialogRecord().file, nuls(255));
    EXPECT_TRUE(lastRequest().filter.isEmpty());
    EXPECT_TRUE(lastRequest().selectedFilter.isEmpty());
    EXPECT_EQ(lastRequest().owner, nullptr);
}

TEST_F(ClsCDExTest, HookAndTemplateFlagsAreClearedAndTheOthersPassed) {
    struct Case {
        std::int32_t flags;
        std::uint32_t inRecord;
    };
    // The bits of 0xE0 are dropped: 0x10E4 becomes 0x1004, and -1, with all 32 bits set, becomes
    // 0xFFFFFF1F. The property itself still reads back as written.
    const Case cases[] = {{0xE0, 0}, {0x1000, 0x1000}, {0x10E4, 0x1004}, {-1, 0xFFFFFF1Fu}};
    for (const Case& c : cases) {
        dialogs.setFlags(c.flags);
        dialogs.ShowOpen();
        EXPECT_EQ(dialogs.fileDialogRecord().flags, c.inRecord) << c.flags;
        EXPECT_EQ(dialogs.flags(), c.flags);
    }
}

TEST_F(ClsCDExTest, EmptyInitDirStartsInTheProgramsOwnFolder) {
    dialogs.ShowSave();
    const QString programFolder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    ASSERT_FALSE(programFolder.isEmpty());
    EXPECT_EQ(dialogs.fileDialogRecord().initialDir, programFolder);
    EXPECT_EQ(lastRequest().directory, programFolder);
    // The program's folder is filled in for the dialog only; the property stays empty.
    EXPECT_TRUE(dialogs.InitDir().isEmpty());
}

TEST_F(ClsCDExTest, ChosenFileGivesItsFullPathAndNameWhateverTheLength) {
    // This path has 321 characters, more than the 255 of the record's file field, so the result
    // cannot be limited by that size.
    const QString longPath = QStringLiteral("/cpc/") + QString(300, QLatin1Char('d')) +
                             QStringLiteral("/Écran titre.scr");
    for (const QString& chosen : {QStringLiteral("/cpc/games/TITLE.SCR"), longPath}) {
        platform.queueOpenFileName(chosen);
        dialogs.ShowOpen();
        EXPECT_EQ(dialogs.Filename(), chosen);
        EXPECT_EQ(dialogs.FileTitle(), chosen.section(QLatin1Char('/'), -1));
    }
}

TEST_F(ClsCDExTest, CancelRulesOfOpenAndSave) {
    struct Case {
        bool save;
        bool cancelError;
        const char* filenameAfter;
    };
    const Case cases[] = {
        {false, false, "old.sna"},
        {false, true, "old.sna"},  // ShowOpen never looks at CancelError
        {true, false, "old.sna"},
        {true, true, ""},
    };
    // No answer is queued, so each dialog is cancelled. The properties are set again for each case
    // because a cancelled save may clear Filename; FileTitle survives in all four.
    for (const Case& c : cases) {
        dialogs.setFilename(QStringLiteral("old.sna"));
        dialogs.setFileTitle(QStringLiteral("old"));
        dialogs.setCancelError(c.cancelError);
        c.save ? dialogs.ShowSave() : dialogs.ShowOpen();
        EXPECT_EQ(dialogs.Filename(), QLatin1String(c.filenameAfter))
            << c.save << " " << c.cancelError;
        EXPECT_EQ(dialogs.FileTitle(), QStringLiteral("old"));
    }
}

TEST_F(ClsCDExTest, ErrorsEndShowOpenQuietlyButReachTheCallerOfShowSave) {
    // Makes each file dialog throw after its call has been recorded.
    platform.onFileDialog = [] { throw std::runtime_error("dialog failed"); };
    dialogs.setFilename(QStringLiteral("old.sna"));
    // With an answer waiting, the unchanged name below comes from the error and not from a
    // cancelled dialog.
    platform.queueOpenFileName(QStringLiteral("/new.sna"));
    EXPECT_NO_THROW(dialogs.ShowOpen());
    EXPECT_EQ(dialogs.Filename(), QStringLiteral("old.sna"));
    EXPECT_THROW(dialogs.ShowSave(), std::runtime_error);
    // Code 2 runs the same failing save, but through Action the error does not reach the caller.
    EXPECT_NO_THROW(dialogs.setAction(2));
}

TEST_F(ClsCDExTest, IconSizeIsOnly16Or32) {
    // Read before the first write, so this is the initial size.
    EXPECT_EQ(dialogs.IconSize(), 32);
    struct Case {
        std::int32_t written;
        std::int32_t read;
    };
    const Case cases[] = {{24, 32}, {16, 16}, {32, 32}, {0, 32}, {-16, 32}};
    for (const Case& c : cases) {
        dialogs.setIconSize(c.written);
        EXPECT_EQ(dialogs.IconSize(), c.read) << c.written;
    }
}

TEST_F(ClsCDExTest, ActionRunsTheDialogOfItsCodeAndNothingOutsideOneToFourteen) {
    struct Case {
        std::int32_t code;
        std::optional<CallKind> dialog;
    };
    // An empty dialog means that the code must make no platform call at all; this covers the codes
    // outside the range and also 5, 6 and 9 to 14 within it.
    const Case cases[] = {
        {0, {}},
        {15, {}},
        {-1, {}},
        {1, CallKind::OpenFileName},
        {2, CallKind::SaveFileName},
        {3, CallKind::ChooseColour},
        {4, CallKind::ChooseFont},
        {5, {}},
        {6, {}},
        {7, CallKind::ShowAbout},
        {8, CallKind::ChooseFolder},
        {9, {}},
        {10, {}},
        {11, {}},
        {12, {}},
        {13, {}},
        {14, {}},
    };
    for (const Case& c : cases) {
        platform.clearCalls();
        dialogs.setAction(c.code);
        if (c.dialog) {
            // Stops the test here on a mismatch, because front() below needs a recorded call.
            ASSERT_EQ(platform.calls().size(), 1u) << c.code;
            EXPECT_EQ(platform.calls().front().kind, *c.dialog) << c.code;
        } else {
            EXPECT_TRUE(platform.calls().empty()) << c.code;
        }
    }
}

TEST_F(ClsCDExTest, ActionOneBehavesAsShowOpen) {
    dialogs.setFilename(QStringLiteral("old.sna"));
    dialogs.setAction(1);  // cancelled
    EXPECT_EQ(dialogs.Filename(), QStringLiteral("old.sna"));
    platform.queueOpenFileName(QStringLiteral("/cpc/PIC.JPG"));
    dialogs.setAction(1);
    EXPECT_EQ(dialogs.Filename(), QStringLiteral("/cpc/PIC.JPG"));
    EXPECT_EQ(dialogs.FileTitle(), QStringLiteral("PIC.JPG"));
    // The second dialog was still offered the old name, as cancelling the first had left Filename
    // alone.
    EXPECT_EQ(lastRequest().fileName, QStringLiteral("old.sna"));
}

TEST_F(ClsCDExTest, ColourDialogStartsAtRgbResultAndStoresTheChoice) {
    dialogs.setRgbResult(codec::makeRgb(0x12, 0x34, 0x56));
    dialogs.setAction(3);  // cancelled
    // A QRgb carries its alpha in the top byte, so the opaque start colour 12 34 56 arrives as
    // 0xFF123456.
    EXPECT_EQ(platform.calls().back().colour, QRgb(0xFF123456));
    EXPECT_EQ(dialogs.rgbResult(), codec::makeRgb(0x12, 0x34, 0x56));

    platform.queueColour(qRgb(255, 128, 0));
    dialogs.ShowColor(0, true, false, false, 0);
    EXPECT_EQ(dialogs.rgbResult(), codec::makeRgb(255, 128, 0));
}

TEST_F(ClsCDExTest, FontDialogStartsFromThePropertiesAndStoresTheChoice) {
    dialogs.setFontName(QStringLiteral("Courier"));
    dialogs.setFontSize(12);
    dialogs.setBold(true);
    dialogs.ShowFont();  // cancelled
    // Copied, because the later ShowFont() adds to the recorded calls and could leave a reference
    // dangling.
    const QFont initial = *platform.calls().back().font;
    EXPECT_EQ(initial.family(), QStringLiteral("Courier"));
    EXPECT_EQ(initial.pointSize(), 12);
    EXPECT_TRUE(initial.bold());
    EXPECT_FALSE(initial.italic());
    EXPECT_EQ(dialogs.FontName(), QStringLiteral("Courier"));
    EXPECT_TRUE(dialogs.Bold());

    QFont chosen(QStringLiteral("Sans Serif"));
    chosen.setPointSizeF(10.5);
    chosen.setItalic(true);
    chosen.setUnderline(true);
    chosen.setStrikeOut(true);
    platform.queueFont(chosen);
    dialogs.ShowFont();
    // QFontInfo names the family the system really matched, so the expectation holds whatever
    // fonts are installed.
    EXPECT_EQ(dialogs.FontName(), QFontInfo(chosen).family());
    // The size is kept as a whole number: 10.5 points reads back as 10.
    EXPECT_EQ(dialogs.FontSize(), 10);
    // Bold was set before the dialog, so this shows that a choice also switches styles off.
    EXPECT_FALSE(dialogs.Bold());
    EXPECT_TRUE(dialogs.Italic());
    EXPECT_TRUE(dialogs.Underline());
    EXPECT_TRUE(dialogs.StrikeThru());
}

TEST_F(ClsCDExTest, FolderDialogStoresTheChosenFolderInInitDir) {
    dialogs.setInitDir(QStringLiteral("/cpc"));
    dialogs.setDialogPrompt(QStringLiteral("Pick a folder"));
    platform.queueFolder(QStringLiteral("/cpc/games"));
    // The return value is empty for a choice as well as for a cancel. Callers tell them apart by
    // PrtCancel, nonzero after a choice and 0 after a cancel, and take the folder from InitDir.
    EXPECT_TRUE(dialogs.ShowFolder().isEmpty());
    EXPECT_EQ(platform.calls().back().text, QStringLiteral("/cpc"));
    EXPECT_EQ(platform.calls().back().title, QStringLiteral("Pick a folder"));
    EXPECT_EQ(dialogs.InitDir(), QStringLiteral("/cpc/games"));
    EXPECT_NE(dialogs.PrtCancel(), 0);

    EXPECT_TRUE(dialogs.ShowFolder().isEmpty());  // cancelled
    EXPECT_EQ(dialogs.InitDir(), QStringLiteral("/cpc/games"));
    EXPECT_EQ(dialogs.PrtCancel(), 0);
}

TEST_F(ClsCDExTest, AboutBoxTurnsAnEmptyAppNameIntoOneNul) {
    dialogs.setDialogPrompt(QStringLiteral("Screens for the CPC"));
    dialogs.ShowAbout();
    // The property itself is changed to the single NUL, while the platform still receives an empty
    // title.
    EXPECT_EQ(dialogs.AppName(), nuls(1));
    EXPECT_TRUE(platform.calls().back().title.isEmpty());
    EXPECT_EQ(platform.calls().back().text, QStringLiteral("Screens for the CPC"));

    dialogs.setAppName(QStringLiteral("Tessel"));
    dialogs.ShowAbout();
    EXPECT_EQ(platform.calls().back().title, QStringLiteral("Tessel"));
}

}  // namespace
}  // namespace tessel::ui
