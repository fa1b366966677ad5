/*
 * Builds AMSDOS headers and palette files byte by byte and checks how they are recognised, read
 * and found beside a screen file. A header is detected and removed first, and the remaining body
 * is read for its mode, pen colours and border. The builders put distinct filler around the bytes
 * that count, so reading from a wrong offset gives a wrong value. A parse yields either the
 * palette or the reason it was ignored, and the tests check which of the two it holds.
 */
#include "formats/palette_file.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "formats/amsdos_header.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_files.h"

namespace tessel::formats {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A 128-byte AMSDOS header whose checksum and length fields are as given.
Bytes amsdosHeader(std::uint32_t length, int checksumError = 0, std::uint8_t fill = 0) {
    // The length is stored low byte first in bytes 64 to 66, and must be in place before the sum
    // over bytes 0 to 66 is taken. For 16384 and no fill, the sum is 2 + 0x40 = 0x42, so byte 67
    // is 0x42 and byte 68 is 0. A checksumError moves the stored sum away from the true one.
    Bytes header(128, fill);
    header[18] = 2;
    header[64] = static_cast<std::uint8_t>(length);
    header[65] = static_cast<std::uint8_t>(length >> 8);
    header[66] = static_cast<std::uint8_t>(length >> 16);
    const unsigned sum =
        (std::accumulate(header.begin(), header.begin() + 67, 0u) + checksumError) & 0xFFFF;
    header[67] = static_cast<std::uint8_t>(sum);
    header[68] = static_cast<std::uint8_t>(sum >> 8);
    return header;
}

// Works on its own copy, so the caller's bytes keep their length.
Bytes cut(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

TEST(AmsdosHeaderValidity, ValidOnlyWithItsChecksumAndALength) {
    // The all-zero block has a matching checksum, 0, and fails only by its zero length. An error
    // of 256 changes just the high checksum byte, so both bytes have to be compared. The 0x47 fill
    // makes the sum 0x126A, a valid header whose checksum needs both bytes.
    const struct {
        const char* what;
        Bytes file;
        bool valid;
    } kCases[] = {
        {"screen header", amsdosHeader(16384), true},
        {"length only in its top byte", amsdosHeader(0x010000), true},
        {"every other byte 0x47", amsdosHeader(239, 0, 0x47), true},
        {"128 zero bytes", Bytes(128, 0), false},
        {"checksum one off", amsdosHeader(16384, 1), false},
        {"checksum 256 off", amsdosHeader(16384, 256), false},
        {"length 0 with a good checksum", amsdosHeader(0), false},
        {"127 bytes", cut(amsdosHeader(16384), 127), false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(hasAmsdosHeader(c.file), c.valid);
        // Without a valid header the data is the whole file: nothing may be cut off on suspicion.
        EXPECT_EQ(amsdosData(c.file).size(), c.valid ? c.file.size() - 128 : c.file.size());
    }
    // Bytes 69 to 127 may hold anything.
    Bytes filled = amsdosHeader(16384);
    // The checksum was computed before this change and still holds, since it covers bytes 0 to 66.
    std::fill(filled.begin() + 69, filled.end(), 0x5F);
    EXPECT_TRUE(hasAmsdosHeader(filled));
}

// A palette body: mode, animation bytes, then for each pen its colour 0x40 | hardware number
// followed by 11 animation bytes that differ from it, then 12 border bytes.
Bytes paletteBody(int mode, const std::array<std::uint8_t, 16>& pens, std::uint8_t border) {
    // Pen p's colour lies at offset 3 + 12 * p, so pen 15 is at 183 and the border at 195, with
    // its twelve bytes ending at 207. The filler 0x5D would read as colour 29, which none of the
    // pens in kPens has.
    Bytes body{static_cast<std::uint8_t>(mode), 0x01, 0x02};
    for (const auto pen : pens) {
        body.push_back(static_cast<std::uint8_t>(0x40 | pen));
        body.insert(body.end(), 11, 0x5D);
    }
    body.push_back(static_cast<std::uint8_t>(0x40 | border));
    body.insert(body.end(), 11, 0x5E);
    body.insert(body.end(), 32, 0);  // what real files carry after the border
    return body;
}

// All sixteen numbers differ, so pens read in the wrong order cannot go unnoticed.
const std::array<std::uint8_t, 16> kPens{20, 24, 13, 15, 11, 10, 14, 30,
                                         28, 4,  21, 23, 26, 22, 5,  0};

Bytes withHeader(const Bytes& body) {
    // The header's length field is the body's size without the header itself.
    Bytes file = amsdosHeader(static_cast<std::uint32_t>(body.size()));
    file.resize(128 + body.size());
    std::copy(body.begin(), body.end(), file.begin() + 128);
    return file;
}

TEST(PaletteFile, ModeAndFirstColourOfEachPenWithOrWithoutHeader) {
    const PaletteFile expected{0, kPens, 11};
    const Bytes body = paletteBody(0, kPens, 11);
    // The same body must give the same palette with and without its header.
    for (const Bytes& file : {body, withHeader(body)}) {
        const auto reading = parsePaletteFile(file);
        ASSERT_TRUE(std::holds_alternative<PaletteFile>(reading));
        EXPECT_EQ(std::get<PaletteFile>(reading), expected);
    }
    // A colour byte is read by its low five bits.
    Bytes odd = body;
    // Offset 3 is pen 0's colour byte; 0xFF keeps only its low five bits, 31.
    odd[3] = 0xFF;
    EXPECT_EQ(std::get<PaletteFile>(parsePaletteFile(odd)).pens[0], 31);
}

TEST(PaletteFile, ShortOrModeAboveTwoIsIgnoredWithItsReason) {
    const Bytes body = paletteBody(2, kPens, 0);
    // The length limit applies to the body, so the 128 bytes of a header must not make up for a
    // short one. The mode is compared as a whole byte: 0x40 would be 0 if it were masked like a
    // colour.
    const struct {
        const char* what;
        Bytes file;
        std::optional<PaletteIgnored> reason;
    } kCases[] = {
        {"empty", {}, PaletteIgnored::TooShort},
        {"ends inside the border", cut(body, kPaletteBodySize - 1), PaletteIgnored::TooShort},
        {"exactly to the border's end", cut(body, kPaletteBodySize), std::nullopt},
        {"header and a short body", withHeader(cut(body, kPaletteBodySize - 1)),
         PaletteIgnored::TooShort},
        {"mode 3", paletteBody(3, kPens, 0), PaletteIgnored::ModeAboveTwo},
        {"mode 0x40", paletteBody(0x40, kPens, 0), PaletteIgnored::ModeAboveTwo},
        {"mode 2", body, std::nullopt},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        const auto reading = parsePaletteFile(c.file);
        // No expected reason means that the file must parse.
        if (c.reason) {
            ASSERT_TRUE(std::holds_alternative<PaletteIgnored>(reading));
            EXPECT_EQ(std::get<PaletteIgnored>(reading), *c.reason);
        } else {
            EXPECT_TRUE(std::holds_alternative<PaletteFile>(reading));
        }
    }
}

TEST(PaletteFile, FoundBesideTheScreenWithTheExtensionInAnyCase) {
    test::TempDir dir;
    const Bytes body = paletteBody(1, kPens, 3);
    test::writeFile(dir / "title.scr", Bytes(16384, 0));
    EXPECT_FALSE(paletteFileBeside(dir / "title.scr"));
    // Neither name may match: the first has another stem, and the second adds .pal after .scr
    // where the extension should be replaced.
    test::writeFile(dir / "other.pal", body);
    test::writeFile(dir / "title.scr.pal", body);
    std::filesystem::create_directory(dir / "TITLE.SCR");
    EXPECT_FALSE(paletteFileBeside(dir / "title.scr"));

    test::writeFile(dir / "title.pAl", body);
    const auto found = paletteFileBeside(dir / "title.scr");
    ASSERT_TRUE(found);
    // The path found carries the name as spelled on disc, so it can be opened on a case-sensitive
    // file system.
    EXPECT_EQ(found->filename(), "title.pAl");
    const auto reading = readPaletteFile(*found);
    ASSERT_TRUE(std::holds_alternative<PaletteFile>(reading));
    // Border 3 was written into this file, so the path leads to the right contents.
    EXPECT_EQ(std::get<PaletteFile>(reading).border, 3);

    // A folder named like a palette file is not one.
    std::filesystem::create_directory(dir / "logo.PAL");
    EXPECT_FALSE(paletteFileBeside(dir / "logo.scr"));
}

TEST(PaletteFile, MissingOrOversizedFileIsIgnoredAsUnreadable) {
    test::TempDir dir;
    // std::get throws if the reading holds a palette, so an unexpected success fails the test as
    // well.
    EXPECT_EQ(std::get<PaletteIgnored>(readPaletteFile(dir / "none.pal")),
              PaletteIgnored::Unreadable);
    EXPECT_EQ(std::get<PaletteIgnored>(readPaletteFile(dir.path())), PaletteIgnored::Unreadable);
    // The start of the file is a valid palette, so the one byte over the maximum is the only
    // ground for refusing it.
    Bytes huge = paletteBody(0, kPens, 0);
    huge.resize(kPaletteFileMaxSize + 1);
    test::writeFile(dir / "huge.pal", huge);
    EXPECT_EQ(std::get<PaletteIgnored>(readPaletteFile(dir / "huge.pal")),
              PaletteIgnored::Unreadable);
}

}  // namespace
}  // namespace tessel::formats
