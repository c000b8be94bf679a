// The vocabulary of the segment display: colours, point and poly-polygon
// types, and the record of settings that a rebuild reads, over the
// enumerations of the control's public interface (OrvikLiquidIndicatorTypes.h).
// Pure data: no Qt Widgets, no drawing.
#pragma once

#include "display/OrvikLiquidIndicatorTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sorvo::display {

// 0x00BBGGRR, red in the low byte. A high byte of 0xFF marks a system colour
// whose low byte indexes the system colour table (clBtnFace 0xFF00000F).
using Color = std::uint32_t;
constexpr Color clBtnFace = 0xFF00000F;
constexpr Color clWindowText = 0xFF000008;

struct Point
{
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

using Tpoints = std::vector<Point>;
using Tintegers = std::vector<std::int32_t>;

// Several polygons back to back: counts holds each polygon's vertex count,
// n the number of polygons. sum(counts) == points.size(), n == counts.size().
struct PolyPoly
{
    Tpoints points;
    Tintegers counts;
    int n = 0;
};

// The stored settings of the control, with the control's defaults.
// Text is UTF-16: one character is one 16-bit code unit.
struct IndicatorSettings
{
    int SignNumber = 10;      // >= 1
    int IndicatorWidth = 172; // >= 1, pixels before rotation
    int IndicatorHeight = 36; // >= 1
    int IndicatorAngle = 0;   // tenths of a degree, any value
    int IndicatorGap = 2;     // pixels, may be negative
    std::u16string IndicatorString;
    TOVIndicatorKind IndicatorKind = ik7segment;
    TOVBevelKind InnerBevel = bkDown;
    TOVBevelKind OuterBevel = bkUP;
    int InnerBevelWidth = 2; // >= 1
    int OuterBevelWidth = 2; // >= 1
    Color BevelColor = 0x00DDDDDD;
    Color BackColor = 0x00DDDDDD;
    Color NumberForeColor = 0x00363636;
    Color NumberForeColor1 = 0x000000FF;
    Color NumberBackColor = 0x00D3D3D3;
    TOVIndicatorStyle IndicatorStyle = isNormal;
    TOVMouseAction MouseAction = maNone;
    TOVTransparentMode TransparentMode = tmNone;
    TOVColorScheme ColorScheme = csSilver;
    TOVMaterialShadowMode MaterialShadowMode = msmDark;
    TOVMaterialMode MaterialMode = mmStretch;
    TOVMaterialMode ForeMaterialMode = mmStretch;

    friend bool operator==(const IndicatorSettings&, const IndicatorSettings&) = default;
};

} // namespace sorvo::display
