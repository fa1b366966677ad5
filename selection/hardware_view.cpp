/*
 * Builds what the machine displays from a snapshot or a screen file. Both paths first settle the
 * mode, the registers and the sixteen pen colours and paint last, because the painting step reads
 * all three from the half-built view and adds the canvas, the fetched bytes and the start address
 * to it. A snapshot takes its colours from its ASIC palette or else its header; a screen file
 * tries a palette file, then an embedded palette, then the defaults.
 */
#include "selection/hardware_view.h"

#include <algorithm>
#include <memory>
#include <variant>
#include <vector>

#include "codec/asic_palette.h"
#include "codec/crtc_decoder.h"
#include "codec/embedded_palette.h"
#include "codec/gate_array.h"
#include "codec/palette.h"
#include "codec/snapshot_header.h"
#include "formats/amsdos_header.h"
#include "formats/palette_file.h"
#include "z80/screen_loader.h"

namespace tessel::selection {

namespace {

// The firmware's border ink at start.
constexpr std::uint8_t kDefaultBorderInk = 1;

// The bytes of each displayed line in the order the CRTC fetches them; all 0 unless `memory`
// holds 64 KB, as the decoder paints nothing then.
std::vector<std::uint8_t> fetchedBytes(std::span<const std::uint8_t> memory,
                                       const codec::CrtcScreen& screen) {
    // The loop below writes two bytes per character through an unchecked iterator, so this width
    // has to be twice shownCharacters. The standard 40 characters on 200 lines give 80 * 200 =
    // 16000 bytes.
    const int width = screen.widthBytes();
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) *
                                    static_cast<std::size_t>(screen.shownLines));
    if (memory.size() < codec::kBaseMemorySize) return bytes;
    auto out = bytes.begin();
    for (int line = 0; line < screen.shownLines; ++line) {
        const int raster = line % screen.linesPerRow;
        for (int c = 0; c < screen.shownCharacters; ++c) {
            const std::size_t address =
                codec::crtcByteAddress(screen.characterAddress(line, c), raster);
            *out++ = memory[address];
            *out++ = memory[address + 1];
        }
    }
    return bytes;
}

// The displayed area painted into the view, with the bytes it was painted from.
codec::Result<codec::Done> displayedArea(HardwareView& view, std::span<const std::uint8_t> memory) {
    auto screen = codec::crtcScreen(view.crtc);
    // Registers that display nothing end it here, before the view has been changed.
    if (!screen) return screen.error();
    codec::Canvas canvas(codec::crtcCanvasWidth(view.mode, screen.value()),
                         codec::crtcCanvasHeight(screen.value()));
    codec::PenPixels words{};
    std::copy(view.pens.begin(), view.pens.end(), words.begin());
    codec::decodeCrtcScreen(view.mode, memory, screen.value(), words, canvas.span());
    view.canvas = std::move(canvas);
    view.displayedBytes = fetchedBytes(memory, screen.value());
    view.displayedWidthBytes = screen->widthBytes();
    view.screenAddress = screen->firstByteAddress();
    return codec::Done{};
}

// The border a screen's own loader sets: the routine this program writes keeps it at &D7E1; the
// loaders found in real files set it to pen 0's ink.
std::uint8_t embeddedBorderInk(std::span<const std::uint8_t> screen,
                               const codec::PenInkTable& inks) {
    const std::vector<std::uint8_t> ours = z80::loaderBytes();
    // The size test comes first so that the border byte can be indexed. The whole routine must
    // then match, since only behind this exact code is that byte known to be a border.
    const bool ourLoader =
        screen.size() > z80::kLoaderBorderIndex &&
        std::equal(ours.begin(), ours.end(), screen.begin() + codec::kEmbeddedLoaderIndex);
    // A stored value that is no ink number is passed over in favour of pen 0's ink.
    if (ourLoader && screen[z80::kLoaderBorderIndex] < codec::kInkCount)
        return screen[z80::kLoaderBorderIndex];
    return inks[0];
}

void useFirmwareInks(HardwareView& view, const codec::PenInkTable& inks, std::uint8_t border) {
    // The modulo lets any stored byte select a colour: with the CPC's 27 colours, 30 becomes ink
    // 3.
    for (std::size_t pen = 0; pen < view.pens.size(); ++pen)
        view.pens[pen] = codec::firmwareColourRgb(inks[pen] % codec::kInkCount);
    view.border = codec::firmwareColourRgb(border);
}

}  // namespace

