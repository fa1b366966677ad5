// Every bad input of the table through the real window: selected the way a click selects it, then
// every button that the selection enabled clicked, an arrow key pressed, and the file chosen as
// the source of "Change Memory screen." for a good snapshot. Each step shows at most the designed
// messages, writes nothing but the file that step was asked to write (and that only when it
// reported no failure), and a good file selected at the end shows as it should.
#include <gtest/gtest.h>

#include <QDir>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "codec/file_kind.h"
#include "platform/canvas.h"
#include "platform/screen_canvas.h"
#include "tests/reliability/bad_files.h"
#include "tests/reliability/bad_inputs.h"
#include "tests/reliability/folder_state.h"
#include "tests/reliability/process_run.h"
#include "tests/reliability/qt_warnings.h"
#include "tests/reliability/watchdog.h"
#include "tests/reliability/window_checks.h"
#include "tests/support/screen_images.h"

namespace tessel::reliability {
namespace {

struct StepResult {
    std::vector<QString> messages;
    std::set<std::string> changed;
};

// The messages and the changed files of one step; every message must be a designed one, and a
// step that reported a failure must have written nothing.
StepResult runStep(WindowFixture& window, const std::string& step,
                   const std::set<std::string>& mayWrite, const std::function<void()>& action) {
    SCOPED_TRACE(step);
    const FolderState before = folderState(window.dir.path());
    window.platform.clearCalls();
    action();
    StepResult result{window.messages(), changedEntries(before, folderState(window.dir.path()))};
    for (const QString& text : result.messages)
        EXPECT_TRUE(isDesignedMessage(text)) << text.toStdString();
    EXPECT_LE(result.messages.size(), 1u) << "one message at most";
    for (const std::string& name : result.changed) {
        EXPECT_TRUE(mayWrite.contains(name)) << name << " changed";
        EXPECT_TRUE(result.messages.empty())
            << name << " changed although the step reported a failure";
    }
    return result;
}

// "writes NAME", or the message shortened to its kind and reason, for the table of outcomes.
// "writes NAME", or the message shortened to its kind and reason, for the table of outcomes.
std::string describe(const StepResult& result, const std::string& output) {
    if (!result.messages.empty()) {
        const QString& text = result.messages.front();
        if (text == kNotALegalPicture) return QStringLiteral("\"%1\"").arg(text).toStdString();
        const QString kind = text.left(text.indexOf(QLatin1Char('"'))).trimmed();
        const QString reason = text.mid(text.lastIndexOf(QStringLiteral("\": ")) + 3);
        return QStringLiteral("\"%1 ...: %2\"").arg(kind, reason).toStdString();
    }
    if (result.changed.contains(output)) return std::string("writes ").append(output);
    return "no message, nothing written";
}

codec::FileKind kindOf(const BadInput& input) { return codec::kindOfName(input.fileName); }

// What selecting the file shows: the message, if any, and the buttons it leaves enabled.
std::optional<QString> expectedSelectionMessage(const BadInput& input, const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    const QString reason = QString::fromStdString(input.reason);
    switch (kindOf(input)) {
        case codec::FileKind::Screen:
            if (input.stage == Stage::Accepted) return std::nullopt;
            return kNotALegalPicture;
        case codec::FileKind::Snapshot:
            if (input.stage == Stage::Unreadable)
                return QStringLiteral("Cannot read the snapshot \"%1\": %2.").arg(shown, reason);
            if (input.stage == Stage::ScreenRefused) return kNotALegalPicture;
            return std::nullopt;
        case codec::FileKind::Picture:
            if (input.stage == Stage::Accepted) return std::nullopt;
            return QStringLiteral("Cannot load the picture \"%1\": %2").arg(shown, reason);
    }
    return std::nullopt;
}

ui::ToolButtons expectedButtons(const BadInput& input) {
    const codec::FileKind kind = kindOf(input);
    if (kind == codec::FileKind::Snapshot)
        return input.stage == Stage::Unreadable
                   ? ui::ToolButtons{}
                   : ui::toolButtonsFor(kind, static_cast<std::uint8_t>(input.mode));
    return input.stage == Stage::Accepted ? ui::toolButtonsFor(kind, 255) : ui::ToolButtons{};
}

// Brings the file into the folder as the case says, with its entry selected but not clicked.
void arrive(WindowFixture& window, const BadInput& input) {
    const fs::path path = window.dir / input.fileName;
    switch (input.arrival) {
        case Arrival::Listed:
            input.make(path);
            window.list();
            ASSERT_TRUE(window.highlight(input.fileName));
            break;
        case Arrival::ReplacedAfterListing:
            // What is not a regular file is not listed at all...
            input.make(path);
            window.list();
            EXPECT_FALSE(window.isListed(input.fileName)) << "only regular files are listed";
            fs::remove_all(path);
            // ...but a file listed a moment ago may have been replaced by one.
            writeBytes(path, screenFile(1));
            window.list();
            ASSERT_TRUE(window.highlight(input.fileName));
            fs::remove(path);
            input.make(path);
            break;
        case Arrival::RemovedAfterListing:
            input.make(path);
            window.list();
            ASSERT_TRUE(window.highlight(input.fileName));
            fs::remove(path);
            break;
    }
}

class BadInputInTheWindow : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputInTheWindow, IsReportedAndTheWindowGoesOnWritingOnlyWhatWasAskedFor) {
    const BadInput& input = GetParam();
    if (input.needsPngPictures && codec::kindOfName("x.png") != codec::FileKind::Picture)
        GTEST_SKIP() << "PNG files are not pictures in this build";
    WindowFixture window;
    writeGoodFiles(window.dir.path());
    const fs::path bad = window.dir / input.fileName;
    const QString badPath = qPath(bad);
    std::optional<Watchdog> watchdog;
    if (input.blocksWhenOpened) watchdog.emplace(input.label, std::vector<fs::path>{bad});
    const QtWarnings warnings;
    const long memoryBefore = peakMemoryKb();
    std::vector<std::string> outcome;

