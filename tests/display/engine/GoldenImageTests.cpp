// Whole drawings compared pixel for pixel with checked-in PNGs. Run with
// SORVO_REGENERATE_GOLDEN=1 to write the PNGs anew after an intended change;
// on a mismatch the actual picture is written next to the build for a look.
#include "display/engine/ColorSchemes.h"
#include "display/engine/RebuildIndicator.h"

#include "tests/support/DisplayScenes.h"

#include <QDir>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

namespace orvik {
namespace {

using test::fixedSystemColors;
using test::mainWindowDisplay;

// The name serves both as the PNG's file name and as the test's name suffix, so it must be unique
// and made of letters, digits and underscores. The scene is held as a function, so nothing is
// drawn until its test runs.
struct GoldenScene
{
    const char* name;
    std::function<QImage()> render;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GoldenScene. Without it a failure would print the struct's raw bytes.
void PrintTo(const GoldenScene& c, std::ostream* os)
{
    *os << c.name;
}

QImage render(const IndicatorSettings& s, const MaterialSet& materials = {})
{
    // A turned display needs a larger canvas than its own width and height. The fixed system
    // colours keep the picture independent of the desktop it is drawn on.
    const QSize size = boundingSize(s.IndicatorWidth, s.IndicatorHeight, s.IndicatorAngle);
    return RebuildIndicator(s, materials, false, size, fixedSystemColors()).canvas;
}

void applyScheme(IndicatorSettings& s, TOVColorScheme scheme)
{
    // The result is dereferenced unchecked, so scheme must be one that has colours.
    applySchemeColors(s, *colorSchemeColors(scheme));
}

QImage defaultControl()
{
    // Everything but the text is left at its default, so a changed default in IndicatorSettings
    // shows up in this picture.
    IndicatorSettings s;
    s.IndicatorString = QStringLiteral("-1.5");
    return render(s);
}

QImage mainWindow()
{
    return render(mainWindowDisplay());
}

QImage rotatedMatrix()
{
    IndicatorSettings s;
    s.IndicatorKind = ik5x7matrix;
    s.SignNumber = 6;
    s.IndicatorWidth = 240;
    s.IndicatorHeight = 64;
    s.IndicatorString = QStringLiteral("Tea 3!");
    // Tenths of a degree: at 30 degrees the 240 x 64 display takes a canvas of about 240 x 175.
    s.IndicatorAngle = 300;
    s.OuterBevelWidth = 3;
    s.InnerBevelWidth = 2;
    applyScheme(s, csPlasma);
    return render(s);
}

// The clip region shown: everything Paint would not copy is magenta.
QImage transparentAllWithClip()
{
    IndicatorSettings s;
    s.IndicatorString = QStringLiteral("12.5");
    s.SignNumber = 5;
    s.IndicatorWidth = 150;
    s.IndicatorHeight = 50;
    s.TransparentMode = tmAll;
    applyScheme(s, csVORN);
    const IndicatorDrawing d = RebuildIndicator(s, {}, false, QSize(150, 50), fixedSystemColors());
    // The copy shares its pixels with the canvas until the first setPixel detaches it. The loop
    // dereferences d.clip, so the scene depends on tmAll giving the drawing a clip region.
    QImage shown = d.canvas;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (!d.clip->contains(QPoint(x, y)))
                shown.setPixel(x, y, qRgb(255, 0, 255));
    return shown;
}

// A small brown grain with a diagonal stripe, laid as tiles.
QImage tiledBackMaterial()
{
    // The stripe repeats every 9 pixels, the width of a tile, so it runs on from one tile to the
    // next sideways but breaks between rows of tiles, which are 7 high. A tile laid out of place
    // therefore shows.
    QImage grain(9, 7, QImage::Format_RGB888);
    for (int y = 0; y < grain.height(); ++y)
        for (int x = 0; x < grain.width(); ++x)
            grain.setPixel(x, y, (x + y) % 9 < 2 ? qRgb(150, 100, 60) : qRgb(120 + 3 * y, 80 + 2 * x, 40));
    MaterialSet materials;
    materials.back = grain;
    // The shades are made from the back material, which must be set before this call.
    BuildMaterialShades(materials, msmDark, test::kFixedButtonFace);
    IndicatorSettings s = mainWindowDisplay();
    s.IndicatorString = QStringLiteral("12:34");
    s.MaterialMode = mmTile;
    s.NumberForeColor = 0x00F0F8FF;
    return render(s, materials);
}

const GoldenScene kScenes[] = {
    {"default_minus_1_5", defaultControl},         {"main_window_00_00", mainWindow},
    {"rotated_matrix_both_bevels", rotatedMatrix}, {"transparent_all_clip", transparentAllWithClip},
    {"tiled_back_material", tiledBackMaterial},
};

class GoldenImage : public testing::TestWithParam<GoldenScene>
{
};

TEST_P(GoldenImage, MatchesPixelForPixel)
{
    const GoldenScene& scene = GetParam();
    // Both pictures are brought to RGB32, so the pixel format the PNG is read in cannot cause a
    // difference.
    const QImage actual = scene.render().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(actual.isNull());
    const QString golden = QStringLiteral(SORVO_SOURCE_DIR "/tests/display/engine/golden/%1.png")
                               .arg(QString::fromLatin1(scene.name));
    const char* regenerate = std::getenv("SORVO_REGENERATE_GOLDEN");
    // This branch returns before any comparison, so a regenerating run passes whatever the scenes
    // look like; the new PNGs have to be judged by eye.
    if (regenerate != nullptr && std::string(regenerate) == "1") {
        ASSERT_TRUE(actual.save(golden, "PNG")) << golden.toStdString();
        return;
    }
    const QImage expected = QImage(golden).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << "missing " << golden.toStdString();
    // The loop reads expected at the coordinates of actual, so unequal sizes must end the test
    // first.
    ASSERT_EQ(actual.size(), expected.size());
    // Counting gives one failure with a total instead of one message per pixel.
    int differing = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            differing += actual.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
    if (differing != 0) {
        const QString dir = QStringLiteral(SORVO_BINARY_DIR "/golden-actual");
        QDir().mkpath(dir);
        actual.save(dir + QStringLiteral("/%1.png").arg(QString::fromLatin1(scene.name)), "PNG");
    }
    EXPECT_EQ(differing, 0) << scene.name << ": actual picture in " SORVO_BINARY_DIR "/golden-actual";
}

INSTANTIATE_TEST_SUITE_P(EngineGolden, GoldenImage, testing::ValuesIn(kScenes),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace orvik
