/*
 * Decides whether a snapshot can take a standard screen where its CRTC displays it, and which
 * screen a source gives for it. The target is examined first, because the mode it yields is what
 * the source is then compared with. Either step can answer with a refusal, whose reason tells
 * which of its other fields were filled in.
 */
#include "selection/hardware_patch.h"

namespace tessel::selection {

HardwarePatchResult<HardwarePatchTarget> hardwarePatchTarget(const Selection& target) {
    HardwarePatchRefusal refused;
    // The refusal's default reason, NoHardwareView, already fits both cases.
    if (!target.hardware || target.kind != codec::FileKind::Snapshot) return refused;
    if (!target.hardware->ok()) {
        refused.reason = HardwarePatchReason::TargetNotShown;
        refused.error = target.hardware->error();
        return refused;
    }
    const HardwareView& view = target.hardware->value();
    if (!holdsStandardScreen(view.crtc)) {
        refused.reason = HardwarePatchReason::NotStandardScreen;
        refused.crtc = view.crtc;
        return refused;
    }
    return HardwarePatchTarget{view.mode, view.crtc};
}

HardwarePatchResult<HardwareExport> hardwarePatchScreen(const Selection& source,
                                                        const HardwarePatchTarget& target) {
    auto exported = hardwareExportedScreen(source);
    HardwarePatchRefusal refused;
    if (!exported) {
        refused.reason = HardwarePatchReason::SourceNotShown;
        refused.error = exported.error();
        return refused;
    }
    // A source without a hardware view has no shown mode to compare, so its export passes whatever
    // the target's mode.
    if (source.hardware && source.hardware->value().mode != target.mode) {
        refused.reason = HardwarePatchReason::ModeDiffers;
        refused.sourceMode = source.hardware->value().mode;
        refused.targetMode = target.mode;
        return refused;
    }
    return std::move(exported).value();
}

}  // namespace tessel::selection
