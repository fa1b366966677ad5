/*
 * Gathers what is known about a file into one Selection. select() takes the kind from the name,
 * then hands a picture to the PictureReader or opens the file once and passes that same open file
 * to the helpers for header, screen and hardware view. Later steps build on earlier ones: a given
 * position replaces the screen a snapshot supplied, and the snapshot's hardware view looks at the
 * screen result before it starts. Failures are stored in the Selection and not returned, so
 * callers check its fields. The remaining functions read a screen by path or supply the shared ink
 * colours.
 */
#include "selection/selection.h"

#include <algorithm>
#include <memory>

#include "formats/amsdos_file.h"
#include "formats/file_access.h"
#include "formats/screen_file.h"
#include "formats/snapshot_file.h"

namespace tessel::selection {

namespace {

// The copy runs to the end of what was read, so readReaching must not return more than
// kScreenByteCount bytes.
formats::Result<codec::ScreenBytes> screenOf(const formats::ReadableFile& file,
                                             std::int64_t position) {
    auto bytes = file.readReaching(position, codec::kScreenByteCount);
    if (!bytes) return bytes.error();
    codec::ScreenBytes screen{};
    std::copy(bytes->begin(), bytes->end(), screen.begin());
    return screen;
}

// Mode, inks and snapshot facts are filled in even when contents.screen holds an error, so a
// caller has to check `screen` separately.
void selectSnapshot(Selection& selected, const formats::ReadableFile& file) {
    formats::SnapshotContents contents = formats::readSnapshot(file);
    selected.mode = codec::snaScreenMode(contents.header);
    selected.penInks = codec::snaPenInks(contents.header);
    const bool inChunks = contents.memory.kind == codec::SnapshotMemoryKind::Chunks;
    selected.snapshot = SnapshotFacts{contents.header, codec::snaBorderInk(contents.header),
                                      contents.memory.kind, std::move(contents.memory.chunkNames)};
    // The 0 is not a file position. It is set because ScreenSource's comparison includes
    // `position`, and the default of 129 would make equal sources differ.
    selected.source =
        inChunks ? ScreenSource{ScreenSource::Place::BaseMemory, 0}
                 : ScreenSource{ScreenSource::Place::FilePosition, codec::kSnapshotScreenPosition};
    selected.screen = std::move(contents.screen);
}

// A snapshot's 64 KB: a plain dump from after the header (what the file lacks reads 0), or MEM0.
formats::Result<HardwareView> snapshotView(const Selection& selected,
                                           const formats::ReadableFile& file) {
    // Where the designed view cannot read the screen, neither can this one.
    if (!selected.screen) return selected.screen.error();
    // A file up to the limit is read whole so that its chunks can be found. A larger one is read
    // only as far as a plain dump's base memory: 256 + 65536 = 65792 bytes.
    const std::uint64_t wanted = file.length() <= formats::kMaxChunkedSnapshotSize
                                     ? file.length()
                                     : codec::kSnaHeaderSize + codec::kBaseMemorySize;
    auto bytes = file.readAt(1, static_cast<std::size_t>(wanted));
    if (!bytes) return bytes.error();
    auto layout = codec::parseSnapshotMemory(bytes.value());
    if (!layout) return layout.error();
    // Here the base memory is already in layout->base; for a plain dump it has to be cut out of
    // the file bytes below.
    if (layout->kind == codec::SnapshotMemoryKind::Chunks) {
        auto view = snapshotHardwareView(bytes.value(), layout.value(), layout->base);
        if (!view) return view.error();
        return std::move(view).value();
    }
    auto memory = std::make_unique<codec::BaseMemory>();
    // The sizes are unsigned: 200 - 256 would wrap to a huge number, and the copy would run past
    // the end of `bytes`.
    if (bytes->size() > codec::kSnaHeaderSize)
        std::copy_n(bytes->begin() + codec::kSnaHeaderSize,
                    std::min(bytes->size() - codec::kSnaHeaderSize, codec::kBaseMemorySize),
                    memory->begin());
    auto view = snapshotHardwareView(bytes.value(), layout.value(), *memory);
    if (!view) return view.error();
    return std::move(view).value();
}

// A screen file's screen from its first byte, or from 129 behind a valid AMSDOS header.
formats::Result<HardwareView> screenFileView(const std::filesystem::path& path,
                                             const formats::ReadableFile& file) {
    // The length leaves room for a header before the screen. If there is none,
    // screenFileHardwareView ignores the surplus at the end.
    auto bytes = file.readReaching(1, formats::kAmsdosFileSize);
    if (!bytes) return bytes.error();
    return screenFileHardwareView(path, bytes.value());
}

}  // namespace

Selection select(const std::filesystem::path& path, PictureReader& pictures,
                 std::optional<std::int64_t> screenAt, View view) {
    Selection selected;
    selected.path = path;
    selected.kind = codec::kindOfName(path.string());
    if (selected.kind == codec::FileKind::Picture) {
        // The empty mode is what isPicture() tests.
        selected.mode.reset();
        // Without a given position the picture goes to the reader alone, and `screen` keeps its
        // initial ReadFailed.
        if (!screenAt) {
            selected.picture = pictures.readScreenCanvas(path);
            return selected;
        }
    }

    auto file = formats::ReadableFile::open(path);
    if (!file) {
        // The error is stored twice: `unopened` tells a file that never opened from one whose
        // screen could not be read, and `screen` serves callers that look only there.
        selected.unopened = file.error();
        selected.screen = file.error();
        return selected;
    }
    // Has to come before the screenAt step, which replaces source and screen but keeps the mode
    // and inks from the header. In the other order the snapshot would overwrite the requested
    // position.
    if (selected.kind == codec::FileKind::Snapshot) selectSnapshot(selected, file.value());
    if (screenAt) {
        selected.source = {ScreenSource::Place::FilePosition, *screenAt};
        selected.screen = screenOf(file.value(), *screenAt);
    } else if (selected.kind == codec::FileKind::Screen) {
        // `source` needs no change, as a new ScreenSource already holds this position.
        selected.screen = screenOf(file.value(), codec::kAmsdosScreenPosition);
    }
    // Runs last because snapshotView returns the error in selected.screen, if any. A given
    // position that cannot be read therefore fails a snapshot's hardware view as well, although
    // that view is not drawn from the position.
    if (view == View::Hardware) {
        if (selected.kind == codec::FileKind::Snapshot)
            selected.hardware = snapshotView(selected, file.value());
        else if (selected.kind == codec::FileKind::Screen)
            selected.hardware = screenFileView(path, file.value());
    }
    return selected;
}

formats::Result<codec::ScreenBytes> screenAt(const std::filesystem::path& path,
                                             std::int64_t position) {
    return formats::readScreenAt(path, position);
}

formats::Result<codec::ScreenBytes> snapshotScreen(const std::filesystem::path& path) {
    return formats::readSnapshotScreen(path);
}

// Filled on the first call only, and the reference stays valid until the program ends. InitPalette
// also fills a pen table, which is dropped here.
const codec::InkRgbTable& inkRgb() {
    static const codec::InkRgbTable table = [] {
        codec::InkRgbTable inks{};
        codec::PenInkTable pens{};
        codec::InitPalette(inks, pens);
        return inks;
    }();
    return table;
}

// Uses the same table that throughModeOneCanvas draws with; exact colour matching depends on the
// two agreeing.
codec::PenRgbTable penColoursOf(const codec::PenInkTable& penInks) {
    return codec::workingPensFromInks(inkRgb(), penInks);
}

}  // namespace tessel::selection
