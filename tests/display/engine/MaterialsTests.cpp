/*
 * Checks how material images are shaded, laid over a drawing and cut down before they are drawn.
 * Small images go through the byte shading and BuildMaterialShades, which derives backD, backL and
 * backLD from a set's back, so back has to be assigned first. Patterns painted through
 * DrawMaterial are then compared pixel by pixel with the material they came from. The last tests
 * cover drawnMaterials, which prepares a set for one drawing size and pixel ratio, and
 * drawnMaterialKey, which tells whether two such preparations would be the same. The tests share
 * helpers that make images, but no state.
 */
#include "display/engine/Materials.h"

#include "display/engine/DeviceScaling.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace orvik {
namespace {

// What the shades of an opaque material are laid over: it never shows.
constexpr Color kAnyBackdrop = 0x00123456;

// All three channels hold the same value, so the one byte that the caller reads back stands for
// the whole pixel.
QImage oneByteImage(uchar value)
{
    QImage image(1, 1, QImage::Format_RGB888);
    image.scanLine(0)[0] = value;
    image.scanLine(0)[1] = value;
    image.scanLine(0)[2] = value;
    return image;
}

TEST(Materials, ByteShades)
{
    struct Case
    {
        uchar byte;
        int amount;
        bool lighten;
        uchar expected;
    };
    // The rows sit on both sides of the clamps. Darkening stops at 0: 40 - 64 would be -24, while
    // 33 - 32 leaves 1. Lightening stops at 255: 190 + 64 = 254 still fits, 191 + 64 = 255 just
    // fits, and 192 + 64 = 256 would wrap to 0 in a byte if it were not clamped.
    const Case cases[] = {
        {40, 64, false, 0},   {64, 64, false, 0},   {100, 64, false, 36}, {100, 64, true, 164},
        {191, 64, true, 255}, {192, 64, true, 255}, {190, 64, true, 254}, {32, 32, false, 0},
        {33, 32, false, 1},   {223, 32, true, 255}, {255, 32, true, 255}, {0, 64, false, 0},
    };
    for (const Case& c : cases) {
        QImage image = oneByteImage(c.byte);
        c.lighten ? LightenBitmap(image, c.amount) : DarkenBitmap(image, c.amount);
        EXPECT_EQ(image.scanLine(0)[1], c.expected) << int(c.byte) << (c.lighten ? " + " : " - ") << c.amount;
    }
}

TEST(Materials, RowPaddingUntouched)
{
    QImage image(1, 2, QImage::Format_RGB888); // 3 bytes of pixel, 1 byte of padding per row
    // Qt aligns scan lines to 4 bytes, which gives the padding byte. The fill below writes 4 bytes
    // per row, so the test has to stop here if a row were shorter.
    ASSERT_EQ(image.bytesPerLine(), 4);
    for (int y = 0; y < 2; ++y)
        std::fill(image.scanLine(y), image.scanLine(y) + 4, uchar{100});
    DarkenBitmap(image, 64);
    // The third byte of the second row is the last pixel byte: 100 - 64 = 36 proves that the
    // shading gets that far. The two checks after it would read 36 as well if the buffer were
    // shaded as one unbroken run.
    EXPECT_EQ(image.scanLine(1)[2], 36);
    EXPECT_EQ(image.scanLine(0)[3], 100);
    EXPECT_EQ(image.scanLine(1)[3], 100);
}

TEST(Materials, ShadesOfAnyFormat)
{
    // The bytes of an indexed image are palette positions, not colours, so subtracting from them
    // directly would pick other entries or none. The shades must therefore come out at 24 bits,
    // with the palette resolved. The table is set before the pixels because setPixel accepts only
    // indices that the table holds.
    QImage back(2, 1, QImage::Format_Indexed8);
    back.setColorTable({qRgb(100, 40, 200), qRgb(0, 255, 250)});
    back.setPixel(0, 0, 0);
    back.setPixel(1, 0, 1);
    for (const TOVMaterialShadowMode mode : {msmDark, msmLight, msmNone}) {
        MaterialSet set;
        set.back = back;
        BuildMaterialShades(set, mode, kAnyBackdrop);
        for (const QImage* shade : {&set.backD, &set.backL, &set.backLD}) {
            EXPECT_EQ(shade->depth(), 24);
            EXPECT_EQ(shade->size(), QSize(2, 1));
        }
        // Worked by channel with a step of 64: 100, 40, 200 darkens to 36, 0, 136, and 0, 255, 250
        // lightens to 64, 255, 255. Neither result depends on the shadow mode.
        EXPECT_EQ(set.backD.pixel(0, 0), qRgb(36, 0, 136));
        EXPECT_EQ(set.backL.pixel(1, 0), qRgb(64, 255, 255));
        // Only backLD follows the mode, with half the step. Dark takes 32 from 100, 40, 200, light
        // adds 32, and msmNone keeps the colours of the material.
        const QRgb shadow = set.backLD.pixel(0, 0);
        if (mode == msmDark)
            EXPECT_EQ(shadow, qRgb(68, 8, 168));
        else if (mode == msmLight)
            EXPECT_EQ(shadow, qRgb(132, 72, 232));
        else
            EXPECT_EQ(shadow, qRgb(100, 40, 200));
    }
}

TEST(Materials, OnlySeeThroughShadesFollowTheBackdrop)
{
    QImage seeThrough(2, 2, QImage::Format_ARGB32);
    seeThrough.fill(qRgba(10, 20, 30, 40));
    QImage opaque(2, 2, QImage::Format_RGB32);
    opaque.fill(qRgb(10, 20, 30));
    struct Case
    {
        const char* name;
        QImage back;
        Color backdrop;
        bool rebuild;
    };
    // Each set is built over 0x00FF0000 and then asked about the backdrop in its row. Opaque
    // pixels hide the backdrop and a missing material has no shades, so in both cases a new
    // backdrop costs no rebuild.
    const Case cases[] = {
        {"see-through, same backdrop", seeThrough, 0x00FF0000, false},
        {"see-through, new backdrop", seeThrough, 0x0000FF00, true},
        {"opaque, new backdrop", opaque, 0x0000FF00, false},
        {"no material, new backdrop", QImage(), 0x0000FF00, false},
    };
    for (const Case& c : cases) {
        MaterialSet set;
        set.back = c.back;
        BuildMaterialShades(set, msmDark, 0x00FF0000);
        EXPECT_EQ(shadesNeedRebuilding(set, c.backdrop), c.rebuild) << c.name;
    }
}

TEST(Materials, EmptyBackGivesEmptyShades)
{
    MaterialSet set;
    // A shade left from an earlier material. Building from an empty back has to clear it,
    // otherwise the old picture would still be drawn.
    set.backD = QImage(3, 3, QImage::Format_RGB888);
    BuildMaterialShades(set, msmDark, kAnyBackdrop);
    EXPECT_FALSE(hasMaterial(set.backD));
    EXPECT_FALSE(hasMaterial(set.backL));
    EXPECT_FALSE(hasMaterial(set.backLD));
}

TEST(Materials, TileCounts)
{
    struct Case
    {
        QSize material;
        QSize drawing;
        std::int64_t columns;
        std::int64_t rows;
    };
    // The count is the whole quotient plus one: 25 / 10 + 1 = 3 and 12 / 10 + 1 = 2. An exact fit
    // such as 20 / 10 also gives 3, one copy more than is visible. A material with a zero side
    // yields no tiles in either direction, and the last row needs 64 bits because INT_MAX / 1 + 1
    // no longer fits an int.
    const Case cases[] = {
        {{10, 10}, {25, 25}, 3, 3},
        {{10, 10}, {25, 12}, 3, 2},
        {{10, 10}, {20, 10}, 3, 2},
        {{300, 300}, {25, 12}, 1, 1},
        {{0, 10}, {25, 12}, 0, 0},
        {{10, 0}, {25, 12}, 0, 0},
        {{1, 1}, {INT_MAX, INT_MAX}, std::int64_t{INT_MAX} + 1, std::int64_t{INT_MAX} + 1},
    };
    for (const Case& c : cases) {
        const TileGrid grid = materialTiles(c.material, c.drawing);
        EXPECT_EQ(grid.columns, c.columns) << c.material.width() << " on " << c.drawing.width();
        EXPECT_EQ(grid.rows, c.rows) << c.material.height() << " on " << c.drawing.height();
    }
}

// A material whose every pixel is distinct, so that misplaced copies show.
QImage pattern(int width, int height)
{
    // The colours stay distinct only while the channels stay below 256, which means up to 7
    // columns (10 + 40 * 6 = 250) and 5 rows (20 + 50 * 4 = 220).
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(10 + 40 * x, 20 + 50 * y, 77));
    return image;
}

