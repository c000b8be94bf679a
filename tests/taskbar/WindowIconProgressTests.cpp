// The window icon as an X11 taskbar shows it: the bar's colour and fill at every
// drawn size, the plain icon without progress, and no new icon for an unchanged look.
#include "taskbar/DesktopTaskbarList.h"
#include "taskbar/ProgressIcon.h"
#include "taskbar/Win7TaskBarProgressUnit.h"

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>

namespace {

using sorvo::taskbar::kProgressIconSizes;
using sorvo::taskbar::progressBarFrame;
using sorvo::taskbar::progressBarTrough;

// Reads the window icon back pixel by pixel to check the progress bar drawn into it. Tests set
// progress on a DesktopTaskbarList, straight or through a TWin7TaskProgressBar, and run nextPass,
// without which nothing reaches the icon; then they fetch the icon with iconAt and sort its pixels
// with seen. The fixture's blue application icon stands apart from the green, yellow, red and dark
// of the bar. Two tests count icon changes with IconChangeCounter, and one checks the fill widths
// without a window.
enum class Seen
{
    Green,
    Yellow,
    Red,
    Blue,
    Dark,
    Other
};

// What a user would call the colour of a pixel.
Seen seen(QRgb pixel)
{
    const QColor colour = QColor::fromRgba(pixel);
    if (colour.alpha() < 200)
        return Seen::Other;
    if (colour.value() < 100)
        return Seen::Dark;
    // Greys and white have to stop here: QColor gives them hue -1, which the test for red below
    // would accept as under 20.
    if (colour.hsvSaturation() < 100)
        return Seen::Other;
    const int hue = colour.hsvHue();
    // Red lies on both sides of hue 0. Hues between the ranges, such as 30 or 300, end as Other,
    // so a drifting shade fails.
    if (hue < 20 || hue > 340)
        return Seen::Red;
    if (hue >= 40 && hue <= 65)
        return Seen::Yellow;
    if (hue >= 90 && hue <= 150)
        return Seen::Green;
    if (hue >= 190 && hue <= 250)
        return Seen::Blue;
    return Seen::Other;
}

QImage iconAt(const QWidget& window, int size)
{
    // The ratio 1.0 keeps size in real pixels on a scaled display too; the common format lets two
    // icons be compared as images.
    return window.windowIcon()
        .pixmap(QSize(size, size), 1.0)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

// Counts the icons set on a window.
class IconChangeCounter : public QObject
{
public:
    int changes = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::WindowIconChange)
            ++changes;
        return false;
    }
};

// A plain blue application icon for the test, restored afterwards.
class TaskbarIcon : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Kept so that TearDown restores it even after a test that replaces the blue icon itself.
        m_applicationIcon = QApplication::windowIcon();
        QPixmap blue(64, 64);
        blue.fill(QColor(0x20, 0x50, 0xd0));
        QApplication::setWindowIcon(QIcon(blue));
    }
    void TearDown() override { QApplication::setWindowIcon(m_applicationIcon); }

    // The list sends what the calls settled to at the next pass of the event loop.
    static void nextPass() { QCoreApplication::processEvents(); }

    // Declared before list, which is given a pointer to it: members are destroyed in reverse
    // order, so the window outlives the list.
    QWidget window;
    // A launcher entry without a bus: only the icon shows the progress.
    sorvo::taskbar::DesktopTaskbarList list{&window,
                                            std::make_shared<sorvo::taskbar::LauncherEntry>(std::nullopt)};

private:
    QIcon m_applicationIcon;
};

struct ColourCase
{
    const char* name;
    TTaskBarProgressStyle style;
    int value;
    int max;
    Seen fill;
};

void PrintTo(const ColourCase& c, std::ostream* os)
{
    *os << c.name;
}

class TaskbarIconColour : public TaskbarIcon, public ::testing::WithParamInterface<ColourCase>
{
};

