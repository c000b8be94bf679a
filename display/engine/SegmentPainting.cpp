// Every part is painted through the same region that enters the clip region,
// so what Paint later copies is exactly what was drawn.
#include "display/engine/SegmentPainting.h"

#include "display/engine/ColorSchemes.h"
#include "display/engine/DrawingSurface.h"

#include <QPainter>

namespace sorvo::display {
namespace {

void Collect(PaintTarget target, const QRegion& region)
{
    if (target.clip)
        *target.clip += region;
}

// The material laid by mode over the colour it stands in for, limited to
// region: its see-through pixels show that colour, and so does the whole
// region where the mode lays it nowhere.
void PaintMaterialIn(QImage& canvas, const QRegion& region, const QImage& material, TOVMaterialMode mode,
                     Color standIn)
{
    if (canvas.isNull() || region.isEmpty())
        return;
    FillRegion(canvas, region, ToQRgb(standIn));
    QPainter painter(&canvas);
    painter.setClipRegion(region);
    DrawMaterial(painter, material, mode, canvas.size());
}

QRect CanvasBounds(const QImage& canvas)
{
    return canvas.rect();
}

} // namespace

void PaintBackground(PaintTarget target, const IndicatorSettings& settings, const MaterialSet& materials,
                     const SystemColors& systemColors)
{
    if (target.canvas.isNull())
        return;
    // Every pixel gets BackColor first: whatever the canvas held before, and
    // whatever the material leaves see-through, never shows.
    target.canvas.fill(ToQRgb(ResolveColor(settings.BackColor, systemColors)));
    if (HasMaterial(materials.back)) {
        QPainter painter(&target.canvas);
        DrawMaterial(painter, materials.back, settings.MaterialMode, target.canvas.size());
    }
}

void PaintBevel(PaintTarget target, const BevelOutline& outline, TOVBevelKind kind, int orientation,
                const IndicatorSettings& settings, const MaterialSet& materials,
                const SystemColors& systemColors)
{
    if (kind != bkUP && kind != bkDown)
        return;
    const bool raised = kind == bkUP;
    const std::array<BevelFace, 4> order = FaceDrawingOrder(orientation);
    const bool withMaterial = HasMaterial(materials.back);
    const BackdropShades backdrop =
        ShadesOfBackdrop(ResolveColor(settings.BackColor, systemColors), settings.MaterialShadowMode);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const bool light = (i < 2) == raised;
        const auto face = std::span<const Point>(outline).subspan(static_cast<std::size_t>(order[i]) * 4, 4);
        const QRegion region = PolygonRegion(face, CanvasBounds(target.canvas));
        Collect(target, region);
        if (withMaterial) {
            PaintMaterialIn(target.canvas, region, light ? materials.backL : materials.backD,
                            settings.MaterialMode, light ? backdrop.light : backdrop.dark);
        } else {
            const Color shade = light ? LightColor(settings.BevelColor, systemColors)
                                      : DarkColor(settings.BevelColor, systemColors);
            FillRegion(target.canvas, region, ToQRgb(shade));
        }
    }
}

void PaintLitElements(PaintTarget target, const PolyPoly& black, bool hoverColor,
                      const IndicatorSettings& settings, const MaterialSet& materials,
                      const SystemColors& systemColors)
{
    if (black.points.empty())
        return;
    const QRegion region = PolyPolygonRegion(black, CanvasBounds(target.canvas));
    Collect(target, region);
    const Color color =
        ResolveColor(hoverColor ? settings.NumberForeColor1 : settings.NumberForeColor, systemColors);
    if (!HasMaterial(materials.fore) || hoverColor) {
        FillRegion(target.canvas, region, ToQRgb(color));
        return;
    }
    PaintMaterialIn(target.canvas, region, materials.fore, settings.ForeMaterialMode, color);
}

void PaintUnlitElements(PaintTarget target, const PolyPoly& gray, const IndicatorSettings& settings,
                        const MaterialSet& materials, const SystemColors& systemColors)
{
    if (gray.points.empty())
        return;
    const QRegion region = PolyPolygonRegion(gray, CanvasBounds(target.canvas));
    if (settings.TransparentMode == tmBackOnly)
        Collect(target, region);
    if (HasMaterial(materials.back)) {
        const Color backdrop = ResolveColor(settings.BackColor, systemColors);
        PaintMaterialIn(target.canvas, region, materials.backLD, settings.MaterialMode,
                        ShadesOfBackdrop(backdrop, settings.MaterialShadowMode).shadow);
        return;
    }
    FillRegion(target.canvas, region, ToQRgb(ResolveColor(settings.NumberBackColor, systemColors)));
}

} // namespace sorvo::display
