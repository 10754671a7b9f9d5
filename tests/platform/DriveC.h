#pragma once

#include <QString>
#include <QTemporaryDir>

#include "common/ScopedEnv.h"

// Points drive C: at a temporary folder for one test.
class DriveC
{
public:
    QString root() const { return m_dir.filePath("C"); }
    QString base() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    ScopedEnv m_env{"TORNAVEL_DRIVE_C", m_dir.filePath("C").toLocal8Bit()};
};
