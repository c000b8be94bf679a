// The control on screens of device pixel ratios 1, 1.5 and 2 (the offscreen
// platform's configuration file gives the three screens): the picture is the
// display drawn at that many times its size, painted pixel for pixel, and it
// and the window shape follow the control from one screen to another and when
// its screen is rescaled in place.
#include "tests/support/ChannelDifference.h"
#include "tests/support/WidgetFixture.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <functional>

// Qt's own per-screen scale factor (QT_SCREEN_SCALE_FACTORS), set while the
// program runs: the way to rescale a screen in place under the offscreen
// platform. Qt 6.4 exports it for its own modules; it has no public header.
class QHighDpiScaling
{
public:
    static void setScreenFactor(QScreen* screen, qreal factor);
};

namespace orvik::test {
namespace {

QScreen* screenOfRatio(double ratio)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->devicePixelRatio() == ratio)
            return screen;
    return nullptr;
}

// The picture without its ratio, for comparing pixels with pixels.
QImage pixelsOf(QImage image)
{
    image.setDevicePixelRatio(1.0);
    return image.convertToFormat(QImage::Format_RGB32);
}

// Sets the pixel-valued properties of the main window's display (193 x 65,
// five cells, gap 4, bevels 1 and 2), or of a designer's larger drawing of it.
struct PixelSettings
{
    int width = 193, height = 65, gap = 4, outerBevel = 1, innerBevel = 2;
};

void lookLikeTheMainDisplay(TOrvikLiquidIndicator& control, const PixelSettings& pixels, int angle)
{
    control.setSignNumber(5);
    control.setIndicatorKind(ik9segment);
    control.setIndicatorGap(pixels.gap);
    control.setOuterBevelWidth(pixels.outerBevel);
    control.setInnerBevelWidth(pixels.innerBevel);
    control.setIndicatorWidth(pixels.width);
    control.setIndicatorHeight(pixels.height);
    control.setIndicatorAngle(angle);
    control.setIndicatorstring(QStringLiteral("12:47"));
}

// A shown holder on one screen with a ready control in it.
struct ShownControl
{
    std::unique_ptr<QWidget> holder;
    TOrvikLiquidIndicator* control = nullptr; // owned by holder
};

ShownControl showOn(QScreen* screen, const PixelSettings& pixels, int angle)
{
    ShownControl shown;
    shown.holder = std::make_unique<QWidget>();
    shown.holder->setScreen(screen);
    shown.holder->setGeometry(QRect(screen->geometry().topLeft() + QPoint(20, 20), QSize(600, 500)));
    shown.control = new TOrvikLiquidIndicator(shown.holder.get());
    shown.control->move(kControlPosition);
    shown.holder->show();
    settle();
    shown.control->Loaded();
    lookLikeTheMainDisplay(*shown.control, pixels, angle);
    settle();
    return shown;
}

// Aligned 2 x 2 blocks of device pixels that hold more than one colour. A
// scale-1 picture blown up to ratio 2 has none.
int mixedBlocks(const QImage& picture)
{
    const QImage pixels = pixelsOf(picture);
    int mixed = 0;
    for (int y = 0; y + 1 < pixels.height(); y += 2)
        for (int x = 0; x + 1 < pixels.width(); x += 2) {
            const QRgb first = pixels.pixel(x, y);
            if (pixels.pixel(x + 1, y) != first || pixels.pixel(x, y + 1) != first ||
                pixels.pixel(x + 1, y + 1) != first)
                ++mixed;
        }
    return mixed;
}

class DeviceRatioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plain = screenOfRatio(1.0);
        fractional = screenOfRatio(1.5);
        twice = screenOfRatio(2.0);
        ASSERT_TRUE(plain && fractional && twice)
            << "needs the screens of ScreensOfThreeRatios.json (QT_QPA_PLATFORM=offscreen:configfile=...)";
    }

    QScreen* plain = nullptr;
    QScreen* fractional = nullptr;
    QScreen* twice = nullptr;
};

struct DesignerCase
{
    const char* name;
    double ratio;
    int angle;
    // What a designer gives the display drawn ratio times as large (by hand,
    // rounding halves up): sizes, gap and bevel widths.
    PixelSettings designer;
    QSize canvas;
};

