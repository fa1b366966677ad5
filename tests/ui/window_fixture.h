// The real main window over a fresh folder and the scripted platform: the one fixture of the
// window's tests and of the reliability tests that drive the window. Entries are selected the way
// a click selects them; controls are found by their names (window_controls.h).
#pragma once

#include <QString>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "codec/decoders.h"
#include "fit/fitter.h"
#include "selection/disk_folder.h"
#include "selection/hardware_export.h"
#include "selection/screen_export.h"
#include "selection/selection.h"
#include "tests/support/fake_platform.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/window_controls.h"
#include "ui/frm_main.h"
#include "ui/mod_main.h"
#include "ui/selection_outcome.h"

// Readable failure messages for texts and paths.
inline void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }

namespace tessel::ui::test {

// A path as Qt names it.
QString qPath(const std::filesystem::path& path);

class WindowFixture {
public:
    WindowFixture();

    // The folder the window lists, and a file in it.
    QString folderPath() const { return qPath(dir.path()); }
    QString pathOf(const QString& name) const { return folderPath() + u'/' + name; }
    QString pathOf(const std::string& name) const { return qPath(dir / name); }
    QString pathOf(const char* name) const { return qPath(dir / name); }
    // Writes a file into the folder and returns its full path.
    QString write(const QString& name, const std::vector<std::uint8_t>& contents);

    // Reads the folder again, as the list does after a command.
    void list();
    bool isListed(const std::string& name) const;
    // Selects the entry of exactly that name without running the click handler and without
    // reading the folder again; false when it is not listed.
    bool highlight(const QString& name);
    bool highlight(const std::string& name) { return highlight(QString::fromStdString(name)); }
    bool highlight(const char* name) { return highlight(QString::fromUtf8(name)); }
    // Reads the folder again and selects the entry without running the click handler.
    void highlightListed(const QString& name);
    // Reads the folder again and selects the entry as a click does.
    void click(const QString& name);
    void click(const std::string& name) { click(QString::fromStdString(name)); }
    void click(const char* name) { click(QString::fromUtf8(name)); }
    // The key, through the window's key handler.
    void pressKey(int key);

    // Shows the window and waits until it can take real mouse and key events.
    void showWindow();

    // The texts of the messages shown since the calls were last cleared.
    std::vector<QString> messages() const;
    ToolButtons buttons() const;
    // Which of the three previews is shown, if any.
    Preview shownPreview() const;
    // The pixel words of the 16 pens in the current inks.
    codec::PenPixels inkPixels() const;

    tessel::test::TempDir dir;
    test_support::FakePlatform platform;
    ModMain state;
    std::unique_ptr<FrmMain> form;
};

}  // namespace tessel::ui::test