TEST_P(TaskbarIconColour, BarHasTheStyleColourFilledInProportion)
{
    const ColourCase& c = GetParam();
    // The list belongs to the fixture, so the shared pointer gets a deleter that does nothing. The
    // handle only has to be nonzero for the wrapper to be active.
    TWin7TaskProgressBar bar(1, std::shared_ptr<sorvo::taskbar::TaskbarList>(&list, [](auto*) {}));
    bar.setMax(c.max);
    bar.setProgress(c.value);
    bar.setStyle(c.style);
    nextPass();
    for (const int size : kProgressIconSizes) {
        SCOPED_TRACE(size);
        const QImage icon = iconAt(window, size);
        ASSERT_EQ(icon.size(), QSize(size, size));
        const QRect trough = progressBarTrough(size);
        const int row = trough.center().y();
        int filled = 0;
        // QRect::right() is the last column itself, not one past it: left 10 and width 20 give
        // right 29, hence the <=.
        for (int x = trough.left(); x <= trough.right(); ++x) {
            const Seen pixel = seen(icon.pixel(x, row));
            if (pixel == c.fill)
                ++filled;
            else
                EXPECT_EQ(pixel, Seen::Dark) << "at x " << x;
        }
        // Behind the exact fill by less than one step of the largest size and
        // the rounding down to whole pixels.
        const double fraction = std::min(1.0, double(c.value) / c.max);
        const double expected = fraction * trough.width();
        const double step = double(trough.width()) / progressBarTrough(kProgressIconSizes.back()).width();
        // Example with made-up widths: a trough of 20 beside a largest of 100 has a step of 0.2.
        // Half full, expected is 10, so filled has to be above 8.8 and at most 10, that is 9 or
        // 10.
        EXPECT_LE(filled, expected);
        EXPECT_GT(filled, expected - step - 1);
        // The frame is dark and the icon above it untouched.
        EXPECT_EQ(seen(icon.pixel(progressBarFrame(size).topLeft())), Seen::Dark);
        EXPECT_EQ(seen(icon.pixel(size / 2, progressBarFrame(size).top() - 1)), Seen::Blue);
        EXPECT_EQ(seen(icon.pixel(size / 2, 0)), Seen::Blue);
    }
}

// 300 of 181 is cut to a fraction of 1.0; 0 of 181 has to leave the trough dark throughout.
const ColourCase kColourCases[] = {
    {"NormalIsGreen", tbpsNormal, 1, 2, Seen::Green}, {"PausedIsYellow", tbpsPaused, 3, 4, Seen::Yellow},
    {"ErrorIsRed", tbpsError, 180, 181, Seen::Red},   {"FullRed", tbpsError, 181, 181, Seen::Red},
    {"EmptyGreen", tbpsNormal, 0, 181, Seen::Green},  {"BeyondMaxIsFull", tbpsNormal, 300, 181, Seen::Green},
};

