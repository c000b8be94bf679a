// Button glyphs drawn from their SVG resources with QSvgRenderer. Reading them
// through QIcon would load the SVG icon engine and have Qt probe its image
// format plugins while the program starts.
#pragma once

#include <QColor>
#include <QIcon>
#include <QSize>
#include <QString>

// The glyph of the SVG resource at glyphSize, placed at the left of a
// transparent canvas of canvasSize (glyphSize when empty), for the ratios 1, 2
// and devicePixelRatio. QIcon derives the disabled look from these pictures.
// The glyphs' black ink (their outlines and the Stop sign's "!") is drawn in
// the ink colour, the button's text colour, so that it stands out from the
// button in a dark or high-contrast palette as black does in a light one.
QIcon glyphIcon(const QString& resource, QSize glyphSize, qreal devicePixelRatio, const QColor& ink,
                QSize canvasSize = {});

// A glyph for a button with a caption: the icon and the icon size to set on
// the button so that its caption starts `spacing` pixels after the glyph.
// The glyph's canvas carries the room on its right that the push button
// style does not already leave (StyleIconSpacing).
struct CaptionedGlyph
{
    QIcon icon;
    QSize iconSize;
};
// What Qt's push button style leaves between icon and caption as drawn: it
// reserves 4 pixels when it centres the two but starts the caption half of
// that after the icon.
inline constexpr int kStyleIconSpacing = 2;
CaptionedGlyph glyphBeforeCaption(const QString& resource, QSize glyphSize, qreal devicePixelRatio,
                                  const QColor& ink, int spacing);
