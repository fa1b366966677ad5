// The real main window over a fresh folder and the scripted platform, as the reliability tests
// drive it: entries selected the way a click selects them, buttons clicked only when enabled.
#pragma once

#include <QPushButton>
#include <QString>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/fake_platform.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/window_controls.h"
#include "ui/frm_main.h"

namespace tessel::reliability {

using namespace ui::test;  // the window's controls by name

QString qPath(const std::filesystem::path& path);

class WindowFixture {
public:
    WindowFixture();

    QString pathOf(const std::string& name) const { return qPath(dir / name); }
    // Reads the folder again, as the list does after a command.
    void list() { File1(*form)->refresh(); }
    bool isListed(const std::string& name) const;
    // Selects the entry without running the click handler; false when it is not listed.
    bool highlight(const std::string& name);
    // Lists the folder and selects the entry as a click does.
    void click(const std::string& name);
    // The arrow key, through the window's key handler.
    void pressKey(int key);

    // The texts of the messages shown since the calls were last cleared.
    std::vector<QString> messages() const;
    ui::ToolButtons buttons() const;

    test::TempDir dir;
    test_support::FakePlatform platform;
    ui::ModMain state;
    std::unique_ptr<ui::FrmMain> form;
};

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
