/*
 * Moves the picker between idle and under way: start records the pen and the preview that the copy
 * covers, and finish hands that preview back and empties it.
 */
#include "ui/model/colour_picker.h"

#include <cstdint>
#include <utility>

#include "codec/palette.h"

namespace tessel::ui {

namespace {

PickedPreview previewOfMode(int mode) {
    return mode == 0   ? PickedPreview::Mode0
           : mode == 1 ? PickedPreview::Mode1
                       : PickedPreview::Mode2;
}

}  // namespace

std::optional<PickedPreview> ColourPicker::start(int pen, bool hardwareShown,
                                                 std::optional<int> fitMode) {
    if (pen < 0 || pen >= codec::kWorkingPenCount) return std::nullopt;
    state_.SelectedPen = static_cast<std::int16_t>(pen);
    // The machine's view wins even during a pick; otherwise a second click skips both branches, so
    // a pick begun on Mode0 stays there though fitMode is now 2.
    if (hardwareShown)
        pickedFrom_ = PickedPreview::Hardware;
    else if (!state_.Picking || !pickedFrom_)
        pickedFrom_ = fitMode ? previewOfMode(*fitMode) : PickedPreview::Mode1;
    state_.Picking = true;
    return pickedFrom_;
}

std::optional<PickedPreview> ColourPicker::finish() {
    state_.Picking = false;
    return std::exchange(pickedFrom_, std::nullopt);
}

}  // namespace tessel::ui
