// The platform's system colour table (clBtnFace, clWindowText, ...) as current
// RGB values, and how it is read from a Qt palette. A colour whose top bit is
// set (0xFF0000nn as the control writes one) names the entry of its low byte.
#pragma once

#include "display/engine/IndicatorTypes.h"

#include <QPalette>
#include <QStringView>
#include <array>
#include <cstddef>
#include <optional>

namespace orvik {

// Current RGB (0x00BBGGRR) of the system colours, indexed by the low byte of a
// system colour. Filled from the application palette by the widget; tests fill
// it themselves. Indices beyond the table resolve to black.
inline constexpr std::size_t kSystemColorCount = 31;
struct SystemColors
{
    std::array<Color, kSystemColorCount> table{};
};

// The usual system colour indices mapped to the nearest palette roles:
// 15 (button face) -> Button, 8 (window text) -> WindowText, 5 (window) -> Base,
// 13 (highlight) -> Highlight, and so on for all 31 entries.
SystemColors systemColorsFromPalette(const QPalette& palette);

// The entry that stands for a palette role (15 for Button, 8 for WindowText,
// 5 for Base, ...): of the entries that read the role, the one that plays its
// part. None for a role no entry reads.
std::optional<std::size_t> systemColorIndexForRole(QPalette::ColorRole role);

// The entry of a name of the Windows colour table ("clBtnFace" is 15),
// matched without regard to case; none for any other name.
std::optional<std::size_t> systemColorIndexOfName(QStringView name);

} // namespace orvik
