// The colour helpers of the display's public header: between QColor and the
// 0x00BBGGRR numbers forms store, and the system colours by palette role or
// by name, all read from the engine's one system colour table.
#include "display/OrvikLiquidIndicator.h"

#include "display/engine/Color.h"
#include "display/engine/ColorSchemes.h"
#include "display/engine/SystemColors.h"

namespace orvik {

uint toColorRef(const QColor& color)
{
    if (!color.isValid())
        return 0;
    return fromQRgb(color.rgb());
}

QColor fromColorRef(uint color, const QPalette& palette)
{
    return toQColor(resolveColor(color, systemColorsFromPalette(palette)));
}

bool isSystemColor(uint color)
{
    return namesSystemColor(color);
}

std::optional<uint> systemColor(QPalette::ColorRole role)
{
    if (const std::optional<std::size_t> index = systemColorIndexForRole(role))
        return systemColorAt(*index);
    return std::nullopt;
}

std::optional<uint> systemColor(QStringView name)
{
    if (const std::optional<std::size_t> index = systemColorIndexOfName(name))
        return systemColorAt(*index);
    return std::nullopt;
}

} // namespace orvik
