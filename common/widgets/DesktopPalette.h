// The application's palette following the desktop's dark preference (see
// DesktopColorScheme) where no platform theme gives a palette of its own:
// there Qt 6.4 keeps its built-in light palette whatever the desktop prefers.
// A theme that gives one (qt6ct, KDE's) keeps its palette.
#pragma once

#include "common/DesktopColorScheme.h"

#include <QPalette>

// A dark palette in the manner of Fusion's: dark grey grounds, white text, a
// blue highlight, and a link colour that reads on the window's ground at
// least as well as body text must (4.5:1).
QPalette darkPalette();

// Whether palette is Qt's built-in light one, which the application has when no
// platform theme gives a palette.
bool isQtBuiltInPalette(const QPalette& palette);

class DesktopPalette : public QObject
{
    Q_OBJECT

public:
    // Takes the application's palette of now as the light one; when that is
    // Qt's built-in palette, sets the dark palette while scheme prefers dark,
    // and the light one back when it no longer does.
    explicit DesktopPalette(DesktopColorScheme* scheme, QObject* parent = nullptr);

private:
    void apply(ColorScheme scheme);

    QPalette m_light;
};
