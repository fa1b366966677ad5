// The command line's side of the tables of option words (codec/option_words.h): an option's text
// read as a value, and the words as the help and the usage errors give them.
#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "codec/option_words.h"

namespace tessel::cli {

inline QString wordText(std::string_view word) {
    return QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size()));
}

// The value named exactly `text`; none for any other text.
template <class Value, std::size_t N>
std::optional<Value> valueNamed(const std::array<codec::OptionWord<Value>, N>& table,
                                const QString& text) {
    return codec::valueIn(table, text.toStdString());
}

// Every word in the table's order, as a usage error lists them: "none, bayer4, bayer8 or fs".
template <class Value, std::size_t N>
QString listedWords(const std::array<codec::OptionWord<Value>, N>& table) {
    QString text;
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0) text += i + 1 == N ? QStringLiteral(" or ") : QStringLiteral(", ");
        text += wordText(table[i].word);
    }
    return text;
}

}  // namespace tessel::cli
