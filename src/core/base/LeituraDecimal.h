// The one reading of decimal text behind Money::parse and Decimal::parse:
// blanks around, an optional sign, digits with at most one '.' or ','.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace voxa::detail {

struct DecimalLido {
    std::int64_t mantissa = 0; // with its sign
    int scale = 0;             // digits after the separator that were kept
};

// Digits after the separator beyond `maxScale` are dropped when
// `ignoraExcesso`, otherwise the text is refused; so is a mantissa beyond
// 64 bits and anything that is not such a number.
std::optional<DecimalLido> leDecimal(std::string_view text, int maxScale, bool ignoraExcesso);

} // namespace voxa::detail
