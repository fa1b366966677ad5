// What the window shows and what its tools write: the mode, inks and pens of the screen shown
// (the run-wide ModMain, of whose ScreenMode, PenInk, PenRgb, InkRgb and ViewOffset this is the
// only writer), the canvases the decoders paint, the picture a fit draws from and the fit shown,
// and the machine's view with the selection it came from. No widget: the window shows what this
// holds, and its tools take from here what they write.
#pragma once

#include <QImage>
#include <cstdint>
#include <optional>

#include "codec/colour.h"
#include "codec/pixel_buffer.h"
#include "codec/result.h"
#include "codec/screen_layout.h"
#include "fit/fitter.h"
#include "selection/selection.h"
#include "ui/mod_main.h"
#include "ui/model/fit_choices.h"

namespace tessel::ui {

class ShownScreen {
public:
    explicit ShownScreen(ModMain& state);

    const ModMain& state() const { return state_; }
    // 0, 1, 2, or 255 while a PC picture is shown (ModMain::ScreenMode).
    std::uint8_t mode() const { return state_.ScreenMode; }

    // At start: the colour tables, and the working pens the colours of the default inks.
    void loadPalette();

    // The off-screen canvases of modes 0, 1 and 2 (160x200, 320x200, 640x200): the decoders
    // paint them, the previews show them, the exports read them.
    QImage& canvasOfMode(int mode);
    const QImage& canvasOfMode(int mode) const;

    // What selecting a file starts from: the arrow keys at position 0, no picture to fit, no fit
    // and no machine's view.
    void reset();

    // The designed view. A snapshot's header gives the mode and inks; the colour of its border is
    // returned.
    codec::Rgb takeSnapshotHeader(const selection::Selection& selected);
    // A snapshot shown in `mode`: the arrow keys start at its screen, the working pens are the
    // colours of its inks.
    void showSnapshot(std::uint8_t mode);
    // A screen file: its mode and inks, the working pens their colours.
    void showScreenFile(const selection::Selection& selected);
    // A PC picture selected (one that could be read), kept at its own size (`picture`) for a fit;
    // the canvas selecting it leaves goes into the mode-1 canvas, and the mode shown is 255.
    void showPicture(const QImage& picture, const selection::Selection& selected);
    // A picture chosen as the source of a patch, put into the mode-1 canvas.
    void placePicture(const codec::Canvas& canvas);

    // The machine's view of `selected` (a snapshot or screen file selected in the hardware view):
    // its mode and inks, and for a snapshot the arrow keys at its screen.
    void takeHardwareInks(const selection::Selection& selected);
    // The view, which displays something, kept for the tools: the mode is the view's, the working
    // pens stay the colours of the inks, as designed, so a picture patched into the snapshot is
    // matched against them in both views.
    void showHardware(selection::Selection selected);
    // The selection whose machine's view is shown; none in the designed view.
    const selection::Selection* hardware() const;
    // The mode of the last machine's view shown, whose pixels the preview shows in mode-1 units.
    int hardwarePictureMode() const { return hardwarePictureMode_; }

    // The picture as loaded, at its own size, while one is shown: what a fit draws. Null when
    // there is none.
    const QImage& fitSource() const { return fitSource_; }
    // The shown picture drawn in the CPC inks of `choices`' mode (the pens' inks when it keeps
    // them), or why it cannot be.
    codec::Result<fit::FittedScreen> fitShownPicture(const FitChoices& choices) const;
    // The fit shown, until another file is selected: its screen in the canvas of its mode, that
    // mode shown, and the working pens the colours of its first inks. True when the mode shown
    // changed.
    bool showFit(fit::FittedScreen fitted);
    const fit::FittedScreen* fit() const;
    // "BMP to BIN" after a fit in mode 0 or 2, or one that is to show itself on a CPC, writes the
    // fitted screen with its palette (and loader) rather than the designed screen file.
    bool writesFittedFiles(bool selfDisplaying) const;

    // A working pen picked from the picture; all four back to the colours of their inks.
    void setPen(int pen, codec::Rgb colour);
    void resetPens();

    // The arrow keys' position moved by `change`.
    void moveView(std::int32_t change);

    // The mode-1 canvas matched exactly against the working pens: the screen the designed exports
    // write.
    codec::ScreenBytes designedScreen() const;

private:
    ModMain& state_;
    QImage screenCpc_;   // mode 1, and PC pictures
    QImage screenCpc0_;  // mode 0
    QImage screenCpc2_;  // mode 2
    QImage fitSource_;
    std::optional<fit::FittedScreen> fit_;
    std::optional<selection::Selection> hardware_;
    int hardwarePictureMode_ = 1;
};

}  // namespace tessel::ui
