/// @file
/// The enumerations of TOrvikLiquidIndicator's properties. Part of the
/// library's public interface; the display engine uses the same enumerations.
#pragma once

#include "orvik_liquidindicator_export.h"

#include <QtCore/qobjectdefs.h>
#include <cstdint>

/// The segment display's enumerations. Each is stored in one byte, ordinal
/// values from 0 in the order given, and registered with Qt's meta-object
/// system, so that properties, form designers and .ui files show and store
/// their names.
namespace orvik {
Q_NAMESPACE_EXPORT(ORVIK_LIQUIDINDICATOR_EXPORT)

/// The kind of character cell.
enum TOVIndicatorKind : std::uint8_t
{
    ik7segment,  ///< seven segments and a decimal point; no colon
    ik5x7matrix, ///< a matrix of 5 x 7 dots
    ik9segment   ///< seven segments, the two dots of a colon and a decimal point
};
Q_ENUM_NS(TOVIndicatorKind)
/// How a bevel looks: raised, sunken or absent.
enum TOVBevelKind : std::uint8_t
{
    bkUP,   ///< raised
    bkDown, ///< sunken
    bkNone  ///< no bevel
};
Q_ENUM_NS(TOVBevelKind)
/// The stroke of segments and dots.
enum TOVIndicatorStyle : std::uint8_t
{
    isThin,   ///< thin segments
    isNormal, ///< the usual stroke
    isThick   ///< thick segments
};
Q_ENUM_NS(TOVIndicatorStyle)
/// What the display changes while the pointer is over it.
enum TOVMouseAction : std::uint8_t
{
    maNone,  ///< nothing
    maColor, ///< lit segments take NumberForeColor1 and no fore material
    maWidth, ///< segments one stroke thicker, dots one step smaller
    maBoth   ///< both maColor and maWidth
};
Q_ENUM_NS(TOVMouseAction)
/// Which parts of the control are see-through.
enum TOVTransparentMode : std::uint8_t
{
    tmNone,     ///< none: the control is opaque
    tmBackOnly, ///< the background; the bevels and all segments are drawn
    tmAll       ///< the background and the unlit segments; the bevels and the lit segments are drawn
};
Q_ENUM_NS(TOVTransparentMode)
/// A set of five colours (back, bevel, lit, lit while hovered, unlit) that
/// the ColorScheme property applies at once.
enum TOVColorScheme : std::uint8_t
{
    csSilver,    ///< dark grey segments on silver (the defaults)
    csInvSilver, ///< silver segments on black
    csWhite,     ///< black segments on white
    csBlack,     ///< white segments on black
    csPlasma,    ///< amber segments on maroon
    csInvPlasma, ///< maroon segments on amber
    csVORN       ///< mint segments on dark blue
};
Q_ENUM_NS(TOVColorScheme)
/// How the shade of the back material under unlit segments is derived.
enum TOVMaterialShadowMode : std::uint8_t
{
    msmDark,  ///< darker than the material
    msmLight, ///< lighter than the material
    msmNone   ///< the material itself
};
Q_ENUM_NS(TOVMaterialShadowMode)
/// How a material covers the display.
enum TOVMaterialMode : std::uint8_t
{
    mmStretch, ///< stretched over the whole area
    mmTile     ///< repeated at its own size
};
Q_ENUM_NS(TOVMaterialMode)

} // namespace orvik
