// 10,000 rebuilds of a display whose settings change every time, with hover,
// every transparency mode and fresh materials: memory stays flat between the
// 1,000th round and the 10,000th. Leaks show up in the sanitizer build, where
// LeakSanitizer checks the whole run at exit.
#include "display/OrvikLiquidIndicator_p.h"
#include "tests/hardening/ProcessMemory.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

using namespace orvik;
using sorvo::hardening::kMiB;

constexpr int kRounds = 10000;
constexpr int kEarlyRound = 1000;
// Generous: a leak of even a few hundred bytes a round would pass 4 MiB over
// 9,000 rounds, while the allocator's own slack stays far below it.
constexpr std::int64_t kHeapGrowthBound = 4 * kMiB;
constexpr std::int64_t kResidentGrowthBound = 32 * kMiB;

QImage material(int round, int side)
{
    QImage image(side, side + round % 7, round % 2 ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor::fromHsv(round * 13 % 360, 200, 180, 128 + round % 128));
    painter.drawLine(0, 0, side, side);
    return image;
}

// One round changes one setting (in turn: text, angle, kind, style,
// transparency, hover action, gap, bevel, colour, cells, materials, hover
// itself), runs the rebuilds that the change posts, and paints the control.
void changeAndPaint(TOrvikLiquidIndicator& display, int round, QImage& screen)
{
    const int turn = round / 15;
    switch (round % 15) {
    case 0:
        display.setIndicatorstring(QString::number(round % 100000).rightJustified(5, u'0').insert(2, u':'));
        break;
    case 1:
        display.setIndicatorAngle(turn * 37 % 3600);
        break;
    case 2:
        display.setIndicatorKind(static_cast<TOVIndicatorKind>(turn % 3));
        break;
    case 3:
        display.setIndicatorStyle(static_cast<TOVIndicatorStyle>(turn % 3));
        break;
    case 4:
        display.setTransparentMode(static_cast<TOVTransparentMode>(turn % 3));
        break;
    case 5:
        display.setMouseAction(static_cast<TOVMouseAction>(1 + turn % 3));
        break;
    case 6:
        display.setIndicatorGap(turn % 9 - 2);
        break;
    case 7:
        display.setOuterBevelWidth(1 + turn % 4);
        break;
    case 8:
        display.setNumberForeColor(static_cast<uint>(round * 2654435761u) & 0xFFFFFFu);
        break;
    case 9:
        display.setSignNumber(3 + turn % 8);
        break;
    case 10:
        display.setBackMaterial(turn % 3 == 2 ? QImage() : material(round, 24));
        break;
    case 11:
        display.setForeMaterial(material(round + 1, 12));
        break;
    case 12:
        display.setMaterialShadowMode(static_cast<TOVMaterialShadowMode>(turn % 3));
        break;
    case 13:
        display.setMaterialMode(static_cast<TOVMaterialMode>(turn % 2));
        break;
    case 14:
        if (display.Moused()) {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(&display, &leave);
        } else {
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QCoreApplication::sendEvent(&display, &enter);
        }
        break;
    }
    QCoreApplication::processEvents();
    screen.fill(Qt::transparent);
    display.render(&screen);
}

TEST(DisplaySoak, TenThousandChangingRebuildsKeepMemoryFlat)
{
    TOrvikLiquidIndicator display;
    display.setIndicatorWidth(193);
    display.setIndicatorHeight(65);
    display.setSignNumber(5);
    display.Loaded();
    QImage screen(400, 400, QImage::Format_ARGB32_Premultiplied);

    std::int64_t heapEarly = 0;
    std::int64_t residentEarly = 0;
    const int rebuildsBefore = indicatorInternals(display).rebuildCount();
    for (int round = 1; round <= kRounds; ++round) {
        changeAndPaint(display, round, screen);
        if (round == kEarlyRound) {
            heapEarly = sorvo::hardening::heapBytesInUse();
            residentEarly = sorvo::hardening::residentBytes();
        }
    }
    const std::int64_t heapLate = sorvo::hardening::heapBytesInUse();
    const std::int64_t residentLate = sorvo::hardening::residentBytes();
    std::printf("rebuilds: %d; heap in use at %d: %.2f MiB, at %d: %.2f MiB; resident at %d: %.1f MiB, at "
                "%d: %.1f MiB\n",
                indicatorInternals(display).rebuildCount() - rebuildsBefore, kEarlyRound,
                double(heapEarly) / kMiB, kRounds, double(heapLate) / kMiB, kEarlyRound,
                double(residentEarly) / kMiB, kRounds, double(residentLate) / kMiB);

    // Every round rebuilt at least once (a setter or the posted hover rebuild).
    EXPECT_GE(indicatorInternals(display).rebuildCount() - rebuildsBefore, kRounds);
    EXPECT_LT(heapLate - heapEarly, kHeapGrowthBound);
    // The sanitizer's quarantine of freed blocks makes resident size grow by design.
    if (!sorvo::hardening::underAddressSanitizer()) {
        EXPECT_LT(residentLate - residentEarly, kResidentGrowthBound);
    }
}

} // namespace
