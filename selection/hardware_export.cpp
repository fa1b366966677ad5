#include "selection/hardware_export.h"

#include <algorithm>
#include <vector>

#include "codec/snapshot_header.h"
#include "codec/snapshot_memory.h"
#include "formats/file_access.h"
#include "formats/snapshot_file.h"
#include "selection/screen_export.h"

namespace tessel::selection {

namespace {

constexpr int kStandardCharacters = 40;
constexpr int kStandardRows = 25;
constexpr int kStandardLinesPerRow = 8;

int pixelsPerByte(int mode) { return mode == 0 ? 2 : mode == 2 ? 8 : 4; }

std::string sizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// What the written screen leaves out or leaves empty of an area `width` bytes by `lines`.
std::optional<std::string> sizeWarning(int mode, int width, int lines) {
    if (width == codec::kBytesPerLine && lines == codec::kScreenLines) return std::nullopt;
    const int perByte = pixelsPerByte(mode);
    const std::string shown = sizeText(width * perByte, lines);
    const std::string standard = sizeText(codec::kBytesPerLine * perByte, codec::kScreenLines);
    const bool larger = width > codec::kBytesPerLine || lines > codec::kScreenLines;
    const bool smaller = width < codec::kBytesPerLine || lines < codec::kScreenLines;
    std::string text = "the CPC displays " + shown + "; ";
    if (larger && !smaller) return text + "only its top-left " + standard + " is written";
    if (!larger) return text + "the rest of the " + standard + " written is zero bytes";
    const std::string kept = sizeText(std::min(width, codec::kBytesPerLine) * perByte,
                                      std::min(lines, codec::kScreenLines));
    return text + "only its top-left " + kept + " is written and the rest of the " + standard +
           " is zero bytes";
}

codec::ScreenBytes modeOneScreen(const HardwareView& view) {
    // An area smaller than the screen leaves pen 0 (zero bits) in the rest.
    codec::Canvas standard(codec::kBytesPerLine * 4, codec::kScreenLines, view.pens[0]);
    const int width = std::min(standard.width, view.canvas.width);
    const int height = std::min(standard.height, view.canvas.height);
    for (int y = 0; y < height; ++y)
        std::copy_n(view.canvas.pixels.begin() + static_cast<std::ptrdiff_t>(y) * view.canvas.width,
                    width,
                    standard.pixels.begin() + static_cast<std::ptrdiff_t>(y) * standard.width);
    return encodeCanvas(standard.span(), {view.pens[0], view.pens[1], view.pens[2], view.pens[3]});
}

codec::ScreenBytes displayedBytesLaidOut(const HardwareView& view) {
    codec::ScreenBytes screen{};
    const int width = view.displayedWidthBytes;
    const int lines = width > 0 ? static_cast<int>(view.displayedBytes.size()) / width : 0;
    for (int y = 0; y < std::min(lines, codec::kScreenLines); ++y)
        for (int x = 0; x < std::min(width, codec::kBytesPerLine); ++x)
            screen[codec::screenIndex(y, x)] =
                view.displayedBytes[static_cast<std::size_t>(y) * width + x];
    return screen;
}

// Where the CRTC fetches each byte of a standard screen: the address of index screenIndex(y, x).
// Only called for registers of 40x25 characters of 8 lines.
std::vector<std::uint16_t> crtcAddressesOfScreen(const codec::CrtcScreen& crtc) {
    std::vector<std::uint16_t> addresses(codec::kScreenByteCount, 0);
    for (int y = 0; y < codec::kScreenLines; ++y)
        for (int x = 0; x < codec::kBytesPerLine; ++x)
            addresses[codec::screenIndex(y, x)] = static_cast<std::uint16_t>(
                codec::crtcByteAddress(crtc.characterAddress(y, x / 2), y % crtc.linesPerRow) +
                (x & 1));
    return addresses;
}

// Puts the shown bytes of `screen` at their addresses in `memory`; true when anything changed.
bool placeThroughCrtc(std::span<std::uint8_t> memory, const std::vector<std::uint16_t>& addresses,
                      const codec::ScreenBytes& screen) {
    bool changed = false;
    for (int i = 0; i < codec::kScreenByteCount; ++i) {
        if (!codec::isShownIndex(i)) continue;
        std::uint8_t& byte = memory[addresses[i]];
        changed = changed || byte != screen[i];
        byte = screen[i];
    }
    return changed;
}

formats::Status replaceWritable(const std::filesystem::path& path,
                                std::span<const std::uint8_t> bytes) {
    // The rename would replace a file that its owner made read-only: refuse, as a plain patch does.
    if (auto writable = formats::checkWritable(path); !writable) return writable.error();
    return formats::replaceFile(path, bytes);
}

}  // namespace

formats::Result<HardwareExport> hardwareExportedScreen(const Selection& selected) {
    if (!selected.hardware) {
        auto designed = exportedScreen(selected, std::nullopt);
        if (!designed) return designed.error();
        return HardwareExport{designed.value(), std::nullopt};
    }
    if (!*selected.hardware) return selected.hardware->error();
    const HardwareView& view = selected.hardware->value();
    HardwareExport exported;
    exported.screen = view.mode == 1 ? modeOneScreen(view) : displayedBytesLaidOut(view);
    const int width = view.displayedWidthBytes;
    const int lines = width > 0 ? static_cast<int>(view.displayedBytes.size()) / width : 0;
    exported.warning = sizeWarning(view.mode, width, lines);
    return exported;
}

bool holdsStandardScreen(const codec::CrtcRegisters& registers) {
    return registers[1] == kStandardCharacters && (registers[6] & 127) == kStandardRows &&
           (registers[9] & 31) + 1 == kStandardLinesPerRow;
}

std::string displayedSizeText(const codec::CrtcRegisters& registers) {
    const int lines = (registers[9] & 31) + 1;
    std::string text = sizeText(registers[1], registers[6] & 127) +
                       (registers[1] == 1 ? " character" : " characters");
    if (lines != kStandardLinesPerRow) text += " of " + std::to_string(lines) + " lines";
    return text;
}

formats::Status patchScreenThroughCrtc(const std::filesystem::path& target,
                                       const codec::ScreenBytes& screen) {
    auto opened = formats::ReadableFile::open(target);
    if (!opened) return opened.error();
    const formats::ReadableFile& file = opened.value();
    const bool whole = file.length() <= formats::kMaxChunkedSnapshotSize;
    // A dump too large to be read whole is patched in place within its header and 64 KB.
    auto read = file.readAt(1, whole ? static_cast<std::size_t>(file.length())
                                     : codec::kSnaHeaderSize + codec::kBaseMemorySize);
    if (!read) return read.error();
    formats::Bytes bytes = std::move(read).value();

    const codec::CrtcRegisters registers = codec::snaCrtcRegisters(bytes);
    if (!holdsStandardScreen(registers)) return codec::Error::NotStandardScreenSize;
    const auto addresses = crtcAddressesOfScreen(codec::crtcScreen(registers).value());

    if (codec::isKeptInChunks(bytes)) {
        if (!whole) return codec::Error::UnreadableSnapshot;
        auto layout = codec::parseSnapshotMemory(bytes);
        if (!layout) return layout.error();
        codec::BaseMemory base = layout->base;
        // Nothing changes, so the file stays as it is, compressed MEM0 included.
        if (!placeThroughCrtc(base, addresses, screen)) return formats::success();
        return replaceWritable(target, codec::rebuildWithBaseMemory(bytes, layout.value(), base));
    }

    // A dump shorter than the addresses written grows with zero bytes, as far as a screen at the
    // start of the 16 KB page of the last of them reaches (as the patch at &C000 grows a dump) and
    // at least to that last one.
    std::size_t last = 0;
    for (int i = 0; i < codec::kScreenByteCount; ++i)
        if (codec::isShownIndex(i)) last = std::max<std::size_t>(last, addresses[i]);
    const std::size_t needed =
        codec::kSnaHeaderSize + std::max(last + 1, (last & 0xC000) + codec::kScreenByteCount);
    const bool grows = bytes.size() < needed;
    if (grows) bytes.resize(needed, 0);
    const std::span<std::uint8_t> memory(bytes.data() + codec::kSnaHeaderSize,
                                         bytes.size() - codec::kSnaHeaderSize);
    if (!placeThroughCrtc(memory, addresses, screen) && !grows) return formats::success();
    if (whole) return replaceWritable(target, bytes);
    return formats::writeAt(target, 1, bytes);
}

}  // namespace tessel::selection
