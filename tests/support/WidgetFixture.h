// A display control inside a shown holder widget, made ready by Loaded, and
// small helpers for the display's widget and tool tests: settling posted
// events and pixel counts.
#pragma once

#include "display/OrvikLiquidIndicator_p.h"
#include "display/engine/Color.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QPoint>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace orvik::test {

// Delivers everything posted so far (deferred rebuilds included).
inline void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Where the fixture puts the control in its holder: away from the offscreen
// platform's pointer at (0, 0), which would otherwise enter the control when
// the holder shows.
inline constexpr QPoint kControlPosition{40, 40};

// Counts the pixels of one colour (alpha ignored).
inline int pixelsOf(const QImage& image, QColor color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += QColor(image.pixel(x, y)).rgb() == color.rgb() ? 1 : 0;
    return count;
}

class WidgetFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        holder = std::make_unique<QWidget>();
        holder->resize(400, 400);
        control = new TOrvikLiquidIndicator(holder.get());
        control->move(kControlPosition);
        holder->show();
        settle();
        control->Loaded();
        settle();
    }

    // How many rebuilds run while f runs and everything it posted is handled.
    template <typename F> int rebuildsDuring(F&& f)
    {
        settle();
        const int before = indicatorInternals(*control).rebuildCount();
        f();
        settle();
        return indicatorInternals(*control).rebuildCount() - before;
    }

    std::unique_ptr<QWidget> holder;
    TOrvikLiquidIndicator* control = nullptr; // owned by holder
};

} // namespace orvik::test
