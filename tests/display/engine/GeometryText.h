// Geometry as text for readable comparisons: "(4,46) (1,40) (3,28)".
#pragma once

#include "display/engine/IndicatorTypes.h"

#include <QRegion>
#include <span>
#include <string>

namespace orvik::test {

inline std::string pointsText(std::span<const Point> points)
{
    std::string text;
    for (const Point& p : points) {
        if (!text.empty())
            text += ' ';
        text += '(' + std::to_string(p.x) + ',' + std::to_string(p.y) + ')';
    }
    return text;
}

// Polygon i of a poly-polygon, assuming all polygons have `vertices` points.
inline std::string polygonText(const PolyPoly& polys, std::size_t i, std::size_t vertices)
{
    return pointsText(std::span<const Point>(polys.points).subspan(i * vertices, vertices));
}

// A region as rows of '#' (inside) and '.' (outside) over a width x height area.
inline std::string regionPicture(const QRegion& region, int width, int height)
{
    std::string text;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            text += region.contains(QPoint(x, y)) ? '#' : '.';
        text += '\n';
    }
    return text;
}

} // namespace orvik::test
