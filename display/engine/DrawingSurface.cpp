// An active-edge scan converter: every edge steps its crossing from row to row
// with an exact integer remainder, so no row needs a division and very large
// coordinates cannot overflow. Rows with equal spans are merged into bands,
// which is the form QRegion keeps its rectangles in.
#include "display/engine/DrawingSurface.h"

#include "display/engine/IntegerConversions.h"

#include <algorithm>
#include <vector>

namespace orvik {
namespace {

__extension__ typedef __int128 Wide;

constexpr std::int64_t kMaxCrossings = std::int64_t{1} << 27;

// An edge seen from the rows whose centre line it crosses. For row y the first
// covered pixel right of the crossing is ceil(N / D) with N = floor * D + rest.
struct Edge
{
    int firstRow;
    int endRow; // exclusive
    std::int64_t floor;
    std::int64_t rest;
    std::int64_t denominator;
    std::int64_t stepFloor;
    std::int64_t stepRest;

    std::int64_t crossing() const { return floor + (rest != 0 ? 1 : 0); }

    void step()
    {
        floor += stepFloor;
        rest += stepRest;
        if (rest >= denominator) {
            rest -= denominator;
            ++floor;
        }
    }
};

// Coordinates up to this size keep every numerator within 64 bits.
constexpr std::int64_t kNarrowLimit = std::int64_t{1} << 29;

template <typename Int>
std::int64_t floorDiv(Int numerator, std::int64_t denominator, std::int64_t& remainder)
{
    Int q = numerator / denominator;
    Int r = numerator % denominator;
    if (r < 0) {
        r += denominator;
        --q;
    }
    remainder = static_cast<std::int64_t>(r);
    return static_cast<std::int64_t>(q);
}

bool narrow(std::int64_t value)
{
    return value > -kNarrowLimit && value < kNarrowLimit;
}

// Sorts the few crossings of one row; insertion sort wins for short rows.
void sortCrossings(std::vector<std::int64_t>& xs)
{
    if (xs.size() > 24) {
        std::sort(xs.begin(), xs.end());
        return;
    }
    for (std::size_t i = 1; i < xs.size(); ++i) {
        const std::int64_t x = xs[i];
        std::size_t j = i;
        for (; j > 0 && xs[j - 1] > x; --j)
            xs[j] = xs[j - 1];
        xs[j] = x;
    }
}

// Adds the edge a-b when it crosses a row centre inside [top, bottom).
// Returns the number of rows it crosses there.
std::int64_t addEdge(Point a, Point b, int top, int bottom, std::vector<Edge>& edges)
{
    if (a.y == b.y)
        return 0;
    if (a.y > b.y)
        std::swap(a, b);
    // Rows y with a.y <= y < b.y have their centre line y + 1/2 inside the edge's span.
    const int firstRow = std::max(a.y, top);
    const int endRow = std::min(b.y, bottom);
    if (firstRow >= endRow)
        return 0;
    const std::int64_t dx = std::int64_t{b.x} - a.x;
    const std::int64_t dy = std::int64_t{b.y} - a.y;
    // crossing() minus 1/2 at row y: ((2 a.x - 1) dy + (2 (y - a.y) + 1) dx) / (2 dy).
    const std::int64_t denominator = 2 * dy;
    const std::int64_t rowsIn = std::int64_t{firstRow} - a.y;
    Edge edge{firstRow, endRow, 0, 0, denominator, 0, 0};
    if (narrow(a.x) && narrow(dx) && narrow(dy) && narrow(rowsIn)) {
        const std::int64_t numerator = (2 * std::int64_t{a.x} - 1) * dy + (2 * rowsIn + 1) * dx;
        edge.floor = floorDiv(numerator, denominator, edge.rest);
    } else {
        const Wide numerator = Wide{2 * std::int64_t{a.x} - 1} * dy + Wide{2 * rowsIn + 1} * dx;
        edge.floor = floorDiv(numerator, denominator, edge.rest);
    }
    edge.stepFloor = floorDiv(2 * dx, denominator, edge.stepRest);
    edges.push_back(edge);
    return endRow - firstRow;
}

// Collects the row spans into banded rectangles.
class BandBuilder
{
public:
    void addRow(int y, const std::vector<std::pair<int, int>>& spans)
    {
        if (spans.empty())
            return;
        if (m_bandRow + 1 == y && spans == m_bandSpans) {
            for (std::size_t i = m_bandStart; i < m_rects.size(); ++i)
                m_rects[i].setBottom(y);
            m_bandRow = y;
            return;
        }
        m_bandStart = m_rects.size();
        m_bandSpans = spans;
        m_bandRow = y;
        for (const auto& [left, right] : spans)
            m_rects.emplace_back(left, y, right - left, 1);
    }

