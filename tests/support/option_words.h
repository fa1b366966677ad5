// The check every table of option words gets: each value of its enum, in the order the value is
// offered, goes to the word users type and settings store, and that word back to the value; words
// that are almost one of them name nothing.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "codec/option_words.h"

namespace tessel::test {

template <class Value, std::size_t N>
void expectWordsBothWays(const std::array<codec::OptionWord<Value>, N>& table,
                         const std::array<Value, N>& everyValue,
                         const std::array<std::string_view, N>& words) {
    for (std::size_t i = 0; i < N; ++i) {
        SCOPED_TRACE(std::string(words[i]));
        EXPECT_TRUE(table[i].value == everyValue[i]) << "offered in this order";
        EXPECT_EQ(codec::wordIn(table, everyValue[i]), words[i]);
        const auto named = codec::valueIn(table, words[i]);
        ASSERT_TRUE(named.has_value());
        EXPECT_TRUE(*named == everyValue[i]);

        const std::string word(words[i]);
        std::string upper = word;
        for (char& c : upper) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        std::string spaced(1, ' ');
        spaced.append(word);
        const std::string almost[] = {spaced, word + ' ', word + 'x',
                                      word.substr(0, word.size() - 1), upper};
        for (const std::string& other : almost) {
            if (other == word) continue;
            EXPECT_FALSE(codec::valueIn(table, other).has_value()) << '"' << other << '"';
        }
    }
    EXPECT_FALSE(codec::valueIn(table, "").has_value());
}

}  // namespace tessel::test
