// The hex listing on arbitrary titles and screens. Input: a 16-bit title length (taken modulo
// 1024), the title, then the screen bytes (missing ones are 0); the first four bytes also give a
// value for HexByte.
// The listing is 55366 characters plus the title, its fixed lines are exact, its data lines hold
// the screen's bytes in order as upper-case hex, eight to a line, and nothing else. The title is
// also used as a file name: FileTitleOf gives it without its outer spaces while the file exists,
// and empties path and title once it is gone. The db and C listings of the same screen, named
// after the title, hold the screen's bytes and a 0 for &FFFF, 16 a line, under a name that starts
// with a letter and holds only lower-case letters, digits and "_".
#include "formats/hex_listing.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "formats/data_listing.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "scratch_file.h"

using namespace tessel;

namespace {

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;  // lower-case digits are not allowed either
}

int hexPairValue(std::string_view text, std::size_t at) {
    const int high = hexDigitValue(text[at]);
    const int low = hexDigitValue(text[at + 1]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

void checkHexByte(std::int32_t value) {
    const std::string text = formats::HexByte(value);
    FUZZ_CHECK(text.size() == 2);
    const int expected = value > 255 ? 255 : value < 0 ? 0 : value;
    FUZZ_CHECK(hexPairValue(text, 0) == expected);
}

std::string withoutOuterSpaces(const std::string& name) {
    const auto first = name.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

void checkFileTitle(const std::string& name) {
    const bool usable = !name.empty() && name != "." && name != ".." &&
                        name.find_first_of(std::string("/\0", 2)) == std::string::npos;
    if (!usable) return;
    const auto& folder = fuzz::scratchPath("titles");
    std::filesystem::create_directories(folder);
    const std::string full = (folder / name).string();
    if (!std::ofstream(full)) return;  // a name the file system refuses, such as one too long

    std::string path = full;
    FUZZ_CHECK(formats::FileTitleOf(path) == withoutOuterSpaces(name));
    FUZZ_CHECK(path == full);
    std::filesystem::remove(full);
    FUZZ_CHECK(formats::FileTitleOf(path).empty() && path.empty());
}

bool isIdentifier(std::string_view name) {
    if (name.empty() || name.front() < 'a' || name.front() > 'z') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// `text` from `at` on: 1024 lines of `start`, then 16 bytes as `prefix` and two hex digits joined
// by `separator`, then `between` on every line but the last, then LF.
std::size_t checkDataLines(std::string_view text, std::size_t at, const codec::ScreenBytes& screen,
                           std::string_view start, std::string_view prefix,
                           std::string_view separator, std::string_view between) {
    for (std::size_t i = 0; i < formats::kListedByteCount; ++i) {
        const std::string_view before = i % 16 == 0 ? start : separator;
        FUZZ_CHECK(text.compare(at, before.size(), before) == 0);
        at += before.size();
        FUZZ_CHECK(text.compare(at, prefix.size(), prefix) == 0);
        at += prefix.size();
        FUZZ_CHECK(at + 2 <= text.size());
        FUZZ_CHECK(hexPairValue(text, at) == (i < screen.size() ? screen[i] : 0));
        at += 2;
        if (i % 16 == 15) {
            const std::string after =
                std::string(i + 1 < formats::kListedByteCount ? between : "") + "\n";
            FUZZ_CHECK(text.compare(at, after.size(), after) == 0);
            at += after.size();
        }
    }
    return at;
}

void checkDataListings(const std::string& title, const codec::ScreenBytes& screen) {
    const std::string name = formats::listingNameOf(title);
    FUZZ_CHECK(isIdentifier(name));
    FUZZ_CHECK(name.size() <= title.size() + 7);

    const std::string db = formats::dbListingText(name, screen);
    const std::string dbHead =
        "; Screen memory from $C000 to $FFFF, 16384 bytes\n        org $C000\n" + name + ":\n";
    FUZZ_CHECK(db.compare(0, dbHead.size(), dbHead) == 0);
    FUZZ_CHECK(checkDataLines(db, dbHead.size(), screen, "        db ", "$", ",", "") == db.size());

    const std::string c = formats::cArrayText(name, screen);
    const std::string cHead =
        "/* Screen memory from 0xC000 to 0xFFFF, 16384 bytes */\nconst unsigned char " + name +
        "[16384] = {\n";
    FUZZ_CHECK(c.compare(0, cHead.size(), cHead) == 0);
    const std::size_t end = checkDataLines(c, cHead.size(), screen, "    ", "0x", ", ", ",");
    FUZZ_CHECK(c.compare(end, std::string::npos, "};\n") == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    fuzz::FuzzInput valueInput(data, size);
    checkHexByte(valueInput.integer<std::int32_t>());

    const std::size_t titleLength = input.integer<std::uint16_t>() % 1024;
    const auto titleBytes = input.take(titleLength);
    const std::string title(titleBytes.begin(), titleBytes.end());
    codec::ScreenBytes screen{};
    const auto bytes = input.rest();
    std::copy_n(bytes.begin(), std::min(bytes.size(), screen.size()), screen.begin());

    checkFileTitle(title);

    const std::string text = formats::hexListingText(title, screen);
    FUZZ_CHECK(text.size() == 55366 + title.size());

    const std::string head = "## Binary Splash Screen form \r\n## " + title +
                             " Picture.\r\n\r\n  [ASM ORG(&hC000) HEX:\\\r\n";
    FUZZ_CHECK(text.compare(0, head.size(), head) == 0);

    // 2047 lines "XX,XX,XX,XX,XX,XX,XX,XX,\" and a last "XX,XX,XX,XX,XX,XX,XX ]", each with CR LF.
    std::size_t at = head.size();
    for (int i = 0; i < codec::kScreenByteCount; ++i) {
        const bool lastOfLine = i % 8 == 7;
        const bool last = i == codec::kScreenByteCount - 1;
        FUZZ_CHECK(hexPairValue(text, at) == screen[i]);
        at += 2;
        const std::string_view after = last ? " ]\r\n" : lastOfLine ? ",\\\r\n" : ",";
        FUZZ_CHECK(text.compare(at, after.size(), after) == 0);
        at += after.size();
    }
    FUZZ_CHECK(at == text.size());

    checkDataListings(title, screen);
    return 0;
}
