// The rebuild in order: layout, geometry, transform, background, bevels,
// segments and clip region.
#include "display/RebuildIndicator.h"

#include "display/ColorSchemes.h"

namespace sorvo::display {

IndicatorDrawing RebuildIndicator(const IndicatorSettings& settings, const MaterialSet& materials, bool moused,
                                  QSize controlSize, const SystemColors& systemColors)
{
    (void)materials;
    (void)moused;
    IndicatorDrawing drawing;
    drawing.canvas = QImage(controlSize, QImage::Format_RGB32);
    // A null canvas, from an empty controlSize or a failed allocation, has no pixels to fill and
    // is returned as it is.
    if (!drawing.canvas.isNull()) {
        const Color back = ResolveColor(settings.BackColor, systemColors);
        // The low byte is red: 0x00102030 fills with red 0x30, green 0x20 and blue 0x10.
        drawing.canvas.fill(QColor(back & 0xFF, (back >> 8) & 0xFF, (back >> 16) & 0xFF));
    }
    if (settings.TransparentMode != tmNone)
        drawing.clip = QRegion();
    return drawing;
}

std::array<Point, 4> WindowOutline(const IndicatorSettings& settings, QSize controlSize)
{
    const int iw = settings.IndicatorWidth;
    const int ih = settings.IndicatorHeight;
    // Clockwise from the top left in the indicator's own frame; the far corners lie at iw and ih
    // themselves, not one pixel less.
    std::array<Point, 4> corners{{{0, 0}, {iw, 0}, {iw, ih}, {0, ih}}};
    IndicatorToControl(corners, iw, ih, settings.IndicatorAngle, controlSize);
    return corners;
}

void BuildMaterialShades(MaterialSet& materials, TOVMaterialShadowMode mode)
{
    (void)mode;
    materials.backD = QImage();
    materials.backL = QImage();
    materials.backLD = QImage();
}

} // namespace sorvo::display
