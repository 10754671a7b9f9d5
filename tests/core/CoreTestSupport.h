#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "common/ScopedEnv.h"
#include "core/Startup.h"
#include "platform/AnsiFile.h"

// Points the error log (TEMP / TMP) at a folder of its own; restores the variables afterwards.
class ScopedErrorLog
{
public:
    QString folder() const { return m_dir.path(); }
    QString path() const { return m_dir.filePath(QStringLiteral("QLERR.LOG")); }
    QByteArray bytes() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList lines() const { return QFile::exists(path()) ? readAnsiLines(path()) : QStringList(); }

private:
    QTemporaryDir m_dir;
    ScopedEnv m_temp{"TEMP", m_dir.path().toLocal8Bit()};
    ScopedEnv m_tmp{"TMP", m_dir.path().toLocal8Bit()};
};

// A program folder of its own (App.Path) for the test's lifetime.
class ScopedProgramFolder
{
public:
    explicit ScopedProgramFolder(const QString& name = QString())
    {
        m_path = name.isEmpty() ? m_dir.path() : m_dir.filePath(name);
        QDir().mkpath(m_path);
        setApplicationPath(m_path);
    }
    ~ScopedProgramFolder() { setApplicationPath(QString()); }
    QString path() const { return m_path; }
    QString filePath(const QString& name) const { return m_path + QLatin1Char('/') + name; }

private:
    QTemporaryDir m_dir;
    QString m_path;
};
