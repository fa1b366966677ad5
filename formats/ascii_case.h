// Names compared as a CPC compares them: ASCII letters without regard to case, every other byte
// as it is (std::tolower would follow the user's locale).
#pragma once

#include <algorithm>
#include <string_view>

namespace tessel::formats {

constexpr char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowerAscii(x) == lowerAscii(y);
           });
}

}  // namespace tessel::formats
