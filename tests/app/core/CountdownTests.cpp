// The countdown arithmetic without any window: text, stepping, colours, the bar
// and whole countdowns on a fake clock, across the counter's wrap and beyond
// 32-bit milliseconds.
#include "app/core/Countdown.h"
#include "tests/support/FakeTickSource.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using namespace sorvo::app;

namespace {

// Serves both as the largest preset and as the last tick before the counter returns to 0.
constexpr std::uint32_t kMax32 = std::numeric_limits<std::uint32_t>::max();

// Minutes are padded to two digits but not capped or turned into hours: 6000 s gives "100:00". The
// largest value is 71582788 × 60 + 15.
TEST(SecondsToText, WritesMinutesAndSecondsWithTheSeparator)
{
    struct Row
    {
        std::uint32_t seconds;
        char separator;
        const char* text;
    };
    const Row rows[] = {
        {0, ':', "00:00"},    {7, ':', "00:07"},     {65, ':', "01:05"},  {180, ':', "03:00"},
        {3585, ':', "59:45"}, {6000, ':', "100:00"}, {180, '.', "03.00"}, {kMax32, ':', "71582788:15"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(SecondsToText(row.seconds, QLatin1Char(row.separator)).toStdString(), row.text)
            << row.seconds;
}

// A step goes to the next multiple of 15 and not by a plain 15: 190 goes up to 195 and down to
// 180. A value already beyond a limit stays where it is when stepped further out, as 7 does
// downwards and 6000 upwards. For kMax32 an unchecked step up would wrap to a small number.
TEST(PresetStepping, StepsByFifteenWithinTheLimits)
{
    struct Row
    {
        std::uint32_t from;
        std::uint32_t up;
        std::uint32_t down;
    };
    const Row rows[] = {
        {180, 195, 165},    {190, 195, 180}, {3570, 3585, 3555}, {3584, 3585, 3570},
        {3585, 3585, 3570}, {30, 45, 15},    {16, 30, 15},       {15, 30, 15},
        {7, 15, 7},         {0, 15, 0},      {6000, 6000, 5985}, {kMax32, kMax32, kMax32 - 15},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(IncPreset(row.from), row.up) << "up from " << row.from;
        EXPECT_EQ(DecPreset(row.from), row.down) << "down from " << row.from;
    }
}

// The colour of each second of a countdown, as a string: G green, Y yellow, R red.
std::string coloursOf(std::uint32_t preset)
{
    std::string colours;
    // Character i is the colour at i elapsed seconds. The loop ends before elapsed reaches preset,
    // so the string has preset characters and the finished state is not asked for.
    for (std::uint32_t elapsed = 0; elapsed < preset; ++elapsed) {
        switch (barStyleAt(preset, elapsed)) {
        case tbpsNormal:
            colours += 'G';
            break;
        case tbpsPaused:
            colours += 'Y';
            break;
        case tbpsError:
            colours += 'R';
            break;
        default:
            colours += '?';
            break;
        }
    }
    return colours;
}

// Yellow starts at preset - 10 and red at preset - 5, both unsigned. For 180 that is 170 and 175.
// For 8 red starts at 3, but 8 - 10 wraps to a huge number and yellow is not reached; for 3 both
// wrap and the bar stays green. These rows hold that behaviour in place, so a signed subtraction
// would fail them.
TEST(BarStyle, ThresholdsWrapBelowFiveAndTenSeconds)
{
    struct Row
    {
        std::uint32_t preset;
        std::string colours;
    };
    const Row rows[] = {
        {3, "GGG"},
        {8, "GGGRRRRR"},
        {10, "YYYYYRRRRR"},
        {180, std::string(170, 'G') + "YYYYYRRRRR"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(coloursOf(row.preset), row.colours) << row.preset;
}

TEST(ProgressBar, RunsFromOneToPresetPlusOneAndScalesHugePresets)
{
    EXPECT_EQ(barAt(180, 0).max, 181);
    EXPECT_EQ(barAt(180, 0).progress, 1);
    EXPECT_EQ(barAt(180, 179).progress, 180);
    EXPECT_EQ(barAt(180, 180).progress, 181);

    // Here preset + 1 fits neither an int nor 32 bits, so the bar is scaled to the largest int.
    // The middle may be off by 2 for rounding, but the end has to meet max exactly or the bar
    // would not fill.
    const BarValues start = barAt(kMax32, 0);
    const BarValues half = barAt(kMax32, kMax32 / 2);
    const BarValues end = barAt(kMax32, kMax32);
    EXPECT_EQ(start.max, std::numeric_limits<int>::max());
    EXPECT_GE(start.progress, 0);
    EXPECT_NEAR(half.progress, start.max / 2, 2);
    EXPECT_EQ(end.progress, end.max);
}

// Reads the countdown at the given offsets (ms after the start) and records the
// remaining seconds, or -1 once it has finished.
std::vector<long long> remainingAt(std::uint32_t startTick, std::uint32_t preset,
                                   const std::vector<std::uint32_t>& offsets)
{
    FakeTickSource ticks(startTick);
    Countdown countdown(ticks);
    countdown.start(preset);
    std::vector<long long> remaining;
    for (const std::uint32_t offset : offsets) {
        // The sum wraps modulo 2^32 just as the counter does, which lets one list of offsets serve
        // each start tick.
        ticks.set(startTick + offset);
        const CountdownReading reading = countdown.read();
        remaining.push_back(reading.finished ? -1LL : static_cast<long long>(reading.remainingSeconds));
    }
    return remaining;
}

// A second begun counts as a whole one: at 999 ms there are 2001 ms left, shown as 3, and at 1000
// ms exactly 2000, shown as 2. From kMax32 - 1499 the counter passes 0 at 1500 ms, in the middle
// of the countdown.
TEST(Countdown, ShowsRemainingTimeRoundedUpAndEndsOnTimeAlsoAcrossTheWrap)
{
    const std::vector<std::uint32_t> offsets = {0, 999, 1000, 1999, 2000, 2999, 3000, 3500};
    const std::vector<long long> expected = {3, 3, 2, 2, 1, 1, -1, -1};
    struct Row
    {
        const char* name;
        std::uint32_t startTick;
    };
    const Row rows[] = {
        {"plain", 1'000'000},
        {"start 1.5 s before the wrap", kMax32 - 1'499},
        {"start 1 ms before the wrap", kMax32},
        {"start at the wrap", 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(remainingAt(row.startTick, 3, offsets), expected) << row.name;
}

// A countdown read the way the window's timer reads it: once at the start, then
// each time at the tick the previous reading asked for (armed = now + its delay),
// moved by the wake-up's lateness (negative: early). Wake-ups past the listed
// ones are on time.
struct Wake
{
    std::uint32_t armedAt; // ms after the start the wake-up was asked for
    long long shown;       // remaining seconds shown, or -1 once finished
};

std::vector<Wake> wakeUps(std::uint32_t startTick, std::uint32_t preset, const std::vector<int>& lateness)
{
    FakeTickSource ticks(startTick);
    Countdown countdown(ticks);
    countdown.start(preset);
    std::vector<Wake> wakes;
    CountdownReading reading = countdown.read();
    std::uint32_t armed = 0;
    // The limit of 100 ends the loop should a countdown keep asking for a delay of 0 or not
    // finish; the row then fails on its number of wake-ups instead of hanging.
    for (std::size_t wake = 0; !reading.finished && wake < 100; ++wake) {
        wakes.push_back({armed, static_cast<long long>(reading.remainingSeconds)});
        // Relative to the start tick, modulo 2^32 like the counter.
        armed = ticks.tickCount() + reading.millisecondsToNextSecond - startTick;
        // A negative lateness becomes 2^32 minus its amount in the cast, and adding that modulo
        // 2^32 moves the clock back: -300 wakes 300 ms before the armed tick.
        const int late = wake < lateness.size() ? lateness[wake] : 0;
        ticks.set(startTick + armed + static_cast<std::uint32_t>(late));
        reading = countdown.read();
    }
    // The last entry holds the tick that was asked for, not the one at which the end was noticed:
    // 6000 ms late after 1000 is still recorded as 1000.
    wakes.push_back({armed, -1});
    return wakes;
}

// The delay is measured from the actual time to the next whole second, so lateness does not add
// up: woken at 1040, the countdown asks for 960 ms and arms 2000. Woken 2500 ms late, at 3500 of
// 5000, it shows 2 and arms 4000. Woken early, at 700, it still shows 3 and arms 1000 once more.
TEST(Countdown, WakeUpsLateEarlyOrVeryLateShowTheRightSecondAndKeepTheEnd)
{
    struct Row
    {
        const char* name;
        std::uint32_t preset;
        std::vector<int> lateness; // of the 1st, 2nd, ... wake-up after the start
        std::vector<Wake> expected;
    };
    const Row rows[] = {
        {"on time", 3, {}, {{0, 3}, {1000, 2}, {2000, 1}, {3000, -1}}},
        {"late each time, no drift", 3, {40, 999, 1}, {{0, 3}, {1000, 2}, {2000, 1}, {3000, -1}}},
        {"late at the end", 2, {0, 250}, {{0, 2}, {1000, 1}, {2000, -1}}},
        {"early by 300 ms, then 1 ms: the same second again, the same tick armed",
         3,
         {-300, -1},
         {{0, 3}, {1000, 3}, {1000, 3}, {1000, 2}, {2000, 1}, {3000, -1}}},
        {"early at the end", 2, {0, -5}, {{0, 2}, {1000, 1}, {2000, 1}, {2000, -1}}},
        {"very late: skipped seconds", 5, {2500}, {{0, 5}, {1000, 2}, {4000, 1}, {5000, -1}}},
        {"very late past the end", 3, {6000}, {{0, 3}, {1000, -1}}},
        {"late by almost a second", 3, {999}, {{0, 3}, {1000, 2}, {2000, 1}, {3000, -1}}},
    };
    constexpr std::uint32_t startTicks[] = {1'000'000, kMax32 - 1'499, kMax32, 0};
    for (const Row& row : rows) {
        for (const std::uint32_t startTick : startTicks) {
            const std::vector<Wake> wakes = wakeUps(startTick, row.preset, row.lateness);
            // Stops the test on a different count, since the loop below uses one index for both
            // lists.
            ASSERT_EQ(wakes.size(), row.expected.size()) << row.name << ", start " << startTick;
            for (std::size_t i = 0; i < wakes.size(); ++i) {
                EXPECT_EQ(wakes[i].armedAt, row.expected[i].armedAt)
                    << row.name << ", start " << startTick << ", wake-up " << i;
                EXPECT_EQ(wakes[i].shown, row.expected[i].shown)
                    << row.name << ", start " << startTick << ", wake-up " << i;
            }
        }
    }
}

// The clock does not move between start and reading, so the end must not depend on a first tick.
TEST(Countdown, ZeroPresetEndsAtTheFirstReading)
{
    FakeTickSource ticks(42);
    Countdown countdown(ticks);
    countdown.start(0);
    EXPECT_TRUE(countdown.read().finished);
}

// Presets whose milliseconds do not fit 32 bits: read in steps below the wrap
// period, as the window's timer does, and the end comes exactly at preset × 1000.
TEST(Countdown, HugePresetsEndNeitherEarlyNorLate)
{
    // 4294968 is the smallest preset whose milliseconds exceed 32 bits: the product 4294968000
    // would wrap to 704 and end the countdown in under a second.
    const std::uint32_t presets[] = {4'294'968, 10'000'000, kMax32};
    for (const std::uint32_t preset : presets) {
        FakeTickSource ticks(kMax32 - 5'000);
        Countdown countdown(ticks);
        countdown.start(preset);
        const std::uint64_t end = std::uint64_t{preset} * 1000;
        // Two ticks give their distance only if less than 2^32 ms lie between them, so each step
        // stays below that and the countdown has to be read after each one.
        constexpr std::uint32_t step = 2'000'000'000; // about 23 days
        std::uint64_t elapsed = 0;
        bool finishedEarly = false;
        while (elapsed + step < end) {
            ticks.advance(step);
            elapsed += step;
            const CountdownReading reading = countdown.read();
            finishedEarly = finishedEarly || reading.finished;
            ASSERT_EQ(reading.elapsedSeconds, elapsed / 1000) << preset;
        }
        EXPECT_FALSE(finishedEarly) << preset;
        // The loop leaves more than 0 and at most one step to go, so the subtraction cannot go
        // below zero and the result fits 32 bits. One millisecond is left, which still shows as 1
        // second.
        ticks.advance(static_cast<std::uint32_t>(end - elapsed - 1));
        const CountdownReading last = countdown.read();
        EXPECT_FALSE(last.finished) << preset;
        EXPECT_EQ(last.remainingSeconds, 1u) << preset;
        ticks.advance(1);
        EXPECT_TRUE(countdown.read().finished) << preset;
    }
}

// The first claim after the finished reading gets true and moves the state to Alarm; a second
// caller gets false, so the alarm cannot be raised twice for one countdown.
TEST(Countdown, AlarmIsClaimedOncePerCountdown)
{
    FakeTickSource ticks;
    Countdown countdown(ticks);
    EXPECT_FALSE(countdown.claimAlarm()) << "nothing to claim while idle";

    countdown.start(1);
    ticks.advance(1000);
    ASSERT_TRUE(countdown.read().finished);
    EXPECT_TRUE(countdown.claimAlarm());
    EXPECT_FALSE(countdown.claimAlarm());
    EXPECT_EQ(countdown.state(), CountdownState::Alarm);

    countdown.start(5);
    countdown.stop();
    EXPECT_EQ(countdown.state(), CountdownState::Alarm) << "a finished countdown is not restarted or stopped";
}

TEST(Countdown, StopReturnsToIdleAndANewStartMeasuresAfresh)
{
    FakeTickSource ticks;
    Countdown countdown(ticks);
    countdown.start(10);
    ticks.advance(4000);
    EXPECT_EQ(countdown.read().remainingSeconds, 6u);
    countdown.stop();
    EXPECT_EQ(countdown.state(), CountdownState::Idle);
    EXPECT_FALSE(countdown.claimAlarm());

    // Time passes while idle. Had the new start kept the old start tick, 64 s would already have
    // gone by and the 10 s countdown would be over at its first reading.
    ticks.advance(60'000);
    countdown.start(10);
    EXPECT_EQ(countdown.read().remainingSeconds, 10u);
}

} // namespace
