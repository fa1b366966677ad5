// What selecting a file leaves on screen, as pure decisions: which tool buttons are enabled and
// which preview is shown.
#pragma once

#include <cstdint>

#include "codec/file_kind.h"

namespace tessel::ui {

struct ToolButtons {
    bool binToBmp = false;      // BinButton(0)
    bool binSnaToTxt = false;   // BinButton(1)
    bool snaToBin = false;      // BinButton(2)
    bool bmpToBin = false;      // Command1
    bool changeMemory = false;  // SNAButton

    bool operator==(const ToolButtons&) const = default;
};

// The buttons a file of `kind` enables; `mode` is the snapshot's mode and matters only for
// snapshots.
constexpr ToolButtons toolButtonsFor(codec::FileKind kind, std::uint8_t mode) {
    switch (kind) {
        case codec::FileKind::Picture:
            return {.bmpToBin = true};
        case codec::FileKind::Screen:
            return {.binToBmp = true, .binSnaToTxt = true};
        case codec::FileKind::Snapshot:
            if (mode == 1)
                return {
                    .binToBmp = true, .binSnaToTxt = true, .snaToBin = true, .changeMemory = true};
            if (mode == 0 || mode == 2) return {.binToBmp = true};
            return {};
    }
    return {};
}

enum class Preview { None, Mode0, Mode1, Mode2 };

// CPCImage shows both mode-1 screens and PC pictures (255); any other mode shows nothing.
constexpr Preview previewFor(std::uint8_t screenMode) {
    switch (screenMode) {
        case 0:
            return Preview::Mode0;
        case 1:
        case 255:
            return Preview::Mode1;
        case 2:
            return Preview::Mode2;
        default:
            return Preview::None;
    }
}

}  // namespace tessel::ui
