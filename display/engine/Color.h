// The conversions of the display's colour value (0x00BBGGRR, or a system
// colour 0xFF0000nn): packing channels, Qt's QRgb and QColor both ways, and
// telling and indexing system colours. The value itself stays a plain
// integer (orvik::Color), as stored forms and the control's properties hold it.
#pragma once

#include "display/engine/IndicatorTypes.h"

#include <QColor>
#include <QRgb>
#include <cstddef>

namespace orvik {

// The high byte of a system colour as the control writes one (0xFF0000nn).
constexpr Color kSystemColorFlag = 0xFF000000u;
// The bit the drawing tells a system colour by: any value with it set (a
// negative number in the platform's signed colour type) names the table entry
// of its low byte, however the rest of its high byte is set. Without it the
// high byte is dropped and the low three bytes are the colour.
constexpr Color kSystemColorBit = 0x80000000u;
// The three channels of a plain colour.
constexpr Color kChannelsMask = 0x00FFFFFFu;

// Packs channels (each 0..255) into 0x00BBGGRR.
constexpr Color bgrColor(int red, int green, int blue)
{
    return static_cast<Color>(red & 0xFF) | (static_cast<Color>(green & 0xFF) << 8) |
           (static_cast<Color>(blue & 0xFF) << 16);
}

constexpr int redOf(Color color)
{
    return static_cast<int>(color & 0xFFu);
}

constexpr int greenOf(Color color)
{
    return static_cast<int>((color >> 8) & 0xFFu);
}

constexpr int blueOf(Color color)
{
    return static_cast<int>((color >> 16) & 0xFFu);
}

// Qt's 0xAARRGGBB to 0x00BBGGRR; the alpha is dropped.
constexpr Color fromQRgb(QRgb rgb)
{
    return bgrColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// 0x00BBGGRR to Qt's 0xAARRGGBB, opaque; the high byte is ignored.
constexpr QRgb toQRgb(Color plain)
{
    return 0xFF000000u | ((plain & 0xFFu) << 16) | (plain & 0xFF00u) | ((plain >> 16) & 0xFFu);
}

// 0x00BBGGRR as an opaque QColor; the high byte is ignored.
inline QColor toQColor(Color plain)
{
    return QColor(redOf(plain), greenOf(plain), blueOf(plain));
}

// Whether a colour names an entry of the system colour table (top bit set).
constexpr bool namesSystemColor(Color color)
{
    return (color & kSystemColorBit) != 0;
}

// The entry of the system colour table that a system colour names.
constexpr std::size_t systemColorIndex(Color color)
{
    return color & 0xFFu;
}

// The system colour that names table entry index, as 0xFF0000nn.
constexpr Color systemColorAt(std::size_t index)
{
    return kSystemColorFlag | static_cast<Color>(index & 0xFFu);
}

} // namespace orvik