void expectTiled(const QImage& drawing, const QImage& material)
{
    // The first copy starts at the origin, so the material pixel is found by remainder: with a 3 x
    // 2 material, drawing pixel (7, 4) must equal material pixel (1, 0). A failing ASSERT leaves
    // only this helper, not the test that called it.
    for (int y = 0; y < drawing.height(); ++y)
        for (int x = 0; x < drawing.width(); ++x)
            ASSERT_EQ(drawing.pixel(x, y), material.pixel(x % material.width(), y % material.height()))
                << x << "," << y;
}

TEST(Materials, TilesUnscaledFromTheOrigin)
{
    const QImage material = pattern(3, 2);
    for (const QSize size : {QSize(8, 5), QSize(300, 40)}) { // 6 copies and 2100 copies
        QImage drawing(size, QImage::Format_RGB32);
        drawing.fill(Qt::black);
        QPainter painter(&drawing);
        DrawMaterial(painter, material, mmTile, size);
        painter.end();
        expectTiled(drawing, material);
    }
}

TEST(Materials, ManySmallTilesPaintTheSamePixels)
{
    const QImage material = pattern(1, 2);
    // The odd height cuts the lowest copies in half: row 60 shows the first material row alone.
    QImage drawing(150, 61, QImage::Format_RGB32); // 151 x 31 copies
    drawing.fill(Qt::black);
    QPainter painter(&drawing);
    DrawMaterial(painter, material, mmTile, drawing.size());
    painter.end();
    expectTiled(drawing, material);
}

