/// @file
/// The vocabulary of the segment display engine: colours, point and
/// poly-polygon types, and the record of settings that a rebuild reads, over
/// the enumerations of the control's public interface
/// (OrvikLiquidIndicatorTypes.h). Pure data: no Qt Widgets, no drawing.
#pragma once

#include "display/OrvikLiquidIndicatorTypes.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace orvik {

/// A colour as 0x00BBGGRR, red in the low byte. A high byte of 0xFF marks a
/// system colour whose low byte indexes the system colour table, resolved
/// through the control's palette (clBtnFace 0xFF00000F).
using Color = std::uint32_t;
/// The system colour of a button's face (QPalette::Button).
constexpr Color clBtnFace = 0xFF00000F;
/// The system colour of window text (QPalette::WindowText).
constexpr Color clWindowText = 0xFF000008;

/// A point in pixels.
struct Point
{
    int x = 0; ///< to the right
    int y = 0; ///< downwards
    /// Equal when both coordinates are.
    friend bool operator==(const Point&, const Point&) = default;
};

/// A list of points.
using Tpoints = std::vector<Point>;
/// A list of 32-bit counts.
using Tintegers = std::vector<std::int32_t>;

/// Several polygons back to back: sum(counts) == points.size() and
/// n == counts.size().
struct PolyPoly
{
    Tpoints points;   ///< the vertices of all polygons, one polygon after another
    Tintegers counts; ///< the vertex count of each polygon
    int n = 0;        ///< the number of polygons
};

/// The stored settings of the control, with the control's defaults. Each
/// field is the property of the same name (IndicatorString is the property
/// Indicatorstring). Text is UTF-16, held as the property holds it: one
/// character is one 16-bit code unit.
struct IndicatorSettings
{
    int SignNumber = 10;                                ///< character cells, at least 1
    int IndicatorWidth = 172;                           ///< pixels before turning, at least 1
    int IndicatorHeight = 36;                           ///< pixels before turning, at least 1
    int IndicatorAngle = 0;                             ///< tenths of a degree, any value
    int IndicatorGap = 2;                               ///< pixels between bevels and cells, may be negative
    QString IndicatorString;                            ///< the text shown
    TOVIndicatorKind IndicatorKind = ik7segment;        ///< the kind of cell
    TOVBevelKind InnerBevel = bkDown;                   ///< the bevel directly inside the outer one
    TOVBevelKind OuterBevel = bkUP;                     ///< the bevel along the indicator's edge
    int InnerBevelWidth = 2;                            ///< pixels, at least 1
    int OuterBevelWidth = 2;                            ///< pixels, at least 1
    Color BevelColor = 0x00DDDDDD;                      ///< the base colour of the bevel faces
    Color BackColor = 0x00DDDDDD;                       ///< the background
    Color NumberForeColor = 0x00363636;                 ///< lit segments
    Color NumberForeColor1 = 0x000000FF;                ///< lit segments while hovered (maColor, maBoth)
    Color NumberBackColor = 0x00D3D3D3;                 ///< unlit segments
    TOVIndicatorStyle IndicatorStyle = isNormal;        ///< the stroke of segments and dots
    TOVMouseAction MouseAction = maNone;                ///< what hovering changes
    TOVTransparentMode TransparentMode = tmNone;        ///< which parts are see-through
    TOVColorScheme ColorScheme = csSilver;              ///< the scheme last chosen
    TOVMaterialShadowMode MaterialShadowMode = msmDark; ///< the back material's shade under unlit segments
    TOVMaterialMode MaterialMode = mmStretch;           ///< how the back material covers the display
    TOVMaterialMode ForeMaterialMode = mmStretch;       ///< how the fore material covers lit segments

    /// Equal when every setting is.
    friend bool operator==(const IndicatorSettings&, const IndicatorSettings&) = default;
};

} // namespace orvik
