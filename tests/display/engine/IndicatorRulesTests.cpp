// The property, size and rotation rules that the widget and the QML item share.
#include "display/engine/IndicatorRules.h"

#include <QColor>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace orvik {
namespace {

// The result tells whether the stored value changed: a refused count and an equal one both give
// false and leave cells alone. The smallest count accepted is 1.
TEST(IndicatorRules, CountsBelowOneAndEqualValuesAreNotStored)
{
    int cells = 10;
    EXPECT_FALSE(storeCount(cells, 0));
    EXPECT_FALSE(storeCount(cells, -5));
    EXPECT_FALSE(storeCount(cells, 10));
    EXPECT_EQ(cells, 10);
    EXPECT_TRUE(storeCount(cells, 1));
    EXPECT_EQ(cells, 1);
}

TEST(IndicatorRules, DegreesAreDrawnToTheNearestTenth)
{
    // Degrees times ten, halves away from zero: 45.25 gives 452.5 and so 453, while -0.04 gives
    // -0.4 and so 0. Values beyond int stop at its ends. NaN needs a rule of its own, as it
    // compares false with both limits.
    const std::pair<double, int> rows[] = {
        {0.0, 0},
        {30.0, 300},
        {30.04, 300},
        {30.06, 301},
        {-30.06, -301},
        {45.25, 453},
        {-0.04, 0},
        {360.0, 3600},
        {1e12, INT_MAX},
        {-1e12, INT_MIN},
        {std::numeric_limits<double>::infinity(), INT_MAX},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& [degrees, tenths] : rows)
        EXPECT_EQ(angleTenths(degrees), tenths) << degrees << " degrees";
}

TEST(IndicatorRules, AnUprightDisplayFollowsItsControlAndATurnedOneKeepsItsSize)
{
    EXPECT_EQ(uprightIndicatorSize(QSize(200, 50), 0), QSize(200, 50));
    EXPECT_EQ(uprightIndicatorSize(QSize(200, 50), 1800), QSize(200, 50));
    // A quarter turn either way swaps the sides: a display of 50 x 200 fills a control of 200 x
    // 50.
    EXPECT_EQ(uprightIndicatorSize(QSize(200, 50), 900), QSize(50, 200));
    EXPECT_EQ(uprightIndicatorSize(QSize(200, 50), -900), QSize(50, 200));
    EXPECT_EQ(uprightIndicatorSize(QSize(0, 0), 0), QSize(1, 1));
    // At a slant no size is derived from the control, and nullopt says so.
    EXPECT_EQ(uprightIndicatorSize(QSize(200, 50), 300), std::nullopt);
}

TEST(IndicatorRules, TheBoundingSizeHoldsTheTurnedDisplay)
{
    EXPECT_EQ(controlBoundingSize(172, 36, 0), QSize(172, 36));
    // Each side is the sum of both lengths' projections. At 45 degrees that is (172 + 36) * 0.7071
    // = 147.08; at 30 degrees the width is 148.96 + 18 = 166.96 and the height 86 + 31.18 =
    // 117.18, each rounded to the nearest pixel.
    EXPECT_EQ(controlBoundingSize(172, 36, 450), QSize(147, 147));
    EXPECT_EQ(controlBoundingSize(172, 36, 300), QSize(167, 117));
    EXPECT_EQ(controlBoundingSize(172, 36, 900), QSize(36, 172));
    EXPECT_EQ(controlBoundingSize(INT_MAX, INT_MAX, 450), QSize(kMaxControlSide, kMaxControlSide));
}

TEST(IndicatorRules, TheSmallestSizeKeepsEveryStrokeApart)
{
    IndicatorSettings settings; // ten cells of seven segments, two bevels of 2, gap 2
    const QSize hint(172, 36);
    // Two bevels and the gap take 2 + 2 + 2 = 6 on each side. With ten cells of 10 x 17 the least
    // size is 112 x 29, below the hint.
    EXPECT_EQ(minimumControlSize(settings, hint), QSize(2 * 6 + 10 * 10, 2 * 6 + 17));
    settings.IndicatorKind = ik5x7matrix;
    EXPECT_EQ(minimumControlSize(settings, hint), QSize(2 * 6 + 10 * 13, 2 * 6 + 19));
    settings.IndicatorAngle = 900;
    EXPECT_EQ(minimumControlSize(settings, QSize(36, 172)), QSize(2 * 6 + 19, 2 * 6 + 10 * 13));
    settings.IndicatorAngle = 300;
    // At a slant the hint itself is the smallest size.
    EXPECT_EQ(minimumControlSize(settings, QSize(167, 117)), QSize(167, 117));
}

TEST(IndicatorRules, ASchemeChosenWhileLoadingLeavesTheColoursSetAfterIt)
{
    IndicatorSettings settings;
    // The copy has to be taken before the scheme and colours are set. NumberForeColor then differs
    // from it and is kept, while the two colours that still equal it take those of csPlasma.
    const IndicatorSettings recordedOver = settings;
    settings.ColorScheme = csPlasma;
    settings.NumberForeColor = 0x00123456; // set after the scheme
    applyRecordedScheme(settings, recordedOver);
    EXPECT_EQ(settings.NumberForeColor, 0x00123456u);
    EXPECT_EQ(settings.BackColor, 0x00000080u);
    EXPECT_EQ(settings.NumberBackColor, 0x00400080u);
}

TEST(IndicatorRules, ChoosingASchemeAlwaysAppliesItsColours)
{
    IndicatorSettings settings;
    settings.BackColor = 0x00010203;
    chooseColorScheme(settings, csSilver);
    EXPECT_EQ(settings.BackColor, 0x00DDDDDDu);
    // A value outside the enum is stored as the scheme but has no colours to apply, so those of
    // csSilver stay.
    chooseColorScheme(settings, static_cast<TOVColorScheme>(9));
    EXPECT_EQ(settings.ColorScheme, static_cast<TOVColorScheme>(9));
    EXPECT_EQ(settings.BackColor, 0x00DDDDDDu);
}

TEST(IndicatorRules, OnlyOpaqueColoursAreDrawn)
{
    EXPECT_TRUE(isDrawableColor(QColor(10, 20, 30)));
    EXPECT_FALSE(isDrawableColor(QColor(10, 20, 30, 254)));
    // A default QColor is invalid yet reports an alpha of 255, so testing the alpha alone would
    // accept it.
    EXPECT_FALSE(isDrawableColor(QColor()));
}

} // namespace
} // namespace orvik
