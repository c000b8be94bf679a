// Every part is painted through the same region that enters the clip region,
// so what Paint later copies is exactly what was drawn.
#include "display/engine/SegmentPainting.h"

#include "display/engine/ColorSchemes.h"
#include "display/engine/DrawingSurface.h"

#include <QPainter>

namespace orvik {
namespace {

// Paints the background, the bevel faces and the elements onto one canvas. Each part but the
// background is turned into a region bounded by the canvas, and that one region both limits the
// painting and joins the optional clip through collect. The background has to come first, because
// it overwrites the whole canvas and adds nothing to the clip. Each part takes a material when the
// set holds one for it and a plain colour otherwise.
void collect(PaintTarget target, const QRegion& region)
{
    // No clip means nothing is cut away later, while a clip that is present but empty would cut
    // away everything, so an absent one is left absent.
    if (target.clip)
        *target.clip += region;
}

// The material laid by mode over the colour it stands in for, limited to
// region: its see-through pixels show that colour, and so does the whole
// region where the mode lays it nowhere.
void paintMaterialIn(QImage& canvas, const QRegion& region, const QImage& material, TOVMaterialMode mode,
                     Color standIn)
{
    // QPainter cannot begin on a null image.
    if (canvas.isNull() || region.isEmpty())
        return;
    fillRegion(canvas, region, toQRgb(standIn));
    QPainter painter(&canvas);
    painter.setClipRegion(region);
    // The layout follows the size of the canvas, not of the region, so neighbouring parts show
    // adjoining pieces of one material.
    DrawMaterial(painter, material, mode, canvas.size());
}

QRect canvasBounds(const QImage& canvas)
{
    return canvas.rect();
}

} // namespace

void paintBackground(PaintTarget target, const IndicatorSettings& settings, const MaterialSet& materials,
                     const SystemColors& systemColors)
{
    if (target.canvas.isNull())
        return;
    // Every pixel gets BackColor first: whatever the canvas held before, and
    // whatever the material leaves see-through, never shows.
    target.canvas.fill(toQRgb(resolveColor(settings.BackColor, systemColors)));
    if (hasMaterial(materials.back)) {
        QPainter painter(&target.canvas);
        DrawMaterial(painter, materials.back, settings.MaterialMode, target.canvas.size());
    }
}

void paintBevel(PaintTarget target, const BevelOutline& outline, TOVBevelKind kind, int orientation,
                const IndicatorSettings& settings, const MaterialSet& materials,
                const SystemColors& systemColors)
{
    if (kind != bkUP && kind != bkDown)
        return;
    const bool raised = kind == bkUP;
    const std::array<BevelFace, 4> order = faceDrawingOrder(orientation);
    const bool withMaterial = hasMaterial(materials.back);
    const BackdropShades backdrop =
        shadesOfBackdrop(resolveColor(settings.BackColor, systemColors), settings.MaterialShadowMode);
    for (std::size_t i = 0; i < order.size(); ++i) {
        // On a raised bevel i = 0 gives true == true, light, and i = 2 gives false == true, dark;
        // on a sunken one both results turn round.
        const bool light = (i < 2) == raised;
        // The outline is flat, four points to a face: face 2 takes points 8 to 11.
        const auto face = std::span<const Point>(outline).subspan(static_cast<std::size_t>(order[i]) * 4, 4);
        const QRegion region = polygonRegion(face, canvasBounds(target.canvas));
        collect(target, region);
        if (withMaterial) {
            paintMaterialIn(target.canvas, region, light ? materials.backL : materials.backD,
                            settings.MaterialMode, light ? backdrop.light : backdrop.dark);
        } else {
            const Color shade = light ? LightColor(settings.BevelColor, systemColors)
                                      : DarkColor(settings.BevelColor, systemColors);
            fillRegion(target.canvas, region, toQRgb(shade));
        }
    }
}

void paintLitElements(PaintTarget target, const PolyPoly& black, bool hoverColor,
                      const IndicatorSettings& settings, const MaterialSet& materials,
                      const SystemColors& systemColors)
{
    if (black.points.empty())
        return;
    const QRegion region = polyPolygonRegion(black, canvasBounds(target.canvas));
    collect(target, region);
    const Color color =
        resolveColor(hoverColor ? settings.NumberForeColor1 : settings.NumberForeColor, systemColors);
    // Hovering wins over the fore material, which could otherwise hide the change of colour.
    if (!hasMaterial(materials.fore) || hoverColor) {
        fillRegion(target.canvas, region, toQRgb(color));
        return;
    }
    paintMaterialIn(target.canvas, region, materials.fore, settings.ForeMaterialMode, color);
}

void paintUnlitElements(PaintTarget target, const PolyPoly& gray, const IndicatorSettings& settings,
                        const MaterialSet& materials, const SystemColors& systemColors)
{
    if (gray.points.empty())
        return;
    const QRegion region = polyPolygonRegion(gray, canvasBounds(target.canvas));
    // In the other modes the unlit elements are still painted but do not join the clip region.
    if (settings.TransparentMode == tmBackOnly)
        collect(target, region);
    if (hasMaterial(materials.back)) {
        const Color backdrop = resolveColor(settings.BackColor, systemColors);
        paintMaterialIn(target.canvas, region, materials.backLD, settings.MaterialMode,
                        shadesOfBackdrop(backdrop, settings.MaterialShadowMode).shadow);
        return;
    }
    fillRegion(target.canvas, region, toQRgb(resolveColor(settings.NumberBackColor, systemColors)));
}

} // namespace orvik
