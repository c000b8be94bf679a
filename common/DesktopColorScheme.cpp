// The portal's Read answers with a variant, which Debian 12's xdg-desktop-portal
// (1.16) boxes once more (a variant in a variant); SettingChanged carries it
// boxed once. Both are unpacked.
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
    if (value.metaType() != QMetaType::fromType<uint>())
        return std::nullopt;
    const uint number = value.toUInt();
    if (number > quint32(ColorScheme::Light))
        return std::nullopt;
    return ColorScheme(number);
}

} // namespace

DesktopColorScheme::DesktopColorScheme(std::optional<QDBusConnection> bus, QObject* parent) : QObject(parent)
{
    if (!bus || !bus->isConnected())
        return;
    // The signal is taken as its whole message: a slot of its three arguments
    // (QString, QString, QDBusVariant) was never called for it here.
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
