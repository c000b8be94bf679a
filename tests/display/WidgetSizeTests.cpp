// How the control's size follows the indicator and its angle, how a resize by
// the holder feeds back into the indicator, the window shape, and the size
// hint and policy that layouts go by.
#include "tests/support/WidgetFixture.h"

#include <QGridLayout>
#include <QLCDNumber>
#include <QVBoxLayout>
#include <climits>
#include <memory>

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

// Two displays and a QLCDNumber in one column, set up in code as a program
// does: properties, then Loaded, then the window is shown at the size its
// layout asks for.
class WidgetInLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(window.get());
        first = new TOrvikLiquidIndicator;
        second = new TOrvikLiquidIndicator;
        first->setIndicatorstring(QStringLiteral("12:34"));
        second->setIndicatorstring(QStringLiteral("56:78"));
        first->Loaded();
        second->Loaded();
        lcd = new QLCDNumber(5);
        column->addWidget(first);
        column->addWidget(second);
        column->addWidget(lcd);
        window->show();
        settle();
    }

    // Every child lies inside the window, none on another, none below its
    // minimum size hint.
    void expectApart() const
    {
        const QList<QWidget*> children{first, second, lcd};
        for (QWidget* child : children) {
            SCOPED_TRACE(child->metaObject()->className());
            EXPECT_TRUE(window->rect().contains(child->geometry())) << "inside the window";
            EXPECT_GE(child->width(), child->minimumSizeHint().width());
            EXPECT_GE(child->height(), child->minimumSizeHint().height());
            for (QWidget* other : children) {
                if (other != child) {
                    EXPECT_FALSE(child->geometry().intersects(other->geometry()));
                }
            }
        }
    }

    std::unique_ptr<QWidget> window;
    TOrvikLiquidIndicator* first = nullptr; // owned by window
    TOrvikLiquidIndicator* second = nullptr;
    QLCDNumber* lcd = nullptr;
};

TEST_F(WidgetInLayout, EachDisplayGetsItsHint)
{
    for (const TOrvikLiquidIndicator* display : {first, second}) {
        EXPECT_EQ(display->sizeHint(), QSize(172, 36));
        EXPECT_EQ(display->size(), QSize(172, 36));
        EXPECT_EQ(display->IndicatorWidth(), 172);
        EXPECT_EQ(display->IndicatorHeight(), 36);
    }
    expectApart();
}

struct LayoutChangeCase
{
    const char* name;
    void (*change)(TOrvikLiquidIndicator&);
    QSize hint;
    bool turned; // the control keeps exactly its hint
};

const LayoutChangeCase kLayoutChangeCases[] = {
    {"taller", [](TOrvikLiquidIndicator& c) { c.setIndicatorHeight(150); }, {172, 150}, false},
    {"wider", [](TOrvikLiquidIndicator& c) { c.setIndicatorWidth(300); }, {300, 36}, false},
    {"30 degrees", [](TOrvikLiquidIndicator& c) { c.setIndicatorAngle(300); }, {167, 117}, true},
    {"90 degrees", [](TOrvikLiquidIndicator& c) { c.setIndicatorAngle(900); }, {36, 172}, false},
    {"45 degrees, larger",
     [](TOrvikLiquidIndicator& c) {
         c.setIndicatorAngle(450);
         c.setIndicatorWidth(193);
         c.setIndicatorHeight(65);
     },
     {182, 182},
     true},
};

