// Materials with see-through pixels: every rebuild paints the same picture
// whatever the canvas held before, the see-through parts show the colour the
// material stands in for, and the shades of the back material line up with
// the background it paints.
#include "display/engine/ColorSchemes.h"
#include "display/engine/DrawingSurface.h"
#include "display/engine/RebuildIndicator.h"

#include "tests/support/DisplayScenes.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace orvik {
namespace {

using test::fixedSystemColors;
using test::mainWindowDisplay;

constexpr Color kBackColor = 0x00204060; // red 0x60, green 0x40, blue 0x20
constexpr QSize kControl(193, 65);

// A material of one colour at one opacity.
QImage uniform(QRgb rgba)
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(QColor::fromRgba(rgba));
    return image;
}

// A material whose pixels differ in colour and opacity, so that a shade laid
// in the wrong place or with the wrong opacity shows.
QImage grain()
{
    QImage image(7, 5, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(30 * x, 200 - 40 * y, 90 + 20 * x, (x * 50 + y * 70) % 256));
    return image;
}

IndicatorSettings display(TOVMaterialMode mode, TOVMaterialShadowMode shadow = msmDark)
{
    IndicatorSettings s = mainWindowDisplay(); // "00:00"
    s.BackColor = kBackColor;
    s.MaterialMode = mode;
    s.MaterialShadowMode = shadow;
    return s;
}

// back with its shades, as the control builds them for the display s.
MaterialSet BackMaterial(const QImage& back, const IndicatorSettings& s)
{
    MaterialSet materials;
    materials.back = back;
    BuildMaterialShades(materials, s.MaterialShadowMode, s.BackColor);
    return materials;
}

// The picture rebuilt into a drawing whose canvas already holds leftovers of
// the given colour, as a reused or newly allocated canvas may.
QImage rebuildOver(QRgb leftover, const IndicatorSettings& s, const MaterialSet& materials)
{
    IndicatorDrawing drawing;
    drawing.canvas = QImage(kControl, QImage::Format_RGB32);
    drawing.canvas.fill(leftover);
    rebuildIndicatorInto(drawing, s, materials, false, kControl, fixedSystemColors());
    return drawing.canvas;
}

struct LeftoverCase
{
    const char* name;
    QRgb material; // one colour, with its opacity
    TOVMaterialMode mode;
    friend void PrintTo(const LeftoverCase& c, std::ostream* os) { *os << c.name; }
};

const LeftoverCase kLeftoverCases[] = {
    {"fully_transparent_stretched", qRgba(200, 100, 0, 0), mmStretch},
    {"fully_transparent_tiled", qRgba(200, 100, 0, 0), mmTile},
    {"thirty_percent_stretched", qRgba(200, 100, 0, 77), mmStretch},
    {"thirty_percent_tiled", qRgba(200, 100, 0, 77), mmTile},
    {"opaque_mode_outside_the_enum", qRgba(200, 100, 0, 255), static_cast<TOVMaterialMode>(7)},
};

class SeeThroughLeftovers : public ::testing::TestWithParam<LeftoverCase>
{
};

TEST_P(SeeThroughLeftovers, PictureDoesNotDependOnWhatTheCanvasHeld)
{
    const LeftoverCase& c = GetParam();
    const IndicatorSettings s = display(c.mode);
    const MaterialSet materials = BackMaterial(uniform(c.material), s);
    const QImage overBlack = rebuildOver(qRgb(0, 0, 0), s, materials);
    EXPECT_EQ(rebuildOver(qRgb(255, 0, 255), s, materials), overBlack);

    // Rebuilding again and again into the same drawing changes nothing.
    IndicatorDrawing drawing;
    for (int round = 0; round < 3; ++round)
        rebuildIndicatorInto(drawing, s, materials, false, kControl, fixedSystemColors());
    EXPECT_EQ(drawing.canvas, overBlack);
}

