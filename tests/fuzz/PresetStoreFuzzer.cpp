// Arbitrary bytes as the settings file: loaded, then saved back. Whatever the
// file held, the load gives nothing or a 32-bit count, and a save that reports
// success leaves a file from which exactly the saved preset loads again.
#include "app/core/PresetStore.h"
#include "tests/fuzz/FuzzCheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QTemporaryDir* g_configHome = nullptr;

QString settingsFile()
{
    return g_configHome->filePath(QStringLiteral("%1/%2.conf")
                                      .arg(QLatin1String(sorvo::app::PresetSetting::kOrganisation),
                                           QLatin1String(sorvo::app::PresetSetting::kApplication)));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Kept for the whole run and removed at exit.
    static QTemporaryDir configHome;
    g_configHome = &configHome;
    FUZZ_CHECK(configHome.isValid());
    qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    FUZZ_CHECK(QDir(configHome.path()).mkpath(QLatin1String(sorvo::app::PresetSetting::kOrganisation)));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        QFile file(settingsFile());
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) ==
                   static_cast<qint64>(size));
    }
    const std::optional<sorvo::app::PresetSetting::Type> loaded = sorvo::app::loadPreset();
    const sorvo::app::PresetSetting::Type preset = loaded.value_or(sorvo::app::PresetSetting::kDefaultValue);

    if (sorvo::app::savePreset(preset)) {
        FUZZ_CHECK(sorvo::app::loadPreset() == preset);
        // The saved file holds the preset as a plain decimal, readable by any INI reader.
        QFile file(settingsFile());
        FUZZ_CHECK(file.open(QIODevice::ReadOnly));
        FUZZ_CHECK(file.readAll().contains("Preset=" + QByteArray::number(preset)));
    }
    return 0;
}
