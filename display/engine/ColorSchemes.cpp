// The scheme table and the shade arithmetic.
#include "display/engine/ColorSchemes.h"

#include "display/engine/Color.h"

#include <algorithm>
#include <array>

namespace orvik {
namespace {

// One row per scheme, in the order of TOVColorScheme.
// Columns: BackColor, BevelColor, NumberBackColor, NumberForeColor, NumberForeColor1.
constexpr std::array<SchemeColors, 7> kSchemes{{
    {0x00DDDDDD, 0x00DDDDDD, 0x00D3D3D3, 0x00363636, 0x000000FF}, // csSilver
    {0x00000000, 0x00DDDDDD, 0x00363636, 0x00DDDDDD, 0x000000FF}, // csInvSilver
    {0x00FFFFFF, 0x00DDDDDD, 0x00FFFFFF, 0x00000000, 0x000000FF}, // csWhite
    {0x00000000, 0x00808080, 0x00000000, 0x00FFFFFF, 0x000080FF}, // csBlack
    {0x00000080, 0x00000080, 0x00400080, 0x0048BFFF, 0x0080FFFF}, // csPlasma
    {0x0048BFFF, 0x0048BFFF, 0x0057A3F7, 0x00000080, 0x002747FC}, // csInvPlasma
    {0x00A00000, 0x00A00000, 0x00804000, 0x00DAF376, 0x0000FFFF}, // csVORN
}};

// One step serves both shades with opposite signs, so a channel of 0x80 becomes 0xA0 when
// lightened and 0x60 when darkened.
constexpr int kShadeStep = 32;

} // namespace

Color shiftChannels(Color plain, int delta)
{
    Color result = 0;
    // The shifts are 0, 8 and 16, so the high byte of plain is ignored and that of the result
    // stays 0.
    for (int shift = 0; shift < 24; shift += 8) {
        const int channel = static_cast<int>((plain >> shift) & 0xFFu);
        // Clamping happens in int before the shift, so a channel can neither wrap nor carry into
        // its neighbour: 0x00000080 shifted by -32 gives 0x00000060, the two zero channels staying
        // at 0.
        result |= static_cast<Color>(std::clamp(channel + delta, 0, 255)) << shift;
    }
    return result;
}

std::optional<SchemeColors> colorSchemeColors(TOVColorScheme scheme)
{
    const auto index = static_cast<std::size_t>(scheme);
    if (index >= kSchemes.size())
        return std::nullopt;
    return kSchemes[index];
}

void applySchemeColors(IndicatorSettings& settings, const SchemeColors& colors)
{
    settings.BackColor = colors.BackColor;
    settings.BevelColor = colors.BevelColor;
    settings.NumberBackColor = colors.NumberBackColor;
    settings.NumberForeColor = colors.NumberForeColor;
    settings.NumberForeColor1 = colors.NumberForeColor1;
}

Color resolveColor(Color color, const SystemColors& systemColors)
{
    // This test must come before any masking, because the mask would remove the top bit that marks
    // a system colour.
    if (namesSystemColor(color)) {
        const std::size_t index = systemColorIndex(color);
        // An index past the end of the table yields 0, which is black.
        return index < systemColors.table.size() ? (systemColors.table[index] & kChannelsMask) : 0;
    }
    return color & kChannelsMask;
}

Color LightColor(Color color, const SystemColors& systemColors)
{
    // Without resolving first, the bytes of a system colour's index would be shaded as if they
    // were channels.
    return shiftChannels(resolveColor(color, systemColors), kShadeStep);
}

Color DarkColor(Color color, const SystemColors& systemColors)
{
    return shiftChannels(resolveColor(color, systemColors), -kShadeStep);
}

} // namespace orvik
