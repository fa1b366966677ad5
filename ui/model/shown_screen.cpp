/*
 * Keeps the shared ModMain fields in step with the three canvases and with the fit or machine's
 * view on show. Working pens are looked up from InkRgb through PenInk, so a selection's inks must
 * be in place before PenRgb is computed. For a snapshot that takes two calls: takeSnapshotHeader
 * or takeHardwareInks brings the inks, then showSnapshot or showHardware derives the pens. Fitting
 * is split likewise: fitShownPicture only computes a result, and showFit puts it on show.
 */
#include "ui/model/shown_screen.h"

#include <algorithm>
#include <span>
#include <utility>

#include "codec/decoders.h"
#include "codec/palette.h"
#include "platform/canvas.h"
#include "platform/screen_canvas.h"
#include "ui/model/offset_browsing.h"

namespace tessel::ui {

ShownScreen::ShownScreen(ModMain& state)
    : state_(state),
      screenCpc_(platform::newCanvasOfMode(1)),
      screenCpc0_(platform::newCanvasOfMode(0)),
      screenCpc2_(platform::newCanvasOfMode(2)) {}

void ShownScreen::loadPalette() {
    // The tables come first, since the pens are looked up in both of them.
    codec::InitPalette(state_.InkRgb, state_.PenInk);
    state_.PenRgb = codec::workingPensFromInks(state_.InkRgb, state_.PenInk);
}

QImage& ShownScreen::canvasOfMode(int mode) {
    // Any mode other than 0 and 1 selects the mode-2 canvas, even 255, while a PC picture lies in
    // the mode-1 canvas.
    return mode == 0 ? screenCpc0_ : mode == 1 ? screenCpc_ : screenCpc2_;
}

const QImage& ShownScreen::canvasOfMode(int mode) const {
    return mode == 0 ? screenCpc0_ : mode == 1 ? screenCpc_ : screenCpc2_;
}

// The canvases, mode, inks and pens keep their last contents until the next selection replaces
// them.
void ShownScreen::reset() {
    state_.ViewOffset = 0;
    fitSource_ = QImage();
    fit_.reset();
    hardware_.reset();
}

codec::Rgb ShownScreen::takeSnapshotHeader(const selection::Selection& selected) {
    state_.ScreenMode = selected.screenMode();
    state_.PenInk = selected.penInks;
    return state_.InkRgb[selected.snapshot->borderInk];
}

void ShownScreen::showSnapshot(std::uint8_t mode) {
    state_.ViewOffset = codec::kSnapshotScreenPosition;
    state_.ScreenMode = mode;
    state_.PenRgb = codec::workingPensFromInks(state_.InkRgb, state_.PenInk);
}

void ShownScreen::showScreenFile(const selection::Selection& selected) {
    state_.ScreenMode = selected.screenMode();
    state_.PenInk = selected.penInks;
    state_.PenRgb = codec::workingPensFromInks(state_.InkRgb, state_.PenInk);
}

void ShownScreen::showPicture(const QImage& picture, const selection::Selection& selected) {
    fitSource_ = picture;
    placePicture(*selected.picture.canvas);
    state_.ScreenMode = selected.screenMode();
}

void ShownScreen::placePicture(const codec::Canvas& canvas) {
    // The qualified name is needed: unqualified, the call would find this member instead of the
    // platform's function.
    platform::placePicture(screenCpc_, platform::imageOf(canvas));
}

void ShownScreen::takeHardwareInks(const selection::Selection& selected) {
    state_.ScreenMode = selected.screenMode();
    state_.PenInk = selected.penInks;
    if (selected.kind == codec::FileKind::Snapshot)
        state_.ViewOffset = codec::kSnapshotScreenPosition;
}

void ShownScreen::showHardware(selection::Selection selected) {
    hardware_ = std::move(selected);
    // Read from the stored copy, because `selected` has just been moved from. The hardware result
    // must hold a value.
    const int mode = hardware_->hardware->value().mode;
    state_.ScreenMode = static_cast<std::uint8_t>(mode);
    state_.PenRgb = codec::workingPensFromInks(state_.InkRgb, state_.PenInk);
    hardwarePictureMode_ = mode;
}

const selection::Selection* ShownScreen::hardware() const {
    return hardware_ ? &*hardware_ : nullptr;
}

codec::Result<fit::FittedScreen> ShownScreen::fitShownPicture(const FitChoices& choices) const {
    fit::FitOptions options;
    options.dither = choices.dither;
    options.scaling = choices.scaling;
    options.mode = choices.mode;
    // The mode must be set in the options by now, as it decides how many of the pens' inks are
    // fixed.
    if (choices.inks == FitInks::Pens)
        options.fixedInks =
            fit::allFixed(std::span(state_.PenInk).first(fit::penCountOfMode(options.mode)));
    const codec::Canvas picture = platform::rgbCanvasOf(fitSource_);
    return fit::fitPicture(picture.span(), options);
}

bool ShownScreen::showFit(fit::FittedScreen fitted) {
    const int mode = fitted.mode;
    canvasOfMode(mode) = platform::imageOf(fitted.screen);
    // Compared before ScreenMode is overwritten. After a PC picture the old mode is 255, so a
    // first fit reports a change in whichever mode it is.
    const bool modeChanged = state_.ScreenMode != mode;
    state_.ScreenMode = static_cast<std::uint8_t>(mode);
    // A mode may have more pens than there are working pens, or fewer; in the latter case the
    // remaining working pens keep their colours.
    const int pens = std::min(fit::penCountOfMode(mode), codec::kWorkingPenCount);
    for (int pen = 0; pen < pens; ++pen) state_.PenRgb[pen] = state_.InkRgb[fitted.inks[pen]];
    fit_ = std::move(fitted);
    return modeChanged;
}

const fit::FittedScreen* ShownScreen::fit() const { return fit_ ? &*fit_ : nullptr; }

bool ShownScreen::writesFittedFiles(bool selfDisplaying) const {
    return fit_ && (fit_->mode != 1 || selfDisplaying);
}

void ShownScreen::setPen(int pen, codec::Rgb colour) {
    // `pen` must be a valid index. PenInk stays as it was, which lets resetPens bring the ink's
    // colour back.
    state_.PenRgb[static_cast<std::size_t>(pen)] = colour;
}

void ShownScreen::resetPens() {
    state_.PenRgb = codec::workingPensFromInks(state_.InkRgb, state_.PenInk);
}

void ShownScreen::moveView(std::int32_t change) {
    state_.ViewOffset = movedViewOffset(state_.ViewOffset, change);
}

codec::ScreenBytes ShownScreen::designedScreen() const {
    // Reads the mode-1 canvas even when a fit in mode 0 or 2 is shown; writesFittedFiles tells
    // when the fit is to be written instead.
    return platform::encodeCanvas(screenCpc_, state_.PenRgb);
}

}  // namespace tessel::ui
