// Display settings shared by the tests and the benchmarks: the main window's display and a fixed
// system colour table, so that pictures do not depend on the desktop theme.
#pragma once

#include "display/engine/IndicatorTypes.h"
#include "display/engine/SystemColors.h"

namespace orvik::test {

// The button face of FixedSystemColors, RGB (240, 240, 240).
inline constexpr Color kFixedButtonFace = 0x00F0F0F0;

// Button face RGB (240, 240, 240), window text black.
inline SystemColors fixedSystemColors()
{
    SystemColors colors;
    colors.table.fill(0x00808080);
    colors.table[15] = kFixedButtonFace;
    colors.table[8] = 0x00000000;
    return colors;
}

// The main window's display showing "00:00".
inline IndicatorSettings mainWindowDisplay()
{
    IndicatorSettings s;
    s.SignNumber = 5;
    s.IndicatorWidth = 193;
    s.IndicatorHeight = 65;
    s.IndicatorGap = 4;
    s.IndicatorString = QStringLiteral("00:00");
    s.IndicatorKind = ik9segment;
    s.OuterBevelWidth = 1;
    s.BevelColor = clBtnFace;
    s.BackColor = clBtnFace;
    s.NumberForeColor = clWindowText;
    s.NumberBackColor = clBtnFace;
    return s;
}

} // namespace orvik::test