TEST_F(WidgetInLayout, ChangesOfSizeOrAngleKeepTheWidgetsApart)
{
    for (const LayoutChangeCase& row : kLayoutChangeCases) {
        SCOPED_TRACE(row.name);
        SetUp();
        row.change(*first);
        settle();
        EXPECT_EQ(first->sizeHint(), row.hint);
        if (row.turned) {
            EXPECT_EQ(first->size(), row.hint);
            EXPECT_EQ(first->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        } else {
            // Upright, the hint is preferred, not required: the window keeps
            // its size, and the display gets at least its minimum.
            EXPECT_EQ(first->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
            EXPECT_GE(first->width(), first->minimumSizeHint().width());
            EXPECT_GE(first->height(), first->minimumSizeHint().height());
        }
        expectApart();
    }
}

// A window smaller than the displays' hints shrinks an upright display down
// to its minimum, where every cell still has room for its strokes; a turned
// one keeps its size.
TEST_F(WidgetInLayout, ALayoutShrinksAnUprightDisplayToItsMinimum)
{
    first->setSignNumber(5);
    first->setIndicatorWidth(193);
    first->setIndicatorHeight(65);
    settle();
    const QSize minimum = first->minimumSizeHint();
    EXPECT_LT(minimum.width(), 193);
    EXPECT_LT(minimum.height(), 65);
    EXPECT_GE(minimum.width(), 5 * 10) << "five cells of at least 10 pixels";
    window->resize(window->minimumSizeHint());
    settle();
    EXPECT_LT(first->width(), 193);
    EXPECT_LT(first->height(), 65);
    EXPECT_GE(first->width(), minimum.width());
    EXPECT_GE(first->height(), minimum.height());
    EXPECT_EQ(first->sizeHint(), QSize(193, 65)) << "the hint stays";
    expectApart();

    second->setIndicatorAngle(300);
    settle();
    EXPECT_EQ(second->minimumSizeHint(), second->sizeHint()) << "turned, the control keeps its size";
}

// A layout that widens an upright display feeds the indicator, as any holder
// does, but its hint stays what the properties asked for: the window can
// shrink back to it.
TEST_F(WidgetInLayout, LayoutSizesFeedTheIndicatorButNotTheHint)
{
    window->resize(500, 400);
    settle();
    EXPECT_GT(first->width(), 172);
    EXPECT_EQ(first->IndicatorWidth(), first->width());
    EXPECT_EQ(first->IndicatorHeight(), first->height());
    EXPECT_EQ(first->sizeHint(), QSize(172, 36));
    expectApart();

    window->adjustSize();
    settle();
    EXPECT_EQ(first->size(), QSize(172, 36));
    EXPECT_EQ(first->IndicatorWidth(), 172);
    expectApart();
}

// Designer's Form > Adjust Size on a form of two displays in a grid, one of
// them turned: the form shrinks to its layout's hint and both stay whole.
TEST(WidgetInForm, AdjustSizeKeepsEveryDisplayWhole)
{
    QWidget form;
    auto* grid = new QGridLayout(&form);
    auto* level = new TOrvikLiquidIndicator;
    auto* turned = new TOrvikLiquidIndicator;
    turned->setIndicatorAngle(450);
    level->Loaded();
    turned->Loaded();
    grid->addWidget(level, 0, 0);
    grid->addWidget(turned, 0, 1);
    form.resize(800, 600);
    form.show();
    settle();
    form.adjustSize();
    settle();
    // The level display may take the row's height; the turned one keeps its size.
    EXPECT_EQ(level->width(), 172);
    EXPECT_GE(level->height(), 36);
    EXPECT_EQ(level->IndicatorHeight(), level->height());
    EXPECT_EQ(turned->size(), QSize(147, 147));
    EXPECT_FALSE(level->geometry().intersects(turned->geometry()));
    EXPECT_TRUE(form.rect().contains(level->geometry() | turned->geometry()));
}

// The hint of a control without a layout is its size: a holder's resize
// becomes what it asks for.
TEST_F(WidgetSize, WithoutALayoutTheHintFollowsTheHolder)
{
    control->resize(200, 50);
    settle();
    EXPECT_EQ(control->sizeHint(), QSize(200, 50));
    EXPECT_EQ(control->sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
    control->setIndicatorAngle(300);
    settle();
    EXPECT_EQ(control->sizeHint(), control->size());
    EXPECT_EQ(control->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
}

} // namespace
