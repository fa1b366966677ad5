// Real CPC files, when the collection is there (set TESSEL_REAL_FIXTURES to use another folder):
// every one renders or is refused as its length says, and their modes come out as recorded.
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "cli_fixtures.h"
#include "codec/file_kind.h"

namespace tessel::cli::testing {
namespace {

QString realFixtures() {
    const QString fromEnvironment = qEnvironmentVariable("TESSEL_REAL_FIXTURES");
    return fromEnvironment.isEmpty() ? QStringLiteral(TESSEL_REAL_FIXTURES) : fromEnvironment;
}

class RealFiles : public CliTest {
protected:
    void SetUp() override {
        folder_ = QDir(realFixtures());
        if (!folder_.exists())
            GTEST_SKIP() << "no real CPC files at " << folder_.path().toStdString();
    }
    QString real(const char* name) const { return folder_.filePath(QString::fromLatin1(name)); }

    QDir folder_;
};

// Every real file holds a whole screen: the three snapshots kept in compressed chunks are shorter
// than position 49409, and their screens come from their MEM0 chunks.
TEST_F(RealFiles, EachRenders) {
    for (const QFileInfo& file :
         folder_.entryInfoList({QStringLiteral("*.sna"), QStringLiteral("*.scr")}, QDir::Files)) {
        SCOPED_TRACE(file.fileName().toStdString());
        const CommandRun run =
            runTessel({QStringLiteral("render"), file.filePath(), QStringLiteral("-o"),
                       pathOf(file.fileName() + QStringLiteral(".png"))});
        EXPECT_EQ(run.status, 0) << run.err;
    }
}

TEST_F(RealFiles, SnapshotModesComeFromTheMultiConfiguration) {
    const struct {
        const char* name;
        int mode;
    } cases[] = {{"amstradpc_test_v1.sna", 1},
                 {"chips_dtc_v2.sna", 2},
                 {"chips_1943.sna", 0},
                 {"chips_tire_au_flan.sna", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandRun run =
            runTessel({QStringLiteral("info"), real(c.name), QStringLiteral("--json")});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(run.out))
                      .object()[QStringLiteral("mode")]
                      .toInt(),
                  c.mode);
    }
}

// Its four pen inks are four different colours, so its own screen goes back unchanged, and the
// code in the gap bytes of the title screen survives being patched in.
TEST_F(RealFiles, PatchingARealSnapshotKeepsItsGapBytes) {
    const QString copy = pathOf(QStringLiteral("flan.sna"));
    ASSERT_TRUE(QFile::copy(real("chips_tire_au_flan.sna"), copy));
    ASSERT_TRUE(QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner));
    const QByteArray original = readFile(QStringLiteral("flan.sna"));
    ASSERT_EQ(runTessel({QStringLiteral("patch"), copy, copy}).status, 0);
    EXPECT_EQ(readFile(QStringLiteral("flan.sna")), original);

    ASSERT_EQ(runTessel({QStringLiteral("patch"), copy, real("pocky_title.scr")}).status, 0);
    const QByteArray patched = readFile(QStringLiteral("flan.sna"));
    ASSERT_EQ(patched.size(), original.size());
    for (int i = 0; i < patched.size(); ++i) {
        const int index = i - (codec::kSnapshotScreenPosition - 1);
        if (!codec::isShownIndex(index)) {
            ASSERT_EQ(patched[i], original[i]) << "offset " << i;
        }
    }
}

// Real screens put on a disk with their palette file show from the disk exactly as beside it, in
// both views.
TEST_F(RealFiles, ARealScreenInADiskShowsAsItDoesBesideIt) {
    const struct {
        const char* real;
        const char* name;
    } files[] = {{"blinky_title_disk.scr", "TITLE.SCR"},
                 {"blinky_title_disk.pal", "TITLE.PAL"},
                 {"pocky_title.scr", "POCKY.SCR"},
                 {"blinky_title_raw.scr", "RAW.SCR"}};
    QStringList put{QStringLiteral("dsk"), QStringLiteral("put"), pathOf(QStringLiteral("D.DSK"))};
    for (const auto& file : files) {
        ASSERT_TRUE(QFile::copy(real(file.real), pathOf(QString::fromLatin1(file.name))));
        put << pathOf(QString::fromLatin1(file.name));
    }
    ASSERT_EQ(runTessel(put).status, 0);
    for (const char* name : {"TITLE.SCR", "POCKY.SCR", "RAW.SCR"}) {
        for (const bool hardware : {false, true}) {
            SCOPED_TRACE(std::string(name) + (hardware ? " --hardware" : ""));
            const QString file = QString::fromLatin1(name);
            const QStringList view =
                hardware ? QStringList{QStringLiteral("--hardware")} : QStringList{};
            ASSERT_EQ(
                runTessel(QStringList{QStringLiteral("render"), pathOf(file), QStringLiteral("-o"),
                                      pathOf(QStringLiteral("pc.png"))} +
                          view)
                    .status,
                0);
            const CommandRun fromDisk = runTessel(
                QStringList{QStringLiteral("render"), pathOf(QStringLiteral("D.DSK:")) + file,
                            QStringLiteral("-o"), pathOf(QStringLiteral("disk.png"))} +
                view);
            ASSERT_EQ(fromDisk.status, 0) << fromDisk.err;
            EXPECT_EQ(readFile(QStringLiteral("disk.png")), readFile(QStringLiteral("pc.png")));
        }
    }
}

}  // namespace
}  // namespace tessel::cli::testing
