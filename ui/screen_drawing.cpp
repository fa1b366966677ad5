// The decoder procedures: one screen from a file painted into the canvas of its mode in the
// current inks and given to that mode's preview, and the failure path they share with the export.

#include "codec/decoders.h"
#include "codec/pixel_words.h"
#include "platform/canvas.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "selection/selection.h"
#include "ui/frm_main.h"
#include "ui/mod_main.h"
#include "ui/widgets/command_button.h"
#include "ui/widgets/image_box.h"

namespace tessel::ui {

// Every failure is known before painting starts, so a refused file touches nothing on screen.
bool FrmMain::showScreen(int mode, const formats::Result<codec::ScreenBytes>& screen) {
    if (!codec::isDrawableMode(mode)) return false;
    if (!screen) {
        showLoadError();
        return false;
    }
    QImage& canvas = canvasOfMode(mode);
    ImageBox* preview = previewOfMode(mode);
    // The preview shares the canvas's pixels: once it lets go of them the decoder writes in place
    // instead of Qt copying the whole canvas first, only for it to be overwritten.
    preview->setPicture(QImage());
    codec::decodeScreen(mode, screen.value(), codec::penPixelsOf(state_.InkRgb, state_.PenInk),
                        platform::pixelSpanOf(canvas));
    platform_.beep();
    preview->setPicture(canvas);
    platform_.processPendingEvents();
    return true;
}

bool FrmMain::DrawMode0Screen(const QString& path, std::int32_t position) {
    return showScreen(0, selection::screenAt(platform::toFsPath(path), position));
}

bool FrmMain::DrawMode1Screen(const QString& path, std::int32_t position) {
    return showScreen(1, selection::screenAt(platform::toFsPath(path), position));
}

bool FrmMain::DrawMode2Screen(const QString& path, std::int32_t position) {
    return showScreen(2, selection::screenAt(platform::toFsPath(path), position));
}

bool FrmMain::drawSnapshotScreen(int mode, const QString& path) {
    return showScreen(mode, selection::snapshotScreen(platform::toFsPath(path)));
}

void FrmMain::showLoadError() { showLoadError(QString()); }

void FrmMain::showLoadError(const QString& reason) {
    const QString text = QStringLiteral("Not a legal CPC picture !");
    platform_.showError(this, reason.isEmpty() ? text : text + u'\n' + reason + u'.',
                        QStringLiteral("Load error:"));
    BinButton[0]->setEnabled(false);
    BinButton[1]->setEnabled(false);
}

}  // namespace tessel::ui
