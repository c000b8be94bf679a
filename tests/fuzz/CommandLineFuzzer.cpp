// Argument lists of any content and length through the START switch test,
// GetCmdLineArg and the time argument. Input: one byte choosing the encoding
// (UTF-8 or UTF-16), two bytes of separator, then the arguments separated by
// zero bytes (zero 16-bit units in UTF-16); argument 0 is the program's path.
#include "app/core/CommandLine.h"
#include "common/TavoUtils.h"
#include "tests/fuzz/FuzzCheck.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

namespace {

bool isSwitch(const QString& argument)
{
    return argument.startsWith(QLatin1Char('-')) || argument.startsWith(QLatin1Char('/'));
}

QStringList splitArguments(const std::uint8_t* data, std::size_t size, bool utf16)
{
    QString all;
    if (utf16)
        all = QString(reinterpret_cast<const QChar*>(data), static_cast<qsizetype>(size / 2));
    else
        all = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    return all.split(QChar(u'\0'));
}

// The N-th non-switch argument after the path, counted independently of the code under test.
QString nthPlainArgument(const QStringList& arguments, int n)
{
    int seen = 0;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (!isSwitch(arguments[i]) && ++seen == n)
            return arguments[i];
    }
    return QString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    const bool utf16 = (data[0] & 1) != 0;
    const QChar separator(static_cast<char16_t>(data[1] | (data[2] << 8)));
    // UTF-16 text starts on an even offset so that its units are aligned.
    const std::size_t start = utf16 ? 4 : 3;
    if (size < start)
        return 0;
    const QStringList arguments = splitArguments(data + start, size - start, utf16);

    // The switch: an ASCII -START or /START in any case always counts; anything
    // that counts has the switch's length and a switch character first.
    const bool hasStart = sorvo::app::hasStartSwitch(arguments);
    bool asciiStart = false;
    bool startShaped = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (isSwitch(argument) && argument.size() == 6) {
            startShaped = true;
            asciiStart = asciiStart || argument.mid(1).toLatin1().toUpper() == "START";
        }
    }
    FUZZ_CHECK(!asciiStart || hasStart);
    FUZZ_CHECK(!hasStart || startShaped);

    // GetCmdLineArg against the plain count, for the small N and for N far out.
    for (const int n : {-1, 0, 1, 2, 3, static_cast<int>(arguments.size()), 1 << 30}) {
        const QString got = GetCmdLineArg(n, arguments);
        if (n < 0)
            FUZZ_CHECK(got.isEmpty());
        else if (n == 0)
            FUZZ_CHECK(got == arguments.front());
        else
            FUZZ_CHECK(got == nthPlainArgument(arguments, n));
    }

    // The time argument: nothing outside 1..3599, and the same as parsing the first plain argument.
    const std::int32_t preset = sorvo::app::cmdLinePresetFrom(arguments, separator);
    FUZZ_CHECK(preset == 0 ||
               (preset >= sorvo::app::kShortestCmdLinePreset && preset <= sorvo::app::kLongestCmdLinePreset));
    FUZZ_CHECK(preset == sorvo::app::parseTimeArgument(nthPlainArgument(arguments, 1), separator));
    for (const QString& argument : arguments) {
        const std::int32_t seconds = sorvo::app::parseTimeArgument(argument, separator);
        FUZZ_CHECK(seconds == 0 || (seconds >= 1 && seconds <= 3599));
        // Without the separator or a colon there is no length.
        if (!argument.contains(separator) && !argument.contains(QLatin1Char(':')))
            FUZZ_CHECK(seconds == 0);
    }
    return 0;
}
