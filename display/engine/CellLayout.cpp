// Cell geometry and the walk that turns the text into cells.
#include "display/engine/CellLayout.h"

#include "display/engine/CharacterPatterns.h"
#include "display/engine/IntegerConversions.h"

#include <algorithm>
#include <limits>

namespace orvik {
namespace {

// The segment kinds' cells of the text: how many there are (at most
// maxCells) and the first storeLimit of them. A pending character waits for a
// following point that becomes its decimal point.
struct TextCells
{
    std::size_t count = 0;
    std::vector<CellContent> stored;
};

TextCells segmentCells(std::u16string_view text, std::size_t maxCells, std::size_t storeLimit)
{
    TextCells cells;
    const auto addCell = [&cells, storeLimit](CellContent cell) {
        if (cells.count++ < storeLimit)
            cells.stored.push_back(cell);
    };
    bool pending = false;
    char16_t pendingSign = u' ';
    bool first = true;
    for (const char16_t c : text) {
        if (cells.count >= maxCells)
            return cells;
        if (!isPointCharacter(c)) {
            if (pending)
                addCell({pendingSign, false});
            pending = true;
            pendingSign = c;
        } else if (pending) {
            addCell({pendingSign, true});
            pending = false;
        } else if (first) {
            addCell({u' ', true});
        } else {
            addCell({c, false});
        }
        first = false;
    }
    if (pending && cells.count < maxCells)
        addCell({pendingSign, false});
    return cells;
}

} // namespace

std::size_t cellsNeeded(TOVIndicatorKind kind, std::u16string_view text)
{
    if (kind == ik5x7matrix)
        return text.size();
    return segmentCells(text, std::numeric_limits<std::size_t>::max(), 0).count;
}

CellGrid computeCellGrid(const IndicatorSettings& settings)
{
    const std::int64_t signNumber = std::max(settings.SignNumber, 1);
    std::int64_t inset = settings.IndicatorGap;
    if (settings.OuterBevel != bkNone)
        inset += settings.OuterBevelWidth;
    if (settings.InnerBevel != bkNone)
        inset += settings.InnerBevelWidth;

    const std::int64_t iw = settings.IndicatorWidth;
    const std::int64_t ih = settings.IndicatorHeight;
    std::int64_t cellHeight = ih - 2 * inset;
    if (cellHeight < 1 || cellHeight > ih)
        cellHeight = ih;
    const std::int64_t fallbackWidth = iw / signNumber;
    std::int64_t cellWidth = (iw - 2 * inset) / signNumber;
    if (cellWidth < 1 || cellWidth > fallbackWidth)
        cellWidth = fallbackWidth;
    return {saturateToInt(inset), saturateToInt(cellWidth), saturateToInt(cellHeight)};
}

std::vector<CellContent> buildCellList(TOVIndicatorKind kind, std::u16string_view text, int signNumber,
                                       int limit)
{
    const std::size_t cellCount = static_cast<std::size_t>(std::max(signNumber, 1));
    const std::size_t shown = std::min(cellCount, static_cast<std::size_t>(std::max(limit, 0)));

    // Only the text cells that land in the first `shown` cells are kept.
    TextCells textCells;
    if (kind == ik5x7matrix) {
        textCells.count = std::min(text.size(), cellCount);
        const std::size_t stored = std::min(textCells.count, shown);
        for (std::size_t i = 0; i < stored; ++i)
            textCells.stored.push_back({text[i], false});
    } else {
        textCells = segmentCells(text, cellCount, shown);
    }

    // Right alignment: blanks in front of the text's cells.
    const std::size_t blanks = cellCount - textCells.count;
    std::vector<CellContent> cells(shown);
    for (std::size_t k = blanks; k < shown; ++k)
        cells[k] = textCells.stored[k - blanks];
    return cells;
}

} // namespace orvik