TEST(Materials, StretchScalesOneCopy)
{
    const QImage material = pattern(2, 1);
    QImage drawing(4, 3, QImage::Format_RGB32);
    drawing.fill(Qt::black);
    QPainter painter(&drawing);
    DrawMaterial(painter, material, mmStretch, drawing.size());
    painter.end();
    // Each material pixel becomes a block two columns wide and three rows high. Columns 1 and 2
    // must hold the pure colours, so a smoothing scale that blends at the seam would fail here.
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(drawing.pixel(0, y), material.pixel(0, 0));
        EXPECT_EQ(drawing.pixel(1, y), material.pixel(0, 0));
        EXPECT_EQ(drawing.pixel(2, y), material.pixel(1, 0));
        EXPECT_EQ(drawing.pixel(3, y), material.pixel(1, 0));
    }
}

TEST(Materials, UnknownModeAndEmptyMaterialDrawNothing)
{
    QImage drawing(4, 3, QImage::Format_RGB32);
    drawing.fill(Qt::black);
    QPainter painter(&drawing);
    // A mode that is neither stretch nor tile must leave the drawing alone, and so must an empty
    // image in either known mode. The black fill shows any stray paint.
    DrawMaterial(painter, pattern(2, 2), static_cast<TOVMaterialMode>(7), drawing.size());
    DrawMaterial(painter, QImage(), mmTile, drawing.size());
    DrawMaterial(painter, QImage(), mmStretch, drawing.size());
    painter.end();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(drawing.pixel(x, y), qRgb(0, 0, 0));
}

// A grey material of one byte a pixel: dark on the left half, light on the
// right, and one pixel of its own at (1, 1), so that a misplaced or missing
// part shows.
QImage twoHalves(int width, int height)
{
    // One byte a pixel keeps the large cases affordable: 4200 x 4200 takes about 17.6 MB instead
    // of the 70 MB of a 32-bit format.
    QImage image(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y) {
        uchar* line = image.scanLine(y);
        std::fill(line, line + width / 2, uchar{30});
        std::fill(line + width / 2, line + width, uchar{220});
    }
    // Needs at least 2 rows and 2 columns. From a width of 4 on, this pixel lies inside the dark
    // half.
    image.scanLine(1)[1] = 140;
    return image;
}

// One row gives a material, the logical size of the drawing and the picture size expected from
// them. A large material is limited on each axis separately: 18000 x 1000 over 600 x 2000 gives
// 600 x 1000, since the height is already below that of the drawing. At ratio 2 a logical 193 x 65
// counts as 386 x 130.
struct DrawnMaterialCase
{
    const char* name;
    QSize material;
    TOVMaterialMode mode;
    QSize drawing; // logical
    double ratio;
    QSize drawn; // in device pixels
};

// 4200 x 4200 is beyond the pixels a material is drawn whole at; 3000 x 3000
// only at ratio 2.
const DrawnMaterialCase kDrawnMaterialCases[] = {
    {"small, ratio 1: as set", {40, 20}, mmStretch, {193, 65}, 1.0, {40, 20}},
    {"small, ratio 2: twice as large", {40, 20}, mmTile, {193, 65}, 2.0, {80, 40}},
    {"large, stretched: as large as the drawing", {4200, 4200}, mmStretch, {193, 65}, 1.0, {193, 65}},
    {"large, tiled: the part under the drawing", {4200, 4200}, mmTile, {193, 65}, 1.0, {193, 65}},
    {"large at ratio 2, stretched", {3000, 3000}, mmStretch, {193, 65}, 2.0, {386, 130}},
    {"large at ratio 2, tiled", {3000, 3000}, mmTile, {193, 65}, 2.0, {386, 130}},
    {"long, tiled over a taller drawing", {18000, 1000}, mmTile, {600, 2000}, 1.0, {600, 1000}},
    {"long, stretched over a wider drawing", {18000, 1000}, mmStretch, {600, 2000}, 1.0, {600, 1000}},
};

