// Where the window's controls lie: the designed places, and how the window grows for a hardware
// picture larger than a standard screen or for a zoomed preview. The previews, the border and the
// note lie in the middle; the tools frame keeps to the right edge, the pen panel and the banner to
// the bottom, and the file list grows down with the window.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include "ui/model/twips.h"
#include "ui/model/zoom.h"

namespace tessel::ui::layout {

// The client area: the banner and the tool frame reach 585 x 336 pixels.
inline constexpr QSize kClientSize(585, 336);
// The border colour around a hardware picture: a standard screen and its frame fill the designed
// border area.
inline constexpr int kBorderFrame = 6;

// The designed places of the controls that make room for a larger picture.
inline const QRect kBorderArea = twipsRect(1935, 0, 4980, 3180);
inline const QRect kFileListArea = twipsRect(0, 240, 1920, 4770);
inline const QRect kBannerArea = twipsRect(1950, 3810, 6825, 1230);
inline const QPoint kPicturePanelAt = twipsPoint(1965, 3255);
inline const QRect kFrameArea = twipsRect(6915, 45, 1860, 3750);

// The designed places of the previews; zoomed they lie where the hardware picture does.
inline const QPoint kPreviewAt = twipsPoint(2015, 75);
inline const QSize kStretchedPreviewSize = twipsRect(285, 6300, 4845, 3165).size();
inline const QPoint kZoomedPreviewAt = kBorderArea.topLeft() + QPoint(kBorderFrame, kBorderFrame);

// The window's size for a picture of `picture` pixels framed by the border (none: no picture that
// needs room) at `zoom`.
struct WindowSize {
    QRect border;  // the border colour's place
    // At 1x the window has exactly this size; zoomed it is at least this large and can be resized.
    QSize minimum;
    bool fixed = true;
};
WindowSize windowSizeFor(QSize picture, Zoom zoom);

// How far a window of `size` reaches beyond the designed size, which the controls at the edges
// follow; none for a smaller one.
QSize growthOf(QSize size);

// The places of the controls that follow the window's edges, for a window grown by `growth`.
struct EdgePlaces {
    QPoint frame;         // the tools frame's top-left corner
    QPoint picturePanel;  // the pen panel's top-left corner
    QSize fileList;
    QRect banner;
    QRect note;  // the one-line note below the preview
};
EdgePlaces edgePlacesFor(QSize growth);

// The largest picture that fits beside the file list, left of the tools and above the pen panel
// in a window of `current` size, its border frame around it.
QSize previewArea(QSize current);

}  // namespace tessel::ui::layout
