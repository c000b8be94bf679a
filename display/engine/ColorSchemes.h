// The seven colour schemes of the display, the resolution of system colours to
// RGB, and the light and dark shades that the bevel faces take.
#pragma once

#include "display/engine/IndicatorTypes.h"
#include "display/engine/SystemColors.h"

#include <optional>

namespace orvik {

// The five colours that a scheme sets, in the order the scheme writes them.
struct SchemeColors
{
    Color BackColor;
    Color BevelColor;
    Color NumberBackColor;
    Color NumberForeColor;
    Color NumberForeColor1;
    friend bool operator==(const SchemeColors&, const SchemeColors&) = default;
};

// The palette of a scheme; empty for a value outside the seven schemes.
std::optional<SchemeColors> colorSchemeColors(TOVColorScheme scheme);

// Writes the five colours of a scheme into the settings.
void applySchemeColors(IndicatorSettings& settings, const SchemeColors& colors);

// A system colour (top bit set) becomes its table entry, any other colour
// drops its high byte. The result is plain 0x00BBGGRR.
Color resolveColor(Color color, const SystemColors& systemColors);

// Each of the three channels of a plain colour plus delta, clamped to 0..255.
Color shiftChannels(Color plain, int delta);

// Each channel plus 32, capped at 255; the colour is resolved first.
Color LightColor(Color color, const SystemColors& systemColors);
// Each channel minus 32, floored at 0; the colour is resolved first.
Color DarkColor(Color color, const SystemColors& systemColors);

} // namespace orvik
