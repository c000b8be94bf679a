// The vocabulary of the segment display: its enumerations, colours, point and
// poly-polygon types, and the record of settings that a rebuild reads.
// Pure data: no Qt Widgets, no drawing. The enumerations are registered with
// Qt's meta-object system (QtCore only) so that the widget exposes them as
// properties and a preview tool can parse their names.
#pragma once

#include <QtCore/qobjectdefs.h>
#include <cstdint>
#include <string>
#include <vector>

namespace sorvo::display {
Q_NAMESPACE

// Each enumeration is stored in one byte, ordinal values from 0 in this order.
enum TOVIndicatorKind : std::uint8_t
{
    ik7segment,
    ik5x7matrix,
    ik9segment
};
Q_ENUM_NS(TOVIndicatorKind)
enum TOVBevelKind : std::uint8_t
{
    bkUP,
    bkDown,
    bkNone
};
Q_ENUM_NS(TOVBevelKind)
enum TOVIndicatorStyle : std::uint8_t
{
    isThin,
    isNormal,
    isThick
};
Q_ENUM_NS(TOVIndicatorStyle)
enum TOVMouseAction : std::uint8_t
{
    maNone,
    maColor,
    maWidth,
    maBoth
};
Q_ENUM_NS(TOVMouseAction)
enum TOVTransparentMode : std::uint8_t
{
    tmNone,
    tmBackOnly,
    tmAll
};
Q_ENUM_NS(TOVTransparentMode)
enum TOVColorScheme : std::uint8_t
{
    csSilver,
    csInvSilver,
    csWhite,
    csBlack,
    csPlasma,
    csInvPlasma,
    csVORN
};
Q_ENUM_NS(TOVColorScheme)
enum TOVMaterialShadowMode : std::uint8_t
{
    msmDark,
    msmLight,
    msmNone
};
Q_ENUM_NS(TOVMaterialShadowMode)
enum TOVMaterialMode : std::uint8_t
{
    mmStretch,
    mmTile
};
Q_ENUM_NS(TOVMaterialMode)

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
