#include "display/engine/Materials.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace orvik {
namespace {

// What the shades of an opaque material are laid over: it never shows.
constexpr Color kAnyBackdrop = 0x00123456;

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
    ASSERT_EQ(image.bytesPerLine(), 4);
    for (int y = 0; y < 2; ++y)
        std::fill(image.scanLine(y), image.scanLine(y) + 4, uchar{100});
    DarkenBitmap(image, 64);
    EXPECT_EQ(image.scanLine(1)[2], 36);
    EXPECT_EQ(image.scanLine(0)[3], 100);
    EXPECT_EQ(image.scanLine(1)[3], 100);
}

TEST(Materials, ShadesOfAnyFormat)
{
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
        EXPECT_EQ(set.backD.pixel(0, 0), qRgb(36, 0, 136));
        EXPECT_EQ(set.backL.pixel(1, 0), qRgb(64, 255, 255));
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
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(10 + 40 * x, 20 + 50 * y, 77));
    return image;
}

void expectTiled(const QImage& drawing, const QImage& material)
{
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
    DrawMaterial(painter, pattern(2, 2), static_cast<TOVMaterialMode>(7), drawing.size());
    DrawMaterial(painter, QImage(), mmTile, drawing.size());
    DrawMaterial(painter, QImage(), mmStretch, drawing.size());
    painter.end();
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(drawing.pixel(x, y), qRgb(0, 0, 0));
}

} // namespace
} // namespace orvik
