#include "app/core/PresetStore.h"

#include <QSettings>
#include <QString>
#include <QVariant>

namespace sorvo::app {

namespace {

QSettings OpenStore()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope,
                     QString::fromLatin1(PresetSetting::organisation),
                     QString::fromLatin1(PresetSetting::application));
}

// Only plain digits count: no sign, no blanks, no hex, nothing beyond 32 bits.
std::optional<PresetSetting::Type> ParseStoredValue(const QVariant& value)
{
    // A list, a byte array or another type is not a stored count.
    if (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::UInt &&
        value.typeId() != QMetaType::Int && value.typeId() != QMetaType::ULongLong &&
        value.typeId() != QMetaType::LongLong)
        return std::nullopt;
    const QString text = value.toString();
    if (text.isEmpty())
        return std::nullopt;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    const uint parsed = text.toUInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return PresetSetting::Type{parsed};
}

} // namespace

std::optional<PresetSetting::Type> LoadPreset()
{
    QSettings store = OpenStore();
    if (store.status() != QSettings::NoError)
        return std::nullopt;
    return ParseStoredValue(store.value(QString::fromLatin1(PresetSetting::key)));
}

bool SavePreset(PresetSetting::Type presetSeconds)
{
    QSettings store = OpenStore();
    // Nothing but the preset belongs in the store: stray keys from a damaged
    // file are dropped with it.
    store.clear();
    store.setValue(QString::fromLatin1(PresetSetting::key), QString::number(presetSeconds));
    store.sync();
    return store.status() == QSettings::NoError;
}

} // namespace sorvo::app
