// Button glyphs drawn from their SVG resources with QSvgRenderer. Reading them
// through QIcon would load the SVG icon engine and have Qt probe its image
// format plugins while the program starts.
#pragma once

#include <QIcon>
#include <QSize>
#include <QString>

// The glyph of the SVG resource at glyphSize, placed at the left of a
// transparent canvas of canvasSize (glyphSize when empty), for the ratios 1, 2
// and devicePixelRatio. QIcon derives the disabled look from these pictures.
QIcon GlyphIcon(const QString& resource, QSize glyphSize, qreal devicePixelRatio, QSize canvasSize = {});
