// The rebuild in order: layout, geometry, transform, background, bevels,
// segments and clip region. Nothing is cached between rebuilds.
#include "display/engine/RebuildIndicator.h"

#include "display/engine/Bevels.h"
#include "display/engine/CellLayout.h"
#include "display/engine/DrawingSurface.h"
#include "display/engine/IntegerConversions.h"
#include "display/engine/SegmentGeometry.h"
#include "display/engine/SegmentPainting.h"

#include <algorithm>

namespace sorvo::display {
namespace {

// At most this many polygons per rebuild: over 26000 segment cells or 7000
// matrix cells, far more than any screen shows. Cells past the limit are not built,
// which keeps a rebuild within memory whatever SignNumber holds.
constexpr int kMaxPolygonsPerRebuild = 1 << 18;

bool HoverWidened(const IndicatorSettings& settings, bool moused)
{
    return moused && (settings.MouseAction == maWidth || settings.MouseAction == maBoth);
}

bool HoverColored(const IndicatorSettings& settings, bool moused)
{
    return moused && (settings.MouseAction == maColor || settings.MouseAction == maBoth);
}

// Every cell's lit and unlit polygons in the indicator frame.
void BuildCells(const IndicatorSettings& settings, bool moused, IndicatorDrawing& drawing)
{
    const CellGrid grid = ComputeCellGrid(settings);
    const CellShape shape{settings.IndicatorKind, settings.IndicatorStyle,
                          HoverWidened(settings, moused) ? CellWidening::HoverWidened : CellWidening::Normal};
    const int maxCells = kMaxPolygonsPerRebuild / ElementCount(settings.IndicatorKind);
    const std::vector<CellContent> cells =
        BuildCellList(settings.IndicatorKind, settings.IndicatorString, settings.SignNumber, maxCells);

    PolyPoly lit;
    PolyPoly unlit;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const CellRect cell{SaturateToInt(static_cast<std::int64_t>(k) * grid.cellWidth), 0,
                            SaturateToInt(static_cast<std::int64_t>(k + 1) * grid.cellWidth),
                            grid.cellHeight};
        BuildSignPolygons(cell, cells[k].sign, cells[k].decimalPoint, shape, lit, unlit);
        AppendPolyPoly(drawing.black, lit);
        AppendPolyPoly(drawing.gray, unlit);
    }
    OffsetPoints(drawing.black.points, grid.inset, grid.inset);
    OffsetPoints(drawing.gray.points, grid.inset, grid.inset);
}

// A canvas of size, the previous one where it fits.
void PrepareCanvas(QImage& canvas, QSize size)
{
    if (!CanvasFits(size)) {
        canvas = QImage();
        return;
    }
    if (canvas.size() == size && canvas.format() == QImage::Format_RGB32)
        return;
    canvas = QImage();
    canvas = QImage(size, QImage::Format_RGB32);
}

void ClearPolyPoly(PolyPoly& polys)
{
    polys.points.clear();
    polys.counts.clear();
    polys.n = 0;
}

} // namespace

bool CanvasFits(QSize controlSize)
{
    return controlSize.width() > 0 && controlSize.height() > 0 &&
           std::int64_t{controlSize.width()} * controlSize.height() <= MaxCanvasPixels;
}

IndicatorDrawing RebuildIndicator(const IndicatorSettings& settings, const MaterialSet& materials,
                                  bool moused, QSize controlSize, const SystemColors& systemColors)
{
    IndicatorDrawing drawing;
    RebuildIndicatorInto(drawing, settings, materials, moused, controlSize, systemColors);
    return drawing;
}

void RebuildIndicatorInto(IndicatorDrawing& drawing, const IndicatorSettings& settings,
                          const MaterialSet& materials, bool moused, QSize controlSize,
                          const SystemColors& systemColors)
{
    drawing.clip.reset();
    if (settings.TransparentMode != tmNone)
        drawing.clip = QRegion();
    ClearPolyPoly(drawing.black);
    ClearPolyPoly(drawing.gray);

    BuildCells(settings, moused, drawing);
    const int iw = settings.IndicatorWidth;
    const int ih = settings.IndicatorHeight;
    const int angle = settings.IndicatorAngle;
    IndicatorToControl(drawing.black.points, iw, ih, angle, controlSize);
    IndicatorToControl(drawing.gray.points, iw, ih, angle, controlSize);

    PrepareCanvas(drawing.canvas, controlSize);
    const PaintTarget target{drawing.canvas, drawing.clip};
    PaintBackground(target, settings, materials, systemColors);

    const int orientation = LightingOrientation(angle);
    BevelOutline outer = OuterBevelPoints(iw, ih, settings.OuterBevelWidth);
    IndicatorToControl(outer, iw, ih, angle, controlSize);
    PaintBevel(target, outer, settings.OuterBevel, orientation, settings, materials, systemColors);

    const int outerWidth = settings.OuterBevel == bkNone ? 0 : settings.OuterBevelWidth;
    BevelOutline inner = InnerBevelPoints(iw, ih, outerWidth, settings.InnerBevelWidth);
    IndicatorToControl(inner, iw, ih, angle, controlSize);
    PaintBevel(target, inner, settings.InnerBevel, orientation, settings, materials, systemColors);

    PaintLitElements(target, drawing.black, HoverColored(settings, moused), settings, materials,
                     systemColors);
    PaintUnlitElements(target, drawing.gray, settings, materials, systemColors);
}

std::array<Point, 4> WindowOutline(const IndicatorSettings& settings, QSize controlSize)
{
    const int iw = settings.IndicatorWidth;
    const int ih = settings.IndicatorHeight;
    std::array<Point, 4> corners{{{0, 0}, {iw, 0}, {iw, ih}, {0, ih}}};
    IndicatorToControl(corners, iw, ih, settings.IndicatorAngle, controlSize);
    return corners;
}

QRegion WindowShapeRegion(const IndicatorSettings& settings, QSize controlSize)
{
    if (!CanvasFits(controlSize))
        return {};
    return PolygonRegion(WindowOutline(settings, controlSize), QRect(QPoint(0, 0), controlSize));
}

} // namespace sorvo::display
