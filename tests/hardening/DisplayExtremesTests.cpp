// The display at the extremes of its settings: sides of the largest int, 100,000
// cells, a 30,000 x 30,000 material. Nothing may crash, and the memory that a
// rebuild takes stays bounded whatever the settings ask for. ctest runs each
// case in its own process, so the peak resident size belongs to that case.
#include "display/OrvikLiquidIndicator_p.h"
#include "display/engine/PointTransforms.h"
#include "tests/hardening/ProcessMemory.h"

#include <QImage>
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace orvik;
using sorvo::hardening::kMiB;

// What one display may take beyond its inputs: a canvas of the engine's largest
// size and the work of a rebuild, with room to spare.
constexpr std::int64_t kMemoryBound = 1024 * kMiB;

class DisplayExtremes : public ::testing::Test
{
protected:
    void SetUp() override { m_residentBefore = sorvo::hardening::residentBytes(); }

    void ExpectMemoryBounded(std::int64_t inputs = 0)
    {
        const std::int64_t growth = sorvo::hardening::peakResidentBytes() - m_residentBefore - inputs;
        std::printf("peak resident growth beyond the inputs: %.1f MiB\n", double(growth) / kMiB);
        EXPECT_LT(growth, kMemoryBound);
    }

    static void Paint(TOrvikLiquidIndicator& display)
    {
        QImage screen(256, 256, QImage::Format_ARGB32_Premultiplied);
        display.render(&screen);
    }

private:
    std::int64_t m_residentBefore = 0;
};

TEST_F(DisplayExtremes, SidesOfTheLargestInt)
{
    for (const int angle : {0, 900, 450}) {
        TOrvikLiquidIndicator display;
        display.setIndicatorstring(QStringLiteral("88:88"));
        display.Loaded();
        display.setIndicatorAngle(angle);
        display.setIndicatorWidth(INT_MAX);
        display.setIndicatorHeight(INT_MAX);
        display.setInnerBevelWidth(INT_MAX);
        display.setIndicatorGap(INT_MIN);
        Paint(display);
        // A canvas too large to hold is left empty; otherwise it is the control's size.
        EXPECT_TRUE(indicatorInternals(display).CanvasBitmap().isNull() ||
                    indicatorInternals(display).CanvasBitmap().size() == display.size());
        EXPECT_EQ(indicatorInternals(display).blackVertex().size(),
                  static_cast<std::size_t>(indicatorInternals(display).BlackN()));
    }
    ExpectMemoryBounded();
}

TEST_F(DisplayExtremes, HundredThousandCells)
{
    const QString text(100000, u'8');
    for (const TOVIndicatorKind kind : {ik7segment, ik9segment, ik5x7matrix}) {
        TOrvikLiquidIndicator display;
        display.Loaded();
        display.setIndicatorKind(kind);
        display.setSignNumber(100000);
        display.setIndicatorstring(text);
        display.setTransparentMode(tmAll);
        Paint(display);
        EXPECT_EQ(display.SignNumber(), 100000);
        EXPECT_EQ(indicatorInternals(display).grayVertex().size(),
                  static_cast<std::size_t>(indicatorInternals(display).GrayN()));
    }
    ExpectMemoryBounded();
}

TEST_F(DisplayExtremes, MaterialOfThirtyThousandSquare)
{
    // One bit a pixel: the cheapest picture of that size (about 107 MiB), all
    // of its second colour.
    QImage material(30000, 30000, QImage::Format_Mono);
    ASSERT_FALSE(material.isNull());
    material.setColorTable({qRgb(200, 0, 0), qRgb(40, 160, 90)});
    material.fill(1);
    const std::int64_t inputs = material.sizeInBytes();
    for (const TOVMaterialMode mode : {mmStretch, mmTile}) {
        TOrvikLiquidIndicator display;
        TOrvikLiquidIndicator plain;
        for (TOrvikLiquidIndicator* each : {&display, &plain}) {
            each->setIndicatorstring(QStringLiteral("12:34"));
            each->Loaded();
            each->setMaterialMode(mode);
            each->setForeMaterialMode(mode);
            each->setTransparentMode(tmBackOnly);
        }
        display.setBackMaterial(material);
        display.setForeMaterial(material);
        Paint(display);
        // Drawn from the part the drawing shows: the background is the material.
        const QImage& canvas = indicatorInternals(display).CanvasBitmap();
        EXPECT_NE(canvas, indicatorInternals(plain).CanvasBitmap());
        int shown = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                shown += std::abs(qGreen(canvas.pixel(x, y)) - 160) <= 2 ? 1 : 0; // resampled
        EXPECT_GT(shown, 0);
    }
    ExpectMemoryBounded(inputs);
}

// Found by fuzzing: a point turned to beyond the int range saturates instead of
// overflowing when its y is negated.
TEST(RotatePointsExtremes, ResultsBeyondTheIntRangeSaturate)
{
    std::vector<Point> points{{0, INT_MIN}, {INT_MIN, 0}, {INT_MAX, INT_MAX}};
    RotatePoints(points, 1800);
    EXPECT_EQ(points[0], (Point{0, INT_MAX}));
    EXPECT_EQ(points[1], (Point{INT_MAX, 0}));
    EXPECT_EQ(points[2], (Point{-INT_MAX, -INT_MAX}));
}

} // namespace
