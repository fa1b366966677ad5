/*
 * Checks that the loader and its data can be put into a screen's gaps without changing the
 * picture, and that embeddedPalette can read the mode and inks back. The routine's table is then
 * tested as data: its instructions must be well formed, and a disassembler run on the bytes must
 * list the same mnemonics. Both sides of that comparison go through normalised, because they write
 * numbers differently.
 */
#include "codec/screen_loader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "codec/decoders.h"
#include "codec/embedded_palette.h"
#include "codec/pixel_buffer.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_files.h"

namespace tessel::codec {
namespace {

// Inks 14 and 17 each belong to two pens, so pens that share an ink must still keep their own
// entries.
const PenInkTable kInks{26, 14, 0, 13, 17, 2, 3, 4, 17, 10, 14, 16, 18, 22, 1, 5};

// Every byte a different value, the gaps included, so that a byte written in the wrong place
// shows.
ScreenBytes patternScreen() {
    // As 7 is odd, the values run through all 256 bytes before repeating: index 36 holds 255 and
    // index 37 wraps to 6.
    ScreenBytes screen{};
    for (int i = 0; i < kScreenByteCount; ++i) screen[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return screen;
}

Canvas decoded(int mode, const ScreenBytes& screen) {
    PenPixels pens{};
    // Each pen gets its own nonzero word, so a changed pen shows as a changed pixel.
    for (int pen = 0; pen < kPenCount; ++pen) pens[pen] = static_cast<std::uint32_t>(pen + 1);
    Canvas canvas(canvasWidthOfMode(mode), kScreenLines);
    decodeScreen(mode, screen, pens, canvas.span());
    return canvas;
}

TEST(ScreenLoader, FitsInTheFirstBlocksGapAndChangesNoDisplayedByte) {
    // The gap starts at index 2000, which leaves the routine at most 48 bytes before the block
    // ends at 2048.
    const auto routine = loaderBytes();
    // &C7D0 to &C7FF: the 48 bytes after the first block's 2000 displayed ones.
    EXPECT_LE(kEmbeddedLoaderIndex + routine.size(), std::size_t{kBlockSize});
    for (std::size_t i = 0; i < routine.size(); ++i)
        EXPECT_FALSE(isShownIndex(static_cast<int>(kEmbeddedLoaderIndex + i)));
    for (std::size_t i = kEmbeddedPaletteIndex; i <= kLoaderBorderIndex; ++i)
        EXPECT_FALSE(isShownIndex(static_cast<int>(i)));

    const ScreenBytes before = patternScreen();
    const ScreenBytes after = withLoader(before, 0, kInks, 9);
    for (int i = 0; i < kScreenByteCount; ++i) {
        if (isShownIndex(i)) {
            ASSERT_EQ(after[i], before[i]) << "displayed byte " << i;
        }
    }
    // The same bytes split into pixels differently in each mode, so all three pictures are
    // compared.
    for (int mode = 0; mode <= 2; ++mode) {
        SCOPED_TRACE(mode);
        const Canvas a = decoded(mode, before);
        const Canvas b = decoded(mode, after);
        EXPECT_EQ(a.pixels, b.pixels);
    }
    // What goes where: the routine, the mode, the inks and the border; nothing else changes.
    ScreenBytes expected = before;
    // The expected screen is put together by hand, so comparing it whole also catches a stray
    // write inside a gap.
    std::copy(routine.begin(), routine.end(), expected.begin() + kEmbeddedLoaderIndex);
    expected[kEmbeddedPaletteIndex] = 0;
    std::copy(kInks.begin(), kInks.end(), expected.begin() + kEmbeddedPaletteIndex + 1);
    expected[kLoaderBorderIndex] = 9;
    EXPECT_EQ(after, expected);
}

TEST(ScreenLoader, TheHardwareViewFindsItsModeAndInks) {
    for (int mode = 0; mode <= 2; ++mode) {
        SCOPED_TRACE(mode);
        const ScreenBytes screen = withLoader(patternScreen(), mode, kInks, 1);
        const auto palette = embeddedPalette(screen);
        // Asserted, since the lines below dereference the result.
        ASSERT_TRUE(palette);
        EXPECT_EQ(palette->mode, mode);
        EXPECT_EQ(palette->inks, kInks);
        // As a file saved without its last 48 bytes holds it.
        EXPECT_TRUE(embeddedPalette(std::span<const std::uint8_t>(screen.data(), 16336)));
    }
    // A screen without the loader must not be taken for one that carries a palette.
    EXPECT_FALSE(embeddedPalette(patternScreen()));
}

TEST(ScreenLoader, TableIsWholeInstructions) {
    const auto routine = loaderRoutine();
    // Must stop the test here, because front() and back() need at least one instruction.
    ASSERT_FALSE(routine.empty());
    // The comparison takes both ends of both ranges, so the first instruction must match the
    // marker in length as well as content.
    const auto first = routine.front().code();
    EXPECT_TRUE(std::equal(first.begin(), first.end(), kEmbeddedLoaderStart.begin(),
                           kEmbeddedLoaderStart.end()));
    for (const auto& instruction : routine) {
        EXPECT_GE(instruction.size, 1u);
        EXPECT_LE(instruction.size, instruction.bytes.size());
        EXPECT_FALSE(instruction.mnemonic.empty());
    }
    EXPECT_EQ(routine.back().mnemonic, "ret");
}

// Numbers as "&hex" or z80dasm's "0abcdh", and its labels "labcdh", all as "#decimal"; the rest
// lower-case with single spaces.
std::string normalised(std::string text) {
    // Lower-casing comes first because the pattern knows only small letters. The cast matters
    // because tolower is undefined for negative char values.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string out;
    // Group 1 is the "&" form, group 2 a label and group 3 a number ending in h, which must start
    // with a decimal digit so that words are not matched. "&C7D0", "0c7d0h" and "lc7d0h" all
    // become "#51152".
    static const std::regex kNumber(R"(&([0-9a-f]+)|\bl([0-9a-f]{4})h\b|\b([0-9][0-9a-f]*)h\b)");
    auto it = text.cbegin();
    // `it` marks the end of the last match, so the text between matches is copied unchanged. The
    // result goes to a second string because the iterator still refers to the first.
    for (std::sregex_iterator m(text.begin(), text.end(), kNumber), end; m != end; ++m) {
        out.append(it, (*m)[0].first);
        const std::string digits = (*m)[1].matched   ? (*m)[1].str()
                                   : (*m)[2].matched ? (*m)[2].str()
                                                     : (*m)[3].str();
        out += '#';
        out += std::to_string(std::stoul(digits, nullptr, 16));
        it = (*m)[0].second;
    }
    out.append(it, text.cend());
    // Reading word by word drops tabs and the final newline.
    std::istringstream words(out);
    std::string joined, word;
    while (words >> word) {
        if (!joined.empty()) joined += ' ';
        joined += word;
    }
    return joined;
}

TEST(ScreenLoader, DisassemblesToTheMnemonicsOfItsTable) {
    const std::string z80dasm = TESSEL_Z80DASM;
    if (z80dasm.empty()) GTEST_SKIP() << "z80dasm is not installed";
    test::TempDir dir;
    const auto code = loaderBytes();
    test::writeFile(dir / "loader.bin", code);
    std::string command = z80dasm;
    // The origin must be the routine's real address, or the addresses of relative jumps would
    // differ from the table's. The quotes keep a path with spaces in one piece.
    command += " -l -g 0xc7d0 '";
    command += (dir / "loader.bin").string();
    command += "' 2>/dev/null";
    // The deleter closes the pipe on every way out, including a failed assertion.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    ASSERT_TRUE(pipe);
    std::vector<std::string> listed;
    char line[256];
    while (std::fgets(line, sizeof line, pipe.get())) {
        // Instructions are the lines indented with a tab; "org" is the listing's own.
        const std::string text = line;
        if (text.empty() || text[0] != '\t') continue;
        const std::string instruction = normalised(text);
        if (instruction.rfind("org ", 0) == 0) continue;
        listed.push_back(instruction);
    }
    std::vector<std::string> expected;
    for (const auto& instruction : loaderRoutine())
        expected.push_back(normalised(std::string(instruction.mnemonic)));
    // Comparing whole lists also catches a missing, extra or misplaced instruction.
    EXPECT_EQ(listed, expected);
}

}  // namespace
}  // namespace tessel::codec
