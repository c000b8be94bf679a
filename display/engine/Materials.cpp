// Shade derivation by bytes, and material placement.
#include "display/engine/Materials.h"

#include "display/engine/ColorSchemes.h"
#include "display/engine/DrawingSurface.h"

#include <QBrush>
#include <QPainter>
#include <algorithm>

namespace orvik {
namespace {

// These amounts are shared by BuildMaterialShades and shadesOfBackdrop, so a shade image and the
// plain colour shown through it shift by the same step.
constexpr int kDarkShade = 64;
constexpr int kLightShade = 64;
constexpr int kShadowShade = 32;

// Above this many copies the tiling is painted as one texture fill: the same
// pixels, without one draw call per copy.
constexpr std::int64_t kMaxSeparateTiles = 4096;

// One change serves all three channels, so the byte order within a pixel does not matter.
template <typename Change> void changeBytes(QImage& image, Change change)
{
    if (image.isNull() || image.depth() != 24)
        return;
    // Scan lines are padded to 32 bits: at width 5 the walk covers 15 bytes and leaves the 16th
    // alone.
    const qsizetype rowBytes = qsizetype{3} * image.width();
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = image.scanLine(y);
        std::transform(line, line + rowBytes, line, change);
    }
}

// The back material as the background shows it: laid over the backdrop the
// way the rebuild lays it over BackColor, on the canvas's own format.
QImage toShadeFormat(const QImage& back, Color backdrop)
{
    // An opaque picture hides the backdrop, which is why shadesNeedRebuilding ignores backdrop
    // changes for it.
    if (!back.hasAlphaChannel())
        return back.convertToFormat(QImage::Format_RGB888);
    QImage flat(back.size(), QImage::Format_RGB32);
    flat.fill(toQRgb(backdrop));
    QPainter painter(&flat);
    painter.drawImage(0, 0, back);
    // Painting must be finished before flat is read for the conversion.
    painter.end();
    return flat.convertToFormat(QImage::Format_RGB888);
}

// The amount by which the shadow shade changes each byte, by shadow mode.
int shadowDelta(TOVMaterialShadowMode mode)
{
    if (mode == msmDark)
        return -kShadowShade;
    if (mode == msmLight)
        return kShadowShade;
    return 0;
}

} // namespace

void DarkenBitmap(QImage& image, int amount)
{
    // The subtraction is done in int, so 40 - 64 gives -24 and clamps to 0 instead of wrapping to
    // 232.
    changeBytes(image, [amount](uchar b) { return static_cast<uchar>(std::clamp(b - amount, 0, 255)); });
}

void LightenBitmap(QImage& image, int amount)
{
    changeBytes(image, [amount](uchar b) { return static_cast<uchar>(std::clamp(b + amount, 0, 255)); });
}

void BuildMaterialShades(MaterialSet& materials, TOVMaterialShadowMode mode, Color backdrop)
{
    materials.backdrop = backdrop;
    if (!hasMaterial(materials.back)) {
        materials.backD = QImage();
        materials.backL = QImage();
        materials.backLD = QImage();
        return;
    }
    materials.backD = toShadeFormat(materials.back, backdrop);
    // Both copies are taken before backD is darkened, so each shade starts from the unshaded
    // picture.
    materials.backL = materials.backD.copy();
    materials.backLD = materials.backD.copy();
    DarkenBitmap(materials.backD, kDarkShade);
    LightenBitmap(materials.backL, kLightShade);
    const int shadow = shadowDelta(mode);
    if (shadow < 0)
        DarkenBitmap(materials.backLD, -shadow);
    else if (shadow > 0)
        LightenBitmap(materials.backLD, shadow);
}

bool shadesNeedRebuilding(const MaterialSet& materials, Color backdrop)
{
    // The shadow mode is not recorded in the set, so a change of mode is not noticed here and
    // needs its own call of BuildMaterialShades.
    return hasMaterial(materials.back) && materials.back.hasAlphaChannel() && materials.backdrop != backdrop;
}

BackdropShades shadesOfBackdrop(Color backdrop, TOVMaterialShadowMode mode)
{
    return {shiftChannels(backdrop, -kDarkShade), shiftChannels(backdrop, kLightShade),
            shiftChannels(backdrop, shadowDelta(mode))};
}

TileGrid materialTiles(QSize material, QSize drawing)
{
    if (material.width() <= 0 || material.height() <= 0 || drawing.width() < 0 || drawing.height() < 0)
        return {};
    // A 40 pixel material on a 100 pixel drawing gives 100 / 40 + 1 = 3 columns, at 0, 40 and 80.
    // The 64-bit 1 keeps the sum from overflowing int.
    return {drawing.width() / material.width() + std::int64_t{1},
            drawing.height() / material.height() + std::int64_t{1}};
}

void DrawMaterial(QPainter& painter, const QImage& material, TOVMaterialMode mode, QSize drawingSize)
{
    if (material.isNull() || drawingSize.isEmpty())
        return;
    if (mode == mmStretch) {
        painter.drawImage(QRect(QPoint(0, 0), drawingSize), material);
        return;
    }
    if (mode != mmTile)
        return;
    const TileGrid tiles = materialTiles(material.size(), drawingSize);
    // A 1 x 1 material on a 172 x 36 drawing makes 173 * 37 = 6401 copies and takes this path.
    if (tiles.columns * tiles.rows > kMaxSeparateTiles) {
        // Anchors the texture at the corner where the first separate copy would lie.
        painter.setBrushOrigin(0, 0);
        painter.fillRect(QRect(QPoint(0, 0), drawingSize), QBrush(material));
        return;
    }
    // The casts below cannot overflow, since i * width is at most the drawing's width, and
    // likewise for rows.
    for (std::int64_t i = 0; i < tiles.columns; ++i)
        for (std::int64_t j = 0; j < tiles.rows; ++j)
            painter.drawImage(
                QPoint(static_cast<int>(i * material.width()), static_cast<int>(j * material.height())),
                material);
}

} // namespace orvik
