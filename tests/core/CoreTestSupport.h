#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "core/Startup.h"
#include "platform/AnsiFile.h"

// Points the error log (TEMP / TMP) at a folder of its own; restores the variables afterwards.
class ScopedErrorLog
{
public:
    ScopedErrorLog()
        : m_temp(qgetenv("TEMP")), m_tmp(qgetenv("TMP")), m_hadTemp(qEnvironmentVariableIsSet("TEMP")),
          m_hadTmp(qEnvironmentVariableIsSet("TMP"))
    {
        qputenv("TEMP", m_dir.path().toLocal8Bit());
        qputenv("TMP", m_dir.path().toLocal8Bit());
    }
    ~ScopedErrorLog()
    {
        restore("TEMP", m_hadTemp, m_temp);
        restore("TMP", m_hadTmp, m_tmp);
    }
    QString folder() const { return m_dir.path(); }
    QString path() const { return m_dir.filePath(QStringLiteral("QLERR.LOG")); }
    QByteArray bytes() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList lines() const { return QFile::exists(path()) ? readAnsiLines(path()) : QStringList(); }

private:
    static void restore(const char* name, bool had, const QByteArray& value)
    {
        if (had)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    QTemporaryDir m_dir;
    QByteArray m_temp, m_tmp;
    bool m_hadTemp, m_hadTmp;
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
