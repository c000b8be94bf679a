// The platform's system colour table (clBtnFace, clWindowText, ...) as current
// RGB values, and how it is read from a Qt palette. A colour whose top bit is
// set (0xFF0000nn as the control writes one) names the entry of its low byte.
#pragma once

#include "display/engine/IndicatorTypes.h"

#include <array>

class QPalette;

namespace orvik {

// Current RGB (0x00BBGGRR) of the system colours, indexed by the low byte of a
// system colour. Filled from the application palette by the widget; tests fill
// it themselves. Indices beyond the table resolve to black.
struct SystemColors
{
    std::array<Color, 31> table{};
};

// The usual system colour indices mapped to the nearest palette roles:
// 15 (button face) -> Button, 8 (window text) -> WindowText, 5 (window) -> Base,
// 13 (highlight) -> Highlight, and so on for all 31 entries.
SystemColors systemColorsFromPalette(const QPalette& palette);

} // namespace orvik
