// The Fit button of the pen panel: the loaded picture scaled to the screen and drawn in four CPC
// inks (the best four or the pens' own), so that "BMP to BIN" then writes it with the exact-match
// encoder like any picture in the pen colours.

#include <QPushButton>
#include <QStringList>

#include "codec/fitter.h"
#include "platform/canvas.h"
#include "platform/error_text.h"
#include "ui/frm_main.h"
#include "ui/twips.h"

namespace tessel::ui {

namespace {

const QString kFitButtonTip =
    QStringLiteral("Draws the picture in four CPC inks and sets the pens to their colours");

QString inkList(std::span<const std::uint8_t> inks) {
    QStringList numbers;
    for (const std::uint8_t ink : inks) numbers << QString::number(ink);
    return numbers.join(QLatin1Char(','));
}

}  // namespace

// Between the pen boxes, which end at 2160 twips, and the reset box at 4665.
void FrmMain::createFitControls(QPoint inside) {
    fitButton = new QPushButton(QStringLiteral("Fit"), PicturePanel);
    fitButton->setGeometry(twipsRect(2220, 75, 570, 360).translated(inside));
    fitButton->setToolTip(kFitButtonTip);
    fitOptions = new FitOptionsButton(PicturePanel);
    fitOptions->setGeometry(twipsRect(2850, 75, 1740, 360).translated(inside));
    connect(fitButton, &QPushButton::clicked, this, &FrmMain::fitPicture);
}

void FrmMain::fitPicture() {
    if (fitSource_.isNull()) return;
    codec::FitOptions options;
    options.dither = fitOptions->dither();
    options.scaling = fitOptions->scaling();
    if (fitOptions->keepsPenInks())
        options.fixedInks = codec::allFixed(
            codec::InkSet{state_.PenInk[0], state_.PenInk[1], state_.PenInk[2], state_.PenInk[3]});
    const codec::Canvas picture = platform::rgbCanvasOf(fitSource_);
    const auto fitted = codec::fitPicture(picture.span(), options);
    if (!fitted) {
        platform_.showError(
            this,
            QStringLiteral("Cannot fit the picture: %1.").arg(platform::errorText(fitted.error())),
            QStringLiteral("Fit error:"));
        return;
    }

    ScreenCPC = platform::imageOf(fitted->screen);
    CPCImage->setPicture(ScreenCPC);
    for (int pen = 0; pen < codec::kWorkingPenCount; ++pen) {
        state_.PenRgb[pen] = state_.InkRgb[fitted->inks[pen]];
        CapImg[pen]->setBackColour(state_.PenRgb[pen]);
    }
    fitButton->setToolTip(
        kFitButtonTip +
        QStringLiteral("\nLast fit: inks %1 for pens 0 to 3").arg(inkList(fitted->inks)));
}

}  // namespace tessel::ui
