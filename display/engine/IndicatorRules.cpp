// The property, size and rotation rules shared by the display's front ends.
#include "display/engine/IndicatorRules.h"

#include "display/engine/Angle.h"
#include "display/engine/ColorSchemes.h"
#include "display/engine/PointTransforms.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace orvik {

void chooseColorScheme(IndicatorSettings& settings, TOVColorScheme scheme)
{
    settings.ColorScheme = scheme;
    if (const std::optional<SchemeColors> colors = colorSchemeColors(scheme))
        applySchemeColors(settings, *colors);
}

void applyRecordedScheme(IndicatorSettings& settings, const IndicatorSettings& recordedOver)
{
    const std::optional<SchemeColors> scheme = colorSchemeColors(settings.ColorScheme);
    if (!scheme)
        return;
    // The decision rests on the value alone and is made for each colour separately, so one may
    // take the scheme's value while its neighbour keeps its own.
    const auto take = [](Color& colour, Color recorded, Color fromScheme) {
        if (colour == recorded)
            colour = fromScheme;
    };
    take(settings.BackColor, recordedOver.BackColor, scheme->BackColor);
    take(settings.BevelColor, recordedOver.BevelColor, scheme->BevelColor);
    take(settings.NumberBackColor, recordedOver.NumberBackColor, scheme->NumberBackColor);
    take(settings.NumberForeColor, recordedOver.NumberForeColor, scheme->NumberForeColor);
    take(settings.NumberForeColor1, recordedOver.NumberForeColor1, scheme->NumberForeColor1);
}

bool isDrawableColor(const QColor& color)
{
    return color.isValid() && color.alpha() == 255;
}

int angleTenths(double degrees)
{
    // Not a number has to be caught here: std::clamp would pass it through, and converting it to
    // int is undefined.
    if (std::isnan(degrees))
        return 0;
    const double tenths = std::round(degrees * 10.0);
    // The limits are applied while the value is still a double, since casting one outside int's
    // range is undefined; infinities end at the limits. For example, 12.34 degrees gives 123.
    return static_cast<int>(std::clamp(tenths, double{INT_MIN}, double{INT_MAX}));
}

QSize controlBoundingSize(int indicatorWidth, int indicatorHeight, int angle)
{
    return boundingSize(indicatorWidth, indicatorHeight, angle)
        .boundedTo(QSize(kMaxControlSide, kMaxControlSide));
}

std::optional<QSize> uprightIndicatorSize(QSize controlSize, int angle)
{
    const Posture posture = postureAt(angle);
    if (posture == Posture::Turned)
        return std::nullopt;
    // A quarter turn swaps the sides, so a control of 40 x 100 at 90 degrees holds an indicator of
    // 100 x 40.
    const QSize size = posture == Posture::Level ? controlSize : controlSize.transposed();
    return QSize(std::max(kLeastCount, size.width()), std::max(kLeastCount, size.height()));
}

QSize minimumControlSize(const IndicatorSettings& settings, QSize hint)
{
    const Posture posture = postureAt(settings.IndicatorAngle);
    if (posture == Posture::Turned)
        return hint;
    // The smallest cell in which a kind's strokes still stand apart, as
    // drawn at the default stroke: below 10 x 17 pixels the segments of an 8
    // run into each other, below 13 x 19 the dots of the matrix do.
    const QSize cell = settings.IndicatorKind == ik5x7matrix ? QSize(13, 19) : QSize(10, 17);
    // A negative gap counts as 0 here, so it cannot reduce the room reserved for the bevels.
    int inset = std::max(settings.IndicatorGap, 0);
    if (settings.OuterBevel != bkNone)
        inset += settings.OuterBevelWidth;
    if (settings.InnerBevel != bkNone)
        inset += settings.InnerBevelWidth;
    // The sum is taken in 64 bits because a large SignNumber times the cell width could overflow
    // int. Four matrix cells with a gap of 2 and two bevels of width 1 have an inset of 4, giving
    // 8 + 52 = 60 by 8 + 19 = 27.
    const qint64 width = 2 * qint64{inset} + qint64{settings.SignNumber} * cell.width();
    const qint64 height = 2 * qint64{inset} + cell.height();
    const QSize upright(static_cast<int>(std::min<qint64>(width, kMaxControlSide)),
                        static_cast<int>(std::min<qint64>(height, kMaxControlSide)));
    // The hint already describes the turned control, so the swap has to come before the bound: 60
    // x 27 becomes 27 x 60, and then each side is cut to the hint.
    return (posture == Posture::Level ? upright : upright.transposed()).boundedTo(hint);
}

} // namespace orvik
