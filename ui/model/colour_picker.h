// The pen panel's colour picker: a click on a pen box starts picking for that pen from a copy of
// the picture shown, and a press on the copy ends it, the pen taking the colour shown under the
// pointer. This is the only writer of ModMain's Picking and SelectedPen; the colour itself goes to
// the pens through ShownScreen.
#pragma once

#include <optional>

#include "ui/mod_main.h"

namespace tessel::ui {

// The preview whose place the picker's copy of the picture takes.
enum class PickedPreview { Mode0, Mode1, Mode2, Hardware };

class ColourPicker {
public:
    explicit ColourPicker(ModMain& state) : state_(state) {}

    bool picking() const { return state_.Picking; }
    // The pen the next pick sets, 0 to 3.
    int pen() const { return state_.SelectedPen; }
    // While picking, the preview the copy stands in for.
    std::optional<PickedPreview> pickedFrom() const { return pickedFrom_; }

    // A click on the box of `pen` (0 to 3; any other changes nothing and gives none): the
    // machine's view while it is shown; otherwise, unless a pick is already under way, the
    // preview of the fit's mode after a fit, else the mode-1 preview. A second click while
    // picking keeps the preview and changes the pen.
    std::optional<PickedPreview> start(int pen, bool hardwareShown, std::optional<int> fitMode);
    // The press on the copy: picking ends; the preview it stood in for, none when no pick was
    // under way.
    std::optional<PickedPreview> finish();

private:
    ModMain& state_;
    std::optional<PickedPreview> pickedFrom_;
};

}  // namespace tessel::ui
