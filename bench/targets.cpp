#include "bench/targets.h"

#include <array>

namespace tessel::bench {

namespace {

constexpr std::array kTargets{
    Target{"decode-mode0", "DecodeScreen/mode:0", "FillCanvas/mode:0", 1.5},
    Target{"decode-mode1", "DecodeScreen/mode:1", "FillCanvas/mode:1", 2.0},
    Target{"decode-mode2", "DecodeScreen/mode:2", "FillCanvas/mode:2", 2.0},
    Target{"decode-crtc-standard", "DecodeCrtcScreen/overscan:0", "FillCrtcCanvas/overscan:0", 2.0},
    Target{"decode-crtc-overscan", "DecodeCrtcScreen/overscan:1", "FillCrtcCanvas/overscan:1", 2.0},
    Target{"encode-mode1", "EncodeMode1", "ReadCanvas", 3.0},
    // In milliseconds: a click must feel instant, and a held arrow key (about 30 presses a
    // second) must never build a backlog.
    Target{"file1-click-snapshot", "File1Click/snapshot", "", 2.0},
    Target{"file1-click-screen", "File1Click/screen", "", 2.0},
    Target{"arrow-key-redraw-mode2", "ArrowKeyRedraw/mode:2", "", 1.0},
};

}  // namespace

std::span<const Target> targets() { return kTargets; }

}  // namespace tessel::bench
