// The hex listing on arbitrary titles and screens. Input: a 16-bit title length (taken modulo
// 1024), the title, then the screen bytes (missing ones are 0); the first four bytes also give a
// value for HexByte.
// The listing is 55366 characters plus the title, its fixed lines are exact, its data lines hold
// the screen's bytes in order as upper-case hex, eight to a line, and nothing else. The title is
// also used as a file name: FileTitleOf gives it without its outer spaces while the file exists,
// and empties path and title once it is gone.
#include "formats/hex_listing.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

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
    return 0;
}
