#include "cli/exported_screen.h"

#include "codec/screen_pixels.h"

namespace tessel::cli {

Outcome<codec::ScreenBytes> exportedScreen(const SelectedFile& file,
                                           const std::optional<codec::PenRgbTable>& pens,
                                           const QString& snapshotCaption,
                                           const Pictures& pictures) {
    if (file.kind == codec::FileKind::Snapshot && file.mode != 1)
        return notModeOneSnapshot(file, snapshotCaption);
    auto canvas = drawSelected(file, pictures);
    if (!canvas) return canvas.refusal();
    return codec::encodePixels(canvas->span(), pens.value_or(penColoursOf(file.penInks)));
}

}  // namespace tessel::cli
