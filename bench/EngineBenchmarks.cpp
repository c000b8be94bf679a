// Rebuild cost of the segment display: the main window's display, a large
// matrix display at 10, 20 and 40 cells (upright and turned), and side by side
// the cost of filling a same-size image and of QLCDNumber painting "00:00".
// Run: sorvo-bench [--benchmark_min_time=0.2]
#include "display/engine/RebuildIndicator.h"
#include "tests/support/DisplayScenes.h"

#include <QApplication>
#include <QLCDNumber>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

using namespace orvik;
using test::fixedSystemColors;
using test::mainWindowDisplay;

// cells x 40 by 80 pixels, so every cell keeps its size as the display grows.
IndicatorSettings matrixDisplay(int cells, int angle)
{
    IndicatorSettings s;
    s.IndicatorKind = ik5x7matrix;
    s.SignNumber = cells;
    s.IndicatorWidth = 40 * cells;
    s.IndicatorHeight = 80;
    s.IndicatorAngle = angle;
    const std::u16string sample = u"Sorvo Timer: tea 3:00 ";
    for (int i = 0; i < cells; ++i)
        s.IndicatorString += sample[static_cast<std::size_t>(i) % sample.size()];
    return s;
}

void runRebuild(benchmark::State& state, const IndicatorSettings& s)
{
    const SystemColors colors = fixedSystemColors();
    const MaterialSet materials;
    const QSize size = boundingSize(s.IndicatorWidth, s.IndicatorHeight, s.IndicatorAngle);
    // Held across rebuilds as the control holds its drawing.
    IndicatorDrawing drawing;
    for (auto _ : state) {
        rebuildIndicatorInto(drawing, s, materials, false, size, colors);
        benchmark::DoNotOptimize(drawing.canvas.constBits());
    }
}

void BM_RebuildMainDisplay(benchmark::State& state)
{
    runRebuild(state, mainWindowDisplay());
}
BENCHMARK(BM_RebuildMainDisplay);

void BM_RebuildMatrix(benchmark::State& state)
{
    runRebuild(state, matrixDisplay(static_cast<int>(state.range(0)), 0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RebuildMatrix)->Arg(10)->Arg(20)->Arg(40)->Complexity(benchmark::oN);

void BM_RebuildMatrixRotated(benchmark::State& state)
{
    runRebuild(state, matrixDisplay(static_cast<int>(state.range(0)), 300));
}
BENCHMARK(BM_RebuildMatrixRotated)->Arg(40);

void BM_FillImage(benchmark::State& state)
{
    QImage image(193, 65, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(qRgb(240, 240, 240));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FillImage);

void BM_QLCDNumberPaint(benchmark::State& state)
{
    QLCDNumber lcd(5);
    lcd.setSegmentStyle(QLCDNumber::Filled);
    lcd.resize(193, 65);
    lcd.display(QStringLiteral("00:00"));
    QImage image(193, 65, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        lcd.render(&painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_QLCDNumberPaint);

} // namespace

int main(int argc, char** argv)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
