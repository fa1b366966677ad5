/*
 * Recognises the messages the window may show and ties each tool button to its widget, its enabled
 * flag and its output file. The caption is the key throughout: toolButtons() pairs it with a
 * function that finds the widget, while isEnabled() and outputOf() compare the same text, so a
 * caption changed in one function must change in the others.
 */
#include "tests/reliability/window_checks.h"

#include <gtest/gtest.h>

#include <QFile>

#include "formats/amsdos_file.h"

namespace tessel::reliability {

// A report needs both a known start and the `": ` that closes the quoted file name before the
// reason, so one that stops after the name is rejected.
bool isDesignedMessage(const QString& text) {
    if (text == kNotALegalPicture) return true;
    for (const char* start : {"Cannot read the snapshot \"", "Cannot load the picture \"",
                              "Cannot write the picture \""})
        if (text.startsWith(QLatin1String(start)) && text.contains(QLatin1String("\": ")))
            return true;
    return false;
}

const std::vector<ToolButton>& toolButtons() {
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
    // Copied into a std::string so that == compares the text; two const char pointers would
    // compare addresses.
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
