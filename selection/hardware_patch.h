// "Change Memory screen." and `tessel patch --hardware` in the machine's own view: a standard
// screen written where the target snapshot's CRTC displays it. Both fronts ask these functions
// whether a snapshot can take such a patch and what screen a file gives it, and only turn the
// answers into their own messages; the write itself is patchScreenThroughCrtc.
#pragma once

#include "codec/crtc.h"
#include "codec/result.h"
#include "formats/file_error.h"
#include "selection/hardware_export.h"
#include "selection/selection.h"

namespace tessel::selection {

// What a patch needs of its target: the mode the CPC displays it in, and its registers.
struct HardwarePatchTarget {
    int mode = 1;  // 0, 1 or 2, as HardwareView::mode
    codec::CrtcRegisters crtc = codec::standardCrtcRegisters();
};

enum class HardwarePatchReason {
    NoHardwareView,     // the target was not selected in the hardware view, or is no snapshot
    TargetNotShown,     // the machine shows nothing of the target: `error`
    NotStandardScreen,  // the target does not display 40x25 characters of 8 lines: `crtc`
    SourceNotShown,     // the source gives no screen: `error`
    ModeDiffers,        // the source is shown in `sourceMode`, the target in `targetMode`
};

struct HardwarePatchRefusal {
    HardwarePatchReason reason = HardwarePatchReason::NoHardwareView;
    formats::Error error{};
    codec::CrtcRegisters crtc{};
    int sourceMode = 0;
    int targetMode = 0;
};

template <class T>
using HardwarePatchResult = codec::Result<T, HardwarePatchRefusal>;

// The target snapshot, selected in the hardware view, as a patch takes it: only a snapshot that
// displays 40x25 characters of 8 lines (wherever they start) has a place for every byte of a
// standard screen.
HardwarePatchResult<HardwarePatchTarget> hardwarePatchTarget(const Selection& target);

// The screen a screen file or snapshot, selected in the hardware view, gives a patch of `target`:
// what the machine shows of it, laid out as a standard screen (hardwareExportedScreen, with its
// warning). It is written as it is shown, so it must be shown in the target's mode. A selection
// without a hardware view (one that could not be opened) gives its designed export or its failure.
HardwarePatchResult<HardwareExport> hardwarePatchScreen(const Selection& source,
                                                        const HardwarePatchTarget& target);

}  // namespace tessel::selection
