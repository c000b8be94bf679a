// Button glyphs drawn from their SVG resources with QSvgRenderer. Reading them
// through QIcon would load the SVG icon engine and have Qt probe its image
// format plugins while the program starts.
#pragma once

#include <QIcon>
#include <QPalette>
#include <QSize>
#include <QString>

// The glyph of the SVG resource at glyphSize, placed at the left of a
// transparent canvas of canvasSize (glyphSize when empty), for the ratios 1, 2
// and devicePixelRatio. QIcon derives the disabled look from these pictures.
// The glyph is drawn in the colours of the button's palette: its black ink
// (outlines, the Stop sign's "!", the stopwatch's hands) in the button's text
// colour, its coloured parts (green plus and check, red minus and stop) in
// their own hue, and every colour at least kGlyphContrast against the button:
// darker where the button is light, lighter where it is dark. So the glyphs
// keep their look and stand out as well from a dark or high-contrast button
// as from a light one.
inline constexpr double kGlyphContrast = 3.0;
QIcon glyphIcon(const QString& resource, QSize glyphSize, qreal devicePixelRatio, const QPalette& palette,
                QSize canvasSize = {});

// A glyph for a button with a caption: the icon and the icon size to set on
// the button so that its caption starts `spacing` pixels after the glyph.
// The glyph's canvas carries the room on its right that the push button
// style does not already leave (kStyleIconSpacing).
struct CaptionedGlyph
{
    QIcon icon;
    QSize iconSize;
};
// What Qt's push button style leaves between icon and caption as drawn: it
// reserves 4 pixels when it centres the two but starts the caption half of
// that after the icon.
inline constexpr int kStyleIconSpacing = 2;
// Between glyph and caption on the program's buttons (Start, Stop, the notice's OK).
inline constexpr int kGlyphCaptionSpacing = 8;
CaptionedGlyph glyphBeforeCaption(const QString& resource, QSize glyphSize, qreal devicePixelRatio,
                                  const QPalette& palette, int spacing);
