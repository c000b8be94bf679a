// Which elements of a character cell each character lights: the segment table
// of the 7- and 9-segment kinds with the decimal-point rules, and the 5x7 dot
// table. Characters are compared by their 16-bit code exactly; a character
// without an entry lights nothing.
#pragma once

#include "display/engine/IndicatorTypes.h"

#include <array>
#include <string>
#include <string_view>

namespace orvik {

// '.' and ',' fold into the decimal point of the preceding cell on the segment kinds.
constexpr bool isPointCharacter(char16_t sign)
{
    return sign == u'.' || sign == u',';
}

// The pattern of a segment cell: one '0' or '1' per element in element order
// (e f a b c d g, then for ik9segment the upper and lower colon dot), followed
// by the decimal point: 8 characters for ik7segment, 10 for ik9segment.
// The matrix kind has no segment pattern (empty text).
std::string segmentPattern(TOVIndicatorKind kind, char16_t sign, bool decimalPoint);

// Seven rows of five '0'/'1', the top row first, column 1 first in each row.
using MatrixRows = std::array<std::string_view, 7>;

// The 5x7 glyph of a character; all dots unlit where there is no entry.
const MatrixRows& matrixPattern(char16_t sign);

} // namespace orvik