INSTANTIATE_TEST_SUITE_P(Materials, SeeThroughLeftovers, ::testing::ValuesIn(kLeftoverCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each channel of rgb plus delta, clamped: how a shade changes a colour.
QRgb shifted(QRgb rgb, int delta)
{
    return toQRgb(shiftChannels(fromQRgb(rgb), delta));
}

struct ComposeCase
{
    const char* name;
    int alpha;
    QRgb background; // expected, within one step per channel
    friend void PrintTo(const ComposeCase& c, std::ostream* os) { *os << c.name; }
};

// BackColor is (0x60, 0x40, 0x20) as red, green, blue; the material (200, 100, 0).
const ComposeCase kComposeCases[] = {
    {"fully_transparent", 0, qRgb(0x60, 0x40, 0x20)},
    {"thirty_percent", 77, qRgb(127, 75, 22)},
    {"opaque", 255, qRgb(200, 100, 0)},
};

class SeeThroughCompose : public ::testing::TestWithParam<ComposeCase>
{
};

TEST_P(SeeThroughCompose, BackgroundAndShadesShowTheMaterialOverBackColor)
{
    const ComposeCase& c = GetParam();
    const IndicatorSettings s = display(mmStretch);
    const QImage canvas =
        rebuildOver(qRgb(255, 0, 255), s, BackMaterial(uniform(qRgba(200, 100, 0, c.alpha)), s));
    const QRgb background = canvas.pixel(188, 32);
    EXPECT_NEAR(qRed(background), qRed(c.background), 1);
    EXPECT_NEAR(qGreen(background), qGreen(c.background), 1);
    EXPECT_NEAR(qBlue(background), qBlue(c.background), 1);
    // The main window's display: raised outer rim at the top, unlit g of cell 1.
    EXPECT_EQ(canvas.pixel(50, 0), shifted(background, 64)) << "light face";
    EXPECT_EQ(canvas.pixel(50, 64), shifted(background, -64)) << "dark face";
    EXPECT_EQ(canvas.pixel(20, 32), shifted(background, -32)) << "unlit segment";
}

INSTANTIATE_TEST_SUITE_P(Materials, SeeThroughCompose, ::testing::ValuesIn(kComposeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With msmNone the unlit segments show the back material unchanged: on a
// see-through grain, stretched or tiled, they cannot be told from the background.
TEST(SeeThroughShades, UnshadedUnlitSegmentsMatchTheBackgroundPixelForPixel)
{
    for (const TOVMaterialMode mode : {mmStretch, mmTile}) {
        IndicatorSettings s = display(mode, msmNone);
        s.IndicatorString = QString();
        s.OuterBevel = bkNone;
        s.InnerBevel = bkNone;
        const MaterialSet materials = BackMaterial(grain(), s);
        const QImage canvas = rebuildOver(qRgb(255, 0, 255), s, materials);

        QImage background(kControl, QImage::Format_RGB32);
        background.fill(toQRgb(kBackColor));
        QPainter painter(&background);
        DrawMaterial(painter, materials.back, mode, kControl);
        painter.end();
        EXPECT_EQ(canvas, background) << "MaterialMode " << int(mode);
    }
}

// A material laid nowhere shows what a fully see-through one shows.
TEST(SeeThroughShades, ModeOutsideTheEnumLooksLikeAFullyTransparentMaterial)
{
    const IndicatorSettings unknown = display(static_cast<TOVMaterialMode>(7), msmLight);
    const IndicatorSettings stretched = display(mmStretch, msmLight);
    const QImage unknownMode = rebuildOver(qRgb(255, 0, 255), unknown, BackMaterial(grain(), unknown));
    const QImage transparent =
        rebuildOver(qRgb(0, 0, 0), stretched, BackMaterial(uniform(qRgba(9, 9, 9, 0)), stretched));
    EXPECT_EQ(unknownMode, transparent);
}

// The fore material stands in for NumberForeColor, which its see-through
// pixels show; a mode outside the enum lays it nowhere.
TEST(SeeThroughShades, ForeMaterialComposesOverNumberForeColor)
{
    struct Case
    {
        int alpha;
        TOVMaterialMode mode;
        QRgb lit;
    };
    const Case cases[] = {
        {0, mmStretch, qRgb(0, 0, 255)},
        {255, mmStretch, qRgb(0, 200, 0)},
        {255, static_cast<TOVMaterialMode>(7), qRgb(0, 0, 255)},
    };
    for (const Case& c : cases) {
        IndicatorSettings s = display(mmStretch);
        s.NumberForeColor = 0x00FF0000; // blue
        s.ForeMaterialMode = c.mode;
        MaterialSet materials;
        materials.fore = uniform(qRgba(0, 200, 0, c.alpha));
        const QImage canvas = rebuildOver(qRgb(255, 0, 255), s, materials);
        EXPECT_EQ(canvas.pixel(20, 12), c.lit) << c.alpha << " " << int(c.mode) << ": segment a of cell 1";
    }
}

} // namespace
} // namespace orvik
