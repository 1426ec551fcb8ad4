// Amounts and decimals of the procurement fixtures, written as text.
#pragma once

#include "core/base/Decimal.h"
#include "core/base/Money.h"

namespace voxa::test {

inline Money money(const char* text) {
    return *Money::parse(text);
}

inline Decimal decimal(const char* text) {
    return *Decimal::parse(std::string_view(text));
}

} // namespace voxa::test
