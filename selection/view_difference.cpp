/*
 * Collects, as short texts, the reasons why the hardware view of a selection differs from the
 * designed one. viewDifferences first deals with a hardware view that is absent or failed, then
 * takes the snapshot or the screen-file path by the file's kind. The helpers append to one shared
 * list, so the order of the calls is the order of the reasons, and the view's own notes come last.
 */
#include "selection/view_difference.h"

#include <cstdio>

#include "codec/crtc.h"
#include "codec/gate_array.h"
#include "codec/palette.h"
#include "selection/hardware_export.h"

namespace tessel::selection {

namespace {

// Pens 0 to 15, 0 to 3 or 0 and 1 make the picture of modes 0, 1 and 2.
int pensOfMode(int mode) { return mode == 0 ? 16 : mode == 1 ? 4 : 2; }

// "&C230", or "&54" for a byte.
std::string hexText(unsigned value, int digits) {
    // The mask leaves at most four hex digits, so with the widths of 2 and 4 used here the text
    // takes at most six characters with its terminator.
    char text[8];
    std::snprintf(text, sizeof text, "&%0*X", digits, value & 0xFFFF);
    return text;
}

std::string crtcDifference(const HardwareView& view) {
    const auto screen = codec::crtcScreen(view.crtc);
    if (!screen || codec::isStandardCrtcScreen(screen.value())) return {};
    return "CRTC: screen at " + hexText(view.screenAddress, 4) + ", " +
           displayedSizeText(view.crtc);
}

// What the Gate Array makes of a stored colour byte that the designed rule reads otherwise.
std::string storedColourText(const std::string& what, std::uint8_t stored) {
    // The low five bits give the hardware colour number: &54 is 84, and 84 & 31 is 20.
    const int number = stored & 31;
    if (codec::isRepeatedHardwareColour(stored)) {
        std::string text = what + " uses hardware colour " + std::to_string(number) +
                           ", a repeat of firmware colour " +
                           std::to_string(codec::gateArrayFirmwareColour(stored));
        // Above 31 the byte has bits outside the number, so the number alone would not tell what
        // the header holds.
        if (stored > 31) text += " (stored as " + hexText(stored, 2) + ")";
        return text;
    }
    return what + " is stored as " + hexText(stored, 2) + ", read as hardware colour " +
           std::to_string(number);
}

// The pens of the mode and the border whose colour the header's bytes give otherwise.
void headerColourDifferences(const Selection& selected, const HardwareView& view,
                             std::vector<std::string>& reasons) {
    // Dereferenced without a test here: the caller has already checked that the selection has a
    // snapshot.
    const codec::SnaHeader& header = selected.snapshot->header;
    const codec::InkRgbTable& inks = inkRgb();
    std::vector<std::string> found;
    for (int pen = 0; pen < pensOfMode(view.mode); ++pen) {
        const auto p = static_cast<std::size_t>(pen);
        // Colours are compared, not numbers, so two numbers that look the same give no reason. The
        // modulo keeps the index inside the ink table.
        if (inks[selected.penInks[p] % codec::kInkCount] != view.pens[p])
            found.push_back(storedColourText("pen " + std::to_string(pen), header.palette[p]));
    }
    // The header keeps the border's colour in entry 16, right after the sixteen pens.
    if (inks[selected.snapshot->borderInk % codec::kInkCount] != view.border)
        found.push_back(storedColourText("the border", header.palette[16]));
    if (found.empty()) return;
    std::string text = found.front();
    // Just the first difference is spelled out, pens before the border: with three found, the text
    // ends in "(and 2 more)".
    if (found.size() > 1) text += " (and " + std::to_string(found.size() - 1) + " more)";
    reasons.push_back(text);
}

void snapshotDifferences(const Selection& selected, const HardwareView& view,
                         std::vector<std::string>& reasons) {
    if (std::string crtc = crtcDifference(view); !crtc.empty()) reasons.push_back(crtc);
    // With ASIC colours the header's palette bytes are not compared at all, as the picture's
    // colours do not come from them.
    if (view.palette == HardwarePalette::Asic)
        reasons.push_back("CPC+ colours from the ASIC palette");
    else if (selected.snapshot)
        headerColourDifferences(selected, view, reasons);
}

// Mode 1 is the default and goes unmentioned; mode 0 gives "mode 0, ", ready to stand before the
// text about the colours.
std::string modeText(int mode) { return mode == 1 ? "" : "mode " + std::to_string(mode) + ", "; }

void screenFileDifferences(const HardwareView& view, std::vector<std::string>& reasons) {
    if (view.fromFirstByte) reasons.push_back("no AMSDOS header: screen from the first byte");
    if (view.palette == HardwarePalette::PalFile)
        reasons.push_back(modeText(view.mode) + "colours from the palette file " +
                          view.paletteFileName);
    else if (view.palette == HardwarePalette::Embedded)
        reasons.push_back(modeText(view.mode) + "palette kept in the screen at &D7D0");
}

}  // namespace

std::vector<std::string> viewDifferences(const Selection& selected) {
    std::vector<std::string> reasons;
    // Two layers are tested in turn: whether a hardware view was made at all, then whether making
    // it succeeded. The value may be read only after both.
    if (!selected.hardware) return reasons;
    if (!*selected.hardware) {
        // Where the designed view cannot read the screen either, both fail alike.
        if (selected.hardware->error() == formats::Error(codec::Error::NothingDisplayed))
            reasons.emplace_back("CRTC: nothing displayed (R1 or R6 is 0)");
        return reasons;
    }
    const HardwareView& view = selected.hardware->value();
    if (selected.kind == codec::FileKind::Snapshot)
        snapshotDifferences(selected, view, reasons);
    else
        screenFileDifferences(view, reasons);
    reasons.insert(reasons.end(), view.notes.begin(), view.notes.end());
    return reasons;
}

std::string viewDifferenceNote(const Selection& selected) {
    std::string note;
    for (const std::string& reason : viewDifferences(selected)) {
        if (!note.empty()) note += "; ";
        note += reason;
    }
    return note;
}

}  // namespace tessel::selection
