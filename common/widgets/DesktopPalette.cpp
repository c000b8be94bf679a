/*
 * Switches the application between a dark palette built here and the one found at construction.
 * The constructor records the current palette and follows the scheme only if that palette matches
 * Qt's built-in colours; apply then picks one of the two. Create the object before other code sets
 * a palette, or that one is recorded as the light one.
 */
#include "common/widgets/DesktopPalette.h"

#include "common/ColourContrast.h"

#include <QApplication>

namespace {

// WCAG's floor for body text, which the links are.
constexpr double kLinkContrast = 4.5;

} // namespace

QPalette darkPalette()
{
    const QColor window(53, 53, 53);
    const QColor base(42, 42, 42);
    const QColor text(Qt::white);
    // windowText, button, light, dark, mid, text, brightText, base, window
    QPalette palette(text, window, window.lighter(150), window.darker(150), window.darker(120), text,
                     QColor(Qt::white), base, window);
    palette.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
    palette.setColor(QPalette::ToolTipBase, window);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    palette.setColor(QPalette::HighlightedText, QColor(Qt::white));
    // The highlight blue reaches only about 3.1:1 on this window grey, so the floor changes it for
    // links.
    palette.setColor(QPalette::Link, withContrastFloor(QColor(42, 130, 218), window, kLinkContrast));
    palette.setColor(QPalette::LinkVisited, withContrastFloor(QColor(160, 110, 220), window, kLinkContrast));
    QColor placeholder = text;
    // About half opaque: over the base grey of 42, white comes out near 149.
    placeholder.setAlpha(128);
    palette.setColor(QPalette::PlaceholderText, placeholder);
    const QColor disabledText(127, 127, 127);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    // Setting a role without a group fills every group, so this must come after the general
    // highlight above or be overwritten.
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(80, 80, 80));
    return palette;
}

bool isQtBuiltInPalette(const QPalette& palette)
{
    // Qt's own light palette (QPlatformTheme's default): a #efefef ground,
    // black text on white, and its blue highlight.
    return palette.color(QPalette::Active, QPalette::Window) == QColor(0xef, 0xef, 0xef) &&
           palette.color(QPalette::Active, QPalette::Button) == QColor(0xef, 0xef, 0xef) &&
           palette.color(QPalette::Active, QPalette::WindowText) == QColor(Qt::black) &&
           palette.color(QPalette::Active, QPalette::Base) == QColor(Qt::white) &&
           palette.color(QPalette::Active, QPalette::Highlight) == QColor(48, 140, 198);
}

DesktopPalette::DesktopPalette(DesktopColorScheme* scheme, QObject* parent)
    : QObject(parent), m_light(QGuiApplication::palette())
{
    // With a theme's own palette there is no connection, so apply never runs.
    if (!isQtBuiltInPalette(m_light))
        return;
    connect(scheme, &DesktopColorScheme::schemeChanged, this, &DesktopPalette::apply);
    // Connecting makes no call by itself, so the scheme already in force is applied here.
    apply(scheme->scheme());
}

void DesktopPalette::apply(ColorScheme scheme)
{
    const QPalette wanted = scheme == ColorScheme::Dark ? darkPalette() : m_light;
    if (QGuiApplication::palette() != wanted)
        QApplication::setPalette(wanted);
}
