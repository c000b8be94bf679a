// The system colour table: each entry's name, the palette role it reads, and
// which entry stands for a role.
#include "display/engine/SystemColors.h"

#include "display/engine/Color.h"

#include <QPalette>
#include <string_view>

namespace orvik {
namespace {

// Whether a system colour is the one that stands for its palette role: of
// the entries that read a role, the one systemColorForRole gives.
enum class RoleMark
{
    ReadsRole,
    StandsForRole
};

struct SystemColorEntry
{
    std::string_view name; // in the Windows colour table; empty for the unassigned 25
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    RoleMark mark;
};

// Index i is the Windows system colour i, with its name; each maps to the
// palette role that plays the same part on a Qt desktop.
constexpr std::array<SystemColorEntry, kSystemColorCount> kEntries{{
    {"clScrollBar", QPalette::Active, QPalette::Mid, RoleMark::StandsForRole},       //  0 scroll bar
    {"clBackground", QPalette::Active, QPalette::Dark, RoleMark::ReadsRole},         //  1 desktop background
    {"clActiveCaption", QPalette::Active, QPalette::Highlight, RoleMark::ReadsRole}, //  2 active caption
    {"clInactiveCaption", QPalette::Inactive, QPalette::Highlight,
     RoleMark::ReadsRole},                                                             //  3 inactive caption
    {"clMenu", QPalette::Active, QPalette::Window, RoleMark::StandsForRole},           //  4 menu
    {"clWindow", QPalette::Active, QPalette::Base, RoleMark::StandsForRole},           //  5 window background
    {"clWindowFrame", QPalette::Active, QPalette::Shadow, RoleMark::ReadsRole},        //  6 window frame
    {"clMenuText", QPalette::Active, QPalette::WindowText, RoleMark::ReadsRole},       //  7 menu text
    {"clWindowText", QPalette::Active, QPalette::WindowText, RoleMark::StandsForRole}, //  8 window text
    {"clCaptionText", QPalette::Active, QPalette::HighlightedText, RoleMark::ReadsRole}, //  9 caption text
    {"clActiveBorder", QPalette::Active, QPalette::Button, RoleMark::ReadsRole},         // 10 active border
    {"clInactiveBorder", QPalette::Inactive, QPalette::Button, RoleMark::ReadsRole},     // 11 inactive border
    {"clAppWorkSpace", QPalette::Active, QPalette::Dark, RoleMark::ReadsRole}, // 12 application workspace
    {"clHighlight", QPalette::Active, QPalette::Highlight, RoleMark::StandsForRole}, // 13 highlight
    {"clHighlightText", QPalette::Active, QPalette::HighlightedText,
     RoleMark::StandsForRole},                                                      // 14 highlighted text
    {"clBtnFace", QPalette::Active, QPalette::Button, RoleMark::StandsForRole},     // 15 button face
    {"clBtnShadow", QPalette::Active, QPalette::Dark, RoleMark::StandsForRole},     // 16 button shadow
    {"clGrayText", QPalette::Disabled, QPalette::WindowText, RoleMark::ReadsRole},  // 17 grey text
    {"clBtnText", QPalette::Active, QPalette::ButtonText, RoleMark::StandsForRole}, // 18 button text
    {"clInactiveCaptionText", QPalette::Inactive, QPalette::HighlightedText,
     RoleMark::ReadsRole}, // 19 inactive caption text
    {"clBtnHighlight", QPalette::Active, QPalette::Light, RoleMark::StandsForRole},   // 20 button highlight
    {"cl3DDkShadow", QPalette::Active, QPalette::Shadow, RoleMark::StandsForRole},    // 21 3-D dark shadow
    {"cl3DLight", QPalette::Active, QPalette::Midlight, RoleMark::StandsForRole},     // 22 3-D light
    {"clInfoText", QPalette::Active, QPalette::ToolTipText, RoleMark::StandsForRole}, // 23 info text
    {"clInfoBk", QPalette::Active, QPalette::ToolTipBase, RoleMark::StandsForRole},   // 24 info background
    {"", QPalette::Active, QPalette::Button, RoleMark::ReadsRole},                    // 25 (unassigned)
    {"clHotLight", QPalette::Active, QPalette::Link, RoleMark::StandsForRole},        // 26 hot-tracked item
    {"clGradientActiveCaption", QPalette::Active, QPalette::Highlight,
     RoleMark::ReadsRole}, // 27 active caption gradient
    {"clGradientInactiveCaption", QPalette::Inactive, QPalette::Highlight,
     RoleMark::ReadsRole}, // 28 inactive caption gradient
    {"clMenuHighlight", QPalette::Active, QPalette::Highlight, RoleMark::ReadsRole}, // 29 menu highlight
    {"clMenuBar", QPalette::Active, QPalette::Window, RoleMark::ReadsRole},          // 30 menu bar
}};

} // namespace

SystemColors systemColorsFromPalette(const QPalette& palette)
{
    SystemColors colors;
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
        const QColor c = palette.color(kEntries[i].group, kEntries[i].role);
        colors.table[i] = bgrColor(c.red(), c.green(), c.blue());
    }
    return colors;
}

std::optional<std::size_t> systemColorIndexForRole(QPalette::ColorRole role)
{
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
        if (kEntries[i].role == role && kEntries[i].mark == RoleMark::StandsForRole)
            return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> systemColorIndexOfName(QStringView name)
{
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
        const std::string_view known = kEntries[i].name;
        if (!known.empty() && name.compare(QLatin1String(known.data(), static_cast<qsizetype>(known.size())),
                                           Qt::CaseInsensitive) == 0)
            return i;
    }
    return std::nullopt;
}

} // namespace orvik
