// Version texts and date-time values, and the running program's version and
// build time.
#include "common/TavoUtils.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The project's version, and the time the build tree was configured, as the
// tests' own configuring saw it a moment later; in a reproducible build both
// are its SOURCE_DATE_EPOCH.
TEST(BuildVersion, TheRunningProgramTellsTheProjectVersionAndItsBuildTime)
{
    // Configuring takes seconds.
    constexpr qint64 kLongestConfigureSeconds = 60;
    EXPECT_EQ(GetFileVersionText(), QStringLiteral(SORVO_EXPECTED_VERSION));
    const qint64 buildSeconds = std::llround((GetLinkTime() - 25569.0) * 86400.0);
    EXPECT_LE(buildSeconds, qint64{SORVO_TESTS_CONFIGURED_SECONDS});
    EXPECT_GE(buildSeconds, qint64{SORVO_TESTS_CONFIGURED_SECONDS} - kLongestConfigureSeconds);
}

TEST(GetShortVersion, KeepsTheTextBeforeTheSecondDot)
{
    const struct
    {
        const char* version;
        const char* shortVersion;
    } rows[] = {
        {"1.2.34.56", "1.2"}, {"1.0.0.0", "1.0"}, {"10", "10"}, {"1.2", "1.2"}, {"", ""},
        {"1.", "1."},         {".", "."},         {"..", "."},  {"1..2", "1."}, {"12.345.6", "12.345"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(GetShortVersion(QString::fromLatin1(row.version)), QString::fromLatin1(row.shortVersion))
            << row.version;
}

TEST(StampToDateTime, CountsDaysFrom1899WithTheTimeAsFraction)
{
    const struct
    {
        qint64 stamp;
        double dateTime;
    } rows[] = {
        {0, 25569.0},      // 1970-01-01 00:00
        {43200, 25569.5},  // 12:00 of that day
        {86400, 25570.0},  // 1970-01-02
        {-86400, 25568.0}, // 1969-12-31: the stamp is signed
        {2147483647, 25569.0 + 2147483647 / 86400.0},
        {4102444800, 25569.0 + 4102444800 / 86400.0}, // 2100-01-01: beyond 32 bits
    };
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(StampToDateTime(row.stamp), row.dateTime) << row.stamp;
}

TEST(DateTimeYear, IsTheCalendarYearOfTheDay)
{
    const struct
    {
        double dateTime;
        int year;
    } rows[] = {
        {25569.0, 1970},
        {25568.999, 1969},
        {0.0, 1899},
        {2.0, 1900},
        {StampToDateTime(1767225599), 2025}, // 2025-12-31 23:59:59
        {StampToDateTime(1767225600), 2026}, // 2026-01-01 00:00:00
    };
    for (const auto& row : rows)
        EXPECT_EQ(dateTimeYear(row.dateTime), row.year) << row.dateTime;
}

} // namespace
