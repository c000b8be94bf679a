// Where the character cells lie inside the indicator and what each one shows:
// the inset from the bevels and gap, the cell size with its fall-backs, and
// the cell list (right-aligned text, points folded into decimal points on the
// segment kinds, cut at the right).
#pragma once

#include "display/engine/IndicatorTypes.h"

#include <string_view>
#include <vector>

namespace orvik {

struct CellGrid
{
    int inset = 0;     // cells start at (inset, inset) in the indicator frame
    int cellWidth = 0; // may be 0 when there are more cells than pixels
    int cellHeight = 0;
};

// inset = gap plus the widths of the bevels that are shown; cell height
// IH - 2 inset and cell width (IW - 2 inset) div SignNumber, each falling back
// to IH and IW div SignNumber when below 1 or above that fall-back. A
// SignNumber below 1 counts as 1.
CellGrid computeCellGrid(const IndicatorSettings& settings);

struct CellContent
{
    char16_t sign = u' ';
    bool decimalPoint = false;
    friend bool operator==(const CellContent&, const CellContent&) = default;
};

// The contents of cells 1 .. min(signNumber, limit), left to right: the text
// right-aligned in signNumber cells (blanks in front), its start shown when it
// is longer. On the matrix kind every character takes a cell; on the segment
// kinds a '.' or ',' after a character is that character's decimal point.
std::vector<CellContent> buildCellList(TOVIndicatorKind kind, std::u16string_view text, int signNumber,
                                       int limit);

// How many cells the whole text takes, as buildCellList lays it out: on the
// matrix kind one per character, on the segment kinds less the points that
// become a decimal point.
std::size_t cellsNeeded(TOVIndicatorKind kind, std::u16string_view text);

} // namespace orvik
