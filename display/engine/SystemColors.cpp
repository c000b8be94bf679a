// Reads the system colour table from a Qt palette.
#include "display/engine/SystemColors.h"

#include "display/engine/Color.h"

#include <QPalette>

namespace orvik {
namespace {

struct RoleOfIndex
{
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Index i is the Windows system colour i; each maps to the palette role that
// plays the same part on a Qt desktop.
constexpr std::array<RoleOfIndex, 31> kRoles{{
    {QPalette::Active, QPalette::Mid},               //  0 scroll bar
    {QPalette::Active, QPalette::Dark},              //  1 desktop background
    {QPalette::Active, QPalette::Highlight},         //  2 active caption
    {QPalette::Inactive, QPalette::Highlight},       //  3 inactive caption
    {QPalette::Active, QPalette::Window},            //  4 menu
    {QPalette::Active, QPalette::Base},              //  5 window background
    {QPalette::Active, QPalette::Shadow},            //  6 window frame
    {QPalette::Active, QPalette::WindowText},        //  7 menu text
    {QPalette::Active, QPalette::WindowText},        //  8 window text
    {QPalette::Active, QPalette::HighlightedText},   //  9 caption text
    {QPalette::Active, QPalette::Button},            // 10 active border
    {QPalette::Inactive, QPalette::Button},          // 11 inactive border
    {QPalette::Active, QPalette::Dark},              // 12 application workspace
    {QPalette::Active, QPalette::Highlight},         // 13 highlight
    {QPalette::Active, QPalette::HighlightedText},   // 14 highlighted text
    {QPalette::Active, QPalette::Button},            // 15 button face
    {QPalette::Active, QPalette::Dark},              // 16 button shadow
    {QPalette::Disabled, QPalette::WindowText},      // 17 grey text
    {QPalette::Active, QPalette::ButtonText},        // 18 button text
    {QPalette::Inactive, QPalette::HighlightedText}, // 19 inactive caption text
    {QPalette::Active, QPalette::Light},             // 20 button highlight
    {QPalette::Active, QPalette::Shadow},            // 21 3-D dark shadow
    {QPalette::Active, QPalette::Midlight},          // 22 3-D light
    {QPalette::Active, QPalette::ToolTipText},       // 23 info text
    {QPalette::Active, QPalette::ToolTipBase},       // 24 info background
    {QPalette::Active, QPalette::Button},            // 25 (unassigned)
    {QPalette::Active, QPalette::Link},              // 26 hot-tracked item
    {QPalette::Active, QPalette::Highlight},         // 27 active caption gradient
    {QPalette::Inactive, QPalette::Highlight},       // 28 inactive caption gradient
    {QPalette::Active, QPalette::Highlight},         // 29 menu highlight
    {QPalette::Active, QPalette::Window},            // 30 menu bar
}};

} // namespace

SystemColors systemColorsFromPalette(const QPalette& palette)
{
    SystemColors colors;
    for (std::size_t i = 0; i < kRoles.size(); ++i) {
        const QColor c = palette.color(kRoles[i].group, kRoles[i].role);
        colors.table[i] = bgrColor(c.red(), c.green(), c.blue());
    }
    return colors;
}

} // namespace orvik
