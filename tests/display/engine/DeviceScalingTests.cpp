// The display's settings and regions between logical and device pixels.
#include "display/engine/DeviceScaling.h"

#include "tests/support/DisplayScenes.h"

#include <gtest/gtest.h>

namespace orvik {
namespace {

// The expected sizes start from a logical display of 193 x 65. At 1.5 that is 289.5 x 97.5,
// rounded to 290 x 98; at 1.25 it is 241.25 x 81.25, rounded to 241 x 81. A gap of -3 at 1.5 gives
// -4.5 and so -5. A bevel of 1 at 0.4 would round to 0, but the floor holds it at 1.
struct ScaledCase
{
    const char* name;
    double ratio;
    int gap, outerBevel, innerBevel;
    // Expected pixel-valued settings of the main window's display drawn at ratio.
    int width, height, scaledGap, scaledOuter, scaledInner;
};

// Halves round away from zero, negative gaps like positive ones, widths stay at least 1.
constexpr ScaledCase kScaledCases[] = {
    {"double", 2.0, 4, 1, 2, 386, 130, 8, 2, 4},
    {"one and a half", 1.5, 4, 1, 2, 290, 98, 6, 2, 3},
    {"one and a quarter", 1.25, 4, 1, 2, 241, 81, 5, 1, 3},
    {"negative gap", 1.5, -3, 1, 2, 290, 98, -5, 2, 3},
    {"below one keeps widths", 0.4, 4, 1, 1, 77, 26, 2, 1, 1},
};

TEST(ScaledSettingsTest, ScalesEveryPixelValuedSettingAndNothingElse)
{
    for (const ScaledCase& row : kScaledCases) {
        SCOPED_TRACE(row.name);
        IndicatorSettings logical = test::mainWindowDisplay();
        logical.IndicatorGap = row.gap;
        logical.OuterBevelWidth = row.outerBevel;
        logical.InnerBevelWidth = row.innerBevel;
        // Nonzero, so that an angle scaled by mistake shows: at ratio 2 it would come out as 600.
        logical.IndicatorAngle = 300;
        const IndicatorSettings scaled = scaledSettings(logical, row.ratio);
        EXPECT_EQ(scaled.IndicatorWidth, row.width);
        EXPECT_EQ(scaled.IndicatorHeight, row.height);
        EXPECT_EQ(scaled.IndicatorGap, row.scaledGap);
        EXPECT_EQ(scaled.OuterBevelWidth, row.scaledOuter);
        EXPECT_EQ(scaled.InnerBevelWidth, row.scaledInner);
        // With the five pixel settings put back to their logical values, whatever still differs
        // was changed wrongly, so one comparison covers the remaining settings.
        IndicatorSettings rest = scaled;
        rest.IndicatorWidth = logical.IndicatorWidth;
        rest.IndicatorHeight = logical.IndicatorHeight;
        rest.IndicatorGap = logical.IndicatorGap;
        rest.OuterBevelWidth = logical.OuterBevelWidth;
        rest.InnerBevelWidth = logical.InnerBevelWidth;
        EXPECT_EQ(rest, logical) << "counts, angle, text, colours and modes are not pixels";
        // The size of the canvas has to round as the settings do, or at 1.5 the display and its
        // canvas would differ by a pixel.
        EXPECT_EQ(deviceSize(QSize(logical.IndicatorWidth, logical.IndicatorHeight), row.ratio),
                  QSize(row.width, row.height));
    }
}

TEST(ScaledSettingsTest, RatioOneChangesNothing)
{
    IndicatorSettings extreme = test::mainWindowDisplay();
    // A float cannot hold 2147483647 exactly, so a detour through one would show here.
    extreme.IndicatorWidth = 2147483647;
    extreme.IndicatorGap = -2147483647 - 1;
    EXPECT_EQ(scaledSettings(extreme, 1.0), extreme);
    EXPECT_EQ(deviceSize(QSize(193, 65), 1.0), QSize(193, 65));
}

TEST(ScaledSettingsTest, HugeLengthsSaturateInsteadOfOverflowing)
{
    // Twice the largest int does not fit an int, and converting such a double is undefined in C++,
    // so the limit has to be applied before the conversion.
    EXPECT_EQ(scaledLength(2147483647, 2.0), 2147483647);
    EXPECT_EQ(scaledLength(-2147483647 - 1, 2.0), -2147483647 - 1);
}

TEST(LogicalRegionTest, RatioOneKeepsTheRegionWithinTheControl)
{
    // The second rectangle runs to column 37, so the control's 20 columns must cut it.
    const QRegion region = QRegion(2, 3, 10, 4) + QRegion(8, 5, 30, 2);
    EXPECT_EQ(logicalRegion(region, 1.0, QSize(20, 20)), region.intersected(QRect(0, 0, 20, 20)));
}

TEST(LogicalRegionTest, ADoubledRegionComesBackWhole)
{
    const QRegion logical = QRegion(2, 3, 10, 4) + QRegion(8, 5, 3, 9) + QRegion(0, 0, 1, 1);
    QRegion device;
    for (const QRect& rect : logical)
        device += QRect(rect.x() * 2, rect.y() * 2, rect.width() * 2, rect.height() * 2);
    EXPECT_EQ(logicalRegion(device, 2.0, QSize(40, 40)), logical);
}

// Logical pixel n has its centre at (n + 0.5) * ratio device pixels and is taken when the
// rectangle holds that point. Device columns 3 to 5 at 1.5 hold the centres 3.75 and 5.25, which
// gives logical columns 2 and 3.
struct CentreCase
{
    const char* name;
    double ratio;
    QRect device;
    QRect logical; // the logical pixels whose centres fall on device pixels of the rectangle
};

TEST(LogicalRegionTest, TakesTheLogicalPixelsWhoseCentresLieInside)
{
    const CentreCase cases[] = {
        // Centres at 1.5: 0.75, 2.25, 3.75, 5.25, 6.75: device columns 0, 2, 3, 5, 6.
        {"one and a half", 1.5, QRect(3, 0, 3, 1), QRect(2, 0, 2, 1)},
        {"a device pixel no centre falls on", 1.5, QRect(1, 1, 1, 1), QRect()},
        // Centres at 2: 1, 3, 5 ...: a device pixel pair from an even start is one logical pixel.
        {"double, odd start", 2.0, QRect(3, 3, 4, 2), QRect(1, 1, 2, 1)},
        // Centres at 1.25: 0.625, 1.875, 3.125, 4.375: columns 0, 1, 3, 4; column 2 holds none.
        {"one and a quarter", 1.25, QRect(1, 0, 3, 2), QRect(1, 0, 2, 2)},
    };
    for (const CentreCase& row : cases) {
        SCOPED_TRACE(row.name);
        // A null QRect makes an empty QRegion, which is how a row expects no pixel at all. The
        // control of 100 x 100 is larger than the rectangles, so clipping plays no part.
        EXPECT_EQ(logicalRegion(QRegion(row.device), row.ratio, QSize(100, 100)), QRegion(row.logical));
    }
}

} // namespace
} // namespace orvik