    arrive(window, input);
    if (::testing::Test::HasFatalFailure()) return;
    const StepResult selection =
        runStep(window, "selection", {}, [&] { window.form->File1_Click(); });
    const auto message = expectedSelectionMessage(input, badPath);
    if (message) {
        ASSERT_EQ(selection.messages.size(), 1u);
        if (input.stage == Stage::PictureRefused)
            EXPECT_TRUE(selection.messages[0].startsWith(*message))
                << selection.messages[0].toStdString();
        else
            EXPECT_EQ(selection.messages[0], *message);
    } else {
        EXPECT_TRUE(selection.messages.empty()) << selection.messages[0].toStdString();
    }
    const ui::ToolButtons enabled = window.buttons();
    EXPECT_EQ(enabled, expectedButtons(input));
    EXPECT_EQ(File1(*window.form)->fileName().toStdString(), input.fileName)
        << "the entry stays selected";
    outcome.push_back(std::string("selection: ").append(describe(selection, "")));

    // Every button the selection enabled; "Change Memory screen." takes a good screen file.
    for (const ToolButton& button : toolButtons()) {
        if (!isEnabled(enabled, button)) continue;
        const std::string output = outputOf(button, input.fileName);
        const bool isPatch = std::string(button.caption) == "Change Memory screen.";
        if (isPatch) window.platform.queueOpenFileName(window.pathOf(kGoodScreen));
        const StepResult clicked =
            runStep(window, button.caption, {output}, [&] { button.of(*window.form)->click(); });
        outcome.push_back(
            std::string(button.caption).append(": ").append(describe(clicked, output)));
        if (isPatch) {
            // A snapshot whose chunks cannot be read is never rewritten; a plain one is
            // patched in place, grown to the screen's end where it was shorter.
            EXPECT_EQ(clicked.changed.empty(), input.chunked && input.stage != Stage::Accepted);
        } else if (std::string(button.caption) != "BIN to BMP") {
            // The encoder works on the canvas as it stands, whatever the file gave.
            EXPECT_TRUE(clicked.messages.empty()) << button.caption;
        }
    }

    const StepResult key =
        runStep(window, "arrow key", {}, [&] { window.pressKey(Qt::Key_Right); });
    outcome.push_back(std::string("Right arrow: ").append(describe(key, "")));

    // The file, as it first was, as the source of a good snapshot's new screen.
    fs::remove_all(bad);
    makeForCommandLine(input, window.dir.path());
    const StepResult target =
        runStep(window, "a good snapshot", {}, [&] { window.click(kGoodSnapshot); });
    ASSERT_TRUE(target.messages.empty());
    window.platform.queueOpenFileName(badPath);
    const StepResult patched =
        runStep(window, "as a source", {kGoodSnapshot}, [&] { SNAButton(*window.form)->click(); });
    const bool isSource = codec::sourceKindOfName(input.fileName) != codec::SourceKind::None;
    EXPECT_EQ(patched.changed.size(), isSource && input.stage == Stage::Accepted ? 1u : 0u);
    EXPECT_EQ(patched.messages.size(), isSource && input.stage != Stage::Accepted ? 1u : 0u);
    outcome.push_back(
        std::string("source of Change Memory screen.: ").append(describe(patched, kGoodSnapshot)));

    // The window goes on working.
    const StepResult good = runStep(window, "a good file", {}, [&] { window.click(kGoodScreen); });
    EXPECT_TRUE(good.messages.empty());
    EXPECT_EQ(window.state.ScreenMode, 1);
    EXPECT_FALSE(CPCImage(*window.form)->isHidden());
    EXPECT_EQ(window.buttons(), ui::toolButtonsFor(codec::FileKind::Screen, 1));
    EXPECT_EQ(CPCImage(*window.form)->picture(),
              test::drawScreen(1, screenOfScreenFile(kGoodScreenSeed), window.state.InkRgb,
                               codec::kDefaultPenInks));

    expectReadOnlyWhereNeeded(input, memoryBefore, warnings);

    std::string summary;
    for (const std::string& part : outcome)
        summary.append(summary.empty() ? "" : "; ").append(part);
    RecordProperty("outcome", summary);
    if (std::getenv("TESSEL_PRINT_OUTCOMES") != nullptr)
        std::cout << "OUTCOME window " << input.label << ": " << summary << '\n';
}

INSTANTIATE_TEST_SUITE_P(Cases, BadInputInTheWindow, ::testing::ValuesIn(badInputs()),
                         [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace tessel::reliability
