// A fresh main window over a temporary folder and a scripted platform, for each test.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "codec/decoders.h"
#include "tests/support/fake_platform.h"
#include "tests/ui/cpc_files.h"
#include "tests/ui/window_controls.h"
#include "ui/frm_main.h"

// Readable failure messages for texts and paths.
inline void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }

namespace tessel::ui::test {

class WindowTest : public ::testing::Test {
protected:
    WindowTest();

    // Writes a file into the folder and returns its full path.
    QString write(const QString& name, const Bytes& contents);
    QString pathOf(const QString& name) const { return folder.filePath(name); }

    // Re-reads the list and selects `name` the way a click does.
    void select(const QString& name);
    // Re-reads the list and selects `name` without running the click handler.
    void highlight(const QString& name);

    // Shows the window and waits until it can take real mouse and key events.
    void showWindow();

    // Which of the three previews is shown, if any.
    Preview shownPreview() const;
    codec::PenPixels inkPixels() const;

    QTemporaryDir folder;
    test_support::FakePlatform platform;
    ModMain state;
    std::unique_ptr<FrmMain> form;
};

}  // namespace tessel::ui::test
