// How the control's size follows the indicator and its angle, how a resize by
// the holder feeds back into the indicator, and the window shape.
#include "tests/display/WidgetFixture.h"

#include <climits>

using namespace orvik;
using orvik::test::kControlPosition;
using orvik::test::settle;
using orvik::test::WidgetFixture;

namespace {

class WidgetSize : public WidgetFixture
{
};

struct AngleCase
{
    int angle;
    QSize controlSize; // for the default 172 x 36 indicator
};

const AngleCase kAngleCases[] = {
    {0, {172, 36}},   {300, {167, 117}}, {-300, {167, 117}}, {450, {147, 147}},
    {900, {36, 172}}, {1800, {172, 36}}, {2700, {36, 172}},  {3600, {172, 36}},
};

TEST_F(WidgetSize, AngleGivesTheBoundingSizeAndKeepsTheIndicator)
{
    for (const AngleCase& row : kAngleCases) {
        SCOPED_TRACE("angle " + std::to_string(row.angle));
        control->setIndicatorAngle(row.angle);
        settle();
        EXPECT_EQ(control->size(), row.controlSize);
        EXPECT_EQ(control->IndicatorWidth(), 172);
        EXPECT_EQ(control->IndicatorHeight(), 36);
        EXPECT_EQ(indicatorInternals(*control).CanvasBitmap().size(), row.controlSize);
        EXPECT_EQ(control->pos(), kControlPosition) << "the control grows from its top left corner";
    }
}

TEST_F(WidgetSize, IndicatorSizeChangeResizesTheControl)
{
    control->setIndicatorWidth(193);
    control->setIndicatorHeight(65);
    settle();
    EXPECT_EQ(control->size(), QSize(193, 65));
    control->setIndicatorAngle(450);
    settle();
    EXPECT_EQ(control->size(), QSize(182, 182));
    control->setIndicatorWidth(172);
    control->setIndicatorHeight(36);
    settle();
    EXPECT_EQ(control->size(), QSize(147, 147));
    EXPECT_EQ(control->IndicatorWidth(), 172);
    EXPECT_EQ(control->IndicatorHeight(), 36);
}

struct HolderResizeCase
{
    int angle;
    QSize controlSize;
    int indicatorWidth;
    int indicatorHeight;
};

// The holder resizes the control to 200 x 50.
const HolderResizeCase kHolderResizeCases[] = {
    {0, {200, 50}, 200, 50},    {900, {200, 50}, 50, 200},   {1800, {200, 50}, 200, 50},
    {300, {167, 117}, 172, 36}, {-450, {147, 147}, 172, 36},
};

TEST_F(WidgetSize, HolderResizeFeedsTheIndicatorOnlyWhenUpright)
{
    for (const HolderResizeCase& row : kHolderResizeCases) {
        SCOPED_TRACE("angle " + std::to_string(row.angle));
        SetUp();
        control->setIndicatorAngle(row.angle);
        settle();
        const int before = indicatorInternals(*control).rebuildCount();
        control->resize(200, 50);
        settle();
        EXPECT_EQ(control->size(), row.controlSize);
        EXPECT_EQ(control->IndicatorWidth(), row.indicatorWidth);
        EXPECT_EQ(control->IndicatorHeight(), row.indicatorHeight);
        EXPECT_EQ(indicatorInternals(*control).CanvasBitmap().size(), row.controlSize)
            << "the drawing follows";
        EXPECT_GT(indicatorInternals(*control).rebuildCount(), before);
    }
}

TEST_F(WidgetSize, MaskAtAngleZeroIsTheWholeControl)
{
    control->setIndicatorWidth(193);
    control->setIndicatorHeight(65);
    settle();
    EXPECT_EQ(control->mask(), QRegion(0, 0, 193, 65));
}

TEST_F(WidgetSize, MaskAtFortyFiveDegreesIsTheTurnedRectangle)
{
    control->setIndicatorAngle(450);
    settle();
    ASSERT_EQ(control->size(), QSize(147, 147));
    const QRegion mask = control->mask();
    // The centre and the points along both diagonals of the turned bar belong.
    EXPECT_TRUE(mask.contains(QPoint(73, 73)));
    EXPECT_TRUE(mask.contains(QPoint(20, 125)));
    EXPECT_TRUE(mask.contains(QPoint(125, 20)));
    // The corners of the bounding square that the bar leaves free do not.
    for (const QPoint corner : {QPoint(2, 2), QPoint(144, 144), QPoint(20, 20), QPoint(125, 125)})
        EXPECT_FALSE(mask.contains(corner)) << corner.x() << "," << corner.y();
    // Its area is the bar's 172 x 36, give or take the edge pixels.
    qint64 area = 0;
    for (const QRect& rect : mask)
        area += qint64{rect.width()} * rect.height();
    EXPECT_NEAR(static_cast<double>(area), 172.0 * 36.0, 0.05 * 172.0 * 36.0);
}

struct CappedShapeCase
{
    int angle;
    int side; // IndicatorWidth and IndicatorHeight
};

// Controls far beyond the largest picture: turned, and upright.
const CappedShapeCase kCappedShapeCases[] = {
    {450, INT_MAX},
    {450, 1000000},
    {0, 1000000},
};

// A control whose picture is capped has nothing to show: its window shape lets
// no pixel of it through, and costs no more than its empty picture.
TEST_F(WidgetSize, CappedPictureShowsNothingThroughItsShape)
{
    for (const CappedShapeCase& row : kCappedShapeCases) {
        SCOPED_TRACE("angle " + std::to_string(row.angle) + ", side " + std::to_string(row.side));
        SetUp();
        control->setIndicatorAngle(row.angle);
        control->setIndicatorWidth(row.side);
        control->setIndicatorHeight(row.side);
        settle();
        EXPECT_TRUE(indicatorInternals(*control).CanvasBitmap().isNull());
        EXPECT_TRUE(indicatorInternals(*control).windowShape().has_value());
        EXPECT_LE(control->mask().rectCount(), 1);
        EXPECT_TRUE((control->mask() & control->rect()).isEmpty()) << "no pixel of the control shows";
    }
}

TEST(WidgetShape, ControlWithoutParentGetsNoShape)
{
    TOrvikLiquidIndicator control;
    control.Loaded();
    control.setIndicatorAngle(450);
    EXPECT_EQ(control.size(), QSize(147, 147));
    EXPECT_TRUE(control.mask().isEmpty());
    EXPECT_FALSE(indicatorInternals(control).windowShape().has_value());
}

} // namespace
