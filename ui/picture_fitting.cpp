// The Fit button of the pen panel: the loaded picture scaled to the screen and drawn in the CPC
// inks of the chosen mode (the best ones or the pens' own), so that "BMP to BIN" then writes it
// with the exact-match encoder: in mode 1 like any picture in the pen colours, in modes 0 and 2 in
// the fitted inks of its mode (export_screen.cpp). The preview is the mode's, as for a screen
// file of that mode, and the pen panel shows every pen of the mode.

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include "fit/fitter.h"
#include "platform/error_text.h"
#include "platform/platform.h"
#include "ui/frm_main.h"
#include "ui/mod_main.h"
#include "ui/model/fit_choices.h"
#include "ui/model/shown_screen.h"
#include "ui/model/twips.h"
#include "ui/widgets/colour_box.h"
#include "ui/widgets/fit_options_button.h"
#include "ui/widgets/image_box.h"

namespace tessel::ui {

namespace {

const QString kFitButtonTip = QStringLiteral(
    "Fit (Ctrl+F)\nDraws the picture in the CPC inks of the chosen mode and sets the pens to "
    "their colours");

QString inkList(std::span<const std::uint8_t> inks) {
    QStringList numbers;
    for (const std::uint8_t ink : inks) numbers << QString::number(ink);
    return numbers.join(QLatin1Char(','));
}

}  // namespace

// Between the pen boxes, which end at 2160 twips, and the reset box at 4665.
void FrmMain::createFitControls(QPoint inside) {
    // Two rows of eight over the area of the pen labels and boxes (30 to 2160 twips across).
    constexpr int kSwatchWidth = 2130 / 8;
    constexpr int kSwatchHeight = 225;
    for (std::size_t pen = 0; pen < inkSwatch.size(); ++pen) {
        const int column = static_cast<int>(pen % 8);
        const int row = static_cast<int>(pen / 8);
        inkSwatch[pen] = new ColourBox(ColourBox::Edge::Sunken, PicturePanel);
        inkSwatch[pen]->setGeometry(twipsRect(30 + column * kSwatchWidth,
                                              15 + row * (kSwatchHeight + 15), kSwatchWidth,
                                              kSwatchHeight)
                                        .translated(inside));
        inkSwatch[pen]->hide();
    }
    fitButton = new QPushButton(QStringLiteral("Fit"), PicturePanel);
    fitButton->setGeometry(twipsRect(2220, 75, 570, 360).translated(inside));
    fitButton->setToolTip(kFitButtonTip);
    fitOptions = new FitOptionsButton(PicturePanel);
    fitOptions->setGeometry(twipsRect(2850, 75, 1740, 360).translated(inside));
    connect(fitButton, &QPushButton::clicked, this, &FrmMain::fitPicture);
}

void FrmMain::showPenBoxes(int pens) {
    const bool swatches = pens > codec::kWorkingPenCount;
    for (int pen = 0; pen < codec::kWorkingPenCount; ++pen) {
        const bool shown = !swatches && pen < pens;
        PEN[pen]->setVisible(shown);
        CapImg[pen]->setVisible(shown);
    }
    for (ColourBox* swatch : inkSwatch) swatch->setVisible(swatches);
}

void FrmMain::fitPicture() {
    if (shown_->fitSource().isNull()) return;
    auto fitted = shown_->fitShownPicture(fitOptions->choices());
    if (!fitted) {
        platform_.showError(
            this,
            QStringLiteral("Cannot fit the picture: %1.").arg(platform::errorText(fitted.error())),
            QStringLiteral("Fit error:"));
        return;
    }

    const bool modeChanged = shown_->showFit(std::move(fitted).value());
    const fit::FittedScreen& shown = *shown_->fit();
    const int mode = shown.mode;
    const int pens = fit::penCountOfMode(mode);
    previewOfMode(mode)->setPicture(shown_->canvasOfMode(mode));
    if (modeChanged) showPreviewOf(shown_->mode());
    for (int pen = 0; pen < std::min(pens, codec::kWorkingPenCount); ++pen)
        CapImg[pen]->setBackColour(state_.PenRgb[pen]);
    if (pens > codec::kWorkingPenCount)
        for (int pen = 0; pen < pens; ++pen) {
            const std::uint8_t ink = shown.inks[pen];
            inkSwatch[pen]->setBackColour(state_.InkRgb[ink]);
            inkSwatch[pen]->setToolTip(QStringLiteral("Pen %1: ink %2").arg(pen).arg(ink));
        }
    showPenBoxes(pens);
    fitButton->setToolTip(kFitButtonTip + QStringLiteral("\nLast fit: inks %1 for pens 0 to %2")
                                              .arg(inkList(shown.inks))
                                              .arg(pens - 1));
    applyZoom();
}

}  // namespace tessel::ui
