// Cell geometry and the walk that turns the text into cells.
#include "display/CellLayout.h"

#include "display/CharacterPatterns.h"
#include "display/IntegerConversions.h"

#include <algorithm>

namespace sorvo::display {
namespace {

// The segment kinds' cells of the text, at most maxCells of them: a pending
// character waits for a following point that becomes its decimal point.
std::vector<CellContent> SegmentCells(std::u16string_view text, std::size_t maxCells)
{
    std::vector<CellContent> cells;
    // A character is held in pendingSign until the next one is seen, since a following point
    // shares its cell: "12.5" gives 1, 2 with its point, and 5, three cells.
    bool pending = false;
    char16_t pendingSign = u' ';
    bool first = true;
    for (const char16_t c : text) {
        // Each pass adds at most one cell, so this check keeps the list within maxCells; a
        // character still pending here is dropped with the rest.
        if (cells.size() >= maxCells)
            return cells;
        if (!IsPointCharacter(c)) {
            if (pending)
                cells.push_back({pendingSign, false});
            pending = true;
            pendingSign = c;
        } else if (pending) {
            cells.push_back({pendingSign, true});
            pending = false;
        } else if (first) {
            // A leading point has no character to join, so it lights on a blank cell: ".5" takes
            // two cells.
            cells.push_back({u' ', true});
        } else {
            // A point right after another point gets a cell of its own, as a sign.
            cells.push_back({c, false});
        }
        first = false;
    }
    if (pending && cells.size() < maxCells)
        cells.push_back({pendingSign, false});
    return cells;
}

} // namespace

CellGrid ComputeCellGrid(const IndicatorSettings& settings)
{
    // At least 1, as it divides the width below; 64-bit sums keep large settings from overflowing.
    const std::int64_t signNumber = std::max(settings.SignNumber, 1);
    std::int64_t inset = settings.IndicatorGap;
    if (settings.OuterBevel != bkNone)
        inset += settings.OuterBevelWidth;
    if (settings.InnerBevel != bkNone)
        inset += settings.InnerBevelWidth;

    const std::int64_t iw = settings.IndicatorWidth;
    const std::int64_t ih = settings.IndicatorHeight;
    std::int64_t cellHeight = ih - 2 * inset;
    // An inset that eats the whole height, or a negative one that would enlarge it, falls back to
    // the full height.
    if (cellHeight < 1 || cellHeight > ih)
        cellHeight = ih;
    const std::int64_t fallbackWidth = iw / signNumber;
    std::int64_t cellWidth = (iw - 2 * inset) / signNumber;
    // With width 100 and 4 signs, inset 5 gives 90 / 4 = 22; inset 60 gives -5, so 25 is used.
    if (cellWidth < 1 || cellWidth > fallbackWidth)
        cellWidth = fallbackWidth;
    return {SaturateToInt(inset), SaturateToInt(cellWidth), SaturateToInt(cellHeight)};
}

std::vector<CellContent> BuildCellList(TOVIndicatorKind kind, std::u16string_view text, int signNumber, int limit)
{
    const std::size_t cellCount = static_cast<std::size_t>(std::max(signNumber, 1));
    // limit only cuts cells off the right end; alignment still counts all cellCount cells.
    const std::size_t shown = std::min(cellCount, static_cast<std::size_t>(std::max(limit, 0)));

    std::vector<CellContent> textCells;
    if (kind == ik5x7matrix) {
        const std::size_t used = std::min(text.size(), cellCount);
        textCells.reserve(used);
        for (std::size_t i = 0; i < used; ++i)
            textCells.push_back({text[i], false});
    } else {
        textCells = SegmentCells(text, cellCount);
    }

    // Right alignment: blanks in front of the text's cells.
    const std::size_t blanks = cellCount - textCells.size();
    std::vector<CellContent> cells(shown);
    // With 6 signs, limit 4 and "12.5", blanks is 3, so only the 1 is copied, into cell 3.
    for (std::size_t k = blanks; k < shown; ++k)
        cells[k] = textCells[k - blanks];
    return cells;
}

} // namespace sorvo::display
