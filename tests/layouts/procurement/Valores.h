// Amounts of the procurement fixtures (quantities and percentages alike),
// written as text.
#pragma once

#include "core/base/Money.h"

namespace voxa::test {

inline Money money(const char* text) {
    return *Money::parse(text);
}

} // namespace voxa::test
