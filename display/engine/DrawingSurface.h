// Regions from polygons, and filling them on the off-screen picture. One scan
// conversion serves the segment fills, the bevel faces, the clip region and
// the window shape, so all of them cover exactly the same pixels.
//
// Which pixels a polygon covers: pixel (x, y) belongs to the region when its
// centre (x + 1/2, y + 1/2) lies inside the outline by the even-odd rule taken
// over all edges of all polygons at once (where polygons of one set overlap an
// even number of times, the overlap is outside). Vertices are integers, so a
// centre never lies on a vertex or on a horizontal edge; a centre exactly on a
// slanted or vertical edge belongs to the span that starts there and not to
// the one that ends there. So a w x h rectangle covers exactly w x h pixels,
// and two polygons sharing an edge never both cover a pixel of it.
#pragma once

#include "display/engine/Color.h"
#include "display/engine/IndicatorTypes.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <span>

namespace orvik {

// The region of a poly-polygon, limited to bounds. counts gives each polygon's
// vertex count; counts that do not fit the points are cut to the points that
// exist. A set that would need more scan work than any real display (over
// 2^27 edge crossings inside bounds) yields an empty region.
QRegion polyPolygonRegion(std::span<const Point> points, std::span<const std::int32_t> counts,
                          const QRect& bounds);
QRegion polyPolygonRegion(const PolyPoly& polys, const QRect& bounds);

// The region of one polygon, limited to bounds.
QRegion polygonRegion(std::span<const Point> polygon, const QRect& bounds);

// Paints every pixel of region (cut to the image) in rgb. The image must be
// Format_RGB32 or Format_ARGB32; other formats are left untouched.
void fillRegion(QImage& image, const QRegion& region, QRgb rgb);

} // namespace orvik