const DesignerCase kDesignerCases[] = {
    {"double", 2.0, 0, {386, 130, 8, 2, 4}, QSize(386, 130)},
    {"one and a half", 1.5, 0, {290, 98, 6, 2, 3}, QSize(290, 98)},
    {"double, on its side", 2.0, 900, {386, 130, 8, 2, 4}, QSize(130, 386)},
    {"one and a half, on its side", 1.5, 900, {290, 98, 6, 2, 3}, QSize(98, 290)},
};

TEST_F(DeviceRatioTest, ThePictureIsTheDisplayDrawnThatManyTimesAsLarge)
{
    for (const DesignerCase& row : kDesignerCases) {
        SCOPED_TRACE(row.name);
        const ShownControl scaled = showOn(screenOfRatio(row.ratio), {}, row.angle);
        const ShownControl drawnLarge = showOn(plain, row.designer, row.angle);
        const TOrvikLiquidIndicator& control = *scaled.control;
        EXPECT_EQ(control.IndicatorWidth(), 193) << "the properties stay logical";
        EXPECT_EQ(control.IndicatorHeight(), 65);
        EXPECT_EQ(control.IndicatorGap(), 4);
        EXPECT_EQ(control.size(), row.angle == 0 ? QSize(193, 65) : QSize(65, 193));
        EXPECT_EQ(indicatorInternals(control).CanvasBitmap().devicePixelRatio(), row.ratio);
        EXPECT_EQ(indicatorInternals(control).CanvasBitmap().size(), row.canvas);
        EXPECT_EQ(pixelsOf(indicatorInternals(control).CanvasBitmap()),
                  pixelsOf(indicatorInternals(*drawnLarge.control).CanvasBitmap()));
        EXPECT_EQ(indicatorInternals(control).BlackPolyPoly(),
                  indicatorInternals(*drawnLarge.control).BlackPolyPoly())
            << "the polygons are in the canvas's device pixels";
        EXPECT_EQ(indicatorInternals(control).GrayPOlyPoly(),
                  indicatorInternals(*drawnLarge.control).GrayPOlyPoly());
    }
}

TEST_F(DeviceRatioTest, PaintingCopiesTheCanvasPixelForPixel)
{
    for (QScreen* screen : {plain, fractional, twice}) {
        SCOPED_TRACE(screen->name().toStdString());
        const ShownControl shown = showOn(screen, {}, 0);
        const QPixmap painted = shown.control->grab();
        EXPECT_EQ(painted.devicePixelRatio(), screen->devicePixelRatio());
        EXPECT_EQ(pixelsOf(painted.toImage()), pixelsOf(indicatorInternals(*shown.control).CanvasBitmap()));
    }
}

TEST_F(DeviceRatioTest, SlantedEdgesAreDrawnInDevicePixels)
{
    const ShownControl scaled = showOn(twice, {}, 300);
    const ShownControl drawnLarge = showOn(plain, {386, 130, 8, 2, 4}, 300);
    const QImage canvas = pixelsOf(indicatorInternals(*scaled.control).CanvasBitmap());
    // Turned by 30 degrees every outline is slanted; resampling from scale 1
    // would leave no mixed block at all.
    EXPECT_GT(mixedBlocks(canvas), 300);
    // The bounding box of 193 x 65 turned, doubled, is one pixel wider than
    // that of 386 x 130 turned: the same picture, centred one pixel further.
    const QImage large = pixelsOf(indicatorInternals(*drawnLarge.control).CanvasBitmap());
    ASSERT_EQ(canvas.size(), QSize(400, 306));
    ASSERT_EQ(large.size(), QSize(399, 306));
    EXPECT_EQ(canvas.copy(1, 0, 399, 306), large);
}

