// The desktop's light or dark preference as the settings portal gives it: the
// value color-scheme of org.freedesktop.appearance, read from
// org.freedesktop.portal.Settings on the session bus at start and followed
// through its SettingChanged signal. Qt 6.4 reads it nowhere itself.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <optional>

class QDBusMessage;

// The portal's values: 0 no preference, 1 dark, 2 light.
enum class ColorScheme : quint32
{
    NoPreference = 0,
    Dark = 1,
    Light = 2
};

class DesktopColorScheme : public QObject
{
    Q_OBJECT

public:
    // Reads the preference, waiting at most kReadTimeoutMs for the portal, and
    // watches it on bus (the program's: runningSessionBus()). Without a bus, a
    // portal or the value: NoPreference, and no change ever comes.
    explicit DesktopColorScheme(std::optional<QDBusConnection> bus, QObject* parent = nullptr);

    ColorScheme scheme() const { return m_scheme; }

    // The start waits this long at most for the portal's answer (it may be
    // started on demand by the bus).
    static constexpr int kReadTimeoutMs = 2000;

signals:
    void schemeChanged(ColorScheme scheme);

private slots:
    // SettingChanged(namespace, key, value), taken as the whole message.
    void settingChanged(const QDBusMessage& message);

private:
    ColorScheme m_scheme = ColorScheme::NoPreference;
};
