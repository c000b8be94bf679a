// The colour value's conversions and the angle's radians and posture: the
// channel order of 0x00BBGGRR against Qt's forms, system colours told and
// indexed, and which angles stand level, on their side or turned.
#include "display/engine/Angle.h"
#include "display/engine/Color.h"

#include <climits>
#include <gtest/gtest.h>
#include <numbers>

namespace orvik {
namespace {

// A colour with the channels it must split into; a high byte in the colour has no part in them.
struct ColorCase
{
    const char* name;
    Color color; // 0x00BBGGRR, possibly with a high byte
    int red;
    int green;
    int blue;
};

// The rows with three different channels matter most: 0x00563412 read in the wrong order would
// give red 0x56 instead of 0x12, which black could not reveal.
constexpr ColorCase kColorCases[] = {
    {"black", 0x00000000, 0, 0, 0},
    {"red in the low byte", 0x000000FF, 255, 0, 0},
    {"green in the middle", 0x0000FF00, 0, 255, 0},
    {"blue in the third byte", 0x00FF0000, 0, 0, 255},
    {"three distinct channels", 0x00563412, 0x12, 0x34, 0x56},
    {"high byte ignored", 0xAB563412, 0x12, 0x34, 0x56},
};

TEST(Color, ChannelsAndQtFormsKeepTheChannelOrder)
{
    for (const ColorCase& row : kColorCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(redOf(row.color), row.red);
        EXPECT_EQ(greenOf(row.color), row.green);
        EXPECT_EQ(blueOf(row.color), row.blue);
        EXPECT_EQ(toQRgb(row.color), qRgb(row.red, row.green, row.blue));
        EXPECT_EQ(toQColor(row.color), QColor(row.red, row.green, row.blue));
        // What a round trip must return: 0xAB563412 comes back as 0x00563412, since the Qt forms
        // carry only the three channels.
        const Color plain = row.color & kChannelsMask;
        EXPECT_EQ(bgrColor(row.red, row.green, row.blue), plain);
        EXPECT_EQ(fromQRgb(qRgba(row.red, row.green, row.blue, 17)), plain) << "alpha dropped";
        EXPECT_EQ(fromQRgb(toQRgb(row.color)), plain);
    }
}

TEST(Color, SystemColorsAreToldByTheTopBitAndIndexedByTheLowByte)
{
    EXPECT_EQ(systemColorAt(15), clBtnFace);
    EXPECT_EQ(systemColorAt(8), clWindowText);
    EXPECT_EQ(systemColorIndex(clBtnFace), 15u);
    // Only the low byte counts as the index, 0x1E being 30.
    EXPECT_EQ(systemColorIndex(0x8000001Eu), 30u);
    EXPECT_TRUE(namesSystemColor(clWindowText));
    EXPECT_TRUE(namesSystemColor(0xFFFFFFFFu));
    EXPECT_TRUE(namesSystemColor(0x80000000u)) << "the top bit alone";
    // Other high bits may be set beside the top one. 0x7FFFFFFF below has all bits but the top one
    // and is a plain colour.
    EXPECT_TRUE(namesSystemColor(0xFE00000Fu));
    EXPECT_FALSE(namesSystemColor(0x7FFFFFFFu));
    EXPECT_FALSE(namesSystemColor(0x00FFFFFFu));
}

TEST(Angle, RadiansOfTenthsOfADegree)
{
    EXPECT_DOUBLE_EQ(radiansOf(0), 0.0);
    EXPECT_DOUBLE_EQ(radiansOf(900), std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(radiansOf(-1800), -std::numbers::pi);
    EXPECT_DOUBLE_EQ(radiansOf(kFullTurn), 2 * std::numbers::pi);
    // The tolerance is under five steps of a double near 0.0017, so it leaves room for rounding
    // only.
    EXPECT_NEAR(static_cast<double>(radiansOf<long double>(1)), std::numbers::pi / 1800, 1e-18);
}

TEST(Angle, NormalizedAngleLiesInOneTurn)
{
    // A bare remainder would keep the sign: INT_MIN % 3600 is -848, and one turn more makes it
    // 2752. Likewise -1 becomes 3599.
    const std::pair<int, int> cases[] = {{0, 0},     {3599, 3599}, {3600, 0},      {-1, 3599},
                                         {-3600, 0}, {7250, 50},   {INT_MAX, 847}, {INT_MIN, 2752}};
    for (const auto& [angle, expected] : cases)
        EXPECT_EQ(normalizedAngle(angle), expected) << "angle " << angle;
}

struct PostureCase
{
    int angle;
    Posture posture;
};

// Multiples of 1800 are level and odd multiples of 900 are on their side, in either direction and
// beyond one turn: 4500 is 3600 + 900. A single tenth of a degree off, as in 899 or 901, already
// counts as turned.
constexpr PostureCase kPostureCases[] = {
    {0, Posture::Level},     {1800, Posture::Level},   {3600, Posture::Level},  {-1800, Posture::Level},
    {36000, Posture::Level}, {900, Posture::OnSide},   {2700, Posture::OnSide}, {-900, Posture::OnSide},
    {4500, Posture::OnSide}, {1, Posture::Turned},     {899, Posture::Turned},  {901, Posture::Turned},
    {450, Posture::Turned},  {-1799, Posture::Turned}, {3599, Posture::Turned},
};

TEST(Angle, PostureOfUprightAndTurnedAngles)
{
    for (const PostureCase& row : kPostureCases)
        EXPECT_EQ(postureAt(row.angle), row.posture) << "angle " << row.angle;
}

} // namespace
} // namespace orvik