std::string_view paletteName(HardwarePalette palette) {
    switch (palette) {
        case HardwarePalette::Header:
            return "header";
        case HardwarePalette::Asic:
            return "asic";
        case HardwarePalette::PalFile:
            return "pal-file";
        case HardwarePalette::Embedded:
            return "embedded";
        case HardwarePalette::Default:
            return "default";
    }
    // Reached only by a value outside the enumerators. The switch has no default case, so a
    // compiler can warn when a new enumerator is not handled.
    return "default";
}

codec::Result<HardwareView> snapshotHardwareView(std::span<const std::uint8_t> file,
                                                 const codec::SnapshotMemory& layout,
                                                 const codec::BaseMemory& memory) {
    const codec::SnaHeader header = codec::parseSnaHeader(file);
    HardwareView view;
    view.mode = codec::shownModeOf(header.multiConfig);
    view.crtc = codec::snaCrtcRegisters(file);
    // The ASIC palette wins where there is one, and its colours are taken as they are; the header
    // holds Gate Array numbers that still have to be converted.
    if (auto asic = codec::snapshotAsicPalette(file, layout)) {
        view.palette = HardwarePalette::Asic;
        view.pens = asic->pens;
        view.border = asic->border;
    } else {
        view.palette = HardwarePalette::Header;
        for (std::size_t pen = 0; pen < view.pens.size(); ++pen)
            view.pens[pen] = codec::gateArrayRgb(header.palette[pen]);
        // Entries 0 to 15 are the pens, so entry 16 is the border.
        view.border = codec::gateArrayRgb(header.palette[16]);
    }
    if (auto shown = displayedArea(view, memory); !shown) return shown.error();
    return view;
}

HardwareView screenFileHardwareView(const std::filesystem::path& path,
                                    std::span<const std::uint8_t> file) {
    const std::span<const std::uint8_t> data = formats::amsdosData(file);
    // The painting step needs a full 64 KB, so the screen is placed at its usual address in a
    // zeroed memory image. A short file leaves zeros after its last byte, and a long one is cut at
    // the screen's size.
    auto memory = std::make_unique<codec::BaseMemory>();
    std::copy_n(data.begin(), std::min(data.size(), std::size_t{codec::kScreenByteCount}),
                memory->begin() + codec::kScreenAddress);
    // The embedded palette is looked for in this padded copy, not in the file's own data, so the
    // span has its full length even for a short file.
    const std::span<const std::uint8_t> screen(memory->data() + codec::kScreenAddress,
                                               codec::kScreenByteCount);

    // The registers are left at their standard defaults throughout, which matches the address the
    // data was copied to.
    HardwareView view;
    view.fromFirstByte = !formats::hasAmsdosHeader(file);
    // Stays false when a palette file exists but cannot be used; the search then goes on as if
    // there were none, with a note of the reason.
    bool decided = false;
    if (auto palettePath = formats::paletteFileBeside(path)) {
        const formats::PaletteReading reading = formats::readPaletteFile(*palettePath);
        if (const auto* palette = std::get_if<formats::PaletteFile>(&reading)) {
            view.palette = HardwarePalette::PalFile;
            view.paletteFileName = palettePath->filename().string();
            view.mode = palette->mode;
            for (std::size_t pen = 0; pen < view.pens.size(); ++pen)
                view.pens[pen] = codec::gateArrayRgb(palette->pens[pen]);
            view.border = codec::gateArrayRgb(palette->border);
            decided = true;
        } else {
            view.notes.push_back(
                palettePath->filename().string() + ": " +
                std::string(formats::describe(std::get<formats::PaletteIgnored>(reading))));
        }
    }
    if (!decided) {
        if (auto embedded = codec::embeddedPalette(screen)) {
            view.palette = HardwarePalette::Embedded;
            view.mode = embedded->mode;
            // Embedded inks are firmware colours, unlike the Gate Array numbers in a palette file,
            // so they go through a different conversion.
            useFirmwareInks(view, embedded->inks, embeddedBorderInk(screen, embedded->inks));
        } else {
            view.palette = HardwarePalette::Default;
            view.mode = 1;
            useFirmwareInks(view, codec::kDefaultPenInks, kDefaultBorderInk);
        }
    }
    // The standard registers always display something.
    displayedArea(view, *memory);
    return view;
}

}  // namespace tessel::selection
