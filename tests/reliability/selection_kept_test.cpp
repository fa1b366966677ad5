// After an export re-reads the folder, the entry selected again is the file that was selected,
// also when another program added or removed files meanwhile: a position that now holds another
// file must never become the target of the next command.
#include <gtest/gtest.h>

#include "tests/reliability/bad_files.h"
#include "tests/reliability/folder_state.h"
#include "tests/reliability/window_checks.h"
#include "tests/support/test_files.h"

namespace tessel::reliability {
namespace {

struct ExportCase {
    const char* caption;
    const char* selected;
};
void PrintTo(const ExportCase& c, std::ostream* out) { *out << c.caption; }

const ExportCase kExports[] = {
    {"BIN to BMP", "b.sna"},
    {"BIN/SNA to TXT", "b.sna"},
    {"SNA to BIN", "b.sna"},
    {"BMP to BIN", "b.bmp"},
};

QPushButton* buttonOf(ui::FrmMain& form, const char* caption) {
    for (const ToolButton& button : toolButtons())
        if (std::string(button.caption) == caption) return button.of(form);
    return nullptr;
}

class SelectionAfterAnExport : public ::testing::TestWithParam<ExportCase> {
protected:
    void SetUp() override {
        writeBytes(window.dir / "b.sna", plainSnapshot(3));
        writeBytes(window.dir / "b.bmp", bmpFile(32, 20));
        writeBytes(window.dir / "c.scr", screenFile(4));
        window.click(GetParam().selected);
        ASSERT_TRUE(window.messages().empty());
    }

    WindowFixture window;
};

TEST_P(SelectionAfterAnExport, StaysOnTheFileWhenAnotherIsAddedBeforeIt) {
    writeBytes(window.dir / "a new picture.bmp", bmpFile(8, 8));  // by another program
    buttonOf(*window.form, GetParam().caption)->click();
    EXPECT_EQ(File1(*window.form)->fileName().toStdString(), GetParam().selected);
    EXPECT_EQ(File1(*window.form)->count(), 5);
}

TEST_P(SelectionAfterAnExport, IsNoneWhenTheFileWasRemovedMeanwhile) {
    fs::remove(window.dir / GetParam().selected);
    writeBytes(window.dir / "a new picture.bmp", bmpFile(8, 8));
    buttonOf(*window.form, GetParam().caption)->click();
    EXPECT_EQ(File1(*window.form)->selectedIndex(), -1);
}

INSTANTIATE_TEST_SUITE_P(EachExport, SelectionAfterAnExport, ::testing::ValuesIn(kExports),
                         [](const auto& info) {
                             std::string name = info.param.caption;
                             std::erase_if(name, [](char c) { return !std::isalnum(c); });
                             return name;
                         });

// The reason it matters: "Change Memory screen." writes into the selected file.
TEST(SelectionAfterAnExportThenAPatch, WritesIntoTheSnapshotNotIntoTheFileAddedBeforeIt) {
    WindowFixture window;
    writeBytes(window.dir / "b.sna", plainSnapshot(3));
    writeBytes(window.dir / "c.scr", screenFile(4));
    window.click("b.sna");
    writeBytes(window.dir / "a.bmp", bmpFile(8, 8));
    const Bytes picture = test::readFile(window.dir / "a.bmp");
    BinButton(*window.form, 2)->click();  // "SNA to BIN"
    window.platform.queueOpenFileName(window.pathOf("c.scr"));
    SNAButton(*window.form)->click();
    EXPECT_EQ(test::readFile(window.dir / "a.bmp"), picture);
    const Bytes snapshot = test::readFile(window.dir / "b.sna");
    const codec::ScreenBytes title = screenOfScreenFile(4);
    EXPECT_TRUE(std::equal(title.begin(), title.begin() + 2000, snapshot.begin() + 0xC100))
        << "the snapshot has the new screen";
    EXPECT_TRUE(window.messages().empty());
}

}  // namespace
}  // namespace tessel::reliability
