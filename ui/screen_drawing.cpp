#include "ui/screen_drawing.h"

#include "codec/decoders.h"
#include "formats/screen_file.h"
#include "formats/snapshot_file.h"
#include "platform/canvas.h"
#include "platform/paths.h"
#include "ui/frm_main.h"
#include "ui/load_error.h"

namespace tessel::ui {

namespace {

// Every failure is known before painting starts, so a refused file touches nothing on screen.
bool showScreen(FrmMain& form, int mode, const formats::Result<codec::ScreenBytes>& screen) {
    if (!codec::isDrawableMode(mode)) return false;
    if (!screen) {
        showLoadError(form);
        return false;
    }
    const ModMain& state = form.state();
    QImage& canvas = form.canvasOfMode(mode);
    ImageBox* preview = form.previewOfMode(mode);
    // The preview shares the canvas's pixels: once it lets go of them the decoder writes in place
    // instead of Qt copying the whole canvas first, only for it to be overwritten.
    preview->setPicture(QImage());
    codec::decodeScreen(mode, screen.value(), codec::penPixelsOf(state.InkRgb, state.PenInk),
                        platform::pixelSpanOf(canvas));
    form.platform().beep();
    preview->setPicture(canvas);
    form.platform().processPendingEvents();
    return true;
}

bool drawScreenAt(FrmMain& form, int mode, const QString& path, std::int32_t position) {
    return showScreen(form, mode, formats::readScreenAt(platform::toFsPath(path), position));
}

}  // namespace

bool DrawMode0Screen(FrmMain& form, const QString& path, std::int32_t position) {
    return drawScreenAt(form, 0, path, position);
}

bool DrawMode1Screen(FrmMain& form, const QString& path, std::int32_t position) {
    return drawScreenAt(form, 1, path, position);
}

bool DrawMode2Screen(FrmMain& form, const QString& path, std::int32_t position) {
    return drawScreenAt(form, 2, path, position);
}

bool DrawSnapshotScreen(FrmMain& form, int mode, const QString& path) {
    return showScreen(form, mode, formats::readSnapshotScreen(platform::toFsPath(path)));
}

}  // namespace tessel::ui
