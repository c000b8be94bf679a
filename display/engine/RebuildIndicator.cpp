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

namespace orvik {
namespace {

// At most this many polygons per rebuild: over 26000 segment cells or 7000
// matrix cells, far more than any screen shows. Cells past the limit are not built,
// which keeps a rebuild within memory whatever SignNumber holds.
constexpr int kMaxPolygonsPerRebuild = 1 << 18;

bool hoverWidened(const IndicatorSettings& settings, bool moused)
{
    return moused && (settings.MouseAction == maWidth || settings.MouseAction == maBoth);
}

bool hoverColored(const IndicatorSettings& settings, bool moused)
{
    return moused && (settings.MouseAction == maColor || settings.MouseAction == maBoth);
}

// The text's UTF-16 code units, viewed in place.
std::u16string_view codeUnits(const QString& text)
{
    return {QStringView(text).utf16(), static_cast<std::size_t>(text.size())};
}

// Every cell's lit and unlit polygons in the indicator frame.
void buildCells(const IndicatorSettings& settings, bool moused, IndicatorDrawing& drawing)
{
    const CellGrid grid = computeCellGrid(settings);
    const CellShape shape{settings.IndicatorKind, settings.IndicatorStyle,
                          hoverWidened(settings, moused) ? CellWidening::HoverWidened : CellWidening::Normal};
    const int maxCells = kMaxPolygonsPerRebuild / elementCount(settings.IndicatorKind);
    const std::vector<CellContent> cells = buildCellList(
        settings.IndicatorKind, codeUnits(settings.IndicatorString), settings.SignNumber, maxCells);

    PolyPoly lit;
    PolyPoly unlit;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const CellRect cell{saturateToInt(static_cast<std::int64_t>(k) * grid.cellWidth), 0,
                            saturateToInt(static_cast<std::int64_t>(k + 1) * grid.cellWidth),
                            grid.cellHeight};
        BuildSignPolygons(cell, cells[k].sign, cells[k].decimalPoint, shape, lit, unlit);
        AppendPolyPoly(drawing.black, lit);
        AppendPolyPoly(drawing.gray, unlit);
    }
    OffsetPoints(drawing.black.points, grid.inset, grid.inset);
    OffsetPoints(drawing.gray.points, grid.inset, grid.inset);
}

// A canvas of size, the previous one where it fits.
void prepareCanvas(QImage& canvas, QSize size)
{
    if (!canvasFits(size)) {
        canvas = QImage();
        return;
    }
    if (canvas.size() == size && canvas.format() == QImage::Format_RGB32) {
        // The picture is drawn in its own pixels: a ratio the caller gave the
        // previous picture would scale every painter drawing on it.
        canvas.setDevicePixelRatio(1.0);
        return;
    }
    canvas = QImage();
    canvas = QImage(size, QImage::Format_RGB32);
}

} // namespace

bool canvasFits(QSize controlSize)
{
    return controlSize.width() > 0 && controlSize.height() > 0 &&
           std::int64_t{controlSize.width()} * controlSize.height() <= kMaxCanvasPixels;
}

IndicatorDrawing RebuildIndicator(const IndicatorSettings& settings, const MaterialSet& materials,
                                  bool moused, QSize controlSize, const SystemColors& systemColors)
{
    IndicatorDrawing drawing;
    rebuildIndicatorInto(drawing, settings, materials, moused, controlSize, systemColors);
    return drawing;
}

void rebuildIndicatorInto(IndicatorDrawing& drawing, const IndicatorSettings& settings,
                          const MaterialSet& materials, bool moused, QSize controlSize,
                          const SystemColors& systemColors)
{
    drawing.clip.reset();
    if (settings.TransparentMode != tmNone)
        drawing.clip = QRegion();
    clearPolyPoly(drawing.black);
    clearPolyPoly(drawing.gray);

    buildCells(settings, moused, drawing);
    const int iw = settings.IndicatorWidth;
    const int ih = settings.IndicatorHeight;
    const int angle = settings.IndicatorAngle;
    indicatorToControl(drawing.black.points, iw, ih, angle, controlSize);
    indicatorToControl(drawing.gray.points, iw, ih, angle, controlSize);

    prepareCanvas(drawing.canvas, controlSize);
    const PaintTarget target{drawing.canvas, drawing.clip};
    paintBackground(target, settings, materials, systemColors);

    const int orientation = lightingOrientation(angle);
    BevelOutline outer = outerBevelPoints(iw, ih, settings.OuterBevelWidth);
    indicatorToControl(outer, iw, ih, angle, controlSize);
    paintBevel(target, outer, settings.OuterBevel, orientation, settings, materials, systemColors);

    const int outerWidth = settings.OuterBevel == bkNone ? 0 : settings.OuterBevelWidth;
    BevelOutline inner = innerBevelPoints(iw, ih, outerWidth, settings.InnerBevelWidth);
    indicatorToControl(inner, iw, ih, angle, controlSize);
    paintBevel(target, inner, settings.InnerBevel, orientation, settings, materials, systemColors);

    paintLitElements(target, drawing.black, hoverColored(settings, moused), settings, materials,
                     systemColors);
    paintUnlitElements(target, drawing.gray, settings, materials, systemColors);
}

std::array<Point, 4> windowOutline(const IndicatorSettings& settings, QSize controlSize)
{
    const int iw = settings.IndicatorWidth;
    const int ih = settings.IndicatorHeight;
    std::array<Point, 4> corners{{{0, 0}, {iw, 0}, {iw, ih}, {0, ih}}};
    indicatorToControl(corners, iw, ih, settings.IndicatorAngle, controlSize);
    return corners;
}

QRegion windowShapeRegion(const IndicatorSettings& settings, QSize controlSize)
{
    if (!canvasFits(controlSize))
        return {};
    return polygonRegion(windowOutline(settings, controlSize), QRect(QPoint(0, 0), controlSize));
}

} // namespace orvik
