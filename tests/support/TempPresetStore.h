// Points QSettings at a fresh temporary config directory, so that the preset
// store of a test lives in Kelvane/Sorvo.conf there and is read byte for byte.
// The system-wide settings go to a directory of their own, empty unless a test
// writes there, so that no file of the machine's takes part.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

class TempPresetStore
{
public:
    TempPresetStore()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_config.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, m_system.path());
    }

    bool valid() const { return m_config.isValid() && m_system.isValid(); }
    QString configDir() const { return m_config.path(); }
    QString systemDir() const { return m_system.path(); }
    QString file() const { return m_config.filePath(QStringLiteral("Kelvane/Sorvo.conf")); }

    bool write(const QByteArray& contents) const { return writeFile(file(), contents); }

    // Writes any file, making its folder first.
    static bool writeFile(const QString& path, const QByteArray& contents)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        return out.open(QIODevice::WriteOnly) && out.write(contents) == contents.size();
    }

    // Empty when there is no file.
    QByteArray read() const { return readFile(file()); }
    static QByteArray readFile(const QString& path)
    {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_config;
    QTemporaryDir m_system;
};
