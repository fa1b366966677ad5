/*
 * Paints the window's pictures in code with QPainter, so no image files are loaded here. Two
 * helpers serve the rest: one turns a firmware colour number into a QColor, the other supplies a
 * cleared transparent image for the icons. The banner scales its layout from the height it is
 * given, while the folder and delete icons use fixed coordinates on a 16 x 16 grid. The window
 * icon is drawn once per size and gathered into a QIcon, which needs the QGuiApplication to exist
 * already because it goes through QPixmap.
 */
#include "ui/drawn_pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "codec/palette.h"
#include "platform/canvas.h"

namespace tessel::ui {

namespace {

QColor firmwareColour(int n) {
    return QColor::fromRgb(codec::toQtPixel(codec::firmwareColourRgb(n)));
}

// A new QImage holds uninitialised pixels, so the fill is what makes the unpainted parts
// see-through.
QImage transparentImage(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The 27 CPC colours as a 9 x 3 mosaic of square tiles.
void paintColourMosaic(QPainter& painter, QPoint topLeft, int tile, int gap) {
    // Colours run left to right, then down: n = 13 lands in column 4, row 1.
    for (int n = 0; n < codec::kInkCount; ++n) {
        const int column = n % 9;
        const int row = n / 9;
        painter.fillRect(topLeft.x() + column * (tile + gap), topLeft.y() + row * (tile + gap),
                         tile, tile, firmwareColour(n));
    }
}

}  // namespace

QImage bannerPicture(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // Equal x values make the gradient purely vertical; its fill also covers every uninitialised
    // pixel of the image.
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, firmwareColour(1));
    sky.setColorAt(1, QColor(0, 0, 40));
    painter.fillRect(image.rect(), sky);

    // Integer layout from the height: 60 gives tiles of 12, gaps of 2, a mosaic 40 high placed at
    // (15, 10), and text starting at 156.
    const int tile = size.height() / 5;
    const int gap = std::max(1, tile / 6);
    const int mosaicHeight = 3 * tile + 2 * gap;
    const QPoint mosaicAt(size.height() / 4, (size.height() - mosaicHeight) / 2);
    paintColourMosaic(painter, mosaicAt, tile, gap);

    const int textLeft = mosaicAt.x() * 2 + 9 * (tile + gap);
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setBold(true);
    title.setPixelSize(size.height() * 9 / 20);
    title.setLetterSpacing(QFont::AbsoluteSpacing, size.height() / 16.0);
    painter.setFont(title);
    const QRect titleArea(textLeft, 0, size.width() - textLeft, size.height() * 13 / 20);
    // The shadow goes first, two pixels down and right, so that the title covers it.
    painter.setPen(firmwareColour(6));
    painter.drawText(titleArea.translated(2, 2), Qt::AlignLeft | Qt::AlignBottom,
                     QStringLiteral("TESSEL"));
    painter.setPen(firmwareColour(24));
    painter.drawText(titleArea, Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("TESSEL"));

    QFont subtitle(QStringLiteral("DejaVu Sans"));
    subtitle.setPixelSize(std::max(8, size.height() / 7));
    painter.setFont(subtitle);
    painter.setPen(firmwareColour(20));
    const QRect subtitleArea(textLeft, titleArea.bottom() + size.height() / 20, titleArea.width(),
                             size.height() - titleArea.bottom());
    painter.drawText(subtitleArea, Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("Amstrad CPC screens: view and convert"));
    painter.end();
    return image;
}

QImage folderIcon() {
    QImage image = transparentImage({16, 16});
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Coordinates ending in .5 centre the one-pixel outline on whole pixels, which keeps straight
    // edges sharp under antialiasing.
    painter.setPen(QPen(QColor(120, 80, 0), 1));
    QPainterPath back;
    back.moveTo(1.5, 3.5);
    back.lineTo(6.5, 3.5);
    back.lineTo(8.0, 5.0);
    back.lineTo(14.5, 5.0);
    back.lineTo(14.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    painter.setBrush(QColor(230, 180, 40));
    painter.drawPath(back);
    QPainterPath front;
    front.moveTo(1.5, 13.5);
    front.lineTo(3.5, 7.5);
    front.lineTo(15.5, 7.5);
    front.lineTo(13.5, 13.5);
    front.closeSubpath();
    painter.setBrush(QColor(255, 220, 90));
    painter.drawPath(front);
    painter.end();
    return image;
}

QImage deleteIcon() {
    QImage image = transparentImage({16, 16});
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Both wide dark strokes come before the narrower red ones, leaving a rim one pixel wide;
    // drawing one whole bar after the other would cut a dark band across the centre.
    painter.setPen(QPen(QColor(120, 0, 0), 4.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    painter.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    painter.setPen(QPen(QColor(235, 30, 30), 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    painter.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    painter.end();
    return image;
}

QIcon applicationIcon() {
    QIcon icon;
    for (const int side : {16, 32, 48}) {
        QImage image = transparentImage({side, side});
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(firmwareColour(1));
        painter.drawRoundedRect(QRectF(0, 0, side, side), side / 6.0, side / 6.0);
        // A 3 x 3 tessellation of bright CPC colours.
        constexpr int kTiles[9] = {24, 20, 6, 18, 26, 8, 15, 2, 21};
        // Three cells of a quarter side leave an eighth as margin. At side 32, cell is 8 and inset
        // 4, so tile 5 (column 2, row 1) is 6 x 6 at (21, 13).
        const double cell = side / 4.0;
        const double inset = cell / 2;
        for (int i = 0; i < 9; ++i)
            painter.fillRect(
                QRectF(inset + (i % 3) * cell + 1, inset + (i / 3) * cell + 1, cell - 2, cell - 2),
                firmwareColour(kTiles[i]));
        painter.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace tessel::ui
