// A text change to finished pixels: the QML item LiquidIndicator (loaded by
// QML from the build tree's module) beside the widget TOrvikLiquidIndicator,
// each showing the main window's display in a window of its own, in one run.
// Each iteration sets a new text and brings the window's pixels up to date:
// the widget repaints into its window's backing store, the item's window
// renders a frame with Qt Quick's software renderer into its own. The ratio is
// the windows' (run once plainly and once with QT_SCALE_FACTOR=2); the item
// should stay within 1.2 times the widget's time.
#include "BenchmarkMain.h"
#include <OrvikLiquidIndicator.h>

#include <QApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {

// Two times a countdown shows, one after the other.
const QString kTexts[] = {QStringLiteral("12:47"), QStringLiteral("12:46")};

void BM_WidgetTextToPixels(benchmark::State& state)
{
    QWidget holder;
    auto* display = new TOrvikLiquidIndicator(&holder);
    display->setIndicatorWidth(193);
    display->setIndicatorHeight(65);
    display->setSignNumber(5);
    display->adjustSize();
    holder.resize(display->size());
    holder.show();
    QCoreApplication::processEvents();
    int turn = 0;
    for (auto _ : state) {
        display->setIndicatorstring(kTexts[turn++ % 2]);
        display->repaint();
    }
    state.counters["ratio"] = display->devicePixelRatioF();
}
BENCHMARK(BM_WidgetTextToPixels);

void BM_QuickItemTextToPixels(benchmark::State& state)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(SORVO_QML_BUILD_DIR));
    QQmlComponent component(&engine);
    component.setData(
        QByteArrayLiteral("import Orvik.LiquidIndicator\n"
                          "LiquidIndicator { indicatorWidth: 193; indicatorHeight: 65; cells: 5 }\n"),
        QUrl());
    std::unique_ptr<QObject> created(component.create());
    auto* item = qobject_cast<QQuickItem*>(created.get());
    if (!item) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    QQuickWindow window;
    item->setSize(QSizeF(item->implicitWidth(), item->implicitHeight()));
    item->setParentItem(window.contentItem());
    window.resize(item->size().toSize());
    window.show();
    int frames = 0;
    QObject::connect(&window, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    while (frames == 0)
        QCoreApplication::processEvents();
    int turn = 0;
    for (auto _ : state) {
        item->setProperty("text", kTexts[turn++ % 2]);
        // The frame the change asked for, rendered now rather than at the
        // platform's next update tick.
        const int before = frames;
        QEvent request(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(&window, &request);
        if (frames == before) {
            state.SkipWithError("the window rendered no frame");
            break;
        }
    }
    state.counters["ratio"] = window.effectiveDevicePixelRatio();
    item->setParentItem(nullptr);
}
BENCHMARK(BM_QuickItemTextToPixels);

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform has no GPU.
    if (std::getenv("QT_QUICK_BACKEND") == nullptr)
        setenv("QT_QUICK_BACKEND", "software", 1);
    return runBenchmarks(argc, argv);
}