TEST_F(DeviceRatioTest, MovingToAScreenOfAnotherRatioRedrawsAndReshapes)
{
    const ShownControl moved = showOn(plain, {}, 300);
    const QImage atOne = indicatorInternals(*moved.control).CanvasBitmap();
    const QRegion shapeAtOne = moved.control->mask();
    for (QScreen* screen : {twice, fractional}) {
        SCOPED_TRACE(screen->name().toStdString());
        const ShownControl startedThere = showOn(screen, {}, 300);
        // Where the shapes at two ratios agree, a stale shape would pass.
        ASSERT_NE(startedThere.control->mask(), shapeAtOne);
        moved.holder->windowHandle()->setScreen(screen);
        settle();
        EXPECT_EQ(moved.control->devicePixelRatioF(), screen->devicePixelRatio());
        EXPECT_EQ(indicatorInternals(*moved.control).CanvasBitmap().devicePixelRatio(),
                  screen->devicePixelRatio());
        EXPECT_EQ(pixelsOf(indicatorInternals(*moved.control).CanvasBitmap()),
                  pixelsOf(indicatorInternals(*startedThere.control).CanvasBitmap()));
        EXPECT_EQ(moved.control->mask(), startedThere.control->mask());
    }
    moved.holder->windowHandle()->setScreen(plain);
    settle();
    EXPECT_EQ(indicatorInternals(*moved.control).CanvasBitmap(), atOne)
        << "back at ratio 1, the picture of ratio 1";
    EXPECT_EQ(moved.control->mask(), shapeAtOne);
}

// The screen the control is on rescaled in place, as when the desktop's scale
// or resolution is set anew: no screen change and, in Qt 6.4, no event to the
// widgets; only a new ratio, and the window painted again (here the control,
// as a repaint of the holder's backing store at the old size skips it).
TEST_F(DeviceRatioTest, RescalingTheScreenInPlaceRedrawsAndReshapes)
{
    const ShownControl twiceFromTheStart = showOn(twice, {}, 300);
    const ShownControl rescaled = showOn(plain, {}, 300);
    const QImage atOne = indicatorInternals(*rescaled.control).CanvasBitmap();
    const QRegion shapeAtOne = rescaled.control->mask();
    ASSERT_NE(twiceFromTheStart.control->mask(), shapeAtOne);
    const auto paintAgain = [&rescaled] {
        const int rebuilds = indicatorInternals(*rescaled.control).rebuildCount();
        rescaled.control->update();
        QElapsedTimer clock;
        clock.start();
        while (indicatorInternals(*rescaled.control).rebuildCount() == rebuilds && clock.elapsed() < 2000) {
            settle();
            QThread::msleep(5);
        }
        settle();
    };
    struct FactorScope
    {
        QScreen* screen;
        ~FactorScope() { QHighDpiScaling::setScreenFactor(screen, 1.0); }
    } scope{plain};

    QHighDpiScaling::setScreenFactor(plain, 2.0);
    ASSERT_EQ(rescaled.control->devicePixelRatioF(), 2.0);
    paintAgain();
    EXPECT_EQ(indicatorInternals(*rescaled.control).CanvasBitmap().devicePixelRatio(), 2.0);
    EXPECT_EQ(pixelsOf(indicatorInternals(*rescaled.control).CanvasBitmap()),
              pixelsOf(indicatorInternals(*twiceFromTheStart.control).CanvasBitmap()));
    EXPECT_EQ(rescaled.control->mask(), twiceFromTheStart.control->mask())
        << "the shape follows the new ratio";

    QHighDpiScaling::setScreenFactor(plain, 1.0);
    paintAgain();
    EXPECT_EQ(indicatorInternals(*rescaled.control).CanvasBitmap(), atOne);
    EXPECT_EQ(rescaled.control->mask(), shapeAtOne);
}

struct LargeMaterialCase
{
    const char* name;
    double ratio;
    TOVMaterialMode mode;
    PixelSettings designer; // the display drawn ratio times as large at ratio 1
};

// 3000 x 3000 is drawn whole at ratio 1; at 1.5 and 2 it is more pixels than
// a material is kept at, and is drawn from the part the drawing shows.
const LargeMaterialCase kLargeMaterialCases[] = {
    {"double, stretched", 2.0, mmStretch, {386, 130, 8, 2, 4}},
    {"double, tiled", 2.0, mmTile, {386, 130, 8, 2, 4}},
    {"one and a half, stretched", 1.5, mmStretch, {290, 98, 6, 2, 3}},
};

