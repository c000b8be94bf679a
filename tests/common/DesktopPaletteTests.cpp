// The palette that follows the desktop's dark preference: Qt's own light
// palette is told apart from a theme's, and the dark palette's links read.
#include "common/ColourContrast.h"
#include "common/widgets/DesktopPalette.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// Without a platform theme of its own (the offscreen platform has none) the
// application starts with Qt's built-in palette: the one that follows the
// desktop. A theme's palette (a dark one, or a light one of other colours) is
// left alone.
TEST(DesktopPalette, QtsBuiltInPaletteIsToldApartFromAThemes)
{
    EXPECT_TRUE(isQtBuiltInPalette(QGuiApplication::palette()));
    EXPECT_FALSE(isQtBuiltInPalette(darkPalette()));
    QPalette theme = QGuiApplication::palette();
    theme.setColor(QPalette::Window, QColor(0xf6, 0xf5, 0xf4));
    EXPECT_FALSE(isQtBuiltInPalette(theme));
}

TEST(DesktopPalette, DarkPaletteIsDarkAndItsTextAndLinksRead)
{
    const QPalette dark = darkPalette();
    const QColor window = dark.color(QPalette::Window);
    EXPECT_FALSE(isLightGround(window));
    EXPECT_EQ(dark.color(QPalette::Button), window) << "the display's ground is the window's";
    EXPECT_GE(contrastRatio(dark.color(QPalette::WindowText), window), 7.0);
    EXPECT_GE(contrastRatio(dark.color(QPalette::ButtonText), dark.color(QPalette::Button)), 7.0);
    EXPECT_GE(contrastRatio(dark.color(QPalette::Link), window), 4.5);
    EXPECT_GE(contrastRatio(dark.color(QPalette::Text), dark.color(QPalette::Base)), 7.0);
}

} // namespace