INSTANTIATE_TEST_SUITE_P(Cases, TaskbarIconColour, ::testing::ValuesIn(kColourCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TaskbarIconFill, AllSizesMoveTogetherSoTheIconChangesOncePerStep)
{
    const int largestSteps = progressBarTrough(kProgressIconSizes.back()).width();
    int changes = 0;
    std::array<int, kProgressIconSizes.size()> last{};
    for (int i = 0; i <= 10'000; ++i) {
        const double fraction = i / 10'000.0;
        std::array<int, kProgressIconSizes.size()> fills{};
        for (std::size_t s = 0; s < kProgressIconSizes.size(); ++s) {
            fills[s] = sorvo::taskbar::progressFillWidth(kProgressIconSizes[s], fraction);
            EXPECT_GE(fills[s], last[s]) << "the bar went back at " << fraction;
            // Full at exactly 1.0 and not before: at 0.9999 at least one pixel stays dark.
            // Comparing with == works because 10,000 / 10,000.0 is exactly 1.0.
            EXPECT_EQ(fills[s] == progressBarTrough(kProgressIconSizes[s]).width(), fraction == 1.0)
                << fraction;
        }
        if (fills != last)
            ++changes;
        last = fills;
    }
    // A smaller size moving between two steps of the largest would add a change of its own. A
    // largest trough of 80 pixels would allow 80 changes.
    EXPECT_EQ(changes, largestSteps);
}

// Looks at the last column, which the tolerance in BarHasTheStyleColourFilledInProportion would
// let stay dark.
TEST_F(TaskbarIcon, FullBarFillsTheWholeTrough)
{
    list.setProgressValue(181, 181);
    list.setProgressState(tbpsPaused);
    nextPass();
    for (const int size : kProgressIconSizes) {
        const QRect trough = progressBarTrough(size);
        EXPECT_EQ(seen(iconAt(window, size).pixel(trough.right(), trough.center().y())), Seen::Yellow)
            << size;
    }
}

TEST_F(TaskbarIcon, IndeterminateIsStriped)
{
    list.setProgressState(tbpsIndeterminate);
    nextPass();
    for (const int size : kProgressIconSizes) {
        SCOPED_TRACE(size);
        const QImage icon = iconAt(window, size);
        const QRect trough = progressBarTrough(size);
        // Stripes: green, and a colour along the bar that changes again and again.
        const int row = trough.center().y();
        int changes = 0;
        int green = 0;
        for (int x = trough.left(); x <= trough.right(); ++x) {
            green += seen(icon.pixel(x, row)) == Seen::Green;
            if (x > trough.left())
                changes += icon.pixel(x, row) != icon.pixel(x - 1, row);
        }
        // Two changes mean at least three runs of colour, which a bar with a single edge between
        // filled and empty cannot give.
        EXPECT_GE(changes, 2);
        EXPECT_GT(green, 0);
        EXPECT_LT(green, trough.width());
    }
}

TEST_F(TaskbarIcon, NoProgressGivesThePlainIconBack)
{
    // The three calls fall into one pass, so the list settles on none. UnchangedPixelsSetNoNewIcon
    // takes away a bar already drawn.
    list.setProgressValue(1, 2);
    list.setProgressState(tbpsError);
    list.setProgressState(tbpsNone);
    nextPass();
    for (const int size : kProgressIconSizes) {
        const QImage expected = QApplication::windowIcon()
                                    .pixmap(QSize(size, size), 1.0)
                                    .toImage()
                                    .convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(iconAt(window, size), expected) << size;
    }
}

TEST_F(TaskbarIcon, WithoutApplicationIconAPlainSquareCarriesTheBar)
{
    // Replaces the blue icon from SetUp, so the Blue checked below is that of the square drawn in
    // place of a missing icon.
    QApplication::setWindowIcon(QIcon());
    list.setProgressValue(1, 2);
    list.setProgressState(tbpsNormal);
    nextPass();
    for (const int size : kProgressIconSizes) {
        const QImage icon = iconAt(window, size);
        const QRect trough = progressBarTrough(size);
        EXPECT_EQ(seen(icon.pixel(trough.left(), trough.center().y())), Seen::Green) << size;
        EXPECT_EQ(seen(icon.pixel(size / 2, size / 4)), Seen::Blue) << size;
    }
}

TEST_F(TaskbarIcon, UnchangedPixelsSetNoNewIcon)
{
    IconChangeCounter counter;
    window.installEventFilter(&counter);
    // The rows build on each other, so their order counts: 120 sets no icon because the row before
    // hid the bar. 2 of 181 is sure to fill nothing only while the largest trough is under 91
    // pixels wide, as 2 * 90 / 181 is 0.99.
    const struct
    {
        const char* step;
        bool value;
        int completedOrStyle;
        int newIcons;
    } steps[] = {
        {"empty green bar", false, tbpsNormal, 1},
        {"same state again", false, tbpsNormal, 0},
        {"1 of 181 fills no pixel", true, 1, 0},
        {"2 of 181 fills no pixel", true, 2, 0},
        {"half fills pixels", true, 90, 1},
        {"same value again", true, 90, 0},
        {"yellow", false, tbpsPaused, 1},
        {"yellow again", false, tbpsPaused, 0},
        {"no bar", false, tbpsNone, 1},
        {"a value while hidden", true, 120, 0},
        {"no bar again", false, tbpsNone, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        const int before = counter.changes;
        if (step.value)
            list.setProgressValue(step.completedOrStyle, 181);
        else
            list.setProgressState(static_cast<TTaskBarProgressStyle>(step.completedOrStyle));
        nextPass();
        EXPECT_EQ(counter.changes - before, step.newIcons);
    }
}

} // namespace

namespace {

TEST_F(TaskbarIcon, EachTickSetsTheIconAtMostOnceAndAStartNotAtAll)
{
    IconChangeCounter counter;
    window.installEventFilter(&counter);
    // Creation sends none, normal, none within one pass, so the normal in the middle never reaches
    // the icon.
    TWin7TaskProgressBar bar(1, std::shared_ptr<sorvo::taskbar::TaskbarList>(&list, [](auto*) {}));
    nextPass();
    EXPECT_EQ(counter.changes, 0) << "the creation steps settle on no bar";
    // As the main window ticks: a value, then the colour of that moment.
    const struct
    {
        const char* tick;
        int progress;
        TTaskBarProgressStyle style;
        int newIcons;
    } ticks[] = {
        {"first tick shows the bar", 1, tbpsNormal, 1},
        {"fill and colour change together", 90, tbpsPaused, 1},
        {"colour alone", 90, tbpsError, 1},
        {"fill and colour back", 150, tbpsNormal, 1},
        {"nothing changes", 150, tbpsNormal, 0},
    };
    // No nextPass follows: the value that setMax resends merges with the first tick, which still
    // has to set just one icon.
    bar.setMax(181);
    for (const auto& tick : ticks) {
        SCOPED_TRACE(tick.tick);
        const int before = counter.changes;
        // Value and style go out as two calls. Because nextPass comes after both, a tick that
        // changes fill and colour, like 90 with tbpsPaused, sets one icon and not two.
        bar.setProgress(tick.progress);
        bar.setStyle(tick.style);
        nextPass();
        EXPECT_EQ(counter.changes - before, tick.newIcons);
    }
}

} // namespace