TEST_F(DeviceRatioTest, ALargeMaterialIsDrawnAtEveryRatio)
{
    QImage material(3000, 3000, QImage::Format_RGB32);
    material.fill(qRgb(40, 160, 90));
    for (const LargeMaterialCase& row : kLargeMaterialCases) {
        SCOPED_TRACE(row.name);
        const ShownControl scaled = showOn(screenOfRatio(row.ratio), {}, 0);
        const ShownControl drawnLarge = showOn(plain, row.designer, 0);
        for (TOrvikLiquidIndicator* control : {scaled.control, drawnLarge.control}) {
            control->setMaterialMode(row.mode);
            control->setBackMaterial(material);
        }
        settle();
        const QImage canvas = indicatorInternals(*scaled.control).CanvasBitmap();
        EXPECT_EQ(orvik::test::pixelsOf(canvas, toQColor(scaled.control->BackColor())), 0)
            << "no flat BackColor shows";
        EXPECT_GT(orvik::test::pixelsOf(canvas, QColor(40, 160, 90)), canvas.width() * canvas.height() / 4)
            << "the background shows the material";
        const QImage large = indicatorInternals(*drawnLarge.control).CanvasBitmap();
        ASSERT_EQ(pixelsOf(canvas).size(), pixelsOf(large).size());
        // Resampling a flat colour may move a channel by a step of rounding.
        EXPECT_LE(largestChannelDifference(canvas, large), 2) << "the picture of ratio 1 drawn larger";
    }
}

// What happens to the drawn materials and their shades when a setting changes,
// at a ratio where every rebuild would otherwise resample the material.
struct ShadeBuildCase
{
    const char* name;
    std::function<void(TOrvikLiquidIndicator&)> change;
    int builds; // how many times the drawn materials are made anew
};

TEST_F(DeviceRatioTest, ShadesAreBuiltOncePerChangeOfTheMaterialNotPerRebuild)
{
    QImage material(300, 200, QImage::Format_RGB32);
    material.fill(qRgb(120, 80, 40));
    const ShadeBuildCase cases[] = {
        {"text", [](TOrvikLiquidIndicator& c) { c.setIndicatorstring(QStringLiteral("09:59")); }, 0},
        {"size", [](TOrvikLiquidIndicator& c) { c.setIndicatorWidth(250); }, 0},
        {"colour of lit segments", [](TOrvikLiquidIndicator& c) { c.setNumberForeColor(0x000000FF); }, 0},
        {"placement", [](TOrvikLiquidIndicator& c) { c.setMaterialMode(mmTile); }, 0},
        {"shadow mode", [](TOrvikLiquidIndicator& c) { c.setMaterialShadowMode(msmLight); }, 1},
        {"the same material again", [&](TOrvikLiquidIndicator& c) { c.setBackMaterial(material); }, 1},
        {"a fore material", [&](TOrvikLiquidIndicator& c) { c.setForeMaterial(material); }, 1},
    };
    for (const ShadeBuildCase& row : cases) {
        SCOPED_TRACE(row.name);
        const ShownControl shown = showOn(twice, {}, 0);
        TOrvikLiquidIndicator& control = *shown.control;
        control.setBackMaterial(material);
        settle();
        const auto& internals = indicatorInternals(control);
        const int builds = internals.shadeBuildCount();
        const int rebuilds = internals.rebuildCount();
        row.change(control);
        settle();
        EXPECT_GT(internals.rebuildCount(), rebuilds) << "the change is drawn";
        EXPECT_EQ(internals.shadeBuildCount() - builds, row.builds);
    }
}

TEST_F(DeviceRatioTest, MovingToAnotherRatioBuildsTheShadesForIt)
{
    QImage material(300, 200, QImage::Format_RGB32);
    material.fill(qRgb(120, 80, 40));
    const ShownControl moved = showOn(plain, {}, 0);
    moved.control->setBackMaterial(material);
    settle();
    const int builds = indicatorInternals(*moved.control).shadeBuildCount();
    moved.holder->windowHandle()->setScreen(twice);
    settle();
    EXPECT_EQ(indicatorInternals(*moved.control).CanvasBitmap().devicePixelRatio(), 2.0);
    EXPECT_EQ(indicatorInternals(*moved.control).shadeBuildCount() - builds, 1);
}

} // namespace
} // namespace orvik::test
