// Points QSettings at a fresh temporary config directory, so that the preset
// store of a test lives in Kelvane/Sorvo.conf there and is read byte for byte.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

class TempPresetStore
{
public:
    TempPresetStore() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path()); }

    bool valid() const { return m_config.isValid(); }
    QString configDir() const { return m_config.path(); }
    QString file() const { return m_config.filePath(QStringLiteral("Kelvane/Sorvo.conf")); }

    bool write(const QByteArray& contents) const
    {
        QDir(m_config.path()).mkpath(QStringLiteral("Kelvane"));
        QFile out(file());
        return out.open(QIODevice::WriteOnly) && out.write(contents) == contents.size();
    }

    // Empty when there is no file.
    QByteArray read() const
    {
        QFile in(file());
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_config;
};