    QRegion region() const
    {
        QRegion region;
        if (!m_rects.empty())
            region.setRects(m_rects.data(), static_cast<int>(m_rects.size()));
        return region;
    }

private:
    std::vector<QRect> m_rects;
    std::vector<std::pair<int, int>> m_bandSpans;
    std::size_t m_bandStart = 0;
    std::int64_t m_bandRow = -2;
};

} // namespace

QRegion polyPolygonRegion(std::span<const Point> points, std::span<const std::int32_t> counts,
                          const QRect& bounds)
{
    if (bounds.isEmpty())
        return {};
    const int top = bounds.top();
    const int bottom = saturatingAdd(bounds.bottom(), 1);
    const std::int64_t left = bounds.left();
    const std::int64_t right = std::int64_t{bounds.right()} + 1;

    std::vector<Edge> edges;
    std::int64_t crossings = 0;
    std::size_t start = 0;
    for (const std::int32_t count : counts) {
        if (count <= 0)
            continue;
        const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count), points.size() - start);
        for (std::size_t i = 0; i < n; ++i)
            crossings += addEdge(points[start + i], points[start + (i + 1) % n], top, bottom, edges);
        start += n;
        if (start >= points.size())
            break;
    }
    if (edges.empty() || crossings > kMaxCrossings)
        return {};

    std::sort(edges.begin(), edges.end(),
              [](const Edge& a, const Edge& b) { return a.firstRow < b.firstRow; });

    BandBuilder bands;
    std::vector<Edge*> active;
    std::vector<std::int64_t> xs;
    std::vector<std::pair<int, int>> spans;
    std::size_t next = 0;
    int y = edges.front().firstRow;
    while (next < edges.size() || !active.empty()) {
        if (active.empty())
            y = std::max(y, edges[next].firstRow);
        while (next < edges.size() && edges[next].firstRow == y)
            active.push_back(&edges[next++]);

        xs.clear();
        for (const Edge* edge : active)
            xs.push_back(std::clamp(edge->crossing(), left, right));
        sortCrossings(xs);
        spans.clear();
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
            if (xs[i] == xs[i + 1])
                continue;
            const int spanLeft = static_cast<int>(xs[i]);
            const int spanRight = static_cast<int>(xs[i + 1]);
            if (!spans.empty() && spans.back().second == spanLeft)
                spans.back().second = spanRight;
            else
                spans.emplace_back(spanLeft, spanRight);
        }
        bands.addRow(y, spans);

        // Advance to the next row: retire edges that end here, step the rest.
        std::erase_if(active, [y](const Edge* edge) { return edge->endRow == y + 1; });
        for (Edge* edge : active)
            edge->step();
        if (y == INT_MAX)
            break;
        ++y;
    }
    return bands.region();
}

QRegion polyPolygonRegion(const PolyPoly& polys, const QRect& bounds)
{
    return polyPolygonRegion(polys.points, polys.counts, bounds);
}

QRegion polygonRegion(std::span<const Point> polygon, const QRect& bounds)
{
    const std::int32_t count = static_cast<std::int32_t>(polygon.size());
    return polyPolygonRegion(polygon, std::span<const std::int32_t>(&count, 1), bounds);
}

void fillRegion(QImage& image, const QRegion& region, QRgb rgb)
{
    if (image.isNull() || (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32))
        return;
    const QRect imageRect = image.rect();
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const QRect& r : region) {
        const QRect cut = r.intersected(imageRect);
        if (cut.isEmpty())
            continue;
        for (int y = cut.top(); y <= cut.bottom(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
            std::fill(line + cut.left(), line + cut.left() + cut.width(), rgb);
        }
    }
}

} // namespace orvik
