/*
 * Checks which parts of a cell light up for a character: strings of 0 and 1 for the segment kinds,
 * and seven rows of five dots for the matrix kind. Chosen characters are compared with written-out
 * patterns, then loops over all 16-bit codes check rules that tie the tables together.
 */
#include "display/engine/CharacterPatterns.h"

#include <gtest/gtest.h>

namespace orvik {
namespace {

struct SegmentCase
{
    const char* name;
    TOVIndicatorKind kind;
    char16_t sign;
    bool decimalPoint;
    // Eight places for ik7segment and ten for ik9segment, as only the latter has the two colon
    // dots. '7' with a point on nine segments is 0011100001: a, b, c and the point.
    const char* pattern; // e f a b c d g [colon dots] dp
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SegmentCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const SegmentCase& c, std::ostream* os)
{
    *os << c.name;
}

// The point flag works apart from the sign: a colon that seven segments can't show still lights
// its point. A point or comma as the sign lights the point whatever the flag says.
const SegmentCase kSegmentCases[] = {
    {"nine_zero", ik9segment, u'0', false, "1111110000"},
    {"nine_colon", ik9segment, u':', false, "0000000110"},
    {"seven_colon_unlit", ik7segment, u':', false, "00000000"},
    {"seven_colon_with_point", ik7segment, u':', true, "00000001"},
    {"letter_O_like_zero", ik7segment, u'O', false, "11111100"},
    {"i_only_e", ik7segment, u'i', false, "10000000"},
    {"l_e_and_f", ik9segment, u'l', false, "1100000000"},
    {"minus_only_g", ik7segment, u'-', false, "00000010"},
    {"underscore_only_d", ik9segment, u'_', false, "0000010000"},
    {"lower_a_no_entry", ik7segment, u'a', false, "00000000"},
    {"upper_A", ik9segment, u'A', false, "1111101000"},
    {"digit_with_point", ik7segment, u'8', true, "11111111"},
    {"nine_digit_with_point", ik9segment, u'7', true, "0011100001"},
    {"point_alone", ik7segment, u'.', false, "00000001"},
    {"comma_alone_flag_ignored", ik9segment, u',', true, "0000000001"},
    {"space", ik9segment, u' ', true, "0000000001"},
    {"outside_table", ik9segment, u'\x263A', false, "0000000000"},
    {"upper_B_no_entry", ik7segment, u'B', false, "00000000"},
};

class SegmentPatternTest : public testing::TestWithParam<SegmentCase>
{
};

TEST_P(SegmentPatternTest, MatchesTable)
{
    const SegmentCase& c = GetParam();
    EXPECT_EQ(segmentPattern(c.kind, c.sign, c.decimalPoint), c.pattern);
}

// The row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(CharacterPatterns, SegmentPatternTest, testing::ValuesIn(kSegmentCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every 9-segment pattern is the 7-segment one with both colon dots unlit,
// except ':' which exists only on the 9-segment kind.
TEST(CharacterPatterns, NineSegmentExtendsSevenSegmentForEveryCode)
{
    // The counter is an int because a char16_t would wrap from 0xFFFF to 0 and the loop would
    // never end.
    for (int code = 0; code <= 0xFFFF; ++code) {
        const auto sign = static_cast<char16_t>(code);
        // A point character lights the last place even with the flag off, so the "000" ending
        // below would not hold for it.
        if (sign == u':' || isPointCharacter(sign))
            continue;
        const std::string seven = segmentPattern(ik7segment, sign, false);
        const std::string nine = segmentPattern(ik9segment, sign, false);
        ASSERT_EQ(nine, seven.substr(0, 7) + "000") << "code " << code;
    }
}

TEST(CharacterPatterns, MatrixGlyphsOfTheTable)
{
    // Rows run from top to bottom. The point is a glyph of its own here, not a flag on another
    // sign.
    const MatrixRows point{"00000", "00000", "00000", "00000", "00000", "00110", "00110"};
    const MatrixRows comma{"00000", "00000", "00000", "00000", "00110", "00110", "00010"};
    const MatrixRows zero{"01110", "10001", "10001", "10001", "10001", "10001", "01110"};
    const MatrixRows tilde{"01010", "10100", "00000", "00000", "00000", "00000", "00000"};
    const MatrixRows backslash{"00000", "10000", "01000", "00100", "00010", "00001", "00000"};
    EXPECT_EQ(matrixPattern(u'.'), point);
    EXPECT_EQ(matrixPattern(u','), comma);
    EXPECT_EQ(matrixPattern(u'0'), zero);
    EXPECT_EQ(matrixPattern(u'~'), tilde);
    EXPECT_EQ(matrixPattern(u'\\'), backslash);
    EXPECT_NE(matrixPattern(u'a'), matrixPattern(u'A'));
}

TEST(CharacterPatterns, MatrixHasGlyphsExactlyForPrintableAsciiExceptGrave)
{
    const MatrixRows unlit{"00000", "00000", "00000", "00000", "00000", "00000", "00000"};
    int glyphs = 0;
    for (int code = 0; code <= 0xFFFF; ++code) {
        const MatrixRows& rows = matrixPattern(static_cast<char16_t>(code));
        for (const std::string_view row : rows) {
            ASSERT_EQ(row.size(), 5u);
            ASSERT_EQ(row.find_first_not_of("01"), std::string_view::npos);
        }
        // 0x21 to 0x7E are 94 codes, and leaving out 0x60 makes the 93 counted below. The space,
        // 0x20, has no lit dot and so counts as unlit.
        const bool expected = code >= 0x21 && code <= 0x7E && code != 0x60;
        EXPECT_EQ(rows != unlit, expected) << "code " << code;
        glyphs += rows != unlit ? 1 : 0;
    }
    EXPECT_EQ(glyphs, 93);
}

TEST(CharacterPatterns, MatrixKindHasNoSegmentPattern)
{
    EXPECT_EQ(segmentPattern(ik5x7matrix, u'0', true), "");
}

} // namespace
} // namespace orvik
