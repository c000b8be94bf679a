// The contrast of two colours and the floor that moves a colour in lightness
// until it stands out from its ground: known WCAG values, a colour that
// already reaches the floor kept as it is, and a moved one keeping its hue
// and going the way away from the ground.
#include "common/ColourContrast.h"

#include <gtest/gtest.h>

namespace {

TEST(ColourContrast, RatiosOfKnownPairs)
{
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(Qt::white, Qt::black), 21.0, 1e-9) << "the order does not matter";
    EXPECT_NEAR(contrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    EXPECT_NEAR(contrastRatio(Qt::blue, Qt::black), 2.44, 0.01);
    EXPECT_NEAR(contrastRatio(QColor(0x35, 0x35, 0x35), QColor(0x35, 0x35, 0x35)), 1.0, 1e-9);
}

struct FloorCase
{
    const char* name;
    QColor colour;
    QColor ground;
    bool moves;
    bool lighter; // when it moves
};

const FloorCase kFloorCases[] = {
    {"green plus on a light button", QColor(0x22, 0xb1, 0x4c), QColor(0xef, 0xef, 0xef), true, false},
    {"red ring on a dark button", QColor(0xe0, 0x10, 0x10), QColor(0x35, 0x35, 0x35), true, true},
    {"red ring on a light button, already enough", QColor(0xe0, 0x10, 0x10), QColor(0xef, 0xef, 0xef), false,
     false},
    {"green plus on black, already enough", QColor(0x22, 0xb1, 0x4c), Qt::black, false, false},
    {"grey text on a grey button", QColor(0x80, 0x80, 0x80), QColor(0x90, 0x90, 0x90), true, false},
};

TEST(ColourContrast, FloorMovesOnlyWhatFallsShortAndKeepsTheHue)
{
    for (const FloorCase& row : kFloorCases) {
        SCOPED_TRACE(row.name);
        const QColor floored = withContrastFloor(row.colour, row.ground, 3.0);
        EXPECT_GE(contrastRatio(floored, row.ground), 3.0);
        if (!row.moves) {
            EXPECT_EQ(floored, row.colour);
            continue;
        }
        EXPECT_NE(floored, row.colour);
        EXPECT_LT(contrastRatio(floored, row.ground), 3.3) << "no further than needed";
        EXPECT_EQ(floored.lightness() > row.colour.lightness(), row.lighter);
        if (row.colour.hslSaturation() > 0) {
            EXPECT_NEAR(floored.hslHue(), row.colour.hslHue(), 3) << "the same hue: green stays green";
        }
    }
}

TEST(ColourContrast, FloorOutOfReachEndsAtBlackOrWhite)
{
    // 18:1 is more than anything reaches on a mid grey: the end of the scale
    // on the side with the more contrast.
    EXPECT_EQ(withContrastFloor(QColor(0x60, 0x60, 0x60), QColor(0x77, 0x77, 0x77), 18.0), QColor(Qt::black));
    EXPECT_EQ(withContrastFloor(QColor(0x60, 0x60, 0x60), QColor(0x30, 0x30, 0x30), 18.0), QColor(Qt::white));
}

} // namespace
