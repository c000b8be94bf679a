// The portal's Read boxes its answer in a variant, and xdg-desktop-portal before
// version 1.18 boxes it twice: both are unpacked.
#include "common/DesktopColorScheme.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <optional>

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorSchemeKey = QStringLiteral("color-scheme");

// The scheme a value stands for; none for a value of another type or out of range.
std::optional<ColorScheme> schemeOf(QVariant value)
{
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = qvariant_cast<QDBusVariant>(value).variant();
    bool ok = false;
    const uint number = value.toUInt(&ok);
    if (!ok || value.metaType() != QMetaType::fromType<uint>() || number > quint32(ColorScheme::Light))
        return std::nullopt;
    return ColorScheme(number);
}

} // namespace

DesktopColorScheme::DesktopColorScheme(std::optional<QDBusConnection> bus, QObject* parent) : QObject(parent)
{
    if (!bus || !bus->isConnected())
        return;
    bus->connect(kPortalService, kPortalPath, kSettingsInterface, QStringLiteral("SettingChanged"),
                 QStringLiteral("ssv"), this, SLOT(settingChanged(QDBusMessage)));
    QDBusMessage read = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kSettingsInterface,
                                                       QStringLiteral("Read"));
    read << kAppearance << kColorSchemeKey;
    const QDBusMessage reply = bus->call(read, QDBus::Block, kReadTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
        m_scheme = schemeOf(reply.arguments().constFirst()).value_or(ColorScheme::NoPreference);
}

void DesktopColorScheme::settingChanged(const QDBusMessage& message)
{
    const QVariantList arguments = message.arguments();
    if (arguments.size() != 3 || arguments[0].toString() != kAppearance ||
        arguments[1].toString() != kColorSchemeKey)
        return;
    const ColorScheme scheme = schemeOf(arguments[2]).value_or(ColorScheme::NoPreference);
    if (scheme == m_scheme)
        return;
    m_scheme = scheme;
    emit schemeChanged(scheme);
}
