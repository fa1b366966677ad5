#include "ui/model/window_layout.h"

#include <algorithm>

namespace tessel::ui::layout {

namespace {

// The note's line below the border area.
constexpr int kNoteGap = 2;
constexpr int kNoteHeight = 14;

// Below the border area, left of the tools frame, or across the whole window once the frame ends
// above it.
QRect noteArea(QSize growth) {
    const QPoint at(kBorderArea.left() + kBorderFrame,
                    kBorderArea.bottom() + 1 + kNoteGap + growth.height());
    const int right = at.y() > kFrameArea.bottom()
                          ? kClientSize.width() + growth.width() - 1 - kBorderFrame
                          : kBorderArea.right() + growth.width();
    return {at, QPoint(right, at.y() + kNoteHeight - 1)};
}

}  // namespace

WindowSize windowSizeFor(QSize picture, Zoom zoom) {
    const QSize needed =
        picture.isEmpty() ? QSize() : picture + QSize(2 * kBorderFrame, 2 * kBorderFrame);
    const QSize growth(std::max(0, needed.width() - kBorderArea.width()),
                       std::max(0, needed.height() - kBorderArea.height()));
    const QRect border = needed.isEmpty() ? kBorderArea : QRect(kBorderArea.topLeft(), needed);
    if (zoom == Zoom::One) return {border, kClientSize + growth, true};
    // Zoomed, the window is at least as large as the zoom needs (fit needs the designed size)
    // and may be larger: the controls follow its edges.
    return {border, kClientSize + (zoom == Zoom::Fit ? QSize(0, 0) : growth), false};
}

QSize growthOf(QSize size) { return (size - kClientSize).expandedTo(QSize(0, 0)); }

EdgePlaces edgePlacesFor(QSize growth) {
    const QPoint down(0, growth.height());
    return {kFrameArea.topLeft() + QPoint(growth.width(), 0), kPicturePanelAt + down,
            kFileListArea.size() + QSize(0, growth.height()),
            kBannerArea.translated(down).adjusted(0, 0, growth.width(), 0), noteArea(growth)};
}

QSize previewArea(QSize current) {
    return kBorderArea.size() + growthOf(current) - QSize(2 * kBorderFrame, 2 * kBorderFrame);
}

}  // namespace tessel::ui::layout
