/*
 * Checks the colours a display is drawn from: the fixed colours of each named scheme, the lighter
 * and darker shades derived from a colour, and the lookup of system colours. System colours go
 * through a table that can be filled from a QPalette, and the shades look a colour up there before
 * changing its channels.
 */
#include "display/engine/ColorSchemes.h"

#include <QPalette>
#include <gtest/gtest.h>

namespace orvik {
namespace {

// The schemes' colours are the published look that every form naming a scheme
// relies on, so they are checked as numbers: a change here changes those forms.
TEST(ColorSchemes, PaletteTable)
{
    // Values are 0x00BBGGRR, so 0x000000FF is red, and 0x000080FF in csBlack is red 255 with green
    // 128.
    const std::pair<TOVColorScheme, SchemeColors> rows[] = {
        {csSilver, {0x00DDDDDD, 0x00DDDDDD, 0x00D3D3D3, 0x00363636, 0x000000FF}},
        {csInvSilver, {0x00000000, 0x00DDDDDD, 0x00363636, 0x00DDDDDD, 0x000000FF}},
        {csWhite, {0x00FFFFFF, 0x00DDDDDD, 0x00FFFFFF, 0x00000000, 0x000000FF}},
        {csBlack, {0x00000000, 0x00808080, 0x00000000, 0x00FFFFFF, 0x000080FF}},
        {csPlasma, {0x00000080, 0x00000080, 0x00400080, 0x0048BFFF, 0x0080FFFF}},
        {csInvPlasma, {0x0048BFFF, 0x0048BFFF, 0x0057A3F7, 0x00000080, 0x002747FC}},
        {csVORN, {0x00A00000, 0x00A00000, 0x00804000, 0x00DAF376, 0x0000FFFF}},
    };
    for (const auto& [scheme, colors] : rows)
        EXPECT_EQ(colorSchemeColors(scheme), colors) << "scheme " << int(scheme);
    // A value that names no scheme gives nullopt and not a default palette, so a caller must test
    // the result before dereferencing it.
    EXPECT_EQ(colorSchemeColors(static_cast<TOVColorScheme>(7)), std::nullopt);
    EXPECT_EQ(colorSchemeColors(static_cast<TOVColorScheme>(255)), std::nullopt);
}

TEST(ColorSchemes, CsSilverIsTheDefaultLook)
{
    // Settings to which no scheme was applied. The two sets of numbers must change together, or a
    // form naming csSilver would no longer look like one that names none.
    const IndicatorSettings defaults;
    const SchemeColors silver = *colorSchemeColors(csSilver);
    EXPECT_EQ(silver.BackColor, defaults.BackColor);
    EXPECT_EQ(silver.BevelColor, defaults.BevelColor);
    EXPECT_EQ(silver.NumberBackColor, defaults.NumberBackColor);
    EXPECT_EQ(silver.NumberForeColor, defaults.NumberForeColor);
    EXPECT_EQ(silver.NumberForeColor1, defaults.NumberForeColor1);
}

TEST(ColorSchemes, LightAndDarkShades)
{
    const SystemColors none;
    // Each channel moves by 0x20 on its own and stops at 0xFF or 0, with no carry into its
    // neighbour. For 0x001F20E0 the light shade is 3F, 40, FF, as E0 + 20 is cut to FF; the dark
    // one is 00, 00, C0, as 1F - 20 is cut to 0.
    const Color rows[][3] = {
        // colour, LightColor, DarkColor
        {0x00DDDDDD, 0x00FDFDFD, 0x00BDBDBD}, {0x00808080, 0x00A0A0A0, 0x00606060},
        {0x00000080, 0x002020A0, 0x00000060}, {0x0048BFFF, 0x0068DFFF, 0x00289FDF},
        {0x00A00000, 0x00C02020, 0x00800000}, {0x00FFFFFF, 0x00FFFFFF, 0x00DFDFDF},
        {0x00000000, 0x00202020, 0x00000000}, {0x001F20E0, 0x003F40FF, 0x000000C0},
        {0x00DFE0DE, 0x00FFFFFE, 0x00BFC0BE}, {0x00201F21, 0x00403F41, 0x00000001},
        {0x7F123456, 0x00325476, 0x00001436}, // high byte dropped
    };
    for (const auto& row : rows) {
        EXPECT_EQ(LightColor(row[0], none), row[1]) << std::hex << row[0];
        EXPECT_EQ(DarkColor(row[0], none), row[2]) << std::hex << row[0];
    }
}

TEST(ColorSchemes, SystemColoursResolveBeforeArithmetic)
{
    SystemColors system;
    system.table[15] = 0x00F0F0F0; // button face RGB (240, 240, 240)
    system.table[8] = 0x00102030;
    EXPECT_EQ(resolveColor(clBtnFace, system), 0x00F0F0F0u);
    EXPECT_EQ(resolveColor(clWindowText, system), 0x00102030u);
    // The shade comes from the table's 0xF0, not from the bits of clBtnFace: F0 + 20 stops at FF,
    // and the dark shade is F0 - 20 = D0.
    EXPECT_EQ(LightColor(clBtnFace, system), 0x00FFFFFFu);
    EXPECT_EQ(DarkColor(clBtnFace, system), 0x00D0D0D0u);
    EXPECT_EQ(resolveColor(0xFF0000FF, system), 0u); // beyond the table
    EXPECT_EQ(resolveColor(0x00123456, system), 0x00123456u);
}

TEST(ColorSchemes, SystemColoursFromPalette)
{
    // Setting a role without a colour group sets it for all groups, so the result doesn't depend
    // on which group is read. The unequal channels would reveal a swap of red and blue.
    QPalette palette;
    palette.setColor(QPalette::Button, QColor(240, 241, 242));
    palette.setColor(QPalette::WindowText, QColor(1, 2, 3));
    palette.setColor(QPalette::Base, QColor(250, 0, 5));
    const SystemColors system = systemColorsFromPalette(palette);
    EXPECT_EQ(system.table[15], 0x00F2F1F0u); // clBtnFace: red in the low byte
    EXPECT_EQ(system.table[8], 0x00030201u);  // clWindowText
    EXPECT_EQ(system.table[5], 0x000500FAu);  // window background
}

} // namespace
} // namespace orvik
