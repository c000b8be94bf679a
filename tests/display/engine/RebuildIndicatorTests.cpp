/*
 * Checks the whole path from settings, materials, hover flag, control size and system colours to a
 * finished IndicatorDrawing: a canvas, the lit polygons in black, the unlit ones in gray and an
 * optional clip region. Most tests start from a shared scene or default settings, change a few
 * fields, rebuild, and compare polygon text or single pixels. Others rebuild into an existing
 * drawing, ask for the window shape on its own, or push fields to their limits. The shades of a
 * material have to be built before the set is handed to a rebuild.
 */
#include "display/engine/RebuildIndicator.h"

#include "display/engine/DrawingSurface.h"

#include "tests/display/engine/GeometryText.h"
#include "tests/support/DisplayScenes.h"

#include <gtest/gtest.h>

namespace orvik {
namespace {

using test::fixedSystemColors;
using test::mainWindowDisplay;
using test::pointsText;
using test::polygonText;

// Gives the control exactly the box of the turned indicator, so no extra centring shift enters the
// expected coordinates. Tests that need another control size call RebuildIndicator themselves.
IndicatorDrawing rebuild(const IndicatorSettings& s, bool moused = false, const MaterialSet& materials = {})
{
    return RebuildIndicator(s, materials, moused,
                            boundingSize(s.IndicatorWidth, s.IndicatorHeight, s.IndicatorAngle),
                            fixedSystemColors());
}

// The points of all polygons lie one after another and counts tells how many belong to each. If
// the sum and the number of points differed, a reader walking through the polygons would run past
// the end or leave points over.
bool consistentPolyPoly(const PolyPoly& p)
{
    std::size_t sum = 0;
    for (const std::int32_t c : p.counts)
        sum += static_cast<std::size_t>(c);
    return sum == p.points.size() && p.n == static_cast<int>(p.counts.size());
}

TEST(EngineRebuild, NewControl)
{
    const IndicatorDrawing d = rebuild(IndicatorSettings{});
    // Ten cells of 16 x 24 plus an inset of 6 on every side: 160 + 12 by 24 + 12.
    EXPECT_EQ(d.canvas.size(), QSize(172, 36));
    EXPECT_EQ(d.canvas.format(), QImage::Format_RGB32);
    EXPECT_EQ(d.black.n, 0);
    EXPECT_TRUE(d.black.points.empty());
    // No element is lit, so all 8 elements of the 10 cells are in gray.
    EXPECT_EQ(d.gray.n, 80);
    EXPECT_TRUE(consistentPolyPoly(d.gray));
    EXPECT_FALSE(d.clip.has_value());
    // Inset 6, cells of 16 x 24: element e of cell 1 starts at (6 + 2, 6 + 21).
    EXPECT_EQ(d.gray.points[0], (Point{8, 27}));
    // Element e of cell 10 starts 9 cell widths further right.
    EXPECT_EQ(d.gray.points[9 * 8 * 6], (Point{8 + 144, 27}));
}

TEST(EngineRebuild, MainWindowDisplay)
{
    const IndicatorDrawing d = rebuild(mainWindowDisplay());
    ASSERT_EQ(d.canvas.size(), QSize(193, 65));
    // The five cells have 10 elements each, 50 in all. Four digits light 6 and leave 4 unlit,
    // while the colon cell lights its 2 dots and leaves 8.
    EXPECT_EQ(d.black.n, 4 * 6 + 2);
    EXPECT_EQ(d.gray.n, 4 * 4 + 8);
    EXPECT_TRUE(consistentPolyPoly(d.black));
    // Element e of the first cell, moved by the inset 7.
    EXPECT_EQ(polygonText(d.black, 0, 6), "(11,53) (8,47) (10,35) (13,32) (16,35) (14,47)");
    // The colon's dots are the 25th and 26th lit polygons: cell 3 starts at 7 + 70.
    EXPECT_EQ(polygonText(d.black, 12, 6), "(92,26) (90,22) (92,19) (96,19) (98,22) (96,26)");

    // The rims take 3 pixels on each side: the outer one is 1 pixel wide (rows 0 and 64), the
    // inner one 2 pixels (rows 1 and 2, 62 and 63). A sunken rim swaps the light and dark faces of
    // a raised one, which is why row 1 is dark and row 63 light.
    const QRgb face = qRgb(240, 240, 240);
    EXPECT_EQ(d.canvas.pixel(20, 12), qRgb(0, 0, 0)) << "segment a of cell 1 in window text";
    EXPECT_EQ(d.canvas.pixel(20, 32), face) << "unlit g in button face";
    EXPECT_EQ(d.canvas.pixel(188, 32), face) << "the 4 pixels right of the last cell";
    EXPECT_EQ(d.canvas.pixel(50, 0), qRgb(255, 255, 255)) << "raised outer rim, top face light";
    EXPECT_EQ(d.canvas.pixel(50, 64), qRgb(208, 208, 208)) << "raised outer rim, bottom face dark";
    EXPECT_EQ(d.canvas.pixel(50, 1), qRgb(208, 208, 208)) << "sunken inner rim, top face dark";
    EXPECT_EQ(d.canvas.pixel(50, 2), qRgb(208, 208, 208));
    EXPECT_EQ(d.canvas.pixel(50, 63), qRgb(255, 255, 255)) << "sunken inner rim, bottom face light";
    EXPECT_EQ(d.canvas.pixel(191, 30), qRgb(255, 255, 255)) << "sunken inner rim, right face light";
    EXPECT_EQ(d.canvas.pixel(1, 30), qRgb(208, 208, 208)) << "sunken inner rim, left face dark";
}

TEST(EngineRebuild, UnlitAndLitColours)
{
    IndicatorSettings s = mainWindowDisplay();
    // The lowest byte of a Color is red: 0x00123456 means red 0x56, green 0x34 and blue 0x12, the
    // reverse of the qRgb order.
    s.NumberBackColor = 0x00123456;
    s.NumberForeColor = 0x00ABCDEF;
    const IndicatorDrawing d = rebuild(s);
    EXPECT_EQ(d.canvas.pixel(20, 32), qRgb(0x56, 0x34, 0x12));
    EXPECT_EQ(d.canvas.pixel(20, 12), qRgb(0xEF, 0xCD, 0xAB));
}

TEST(EngineRebuild, AngleZeroCentresInALargerControl)
{
    IndicatorSettings s;
    s.IndicatorString = QStringLiteral("8");
    const IndicatorDrawing small = rebuild(s);
    // Larger than the 172 x 36 indicator by 10 and 5 pixels. Half of each, cut to whole pixels, is
    // the expected shift of 5 and 2.
    const IndicatorDrawing large = RebuildIndicator(s, {}, false, QSize(182, 41), fixedSystemColors());
    // The loop indexes both lists by the length of the first, so a difference in length must end
    // the test here.
    ASSERT_EQ(small.black.points.size(), large.black.points.size());
    for (std::size_t i = 0; i < small.black.points.size(); ++i)
        EXPECT_EQ(large.black.points[i], (Point{small.black.points[i].x + 5, small.black.points[i].y + 2}));
}

TEST(EngineRebuild, QuarterTurnPutsTheFirstCellAtTheBottom)
{
    IndicatorSettings s;
    // Padded to one character per cell, so the 8 is sure to sit in the first cell.
    s.IndicatorString = QStringLiteral("8         ");
    s.IndicatorAngle = 900;
    const IndicatorDrawing d = rebuild(s);
    ASSERT_EQ(d.canvas.size(), QSize(36, 172));
    ASSERT_EQ(d.black.n, 7);
    // The turn maps the distance x from the left edge to y = 172 - x. The first cell spans x from
    // 6 to 22 and so ends up between y = 150 and y = 166.
    for (const Point& p : d.black.points) {
        EXPECT_GT(p.y, 140);
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, 36);
    }
}

TEST(EngineRebuild, ClipRegionByTransparentMode)
{
    IndicatorSettings s = mainWindowDisplay();
    s.TransparentMode = tmAll;
    const IndicatorDrawing all = rebuild(s);
    ASSERT_TRUE(all.clip.has_value());
    const QRect bounds(0, 0, 193, 65);
    const QRegion lit = polyPolygonRegion(all.black, bounds);
    const QRegion unlit = polyPolygonRegion(all.gray, bounds);
    // The control without its inside: 3 pixels of rim on each side leave 193 - 6 = 187 by 65 - 6 =
    // 59.
    const QRegion rims = QRegion(bounds) - QRegion(3, 3, 187, 59);
    EXPECT_EQ(*all.clip, rims + lit);

    // In this mode the unlit segments stay part of the window as well, and only the background
    // between the segments drops out.
    s.TransparentMode = tmBackOnly;
    const IndicatorDrawing back = rebuild(s);
    EXPECT_EQ(*back.clip, rims + lit + unlit);

    s.IndicatorString = QStringLiteral("     ");
    s.TransparentMode = tmAll;
    EXPECT_EQ(*rebuild(s).clip, rims) << "blank text: the bevel faces alone";
    // With no bevels and no lit segment the clip still has a value, but an empty one. That differs
    // from a drawing without a clip, where nothing is cut away.
    s.OuterBevel = bkNone;
    s.InnerBevel = bkNone;
    EXPECT_TRUE(rebuild(s).clip->isEmpty()) << "nothing of the control is painted";
}

TEST(EngineRebuild, HoverLooks)
{
    IndicatorSettings s = mainWindowDisplay();
    s.NumberForeColor1 = 0x000000FF;
    const QRgb red = qRgb(255, 0, 0);
    // Sets up the order of precedence for lit segments: the hover colour wins over the fore
    // material, and the material wins over NumberForeColor.
    MaterialSet withFore;
    withFore.fore = QImage(4, 4, QImage::Format_RGB32);
    withFore.fore.fill(qRgb(0, 200, 0));
    for (const TOVMouseAction action : {maNone, maColor, maWidth, maBoth}) {
        s.MouseAction = action;
        const bool colour = action == maColor || action == maBoth;
        const bool widen = action == maWidth || action == maBoth;
        const IndicatorDrawing hovered = rebuild(s, true);
        EXPECT_EQ(hovered.canvas.pixel(20, 12), colour ? red : qRgb(0, 0, 0)) << int(action);
        // Both sides are booleans: the polygon must keep its normal shape exactly when the action
        // does not widen. A plain inequality test would miss a change under maNone or maColor.
        EXPECT_EQ(polygonText(hovered.black, 0, 6) == "(11,53) (8,47) (10,35) (13,32) (16,35) (14,47)",
                  !widen)
            << int(action);
        EXPECT_EQ(rebuild(s, true, withFore).canvas.pixel(20, 12), colour ? red : qRgb(0, 200, 0))
            << int(action);
        EXPECT_EQ(rebuild(s, false, withFore).canvas.pixel(20, 12), qRgb(0, 200, 0)) << int(action);
    }
    s.MouseAction = maWidth;
    // Widening moves four of the six corners, each by at most one pixel per axis: (8,47) goes to
    // (7,47) and (16,35) to (17,36).
    EXPECT_EQ(polygonText(rebuild(s, true).black, 0, 6), "(11,54) (7,47) (10,36) (13,32) (17,36) (14,47)");
}

TEST(EngineRebuild, BackMaterialReplacesBackgroundBevelsAndUnlitSegments)
{
    IndicatorSettings s = mainWindowDisplay();
    MaterialSet m;
    // A single pixel looks the same stretched or tiled, so the expected colours do not depend on
    // the material mode.
    m.back = QImage(1, 1, QImage::Format_RGB32);
    m.back.fill(qRgb(100, 100, 100));
    // The rebuild takes bevel faces and unlit segments from these shades. From 100 they come to
    // 100 + 64 = 164, 100 - 64 = 36 and 100 - 32 = 68.
    BuildMaterialShades(m, msmDark, test::kFixedButtonFace);
    const IndicatorDrawing d = rebuild(s, false, m);
    EXPECT_EQ(d.canvas.pixel(188, 32), qRgb(100, 100, 100)) << "background";
    EXPECT_EQ(d.canvas.pixel(50, 0), qRgb(164, 164, 164)) << "light face";
    EXPECT_EQ(d.canvas.pixel(50, 64), qRgb(36, 36, 36)) << "dark face";
    EXPECT_EQ(d.canvas.pixel(20, 32), qRgb(68, 68, 68)) << "unlit segment, shadow shade";
    EXPECT_EQ(d.canvas.pixel(20, 12), qRgb(0, 0, 0)) << "lit segment keeps its colour";
}

TEST(EngineRebuild, RebuildIntoAnEarlierDrawingGivesTheSameResult)
{
    IndicatorSettings s = mainWindowDisplay();
    // Makes the first drawing carry a clip, so the check further down can tell whether the rebuild
    // removes it.
    s.TransparentMode = tmAll;
    IndicatorDrawing drawing = rebuild(s);
    const QImage shared = drawing.canvas; // a copy held elsewhere stays as it was
    // A QImage assignment shares its pixels while copy() duplicates them. If the rebuild painted
    // into the shared buffer without detaching, shared would change and before would not.
    const QImage before = shared.copy();

    IndicatorSettings other = mainWindowDisplay();
    other.IndicatorString = QStringLiteral("12:34");
    other.NumberForeColor = 0x000000FF;
    const QSize size(193, 65);
    rebuildIndicatorInto(drawing, other, {}, false, size, fixedSystemColors());
    const IndicatorDrawing fresh = RebuildIndicator(other, {}, false, size, fixedSystemColors());
    EXPECT_EQ(drawing.canvas, fresh.canvas);
    EXPECT_EQ(drawing.black.points, fresh.black.points);
    EXPECT_EQ(drawing.black.counts, fresh.black.counts);
    EXPECT_EQ(drawing.gray.n, fresh.gray.n);
    EXPECT_FALSE(drawing.clip.has_value());
    EXPECT_EQ(shared, before);

    // The canvas from the previous rebuild has the wrong size now and must be replaced, not
    // painted over in part.
    rebuildIndicatorInto(drawing, other, {}, false, QSize(90, 40), fixedSystemColors());
    EXPECT_EQ(drawing.canvas.size(), QSize(90, 40));
}

TEST(EngineRebuild, WindowOutlineAndShape)
{
    IndicatorSettings s;
    EXPECT_EQ(pointsText(windowOutline(s, QSize(172, 36))), "(0,0) (172,0) (172,36) (0,36)");
    EXPECT_EQ(windowShapeRegion(s, QSize(172, 36)), QRegion(0, 0, 172, 36));
    s.IndicatorAngle = 900;
    // The corners keep their order through the turn: the list still begins with the indicator's
    // own top left corner, which now lies at the bottom left of the control.
    EXPECT_EQ(pointsText(windowOutline(s, QSize(36, 172))), "(0,172) (0,0) (36,0) (36,172)");
    EXPECT_EQ(windowShapeRegion(s, QSize(36, 172)), QRegion(0, 0, 36, 172));
    s.IndicatorAngle = 450;
    // At 45 degrees the indicator runs as a diagonal band through the 147 x 147 box, so the centre
    // is inside the shape while the corners of the box are not. 146 is the last pixel of the box.
    const QRegion turned = windowShapeRegion(s, QSize(147, 147));
    EXPECT_TRUE(turned.contains(QPoint(73, 73)));
    EXPECT_FALSE(turned.contains(QPoint(0, 0)));
    EXPECT_FALSE(turned.contains(QPoint(146, 146)));
}

// The window shape of a control whose picture is capped is empty, whatever
// the angle; up to the cap it is the turned outline.
TEST(EngineRebuild, WindowShapeEndsWhereThePictureEnds)
{
    struct Case
    {
        int angle;
        int side; // IndicatorWidth and IndicatorHeight
        bool shaped;
    };
    // The limit is 64 * 1024 * 1024 pixels, which is 8192 x 8192. A square turned by 45 degrees
    // grows by 1.4142: 5792 gives 8191 and still fits, while 5793 gives 8193 and does not.
    const Case cases[] = {
        {0, 8192, true},       // 8192 x 8192: exactly the largest picture
        {0, 8193, false},      //
        {450, 5792, true},     // 8191 x 8191
        {450, 5793, false},    // 8193 x 8193
        {450, 1000000, false}, // 1414214 x 1414214
        {450, INT_MAX, false},
    };
    for (const Case& c : cases) {
        IndicatorSettings s;
        s.IndicatorWidth = s.IndicatorHeight = c.side;
        s.IndicatorAngle = c.angle;
        const QSize control = boundingSize(c.side, c.side, c.angle);
        const QRegion shape = windowShapeRegion(s, control);
        EXPECT_EQ(!shape.isEmpty(), c.shaped) << c.angle << ", " << c.side;
        EXPECT_EQ(shape.contains(QPoint(control.width() / 2, control.height() / 2)), c.shaped)
            << c.angle << ", " << c.side;
    }
}

// Pairs a change to the settings with a control size, which is passed separately and is no field
// of the settings. The plain function pointer accepts only lambdas without captures.
struct ExtremeCase
{
    const char* name;
    void (*change)(IndicatorSettings&);
    QSize controlSize;
};

// Nothing may crash, throw or hang, whatever the fields hold.
TEST(EngineRebuild, ExtremeSettings)
{
    const ExtremeCase cases[] = {
        {"huge_indicator",
         [](IndicatorSettings& s) { s.IndicatorWidth = s.IndicatorHeight = INT_MAX; },
         {172, 36}},
        {"huge_control", [](IndicatorSettings&) {}, {INT_MAX, INT_MAX}},
        {"canvas_too_large", [](IndicatorSettings&) {}, {40000, 40000}},
        {"empty_control", [](IndicatorSettings&) {}, {0, 0}},
        {"negative_control", [](IndicatorSettings&) {}, {-5, -7}},
        {"angle_max", [](IndicatorSettings& s) { s.IndicatorAngle = INT_MAX; }, {172, 36}},
        {"angle_min", [](IndicatorSettings& s) { s.IndicatorAngle = INT_MIN; }, {172, 36}},
        {"gap_max", [](IndicatorSettings& s) { s.IndicatorGap = INT_MAX; }, {172, 36}},
        {"gap_min", [](IndicatorSettings& s) { s.IndicatorGap = INT_MIN; }, {172, 36}},
        {"bevels_max",
         [](IndicatorSettings& s) { s.InnerBevelWidth = s.OuterBevelWidth = INT_MAX; },
         {172, 36}},
        {"bevels_negative",
         [](IndicatorSettings& s) { s.InnerBevelWidth = s.OuterBevelWidth = INT_MIN; },
         {172, 36}},
        {"no_cells", [](IndicatorSettings& s) { s.SignNumber = 0; }, {172, 36}},
        {"cells_max",
         [](IndicatorSettings& s) {
             // Far more cells than characters: the short text must not lead to reads beyond its
             // end, nor the count to an allocation of that size.
             s.SignNumber = INT_MAX;
             s.IndicatorString = QStringLiteral("12:34");
         },
         {172, 36}},
        {"many_cells_matrix",
         [](IndicatorSettings& s) {
             s.SignNumber = 100000;
             s.IndicatorKind = ik5x7matrix;
         },
         {172, 36}},
        {"long_text", [](IndicatorSettings& s) { s.IndicatorString = QString(1'000'000, u'.'); }, {172, 36}},
        {"strange_chars",
         [](IndicatorSettings& s) {
             // Contains a zero unit and an unpaired surrogate. The view is given its length
             // explicitly, so the zero does not end the string early.
             const char16_t units[] = {0xFFFF, 0, 0xD800, u',', u','};
             s.IndicatorString = QStringView(units, std::size(units)).toString();
         },
         {172, 36}},
        {"bad_enums",
         [](IndicatorSettings& s) {
             s.IndicatorKind = static_cast<TOVIndicatorKind>(9);
             s.IndicatorStyle = static_cast<TOVIndicatorStyle>(9);
             s.OuterBevel = static_cast<TOVBevelKind>(9);
             s.TransparentMode = static_cast<TOVTransparentMode>(9);
             s.MaterialMode = static_cast<TOVMaterialMode>(9);
         },
         {172, 36}},
    };
    for (const ExtremeCase& c : cases) {
        IndicatorSettings s;
        // Set before the change is applied, so that each row has something lit to draw and may
        // still replace the text.
        s.IndicatorString = QStringLiteral("-1.5");
        c.change(s);
        const IndicatorDrawing d = RebuildIndicator(s, {}, true, c.controlSize, fixedSystemColors());
        EXPECT_TRUE(consistentPolyPoly(d.black)) << c.name;
        EXPECT_TRUE(consistentPolyPoly(d.gray)) << c.name;
        // The product is formed in 64 bits because INT_MAX x INT_MAX overflows an int. 40000 x
        // 40000 fits an int but exceeds the pixel limit, so it too gets a null canvas. The polygon
        // lists must agree with their counts even then.
        const bool drawable =
            c.controlSize.width() > 0 && c.controlSize.height() > 0 &&
            std::int64_t{c.controlSize.width()} * c.controlSize.height() <= 64 * 1024 * 1024;
        EXPECT_EQ(d.canvas.isNull(), !drawable) << c.name;
        if (drawable) {
            EXPECT_EQ(d.canvas.size(), c.controlSize) << c.name;
        }
    }
}

TEST(EngineRebuild, HugeSignNumberKeepsTheFirstCells)
{
    IndicatorSettings s;
    s.SignNumber = INT_MAX;
    const IndicatorDrawing d = rebuild(s);
    // The number of cells is cut to 32768, which gives 32768 * 8 = 262144 unlit polygons. Without
    // that cut, INT_MAX cells would exhaust memory long before anything is drawn.
    EXPECT_EQ(d.gray.n, 1 << 18); // 32768 cells of 8 elements
}

TEST(EngineRebuild, MaterialsOfAnySize)
{
    IndicatorSettings s = mainWindowDisplay();
    MaterialSet m;
    // One pixel wide and very tall, with one bit a pixel, while the fore material is very wide and
    // half transparent. Both extremes have to survive scaling as well as tiling, and the loop only
    // asks that a canvas of the right size comes back.
    m.back = QImage(1, 200000, QImage::Format_Mono);
    m.back.fill(1);
    m.fore = QImage(300000, 1, QImage::Format_ARGB32);
    m.fore.fill(qRgba(0, 0, 255, 128));
    BuildMaterialShades(m, msmLight, test::kFixedButtonFace);
    for (const TOVMaterialMode mode : {mmStretch, mmTile}) {
        s.MaterialMode = mode;
        s.ForeMaterialMode = mode;
        EXPECT_EQ(rebuild(s, false, m).canvas.size(), QSize(193, 65));
    }
    // An image without area has width 0 in Qt: no material, the flat colours.
    m.back = QImage(0, 5, QImage::Format_RGB32);
    m.fore = QImage(5, 0, QImage::Format_RGB32);
    // Has to run again after back changes: the set still holds the shades of the tall material,
    // and the bevels and unlit segments would go on using them.
    BuildMaterialShades(m, msmLight, test::kFixedButtonFace);
    const IndicatorDrawing flat = rebuild(s, false, m);
    EXPECT_EQ(flat.canvas.pixel(20, 12), qRgb(0, 0, 0));
    EXPECT_EQ(flat.canvas.pixel(188, 32), qRgb(240, 240, 240));
}

} // namespace
} // namespace orvik
