// A small tmpfs mounted over a test's own folder, for storage that is full or
// read-only whoever runs the test (root ignores permission bits). Mounting
// needs root; available() says whether it worked.
#pragma once

#include <QByteArray>
#include <QString>
#include <sys/mount.h>

class ScratchMount
{
public:
    ScratchMount(const QString& folder, const QByteArray& size) : m_folder(folder.toLocal8Bit())
    {
        m_mounted = mount("tmpfs", m_folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                          ("size=" + size + ",mode=0755").constData()) == 0;
    }
    ~ScratchMount()
    {
        if (m_mounted)
            umount2(m_folder.constData(), MNT_DETACH);
    }
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool available() const { return m_mounted; }

    bool makeReadOnly()
    {
        return m_mounted &&
               mount(nullptr, m_folder.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};
