// The words that name an option's values, on the command line and in the window's remembered
// choices: one table beside each enum, in the order the values are offered, read both ways. Menus,
// help texts, parsing and stored settings are all made from it, so a word or an order is never
// written twice.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tessel::codec {

template <class Value>
struct OptionWord {
    Value value;
    std::string_view word;
};

// The word of `value`; empty for a value the table does not hold.
template <class Value, std::size_t N>
constexpr std::string_view wordIn(const std::array<OptionWord<Value>, N>& table, Value value) {
    for (const OptionWord<Value>& entry : table)
        if (entry.value == value) return entry.word;
    return {};
}

// The value named `word`, letter case included; none for any other word.
template <class Value, std::size_t N>
constexpr std::optional<Value> valueIn(const std::array<OptionWord<Value>, N>& table,
                                       std::string_view word) {
    for (const OptionWord<Value>& entry : table)
        if (entry.word == word) return entry.value;
    return std::nullopt;
}

}  // namespace tessel::codec
