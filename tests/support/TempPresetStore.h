// Points the preset store at a fresh temporary config directory (through
// XDG_CONFIG_HOME, restored when the object goes), so that the store of a test
// lives in Kelvane/Sorvo.conf there and is read byte for byte. The system-wide
// config folders (XDG_CONFIG_DIRS) point at a directory of their own, empty
// unless a test writes there, so that no file of the machine's takes part.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

class TempPresetStore
{
public:
    TempPresetStore()
        : m_savedConfig(qgetenv("XDG_CONFIG_HOME")), m_savedSystem(qgetenv("XDG_CONFIG_DIRS")),
          m_hadConfig(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")),
          m_hadSystem(qEnvironmentVariableIsSet("XDG_CONFIG_DIRS"))
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(m_system.path()));
    }
    // Restores the folders only while they are still this store's: a store made
    // to replace this one before it goes keeps its own.
    ~TempPresetStore()
    {
        if (qgetenv("XDG_CONFIG_HOME") != QFile::encodeName(m_config.path()))
            return;
        restore("XDG_CONFIG_HOME", m_hadConfig, m_savedConfig);
        restore("XDG_CONFIG_DIRS", m_hadSystem, m_savedSystem);
    }
    TempPresetStore(const TempPresetStore&) = delete;
    TempPresetStore& operator=(const TempPresetStore&) = delete;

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
    static void restore(const char* name, bool wasSet, const QByteArray& value)
    {
        if (wasSet)
            qputenv(name, value);
        else
            qunsetenv(name);
    }

    QByteArray m_savedConfig;
    QByteArray m_savedSystem;
    bool m_hadConfig;
    bool m_hadSystem;
    QTemporaryDir m_config;
    QTemporaryDir m_system;
};
