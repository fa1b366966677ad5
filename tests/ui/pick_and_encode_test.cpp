// A colour picked from a real picture file is exactly the colour the encoder finds in the mode-1
// canvas: after "BMP to BIN" every pixel of that colour, and no other, has the picked pen.

#include <QFile>
#include <QTest>

#include "codec/screen_layout.h"
#include "platform/canvas.h"
#include "tests/ui/window_test.h"

namespace tessel::ui::test {
namespace {

// Blocks of 16x16 pixels in four colours that none of the default pens has.
constexpr QRgb kBlockColours[4] = {0xFF204060, 0xFFC08010, 0xFF30D0A0, 0xFFF0F0F0};
constexpr int kBlockSize = 16;

int blockColourIndex(int x, int y) { return (x / kBlockSize + 2 * (y / kBlockSize)) % 4; }

QImage blockPicture() {
    QImage picture(320, 200, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) line[x] = kBlockColours[blockColourIndex(x, y)];
    }
    return picture;
}

// Qt has no GIF writer. Codes stay 3 bits wide because a clear code follows every two pixels,
// before the code table could grow to eight entries.
Bytes gifFile(const QImage& picture) {
    const int width = picture.width();
    const int height = picture.height();
    Bytes file = {'G', 'I', 'F', '8', '9', 'a'};
    const auto put16 = [&file](int v) {
        file.push_back(static_cast<std::uint8_t>(v & 0xFF));
        file.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    put16(width);
    put16(height);
    file.insert(file.end(), {0x91, 0, 0});  // a global table of 4 colours
    for (QRgb c : kBlockColours)
        file.insert(file.end(),
                    {static_cast<std::uint8_t>(qRed(c)), static_cast<std::uint8_t>(qGreen(c)),
                     static_cast<std::uint8_t>(qBlue(c))});
    file.push_back(0x2C);
    put16(0);
    put16(0);
    put16(width);
    put16(height);
    file.push_back(0);  // no local table, not interlaced

    constexpr int kClear = 4, kEnd = 5;
    Bytes codes;
    std::uint32_t bits = 0;
    int bitCount = 0;
    const auto putCode = [&](int code) {
        bits |= static_cast<std::uint32_t>(code) << bitCount;
        for (bitCount += 3; bitCount >= 8; bitCount -= 8, bits >>= 8)
            codes.push_back(static_cast<std::uint8_t>(bits & 0xFF));
    };
    for (int i = 0; i < width * height; ++i) {
        if (i % 2 == 0) putCode(kClear);
        const QRgb c = picture.pixel(i % width, i / width);
        putCode(static_cast<int>(std::find(std::begin(kBlockColours), std::end(kBlockColours), c) -
                                 std::begin(kBlockColours)));
    }
    putCode(kEnd);
    if (bitCount > 0) codes.push_back(static_cast<std::uint8_t>(bits & 0xFF));

    file.push_back(2);  // the minimum code size
    for (std::size_t at = 0; at < codes.size(); at += 255) {
        const std::size_t n = std::min<std::size_t>(255, codes.size() - at);
        file.push_back(static_cast<std::uint8_t>(n));
        file.insert(file.end(), codes.begin() + static_cast<std::ptrdiff_t>(at),
                    codes.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
    file.push_back(0);
    file.push_back(0x3B);
    return file;
}

// Pen of pixel (x, y) in a mode-1 screen file.
int penOf(const QByteArray& file, int x, int y) {
    const auto byte = static_cast<std::uint8_t>(file.at(128 + codec::screenIndex(y, x / 4)));
    const int k = x % 4;
    return ((byte >> (7 - k)) & 1) | (((byte >> (3 - k)) & 1) << 1);
}

struct PictureCase {
    const char* name;
    Bytes (*file)(const QImage&);
};

class PickAndEncode : public WindowTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PickAndEncode, PickedPenEncodesExactlyThePixelsOfThatColour) {
    const QString name = QString::fromLatin1(GetParam().name);
    write(name, GetParam().file(blockPicture()));
    click(name);
    ASSERT_EQ(state.ScreenMode, 255) << "the picture is shown";
    showWindow();

    constexpr int kPen = 2;
    const QPoint at(3 * kBlockSize + 8, kBlockSize + 7);
    QTest::mouseClick(CapImg(*form, kPen), Qt::LeftButton);
    QTest::mouseMove(GetColor(*form), at);
    QTest::mousePress(GetColor(*form), Qt::LeftButton, {}, at);
    const codec::Rgb picked = state.PenRgb[kPen];
    for (int pen : {0, 1, 3}) ASSERT_NE(state.PenRgb[pen], picked) << "an earlier pen would win";

    QString path = form->selectedPath();
    form->ExportScreen(path, 49409, selection::ExportKind::ScreenFile);
    QFile written(pathOf(name.toUpper() + QStringLiteral(".BIN")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bin = written.readAll();
    ASSERT_EQ(bin.size(), 128 + codec::kScreenByteCount);

    int pickedPixels = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const bool ofPickedColour = codec::fromQtPixel(ScreenCPC(*form).pixel(x, y)) == picked;
            pickedPixels += ofPickedColour;
            ASSERT_EQ(penOf(bin, x, y) == kPen, ofPickedColour) << x << "," << y;
        }
    EXPECT_GE(pickedPixels, kBlockSize * kBlockSize / 2) << "most of a block has the colour";
}

const PictureCase kPictures[] = {
    {"blocks.bmp", [](const QImage& p) { return pictureFile(p, "BMP"); }},
    {"blocks.gif", gifFile},
    {"blocks.jpg", [](const QImage& p) { return pictureFile(p, "JPG"); }},
};

INSTANTIATE_TEST_SUITE_P(Formats, PickAndEncode, ::testing::ValuesIn(kPictures),
                         [](const auto& info) {
                             std::string label = info.param.name;
                             return label.substr(label.find('.') + 1);
                         });

}  // namespace
}  // namespace tessel::ui::test
