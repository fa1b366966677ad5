// The window's own artwork, painted at start-up: the banner, the folder and delete icons and the
// window icon.
#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>

namespace tessel::ui {

QImage bannerPicture(QSize size);
QImage folderIcon();  // 16x16
QImage deleteIcon();  // 16x16, a red cross
QIcon applicationIcon();

}  // namespace tessel::ui
