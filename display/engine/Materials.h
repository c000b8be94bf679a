// Texture pictures that replace flat colours: the back material with its three
// 24-bit shades (light and dark for the bevel faces, the shadow shade for unlit
// segments), the fore material, and how a material is laid over the drawing.
#pragma once

#include "display/engine/IndicatorTypes.h"

#include <QImage>
#include <QSize>
#include <cstdint>

class QPainter;

namespace orvik {

// The back material with its three derived 24-bit shades, and the fore material.
// A null or zero-width image means "no material".
//
// A material stands in for a colour: the back material for BackColor, the fore
// material for NumberForeColor. Where a material is see-through it shows that
// colour through it, and where it is laid nowhere (a MaterialMode outside the
// enum) it shows that colour alone, as a fully transparent material would. The
// shades are taken from the back material as the background shows it, laid
// over BackColor, so a bevel face or an unlit segment always shows the part of
// the background it covers, only lighter or darker.
struct MaterialSet
{
    QImage back;   // as set, any pixel format
    QImage backD;  // dark shade (-64 per byte)
    QImage backL;  // light shade (+64 per byte)
    QImage backLD; // shadow shade for unlit segments, by MaterialShadowMode
    QImage fore;
    Color backdrop = 0; // the resolved BackColor the shades were taken over
};

// The most pixels of a material that are drawn as they are. A larger one is
// drawn from a copy of the part the drawing shows (see drawnMaterials): its
// three 24-bit shades alone would take gigabytes (8 GB for 30,000 x 30,000),
// far more than a display ever shows of it.
inline constexpr std::int64_t kMaxMaterialPixels = std::int64_t{1} << 24; // 4096 x 4096

// A material takes the place of its colour when its width is not 0.
inline bool hasMaterial(const QImage& material)
{
    return material.width() != 0;
}

// Derives backD, backL and backLD from back laid over backdrop (the resolved
// BackColor, 0x00BBGGRR): 24 bits per pixel, then -64, +64, and -32 (msmDark),
// +32 (msmLight) or unchanged (msmNone). An empty back material gives three
// empty shades.
void BuildMaterialShades(MaterialSet& materials, TOVMaterialShadowMode mode, Color backdrop);

// Whether the shades were taken over another backdrop than this one and must
// be built again: only a back material with an alpha channel depends on it.
bool shadesNeedRebuilding(const MaterialSet& materials, Color backdrop);

// The colours the shades show where the back material is fully transparent or
// laid nowhere: the backdrop changed as each shade changes the material.
struct BackdropShades
{
    Color dark;
    Color light;
    Color shadow;
};
BackdropShades shadesOfBackdrop(Color backdrop, TOVMaterialShadowMode mode);

// Every colour byte of a 24-bit image (the first 3 x width bytes of each row;
// row padding untouched) minus amount, floored at 0. Other formats are left.
void DarkenBitmap(QImage& image, int amount);
// The same walk, plus amount, capped at 255.
void LightenBitmap(QImage& image, int amount);

// Tile copies of a bw x bh material on a W x H drawing: columns 0 .. W div bw
// and rows 0 .. H div bh, so the last column or row may lie wholly outside.
// No copies when the material has no area.
struct TileGrid
{
    std::int64_t columns = 0;
    std::int64_t rows = 0;
};
TileGrid materialTiles(QSize material, QSize drawing);

// Lays material over the whole drawing of drawingSize through painter (whose
// clip the caller sets): mmStretch scales one copy to the drawing, mmTile
// draws the unscaled copies of MaterialTiles; any other mode draws nothing.
void DrawMaterial(QPainter& painter, const QImage& material, TOVMaterialMode mode, QSize drawingSize);

} // namespace orvik
