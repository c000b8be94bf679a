// The main window's display as the screen shows it, under the offscreen
// platform: the LCD set up from the form, ready after Loaded, drawn in the
// theme's button-face and window-text colours.
#include "app/F_Sorvo.h"
#include "display/OrvikLiquidIndicator_p.h"
#include "tests/support/DisplayScenes.h"
#include "tests/support/MainWindowHarness.h"
#include "tests/support/TempPresetStore.h"
#include "tests/support/WidgetFixture.h"

#include <QApplication>
#include <QPalette>
#include <QTest>
#include <set>

using namespace orvik;
using orvik::test::settle;

namespace {

// Colours no theme uses, so that every pixel can be traced to its source.
const QColor kButtonFace(40, 110, 160);
const QColor kWindowText(250, 230, 20);

QColor shifted(QColor color, int delta)
{
    return QColor(std::clamp(color.red() + delta, 0, 255), std::clamp(color.green() + delta, 0, 255),
                  std::clamp(color.blue() + delta, 0, 255));
}

QPoint centreOf(const Tpoints& points, std::size_t first, int count)
{
    long sumX = 0;
    long sumY = 0;
    for (std::size_t i = first; i < first + static_cast<std::size_t>(count); ++i) {
        sumX += points[i].x;
        sumY += points[i].y;
    }
    return QPoint(static_cast<int>(sumX / count), static_cast<int>(sumY / count));
}

class WidgetMainWindow : public ::testing::Test, protected MainWindowHarness
{
protected:
    void SetUp() override
    {
        QPalette palette = saved;
        palette.setColor(QPalette::Button, kButtonFace);
        palette.setColor(QPalette::WindowText, kWindowText);
        QApplication::setPalette(palette);
        QApplication::setQuitOnLastWindowClosed(false);
        createWindow();
        ASSERT_TRUE(showWindow());
        settle();
        ASSERT_NE(lcd(), nullptr);
    }

    void TearDown() override
    {
        window.reset();
        QApplication::setPalette(saved);
    }

    // The display as painted on screen.
    QImage screen() const { return lcd()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Each polygon's centre shows the expected colour.
    void expectCentres(const QImage& image, const Tpoints& points, const Tintegers& counts,
                       QColor expected) const
    {
        std::size_t first = 0;
        for (const int count : counts) {
            const QPoint centre = centreOf(points, first, count);
            EXPECT_EQ(image.pixelColor(centre), expected) << centre.x() << "," << centre.y();
            first += static_cast<std::size_t>(count);
        }
    }

    QPalette saved = QApplication::palette();
    TempPresetStore store;
};

// The form sets the display up as the scene that the engine's golden image of
// the main window's display is drawn from; only the text follows the preset.
TEST_F(WidgetMainWindow, DisplayIsSetUpFromTheFormAsTheGoldenSceneAndReady)
{
    EXPECT_TRUE(lcd()->isReady());
    EXPECT_EQ(lcd()->geometry(), QRect(8, 8, 193, 65));
    IndicatorSettings form = indicatorInternals(*lcd()).settings();
    IndicatorSettings scene = orvik::test::mainWindowDisplay();
    EXPECT_EQ(form.IndicatorString, u"03:00");
    form.IndicatorString = scene.IndicatorString;
    EXPECT_TRUE(form == scene) << "the form's LCD differs from MainWindowDisplay() in tests/support";
    EXPECT_EQ(lcd()->mask(), QRegion(0, 0, 193, 65)) << "the window shape is the whole display";
}

TEST_F(WidgetMainWindow, ScreenShowsLitSegmentsInWindowTextOnButtonFace)
{
    window->ShowTime(12 * 60 + 34);
    settle();
    const QImage image = screen();
    ASSERT_EQ(image.size(), QSize(193, 65));
    EXPECT_EQ(image, indicatorInternals(*lcd()).CanvasBitmap().convertToFormat(QImage::Format_RGB32))
        << "paint copies the whole canvas";

    ASSERT_GT(indicatorInternals(*lcd()).BlackN(), 0);
    expectCentres(image, indicatorInternals(*lcd()).BlackPolyPoly(), indicatorInternals(*lcd()).blackVertex(),
                  kWindowText);
    // The unlit segments take the button face too: they vanish into the background.
    ASSERT_GT(indicatorInternals(*lcd()).GrayN(), 0);
    expectCentres(image, indicatorInternals(*lcd()).GrayPOlyPoly(), indicatorInternals(*lcd()).grayVertex(),
                  kButtonFace);

    // Nothing but the background, the lit segments and the bevel shades.
    const std::set<QRgb> allowed{kButtonFace.rgb(), kWindowText.rgb(), shifted(kButtonFace, 32).rgb(),
                                 shifted(kButtonFace, -32).rgb()};
    int lit = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            ASSERT_TRUE(allowed.count(pixel)) << x << "," << y << " " << qPrintable(QColor(pixel).name());
            lit += pixel == kWindowText.rgb() ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 193 * 65 / 20) << "the four digits and the colon are lit";
    EXPECT_EQ(image.pixelColor(96, 4), kButtonFace) << "between the bevels and the cells";
    EXPECT_EQ(image.pixelColor(0, 0), shifted(kButtonFace, 32)) << "the raised outer bevel's lit corner";
    EXPECT_EQ(image.pixelColor(192, 64), shifted(kButtonFace, -32)) << "its shaded corner";
}

TEST_F(WidgetMainWindow, DisplayFollowsAThemeChange)
{
    const QColor dark(30, 30, 30);
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Button, dark);
    QApplication::setPalette(palette);
    settle();
    const QImage image = screen();
    EXPECT_EQ(image.pixelColor(96, 4), dark);
    expectCentres(image, indicatorInternals(*lcd()).BlackPolyPoly(), indicatorInternals(*lcd()).blackVertex(),
                  kWindowText);
}

} // namespace
