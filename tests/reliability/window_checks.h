// What the reliability tests check of the window they drive (tests/ui/window_fixture.h): the
// messages it may show and its five tool buttons, with the files each one writes.
#pragma once

#include <QPushButton>
#include <QString>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/ui/window_fixture.h"

namespace tessel::reliability {

// The window's fixture and its controls by name, shared with the window's own tests.
using namespace ui::test;

// "Not a legal CPC picture !", or one of the window's own reports of a file it cannot read or
// write, which name the file and say why.
bool isDesignedMessage(const QString& text);
inline const QString kNotALegalPicture = QStringLiteral("Not a legal CPC picture !");

// The five tool buttons, in the order of the frame, with their captions.
struct ToolButton {
    const char* caption;
    QPushButton* (*of)(ui::FrmMain&);
};
const std::vector<ToolButton>& toolButtons();
bool isEnabled(const ui::ToolButtons& buttons, const ToolButton& button);

// The file that a button writes for the selected file `name`.
std::string outputOf(const ToolButton& button, const std::string& name);

}  // namespace tessel::reliability
