#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Points drive C: at a temporary folder for one test.
class DriveC
{
public:
    DriveC() : m_saved(qgetenv("TORNAVEL_DRIVE_C")), m_wasSet(qEnvironmentVariableIsSet("TORNAVEL_DRIVE_C"))
    {
        qputenv("TORNAVEL_DRIVE_C", m_dir.filePath("C").toLocal8Bit());
    }
    ~DriveC()
    {
        if (m_wasSet)
            qputenv("TORNAVEL_DRIVE_C", m_saved);
        else
            qunsetenv("TORNAVEL_DRIVE_C");
    }
    QString root() const { return m_dir.filePath("C"); }
    QString base() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_saved;
    bool m_wasSet;
};