TEST(Materials, AnyMaterialIsDrawnFromAtMostThePixelsTheDrawingShows)
{
    for (const DrawnMaterialCase& row : kDrawnMaterialCases) {
        SCOPED_TRACE(row.name);
        MaterialSet set;
        set.back = twoHalves(row.material.width(), row.material.height());
        set.fore = set.back;
        IndicatorSettings settings;
        settings.MaterialMode = row.mode;
        settings.ForeMaterialMode = row.mode;
        // The set passed in has no shades yet, so the sizes checked below also show that
        // drawnMaterials makes them itself from the reduced back.
        const MaterialSet drawn = drawnMaterials(set, settings, kAnyBackdrop, row.drawing, row.ratio);
        for (const QImage* picture : {&drawn.back, &drawn.fore, &drawn.backD, &drawn.backL, &drawn.backLD})
            EXPECT_EQ(picture->size(), row.drawn);
        EXPECT_TRUE(hasMaterial(drawn.back));
        // Resampled or not, the left stays dark and the right light where the
        // drawing shows both halves; a tiled part beyond the half is all dark.
        const QImage back = drawn.back.convertToFormat(QImage::Format_RGB32);
        // The bottom corners lie far from the special pixel at (1, 1). The limits 60 and 190 leave
        // room around the greys 30 and 220 for resampling.
        EXPECT_LT(qGray(back.pixel(0, back.height() - 1)), 60);
        const bool rightHalfShown = row.mode == mmStretch || row.material.width() <= row.drawing.width();
        EXPECT_EQ(qGray(back.pixel(back.width() - 1, back.height() - 1)) > 190, rightHalfShown);
        if (row.ratio == 1.0 && row.mode == mmTile) {
            EXPECT_EQ(qGray(back.pixel(1, 1)), 140) << "tiled copies are unscaled";
        }
        // Copies of a QImage that share their pixels have the same cache key, so equality proves
        // that nothing was converted or scaled when the material fits as it is.
        if (row.ratio == 1.0 && row.material.width() * row.material.height() <= kMaxMaterialPixels) {
            EXPECT_EQ(drawn.back.cacheKey(), set.back.cacheKey()) << "drawn as set";
        }
    }
}

TEST(Materials, DrawnMaterialsAreKeyedByWhatTheyAreMadeFrom)
{
    MaterialSet small;
    small.back = twoHalves(40, 20);
    MaterialSet large;
    large.back = twoHalves(4200, 4200);
    const IndicatorSettings settings;
    IndicatorSettings tiled = settings;
    tiled.MaterialMode = mmTile;
    IndicatorSettings otherText = settings;
    otherText.IndicatorString = QStringLiteral("99:99");
    MaterialSet otherMaterial;
    // Holds the same pixels as small but in an image of its own. The key is expected to differ, so
    // it goes by the identity of the image and not by its content.
    otherMaterial.back = twoHalves(40, 20);
    struct Case
    {
        const char* name;
        // Has to be a reference: the loop recognises otherMaterial by its address, and a copy in
        // the row would be compared with itself.
        const MaterialSet& materials;
        const IndicatorSettings& settings;
        QSize size;
        double ratio;
        bool same; // as the key of the same materials with settings, 193 x 65, ratio 1
    };
    // A small material is drawn whole, so only the ratio and the image itself enter its key. A
    // large one is cut or scaled to the drawing, so placement and size count too. The text plays
    // no part in either.
    const Case cases[] = {
        {"small: other text", small, otherText, {193, 65}, 1.0, true},
        {"small: other placement", small, tiled, {193, 65}, 1.0, true},
        {"small: other size", small, settings, {300, 65}, 1.0, true},
        {"small: other ratio", small, settings, {193, 65}, 2.0, false},
        {"small: another material", otherMaterial, settings, {193, 65}, 1.0, false},
        {"large: other text", large, otherText, {193, 65}, 1.0, true},
        {"large: other placement", large, tiled, {193, 65}, 1.0, false},
        {"large: other size", large, settings, {300, 65}, 1.0, false},
    };
    for (const Case& c : cases) {
        const MaterialSet& base = &c.materials == &otherMaterial ? small : c.materials;
        EXPECT_EQ(drawnMaterialKey(c.materials, c.settings, c.size, c.ratio) ==
                      drawnMaterialKey(base, settings, {193, 65}, 1.0),
                  c.same)
            << c.name;
    }
}

} // namespace
} // namespace orvik
