// `tessel patch`: a new screen in a mode-1 snapshot at CPC address 0xC000, with the gap bytes of
// the snapshot kept and every byte outside the pixels unchanged.
#include "cli_fixtures.h"

namespace tessel::cli::testing {
namespace {

class PatchCommand : public CliTest {
protected:
    void SetUp() override {
        target_.screen = randomScreen(90);  // random gap bytes too
        writeFile(QStringLiteral("game.sna"), snapshotBytes(target_));
        original_ = readFile(QStringLiteral("game.sna"));
    }

    void patch(const QStringList& arguments) const {
        const CommandRun run = runTessel(
            QStringList{QStringLiteral("patch"), pathOf(QStringLiteral("game.sna"))} + arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, (pathOf(QStringLiteral("game.sna")) + QLatin1Char('\n')).toStdString());
    }

    // The snapshot with `pixels` in the screen's shown bytes and everything else as it was.
    QByteArray patched(const codec::ScreenBytes& pixels) const {
        QByteArray expected = original_;
        for (int i = 0; i < codec::kScreenByteCount; ++i)
            if (codec::isShownIndex(i))
                expected[codec::kSnapshotScreenPosition - 1 + i] = static_cast<char>(pixels[i]);
        return expected;
    }

    SnapshotSpec target_;
    QByteArray original_;
};

TEST_F(PatchCommand, ScreenSourcesAreDecodedWithTheSnapshotsInksAndKeepTheirBytes) {
    const codec::ScreenBytes screen = randomScreen(91);
    writeFile(QStringLiteral("title.scr"), amsdosScreenBytes(screen));
    writeFile(QStringLiteral("title.BIN"), amsdosScreenBytes(screen));
    SnapshotSpec other;
    other.multiConfig = 0x8C;  // a mode-0 snapshot still gives its bytes as a mode-1 screen
    other.palette.fill(0x14);  // and its own inks do not matter
    other.screen = randomScreen(92);
    writeFile(QStringLiteral("other.sna"), snapshotBytes(other));

    struct Case {
        QString source;
        codec::ScreenBytes pixels;
    };
    const Case cases[] = {
        {QStringLiteral("title.scr"), screen},
        {QStringLiteral("title.BIN"), screen},
        {QStringLiteral("other.sna"), other.screen},
        {QStringLiteral("game.sna"), target_.screen},  // its own screen: nothing changes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        writeFile(QStringLiteral("game.sna"), original_);
        patch({pathOf(c.source)});
        EXPECT_EQ(readFile(QStringLiteral("game.sna")), patched(c.pixels));
    }
    EXPECT_EQ(readFile(QStringLiteral("game.sna")), original_);
}

TEST_F(PatchCommand, PictureIsMatchedAgainstTheSnapshotsInkColoursOrTheGivenPens) {
    const PenPicture picture = penPicture(320, 200, penColours(inksOf(target_)), 93);
    savePicture(QStringLiteral("photo.bmp"), picture.image);
    patch({pathOf(QStringLiteral("photo.bmp"))});
    EXPECT_EQ(readFile(QStringLiteral("game.sna")), patched(expectedScreenOf(picture)));

    const codec::PenRgbTable custom{codec::makeRgb(1, 2, 3), codec::makeRgb(4, 5, 6),
                                    codec::makeRgb(7, 8, 9), codec::makeRgb(10, 11, 12)};
    const PenPicture small = penPicture(100, 50, custom, 94);
    savePicture(QStringLiteral("small.bmp"), small.image);
    writeFile(QStringLiteral("game.sna"), original_);
    patch({QStringLiteral("--pens"), QStringLiteral("010203,040506,070809,0A0B0C"),
           pathOf(QStringLiteral("small.bmp"))});
    EXPECT_EQ(readFile(QStringLiteral("game.sna")), patched(expectedScreenOf(small)));
}

}  // namespace
}  // namespace tessel::cli::testing
