/*
 * Builds the main window over a temporary folder and a fake platform, and offers the steps of a
 * user as calls. click() runs them in the order the window needs: refresh the list, select the
 * entry, then run the form's click handler. The outcome is read back through messages(), which
 * filters the calls the platform recorded, and buttons(), which reads the live widgets. The
 * remaining functions work on tool buttons by caption and on message texts, without the fixture.
 */
#include "tests/reliability/window_fixture.h"

#include <gtest/gtest.h>

#include <QFile>

#include "formats/amsdos_file.h"

namespace tessel::reliability {

QString qPath(const std::filesystem::path& path) { return QFile::decodeName(path.c_str()); }

WindowFixture::WindowFixture() {
    // Set before the form is built, so that whatever the constructor asks of the platform already
    // refers to the temporary folder.
    platform.currentFolder = qPath(dir.path());
    form = std::make_unique<ui::FrmMain>(state, platform);
}

// The match is on the whole name and its case, so "game.sna" does not find "GAME.SNA".
bool WindowFixture::isListed(const std::string& name) const {
    return !File1(*form)
                ->findItems(QString::fromStdString(name), Qt::MatchExactly | Qt::MatchCaseSensitive)
                .isEmpty();
}

bool WindowFixture::highlight(const std::string& name) {
    const auto found = File1(*form)->findItems(QString::fromStdString(name),
                                               Qt::MatchExactly | Qt::MatchCaseSensitive);
    // No match and several matches both give false, and the selection stays as it was.
    if (found.size() != 1) return false;
    File1(*form)->selectIndex(File1(*form)->row(found.first()));
    return true;
}

void WindowFixture::click(const std::string& name) {
    list();
    // A failed ASSERT returns from click() only: the handler is not run, but the calling test goes
    // on.
    ASSERT_TRUE(highlight(name)) << name << " is not listed";
    form->File1_Click();
}

void WindowFixture::pressKey(int key) {
    // The handler reports a consumed key by zeroing its argument, so it gets a variable that can
    // be read afterwards.
    int keyCode = key;
    form->Form_KeyDown(keyCode, {});
    EXPECT_EQ(keyCode, 0) << "every key press is consumed";
}

std::vector<QString> WindowFixture::messages() const {
    std::vector<QString> texts;
    for (const auto& call : platform.callsOf(test_support::CallKind::ShowError))
        texts.push_back(call.text);
    return texts;
}

ui::ToolButtons WindowFixture::buttons() const {
    // Filled by position, so this order must stay that of the fields in ui::ToolButtons.
    return {BinButton(*form, 0)->isEnabled(), BinButton(*form, 1)->isEnabled(),
            BinButton(*form, 2)->isEnabled(), Command1(*form)->isEnabled(),
            SNAButton(*form)->isEnabled()};
}

bool isDesignedMessage(const QString& text) {
    if (text == kNotALegalPicture) return true;
    for (const char* start : {"Cannot read the snapshot \"", "Cannot load the picture \"",
                              "Cannot write the picture \""})
        if (text.startsWith(QLatin1String(start)) && text.contains(QLatin1String("\": ")))
            return true;
    return false;
}

const std::vector<ToolButton>& toolButtons() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The lambdas capture nothing, which lets them convert to the plain function pointer in
    // ToolButton.
    static const std::vector<ToolButton> buttons = {
        {"BIN to BMP", [](ui::FrmMain& f) -> QPushButton* { return BinButton(f, 0); }},
        {"BIN/SNA to TXT", [](ui::FrmMain& f) -> QPushButton* { return BinButton(f, 1); }},
        {"SNA to BIN", [](ui::FrmMain& f) -> QPushButton* { return BinButton(f, 2); }},
        {"BMP to BIN", [](ui::FrmMain& f) -> QPushButton* { return Command1(f); }},
        {"Change Memory screen.", [](ui::FrmMain& f) -> QPushButton* { return SNAButton(f); }},
    };
    return buttons;
}

bool isEnabled(const ui::ToolButtons& buttons, const ToolButton& button) {
    const std::string caption = button.caption;
    if (caption == "BIN to BMP") return buttons.binToBmp;
    if (caption == "BIN/SNA to TXT") return buttons.binSnaToTxt;
    if (caption == "SNA to BIN") return buttons.snaToBin;
    if (caption == "BMP to BIN") return buttons.bmpToBin;
    return buttons.changeMemory;
}

std::string outputOf(const ToolButton& button, const std::string& name) {
    const std::string caption = button.caption;
    if (caption == "BIN to BMP") return name + ".bmp";
    if (caption == "BIN/SNA to TXT") return name + ".txt";
    if (caption == "Change Memory screen.") return name;
    return formats::binOutputPath(name).string();
}

}  // namespace tessel::reliability
