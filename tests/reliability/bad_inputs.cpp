/*
 * Builds the one table of bad inputs and checks how they were read. Small factories start from a
 * plain, accepted input and change just what the case differs in: stage, reason, arrival or flags.
 * They store a maker rather than bytes, so nothing is written until a test calls it with a path.
 * makeTable() joins the cases, badInputs() keeps the result, and the functions at the end act on
 * the arrival and on the flags that the factories have set.
 */
#include "tests/reliability/bad_inputs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "codec/picture_claims.h"
#include "tests/reliability/bad_files.h"
#include "tests/reliability/process_run.h"

namespace tessel::reliability {

namespace {

constexpr unsigned kBadSeed = 7;
const char* const kTooShort = "file shorter than the position";
const char* const kNotRegular = "not a regular file";
const char* const kCannotOpen = "cannot be opened";
const char* const kUnreadableMemory = "the snapshot's memory cannot be read";
// These two follow the wording of codec::describe(), while the four reasons above are fixed text.
// They are built at start-up and copied by makeTable(), so badInputs() must not run before this
// file's statics are initialised.
const std::string kChunkPastEnd{codec::describe(codec::PictureOverclaim::ChunkPastEnd)};
const std::string kPixelsPastData{codec::describe(codec::PictureOverclaim::PixelsPastData)};

using Maker = std::function<void(const fs::path&)>;

// Leaves the other fields at their defaults: accepted, listed, mode 1, no reason. The label serves
// as the test's name, so it has to be unique and may hold no spaces or punctuation.
BadInput named(std::string label, std::string fileName, Maker make) {
    BadInput input;
    input.label = std::move(label);
    input.fileName = std::move(fileName);
    input.make = std::move(make);
    return input;
}

// The content is made only when a test makes the file, not when the table is built.
using Content = std::function<Bytes()>;

Maker bytes(Content content) {
    // The maker owns the content function and calls it anew for each file, so the input can be
    // copied and made more than once.
    return [content = std::move(content)](const fs::path& path) { writeBytes(path, content()); };
}

BadInput screenOfSize(std::size_t size) {
    BadInput input = named("ScreenFileOf" + std::to_string(size) + "Bytes", "x.scr",
                           bytes([=] { return screenFile(kBadSeed, size); }));
    // 129 bytes is the shortest screen file expected to pass: 128 is refused, 129 accepted.
    if (size < 129) {
        input.stage = Stage::ScreenRefused;
        input.reason = kTooShort;
    }
    return input;
}

// A mode-1 snapshot cut to `size` bytes: a header without its multi-configuration byte gives
// mode 0.
BadInput snapshotOfSize(std::size_t size, const std::string& label) {
    BadInput input = named(label, "x.sna", bytes([=] { return plainSnapshot(kBadSeed, size); }));
    // The mode byte is at offset 0x40, so the file needs 0x41 bytes to hold it. At 0x40 bytes the
    // mode is 0, at 0x41 it is 1, though the screen is refused in both.
    input.mode = size > 0x40 ? 1 : 0;
    if (size < 49409) {
        input.stage = Stage::ScreenRefused;
        input.reason = kTooShort;
    }
    return input;
}

// The mode stays at 1, so a file given here must keep its header's mode byte; the shortest cut in
// the table leaves 0x104 bytes.
BadInput chunked(const std::string& label, Content file, bool readable = false) {
    BadInput input = named(label, "x.sna", bytes(std::move(file)));
    input.chunked = true;
    if (!readable) {
        input.stage = Stage::ScreenRefused;
        input.reason = kUnreadableMemory;
    }
    return input;
}

Bytes cut(Bytes file, std::size_t size) {
    // A size beyond the end would pad with zeros instead of cutting, so callers must ask for less
    // than the file holds.
    file.resize(size);
    return file;
}

Bytes concatenated(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Run-length data of 0xE5 nn bb tokens whose runs add up to `total` bytes.
Bytes runs(std::size_t total) {
    Bytes data;
    // Each token covers at most 255 bytes. 65535 gives 257 full tokens and no rest; 70000 gives
    // 274 and a last one of 130.
    for (; total >= 255; total -= 255) data.insert(data.end(), {0xE5, 0xFF, 0x11});
    if (total > 0) data.insert(data.end(), {0xE5, static_cast<std::uint8_t>(total), 0x11});
    return data;
}

BadInput unreadable(const std::string& label, const char* fileName, Maker make, Arrival arrival,
                    const std::string& reason) {
    BadInput input = named(label, fileName, std::move(make));
    input.stage = Stage::Unreadable;
    input.reason = reason;
    input.arrival = arrival;
    return input;
}

void folderMaker(const fs::path& path) { fs::create_directory(path); }

BadInput picture(const std::string& label, const char* fileName, Content content,
                 Stage stage = Stage::PictureRefused) {
    BadInput input = named(label, fileName, bytes(std::move(content)));
    // The reason stays empty, so a caller that expects a fixed text has to set it, as
    // overclaiming() does.
    input.stage = stage;
    return input;
}

// Refused before any decoder sees it: its headers claim more than the file holds.
BadInput overclaiming(const std::string& label, const char* fileName, Content content,
                      const std::string& reason) {
    BadInput input = picture(label, fileName, std::move(content));
    input.reason = reason;
    // Has the memory growth checked, but no allocation warning expected, since no decoder gets to
    // allocate.
    input.overclaims = true;
    return input;
}

// `bytes` with the 16-bit sizes at `at` set to `width` and `height`, in the byte order given.
Bytes withSize(Bytes bytes, std::size_t at, unsigned width, unsigned height, bool bigEndian) {
    // 8000 is 0x1F40: written as 40 1F in little-endian order and as 1F 40 in big-endian. Values
    // above 65535 would lose their upper bits.
    const auto put = [&bytes, bigEndian](std::size_t where, unsigned value) {
        bytes[where + (bigEndian ? 1 : 0)] = static_cast<std::uint8_t>(value & 0xFF);
        bytes[where + (bigEndian ? 0 : 1)] = static_cast<std::uint8_t>(value >> 8);
    };
    // The byte order also decides which size comes first: width in a GIF, height in a JPEG. The
    // four bytes from `at` must exist.
    put(at, bigEndian ? height : width);
    put(at + 2, bigEndian ? width : height);
    return bytes;
}

// A JPEG's frame header: its height, then its width, 5 bytes after the marker.
std::size_t jpegFrameSizeAt(const Bytes& jpeg) {
    // Starts after the two-byte start marker and stops while the four size bytes still fit. The 5
    // bytes skipped are the marker, the segment's length and the sample precision. The bytes are
    // searched one by one, so the FF C0 or FF C2 pair must not occur in an earlier segment.
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) return i + 5;
    throw std::runtime_error("no frame header");
}

std::vector<BadInput> makeTable() {
    std::vector<BadInput> table;
    // Both kinds are tried on either side of both limits, 128/129 for screens and 49408/49409 for
    // snapshots, besides empty and one-byte files.
    for (std::size_t size : {0, 1, 128, 129, 49408, 49409}) table.push_back(screenOfSize(size));
    for (std::size_t size : {0, 1, 128, 129, 49408, 49409})
        table.push_back(snapshotOfSize(size, "SnapshotOf" + std::to_string(size) + "Bytes"));

    // Cut just before each header field the system reads, and right after the mode.
    table.push_back(snapshotOfSize(0x10, "SnapshotCutBeforeItsVersion"));
    table.push_back(snapshotOfSize(0x2F, "SnapshotCutBeforeItsPalette"));
    table.push_back(snapshotOfSize(0x40, "SnapshotCutBeforeItsMultiConfiguration"));
    table.push_back(snapshotOfSize(0x41, "SnapshotCutAfterItsMultiConfiguration"));
    table.push_back(snapshotOfSize(0x6B, "SnapshotCutBeforeItsDumpSize"));
    table.push_back(snapshotOfSize(0x6F, "SnapshotCutBeforeItsModeByte"));
    table.push_back(snapshotOfSize(0x100, "SnapshotOfItsHeaderOnly"));
    table.push_back(snapshotOfSize(0x104, "SnapshotCutAtTheFirstChunkName"));
    table.push_back(snapshotOfSize(kPlainSnapshotSize, "SnapshotOf65792Bytes"));

    // Kept in chunks.
    const auto mem0 = [] { return compressedMemoryChunk(kBadSeed); };
    // The makers run after makeTable() has returned, so the content functions capture by value; a
    // reference to mem0 would dangle. This is the one chunked case expected to be readable.
    table.push_back(chunked(
        "ChunkedSnapshot", [=] { return chunkedSnapshot(mem0()); }, true));
    // The chunk starts at 0x100 with 4 bytes of name and 4 of length, so cuts at 0x104 and 0x108
    // fall right after each.
    table.push_back(
        chunked("ChunkedCutAfterItsName", [=] { return cut(chunkedSnapshot(mem0()), 0x104); }));
    table.push_back(
        chunked("ChunkedCutAfterItsLength", [=] { return cut(chunkedSnapshot(mem0()), 0x108); }));
    table.push_back(
        chunked("ChunkedCutInItsData", [=] { return cut(chunkedSnapshot(mem0()), 0x108 + 2000); }));
    // The chunk without its 8 bytes of name and length. As it is the last in the file, claiming
    // one byte more reaches just past the end.
    const auto mem0Data = [mem0] { return mem0().size() - 8; };
    table.push_back(chunked("ChunkLengthOnePastTheEnd", [=] {
        return chunkedSnapshot(compressedMemoryChunk(kBadSeed, mem0Data() + 1));
    }));
    // In 32-bit arithmetic the data's start plus this length wraps to before the data: 0x108 +
    // 0xFFFFFFFF gives 0x107, which would look like a position inside the file.
    table.push_back(chunked("ChunkLengthOf4GBMinus1", [=] {
        return chunkedSnapshot(compressedMemoryChunk(kBadSeed, 0xFFFFFFFFu));
    }));
    // Adding the 8 bytes of name and length gives 0 in 32 bits, so a reader counting that way
    // would stay on this chunk.
    table.push_back(chunked("ChunkLengthOf4GBMinus8", [=] {
        return chunkedSnapshot(compressedMemoryChunk(kBadSeed, 0xFFFFFFF8u));
    }));
    // The memory chunk is whole; the false length behind it is enough to have the snapshot
    // refused.
    table.push_back(chunked("ChunkAfterMemoryWithLengthOf4GBMinus1", [=] {
        return chunkedSnapshot(concatenated(mem0(), chunk("CPC+", Bytes(16, 0), 0xFFFFFFFFu)));
    }));
    table.push_back(chunked("RunLengthDataBeyond64KB",
                            [=] { return chunkedSnapshot(chunk("MEM0", runs(70000))); }));
    table.push_back(chunked("RunLengthDataShortOf64KB",
                            [=] { return chunkedSnapshot(chunk("MEM0", runs(65535))); }));
    // The runs stop one byte short of 65536, so the marker stands where the last byte is due, with
    // neither count nor value after it.
    table.push_back(chunked("RunLengthDataEndingInAMarker", [=] {
        return chunkedSnapshot(chunk("MEM0", concatenated(runs(65535), {0xE5})));
    }));
    table.push_back(chunked("RunLengthDataEndingInARunLength", [=] {
        return chunkedSnapshot(chunk("MEM0", concatenated(runs(65535), {0xE5, 9})));
    }));
    table.push_back(chunked("ChunksWithoutMemory",
                            [=] { return chunkedSnapshot(chunk("CPC+", Bytes(2256, 0))); }));
    // Either chunk would be readable alone; it is the second one that gets the file refused.
    table.push_back(
        chunked("TwoMemoryChunks", [=] { return chunkedSnapshot(concatenated(mem0(), mem0())); }));

    // Not regular files, or no longer there.
    for (const char* name : {"x.sna", "x.scr", "x.bmp"}) {
        // Pictures get the picture loader's own messages, the other two kinds the shared reasons
        // above.
        const bool isPicture = std::string(name) == "x.bmp";
        const std::string suffix = std::string(name).substr(2);
        const std::string kind = suffix == "sna"   ? "Snapshot"
                                 : suffix == "scr" ? "Screen"
                                                   : "Picture";
        table.push_back(unreadable("FolderNamedLikeA" + kind, name, folderMaker,
                                   Arrival::ReplacedAfterListing,
                                   isPicture ? "Not a regular file." : kNotRegular));
        // All three get a screen's bytes, even the .bmp, because the expected reason is that the
        // file is gone, not what it held.
        table.push_back(unreadable(
            kind + "RemovedAfterListing", name, bytes([=] { return screenFile(kBadSeed); }),
            Arrival::RemovedAfterListing, isPicture ? "The file does not exist." : kCannotOpen));
        BadInput pipe =
            unreadable("NamedPipeNamedLikeA" + kind, name, makeFifo, Arrival::ReplacedAfterListing,
                       isPicture ? "Not a regular file." : kNotRegular);
        // Opening a pipe to read normally waits for a writer, so a reader that does not check
        // first hangs instead of failing.
        pipe.blocksWhenOpened = true;
        table.push_back(pipe);
    }

    BadInput sparseScreen = named("SparseScreenFileOf4GB", "x.scr", [](const fs::path& path) {
        writeSparse(path, screenFile(kBadSeed));
    });
    // The stage stays Accepted: the file must be shown while peak memory grows by less than 64 MB.
    sparseScreen.large = true;
    table.push_back(sparseScreen);
    BadInput sparseSnapshot = named("SparseSnapshotOf4GB", "x.sna", [](const fs::path& path) {
        writeSparse(path, plainSnapshot(kBadSeed));
    });
    sparseSnapshot.large = true;
    table.push_back(sparseSnapshot);
    // Kept in chunks, it would have to be read whole: it is refused by its length instead.
    BadInput sparseChunks = named("SparseSnapshotInChunksOf4GB", "x.sna", [](const fs::path& path) {
        writeSparse(path, chunkedSnapshot(compressedMemoryChunk(kBadSeed)));
    });
    // chunked() takes content and not a maker, so its flag, stage and reason are repeated here and
    // must stay in step with it.
    sparseChunks.large = true;
    sparseChunks.chunked = true;
    sparseChunks.stage = Stage::ScreenRefused;
    sparseChunks.reason = kUnreadableMemory;
    table.push_back(sparseChunks);

    // Pictures that are not what their names say, cut short, or too large.
    const std::string text = "This is a text file, not a picture.\n";
    table.push_back(
        picture("JpegThatIsText", "x.jpg", [=] { return Bytes(text.begin(), text.end()); }));
    table.push_back(picture(
        "GifCutShort", "x.gif", [=] { return cut(gifFile(64, 64), 700); }, Stage::Accepted));
    // Ten bytes end inside the 13-byte GIF header, whereas the 700 above reach past it and are
    // accepted.
    table.push_back(
        picture("GifCutInItsHeader", "x.gif", [=] { return cut(gifFile(64, 64), 10); }));
    // Qt would leave the rows past the end as they were in memory: other files' pixels.
    table.push_back(overclaiming(
        "BmpCutShort", "x.bmp", [=] { return cut(bmpFile(320, 200), 4000); }, kPixelsPastData));
    // At 24 bits a row takes 90000 bytes, so the header claims 2.7 billion bytes of pixels against
    // 64 present.
    table.push_back(overclaiming(
        "BmpClaiming30000x30000", "x.bmp",
        [=] { return bmpHeaderClaiming(30000, 30000, 24, 0, Bytes(64)); }, kPixelsPastData));
    // Files of a few hundred bytes that cost hundreds of megabytes, or 1.4 GB, before the check.
    table.push_back(overclaiming(
        "PngChunkClaiming1400MbIn121Bytes", "x.png",
        [=] {
            Bytes png = cut(pngHeaderClaiming(3, 3), 33);  // the signature and IHDR
            // The big-endian length claims 1,445,523,647 bytes; after the 33 + 8 bytes so far,
            // filling up to 121 leaves it 80.
            png.insert(png.end(), {0x56, 0x28, 0xF0, 0xBF, 'z', 'T', 'X', 't'});
            png.resize(121, 'A');
            return png;
        },
        kChunkPastEnd));
    // Marks the entry just pushed, so it must directly follow that push.
    table.back().needsPngPictures = true;
    // The screen and the image descriptor: Qt fills the whole screen.
    table.push_back(overclaiming(
        "GifClaiming8000x8000", "x.gif",
        [=] {
            // Offset 6 is fixed by the format. Offset 30 depends on gifFile(2, 2) placing its
            // image descriptor at 25, whose width comes 5 bytes in.
            return withSize(withSize(gifFile(2, 2), 6, 8000, 8000, false), 30, 8000, 8000, false);
        },
        kPixelsPastData));
    table.push_back(overclaiming(
        "JpegClaiming8000x8000", "x.jpg",
        [=] {
            const Bytes jpeg = jpegFile(16, 16);
            return withSize(jpeg, jpegFrameSizeAt(jpeg), 8000, 8000, true);
        },
        kPixelsPastData));
    // Here just the refusal is expected; memory and the limit's warning are checked in the
    // 16000x16000 case.
    table.push_back(picture("RunLengthBmpClaiming30000x30000", "x.bmp", [=] {
        return bmpHeaderClaiming(30000, 30000, 8, 1, {0, 1});
    }));
    // Run-length data passes the reader's check of the data against the file's length, so that
    // only the allocation limit stands between two bytes of data and a picture of 1 GB.
    BadInput runLength = picture("RunLengthBmpClaiming16000x16000", "x.bmp", [=] {
        return bmpHeaderClaiming(16000, 16000, 8, 1, {0, 1});
    });
    runLength.allocationLimit = true;
    table.push_back(runLength);
    BadInput png =
        picture("PngClaiming30000x30000", "x.png", [=] { return pngHeaderClaiming(30000, 30000); });
    // Expected to reach the reader and be stopped by its limit, so the warning must appear, unlike
    // for the overclaiming pictures.
    png.allocationLimit = true;
    png.needsPngPictures = true;
    table.push_back(png);

    // Good files with names that are hard to pass around.
    table.push_back(
        named("SpacesInTheName", "my screen.scr", bytes([=] { return screenFile(kBadSeed); })));
    table.push_back(named("NonAsciiLetters", "\u00e9cran \u00fc.scr",
                          bytes([=] { return screenFile(kBadSeed); })));
    table.push_back(
        named("NewlineInTheName", "two\nlines.scr", bytes([=] { return screenFile(kBadSeed); })));
    // As an argument, a name starting with a dash can be taken for an option.
    table.push_back(named("LeadingDash", "-x.scr", bytes([=] { return screenFile(kBadSeed); })));
    table.push_back(named("LeadingDashSnapshot", "-jeu \u00e9t\u00e9.sna",
                          bytes([=] { return plainSnapshot(kBadSeed); })));
    return table;
}

}  // namespace

const std::vector<BadInput>& badInputs() {
    // Built on the first call and kept until the program ends, so references to its entries stay
    // valid.
    static const std::vector<BadInput> table = makeTable();
    return table;
}

void writeGoodFiles(const fs::path& folder) {
    writeBytes(folder / kGoodSnapshot, plainSnapshot(kGoodSnapshotSeed));
    writeBytes(folder / kGoodScreen, screenFile(kGoodScreenSeed));
}

void makeForCommandLine(const BadInput& input, const fs::path& folder) {
    // A replaced file is made at once, without the regular file that is listed first for the
    // window.
    if (input.arrival != Arrival::RemovedAfterListing) input.make(folder / input.fileName);
}

// `memoryBeforeKb` must come from peakMemoryKb() before the input is read, and `warnings` must
// exist by then to have caught the message.
void expectReadOnlyWhereNeeded(const BadInput& input, long memoryBeforeKb,
                               const QtWarnings& warnings) {
    if (input.large || input.allocationLimit || input.overclaims) {
        const long grown = peakMemoryKb() - memoryBeforeKb;
        ::testing::Test::RecordProperty("peak_memory_growth_kb", std::to_string(grown));
        EXPECT_LT(grown, kLittleMemoryKb) << "a large file is read only where needed";
    }
    if (input.allocationLimit) {
        EXPECT_GE(warnings.containing(kAllocationLimitWarning), 1);
    }
}

}  // namespace tessel::reliability
