#include "app/core/PresetStore.h"

#include <QSettings>
#include <QString>
#include <QVariant>
#include <memory>

namespace sorvo::app {

namespace {

// The user's own store only: QSettings would otherwise also read the
// organisation-wide file and the system-wide files below it, which this
// program never writes, and a value found there would be saved as the user's.
std::unique_ptr<QSettings> openStore()
{
    auto store = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             QString::fromLatin1(PresetSetting::kOrganisation),
                                             QString::fromLatin1(PresetSetting::kApplication));
    store->setFallbacksEnabled(false);
    return store;
}

// Only plain digits count: no sign, no blanks, no hex, nothing the display
// cannot show whole.
std::optional<PresetSetting::Type> parseStoredValue(const QVariant& value)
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
    if (!ok || parsed > PresetSetting::kLargestValue)
        return std::nullopt;
    return PresetSetting::Type{parsed};
}

} // namespace

std::optional<PresetSetting::Type> loadPreset()
{
    const auto store = openStore();
    if (store->status() != QSettings::NoError)
        return std::nullopt;
    return parseStoredValue(store->value(QString::fromLatin1(PresetSetting::kKey)));
}

bool savePreset(PresetSetting::Type presetSeconds)
{
    const auto store = openStore();
    // Nothing but the preset belongs in the store: stray keys from a damaged
    // file are dropped with it.
    store->clear();
    store->setValue(QString::fromLatin1(PresetSetting::kKey), QString::number(presetSeconds));
    store->sync();
    return store->status() == QSettings::NoError;
}

} // namespace sorvo::app
