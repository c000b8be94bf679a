// Rebuild cost of the segment display: the main window's display, a large
// matrix display at 10, 20 and 40 cells (upright and turned), and side by side
// the cost of filling a same-size image and of QLCDNumber painting "00:00";
// and at device pixel ratio 2 with a 2000 x 2000 back material, a rebuild
// (what a text change costs) beside making the drawn materials and shades
// (what a change of the material costs, once).
// Run: sorvo-bench [--benchmark_min_time=0.2]
#include "BenchmarkMain.h"
#include "display/engine/DeviceScaling.h"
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

// The main window's display at ratio 2 with a 2000 x 2000 back material.
struct LargeMaterialScene
{
    static constexpr double kRatio = 2.0;
    IndicatorSettings settings = mainWindowDisplay();
    QSize size = boundingSize(settings.IndicatorWidth, settings.IndicatorHeight, settings.IndicatorAngle);
    MaterialSet materials;
    LargeMaterialScene()
    {
        materials.back = QImage(2000, 2000, QImage::Format_RGB32);
        materials.back.fill(qRgb(120, 80, 40));
    }
    MaterialSet drawn() const { return drawnMaterials(materials, settings, 0, size, kRatio); }
};

void BM_RebuildWithLargeMaterialAtRatio2(benchmark::State& state)
{
    const LargeMaterialScene scene;
    const MaterialSet drawn = scene.drawn();
    const SystemColors colors = fixedSystemColors();
    IndicatorDrawing drawing;
    for (auto _ : state) {
        rebuildIndicatorInto(drawing, scaledSettings(scene.settings, scene.kRatio), drawn, false,
                             deviceSize(scene.size, scene.kRatio), colors);
        benchmark::DoNotOptimize(drawing.canvas.constBits());
    }
}
BENCHMARK(BM_RebuildWithLargeMaterialAtRatio2)->Unit(benchmark::kMillisecond);

void BM_DrawnMaterialsAtRatio2(benchmark::State& state)
{
    const LargeMaterialScene scene;
    for (auto _ : state) {
        const MaterialSet drawn = scene.drawn();
        benchmark::DoNotOptimize(drawn.backLD.constBits());
    }
}
BENCHMARK(BM_DrawnMaterialsAtRatio2)->Unit(benchmark::kMillisecond);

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
    return runBenchmarks(argc, argv);
}
