// The enumerations of TOrvikLiquidIndicator's properties, registered with Qt's
// meta-object system so that property editors, stored forms and the preview
// tool name their values. Part of the library's public interface; the display
// engine uses the same enumerations.
#pragma once

#include "orvik_liquidindicator_export.h"

#include <QtCore/qobjectdefs.h>
#include <cstdint>

namespace sorvo::display {
Q_NAMESPACE_EXPORT(ORVIK_LIQUIDINDICATOR_EXPORT)

// Each enumeration is stored in one byte, ordinal values from 0 in this order.

// The character cells: seven segments, a dot matrix of 5 x 7, or nine segments.
enum TOVIndicatorKind : std::uint8_t
{
    ik7segment,
    ik5x7matrix,
    ik9segment
};
Q_ENUM_NS(TOVIndicatorKind)

// A bevel raised, sunk, or not drawn.
enum TOVBevelKind : std::uint8_t
{
    bkUP,
    bkDown,
    bkNone
};
Q_ENUM_NS(TOVBevelKind)

// The thickness of the segments.
enum TOVIndicatorStyle : std::uint8_t
{
    isThin,
    isNormal,
    isThick
};
Q_ENUM_NS(TOVIndicatorStyle)

// What hovering changes: nothing, the lit colour, the segment width, or both.
enum TOVMouseAction : std::uint8_t
{
    maNone,
    maColor,
    maWidth,
    maBoth
};
Q_ENUM_NS(TOVMouseAction)

// What of the control is see-through: nothing, the background, or everything
// but the lit segments.
enum TOVTransparentMode : std::uint8_t
{
    tmNone,
    tmBackOnly,
    tmAll
};
Q_ENUM_NS(TOVTransparentMode)

// A set of the five colours chosen together.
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

// The shade a back material's unlit segments take: darker, lighter, or none.
enum TOVMaterialShadowMode : std::uint8_t
{
    msmDark,
    msmLight,
    msmNone
};
Q_ENUM_NS(TOVMaterialShadowMode)

// How a material covers its area: stretched to it, or repeated.
enum TOVMaterialMode : std::uint8_t
{
    mmStretch,
    mmTile
};
Q_ENUM_NS(TOVMaterialMode)

} // namespace sorvo::display
