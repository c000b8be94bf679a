/*
 * Checks how a text is spread over a fixed number of cells and how large those cells are.
 * buildCellList yields the cells, which cellsText turns into a readable line for comparison, and
 * computeCellGrid yields the inset and cell size from the settings. Both are also driven with huge
 * or extreme values, where the results must stay bounded.
 */
#include "display/engine/CellLayout.h"

#include "tests/support/DisplayScenes.h"

#include <gtest/gtest.h>

namespace orvik {
namespace {

// Cells as text: "1." is '1' with its decimal point, "_" a blank (space, no point).
std::string cellsText(const std::vector<CellContent>& cells)
{
    std::string text;
    for (const CellContent& c : cells) {
        if (!text.empty())
            text += ' ';
        // A space that carries a point is written as " .", so after the separator it shows as two
        // blanks in the expected text, as in "_ _ _  . 5". A point that is itself the sign is
        // written "." alone.
        text += c.sign == u' ' && !c.decimalPoint ? '_' : static_cast<char>(c.sign);
        if (c.decimalPoint)
            text += '.';
    }
    return text;
}

struct CellListCase
{
    TOVIndicatorKind kind;
    const char16_t* text;
    int signNumber;
    const char* cells;
};

TEST(CellLayout, CellLists)
{
    // Short text stands at the right and long text loses its end. On the segment kinds a point
    // joins the sign before it, a leading one gets a blank cell, and a second one in a row takes
    // its own cell: "1..5" gives 1. then . then 5. On the matrix every point takes a cell.
    const CellListCase cases[] = {
        {ik9segment, u"00:00", 5, "0 0 : 0 0"}, {ik7segment, u"1.5", 5, "_ _ _ 1. 5"},
        {ik7segment, u".5", 5, "_ _ _  . 5"},   {ik7segment, u"1..5", 5, "_ _ 1. . 5"},
        {ik9segment, u"1:23.4", 4, "1 : 2 3."}, {ik9segment, u"9:876", 4, "9 : 8 7"},
        {ik7segment, u"", 3, "_ _ _"},          {ik7segment, u"-1,5", 10, "_ _ _ _ _ _ _ - 1. 5"},
        {ik7segment, u"8.", 1, "8."},           {ik7segment, u"12.", 1, "1"},
        {ik7segment, u"...", 3, " . . ."},      {ik5x7matrix, u"1.5", 5, "_ _ 1 . 5"},
        {ik5x7matrix, u"ABCDEF", 4, "A B C D"}, {ik5x7matrix, u"", 2, "_ _"},
    };
    for (const CellListCase& c : cases) {
        const std::vector<CellContent> cells = buildCellList(c.kind, c.text, c.signNumber, INT_MAX);
        EXPECT_EQ(cellsText(cells), c.cells)
            << "text of " << std::char_traits<char16_t>::length(c.text) << " chars, kind " << int(c.kind);
        EXPECT_EQ(cells.size(), static_cast<std::size_t>(c.signNumber));
    }
}

TEST(CellLayout, LimitKeepsTheFirstCells)
{
    // The limit cuts the list after padding, not the text: "ABC" in 4 cells is "_ A B C", and its
    // first two are "_ A". A negative limit gives no cells.
    const std::vector<CellContent> cells = buildCellList(ik9segment, u"12", 100000, 3);
    EXPECT_EQ(cellsText(cells), "_ _ _");
    EXPECT_EQ(cellsText(buildCellList(ik9segment, u"1234", 4, 2)), "1 2");
    EXPECT_TRUE(buildCellList(ik9segment, u"1234", 4, -1).empty());
    EXPECT_EQ(cellsText(buildCellList(ik5x7matrix, u"ABC", 4, 2)), "_ A");
    EXPECT_EQ(cellsText(buildCellList(ik7segment, u"1.2.3", 4, 3)), "_ 1. 2.");
    const std::u16string longText(1'000'000, u'8');
    EXPECT_EQ(cellsText(buildCellList(ik7segment, longText, INT_MAX, 2)), "_ _");
    EXPECT_EQ(cellsText(buildCellList(ik5x7matrix, longText, 1'000'002, 4)), "_ _ 8 8");
}

TEST(CellLayout, LongTextIsWalkedOnlyAsFarAsShown)
{
    // Here the sign number bounds the list, since the limit is INT_MAX.
    const std::u16string longText(10'000'000, u'8');
    const std::vector<CellContent> cells = buildCellList(ik7segment, longText, 3, INT_MAX);
    EXPECT_EQ(cellsText(cells), "8 8 8");
}

struct GridCase
{
    const char* name;
    IndicatorSettings settings;
    CellGrid expected;
};

TEST(CellLayout, InsetAndCellSize)
{
    IndicatorSettings outerNone;
    outerNone.OuterBevel = bkNone;
    // A width of 50 that must not count while the bevel is bkNone: the inset falls from 6 to 4.
    outerNone.OuterBevelWidth = 50;
    IndicatorSettings innerNone;
    innerNone.InnerBevel = bkNone;
    IndicatorSettings negative;
    negative.IndicatorGap = -30; // inset -26
    IndicatorSettings tooTall;
    tooTall.IndicatorGap = 20; // 36 - 2 * 24 < 1
    IndicatorSettings manyCells;
    manyCells.SignNumber = 500; // 172 div 500 = 0
    IndicatorSettings noCells;
    noCells.SignNumber = 0; // counts as one cell

    // The expected values are inset, cell width and cell height. For a new control the inset is 6,
    // the height 36 - 2 * 6 = 24 and the width (172 - 12) / 10 = 16. A negative inset leaves the
    // cells the whole size, 172 / 10 = 17 by 36. In too_tall only the height falls back to 36; the
    // width is still (172 - 48) / 10 = 12.
    const GridCase cases[] = {
        {"new_control", IndicatorSettings{}, {6, 16, 24}},
        {"main_window", test::mainWindowDisplay(), {7, 35, 51}},
        {"outer_none", outerNone, {4, 16, 28}},
        {"inner_none", innerNone, {4, 16, 28}},
        {"negative_inset", negative, {-26, 17, 36}},
        {"too_tall", tooTall, {24, 12, 36}},
        {"many_cells", manyCells, {6, 0, 24}},
        {"no_cells", noCells, {6, 160, 24}},
    };
    for (const GridCase& c : cases) {
        const CellGrid grid = computeCellGrid(c.settings);
        EXPECT_EQ(grid.inset, c.expected.inset) << c.name;
        EXPECT_EQ(grid.cellWidth, c.expected.cellWidth) << c.name;
        EXPECT_EQ(grid.cellHeight, c.expected.cellHeight) << c.name;
    }
}

TEST(CellLayout, ExtremeSettingsSaturate)
{
    IndicatorSettings s;
    s.IndicatorGap = INT_MAX;
    s.OuterBevelWidth = INT_MAX;
    s.InnerBevelWidth = INT_MAX;
    s.IndicatorWidth = INT_MAX;
    s.IndicatorHeight = INT_MAX;
    CellGrid grid = computeCellGrid(s);
    EXPECT_EQ(grid.inset, INT_MAX);
    EXPECT_EQ(grid.cellHeight, INT_MAX);
    EXPECT_EQ(grid.cellWidth, INT_MAX / 10);
    // The sizes stay at INT_MAX while the inset goes to the other end, so the height must again be
    // the whole height and not grow past it.
    s.IndicatorGap = INT_MIN;
    s.OuterBevelWidth = INT_MIN;
    s.InnerBevelWidth = INT_MIN;
    grid = computeCellGrid(s);
    EXPECT_EQ(grid.inset, INT_MIN);
    EXPECT_EQ(grid.cellHeight, INT_MAX);
}

} // namespace
} // namespace orvik
